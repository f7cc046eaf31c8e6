#pragma once

#include "CompilerChoice.h"
#include "PathConventions.h"
#include "SimulatorChoice.h"
#include "TOptionBlock.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TCPU;
class UserInterface;
struct TaggedRecord;

// The workbench's settings: the fixed block plus the tool-chain strings, kept
// in mcidem.dsk in the start directory, and the folder the program works in.
// Loading fills the register lists of both target instances, which is why it
// holds them. The file is read and written only by Load and Save.
class TOption : public TOptionBlock {
public:
  static constexpr const char* FileBaseName = "mcidem.dsk";
  static constexpr const char* DefaultLinkOther = "ramsize(256)";
  static constexpr const char* DefaultBINPath = "/opt/omf51/bin";
  static constexpr const char* DefaultINCPath = "/opt/omf51/inc";
  static constexpr const char* DefaultLIBPath = "/opt/omf51/lib";

  // The defaults, working in startDir, with the settings file startDir/mcidem.dsk.
  TOption(TCPU& cpu, TCPU& prevCpu, const std::filesystem::path& startDir);
  TOption(const TOption&) = delete;
  TOption& operator=(const TOption&) = delete;

  std::string ASM_Other;
  std::string C_Other;
  std::string LinkOther;
  // The open project's libraries while it is open; the settings file never keeps them.
  std::vector<std::string> LibName;
  std::string BINPath;
  std::string INCPath;
  std::string LIBPath;
  // Kept in the profile file, not in mcidem.dsk; the shell loads and saves it.
  CompilerChoice Compiler;
  // The simulator's chip mode, kept in the profile file as well.
  SimulatorChoice Simulator;
  const std::string DskFileName;
  // The settings came from a file; false at the first start, when the window lays its views
  // out over the screen instead of taking the default bounds.
  bool FromFile = false;
  // The program's current directory: the start directory, then the folder the settings file
  // names, then the folder of the last build. File dialogs open here and relative names are
  // taken from here; the process's own working directory never changes.
  std::filesystem::path CurrentDir;

  // Reads DskFileName, or takes the defaults when that fails (FromFile says which).
  void Load();
  // Writes DskFileName; 0 on success, -1 when nothing could be written.
  int Save();
  // 0 when the block was read, -1 otherwise. A file with a wrong signature
  // counts as read but leaves the defaults. The folder the file names, when it
  // still exists, becomes CurrentDir.
  int LoadFromFile(const std::string& fileName);
  // As LoadFromFile for a settings file's bytes, but CurrentDir stays as it is.
  int LoadFromBytes(std::string_view bytes);
  // 0 on success, -1 when nothing could be written (the old file stays).
  int SaveToFile(const std::string& fileName);
  // The settings file's bytes, CurrentDir among them. The library list is
  // emptied, as the file never keeps it.
  std::string SaveToBytes();
  // Makes folder CurrentDir, as the shell's cd would (relative to the one before, symbolic
  // links resolved); false, changing nothing, when it is not a folder.
  bool EnterFolder(const std::filesystem::path& folder);
  void SetDefault();

  // The tool command lines for a source, a link of sources plus LibName, and
  // the hex conversion. A source that is neither .ASM nor .C is reported and
  // gives no command.
  std::optional<std::string> CompileCommand(const std::string& fileName,
                                            const PathConventions& paths, UserInterface& ui) const;
  std::string LinkCommand(const std::string& fileName, const std::vector<std::string>& files,
                          const PathConventions& paths) const;
  std::string HexCommand(const std::string& fileName, const PathConventions& paths) const;

private:
  // Reads the bytes; the folders their records name are collected, in order,
  // for the caller to enter.
  int Load(std::string_view bytes, std::vector<std::string>& folders);
  void ApplyRecord(const TaggedRecord& record, std::vector<std::string>& folders);

  TCPU& CPU;
  TCPU& PrevCPU;
};
