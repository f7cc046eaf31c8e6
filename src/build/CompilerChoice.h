#pragma once

#include "PathConventions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ProfileFile;

// Which C compiler a build runs: the tool chain's C51 command line, or SDCC
// with its own options. Kept in the profile file, so the settings file keeps
// its layout.
struct CompilerChoice {
  enum Kind : int { C51 = 0, Sdcc = 1 };
  enum Model : int { Small = 0, Medium = 1, Large = 2, Huge = 3 };

  int Compiler = C51;
  std::string SdccFolder; // empty: the sdcc found on PATH
  int SdccModel = Small;
  std::string XramLoc; // "--xram-loc" value such as 0x8000; empty: the compiler's default
  std::string CodeLoc; // "--code-loc" value; empty: the compiler's default
  std::string SdccOther;

  bool UsesSdcc() const { return Compiler == Sdcc; }

  void Load(const ProfileFile& profile);
  void Save(ProfileFile& profile) const;

  // The sdcc program: in SdccFolder when one is given, else on pathValue.
  std::optional<std::string> SdccProgram(std::string_view pathValue) const;

  // "--model-small" and so on.
  std::string ModelOption() const;
  // SdccModel, or Small for a number no dialog offers.
  int KnownModel() const;
  // Compiles source into Base(source).rel in the current folder, its messages
  // into SdccMessageFile.
  std::string CompileCommand(const std::string& program, const std::string& source,
                             const std::string& mainName, const PathConventions& paths) const;
  // Links the sources' .rel files into Base(mainName).ihx, with the .omf the
  // load reads and the .cdb beside it, its messages into SdccLinkMessageFile.
  std::string LinkCommand(const std::string& program, const std::string& mainName,
                          const std::vector<std::string>& sources,
                          const PathConventions& paths) const;
};

// A file sdcc writes for source: Base(source) + ext beside the main file,
// where the build runs.
std::string SdccOutputOf(const std::string& source, const std::string& mainName,
                         std::string_view ext, const PathConventions& paths);
// What sdcc said compiling source.
std::string SdccMessageFile(const std::string& source, const std::string& mainName,
                            const PathConventions& paths);
// What sdcc said linking the program of mainName.
std::string SdccLinkMessageFile(const std::string& mainName, const PathConventions& paths);
