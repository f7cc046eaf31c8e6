/*
 * Accumulates a build's batch text in Body. MakeFileBatch and MakeProjectBatch reset it through
 * Begin and remove stale outputs through the DeleteFile hook. They then add compile, link and hex
 * lines, or hand off to the SDCC variant. A false return leaves Body as far as it got, and Text
 * still appends the closing two lines.
 */
#include "BatchFile.h"

#include "FileLookup.h"
#include "TOption.h"
#include "TextCase.h"
#include "UserInterface.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// By default outputs are deleted from disk and every source counts as saved. Callers replace these
// hooks.
BatchFile::BatchFile(const TOption& option, const PathConventions& paths, UserInterface& ui)
    : DeleteFile(DeleteOutputFile), CheckModified([](const std::string&) { return true; }),
      Option(option), Paths(paths), UI(ui) {}

void BatchFile::Begin(const std::string& mainName) {
  Begin(mainName, Option.BINPath);
}

void BatchFile::Begin(const std::string& mainName, const std::string& pathValue) {
  Name = Paths.ChangeExt(mainName, ".BAT");
  Body.clear();
  // Every batch starts with these three SET lines, before any tool line.
  Add("SET PATH=" + pathValue);
  Add("SET C51LIB=" + Option.LIBPath);
  Add("SET C51INC=" + Option.INCPath);
}

void BatchFile::Add(const std::string& line) {
  Body += line;
  Body += "\r\n";
}

std::string BatchFile::Text() const {
  // The closing lines are added only here, so they end the file even after an abandoned build.
  return Body + "echo off\r\ncls\r\n";
}

bool BatchFile::MakeFileBatch(const std::string& source) {
  // With SDCC a single file is built without asking to save it.
  if (Option.Compiler.UsesSdcc()) return MakeSdccBatch(source, {source}, false);
  Begin(source);
  DeleteFile(Paths.ChangeExt(source, ".HEX"));
  DeleteFile(Paths.ChangeExt(source, ".LST"));
  const auto compile = Option.CompileCommand(source, Paths, UI);
  // A missing compile command abandons the build after the SET lines have been written.
  if (!compile) return false;
  Add(*compile);
  Add(Option.LinkCommand(source, {source}, Paths));
  Add(Option.HexCommand(source, Paths));
  return true;
}

bool BatchFile::MakeProjectBatch(const std::string& projectFile,
                                 const std::vector<std::string>& files) {
  if (Option.Compiler.UsesSdcc()) return MakeSdccBatch(projectFile, files, true);
  Begin(projectFile);
  DeleteFile(Paths.ChangeExt(projectFile, ".HEX"));
  for (const std::string& source : files) {
    DeleteFile(Paths.ChangeExt(source, ".LST"));
    // Saving is asked per source, just before its compile line, so a cancel leaves earlier
    // sources' lines in Body.
    if (!CheckModified(source)) return false;
    const auto compile = Option.CompileCommand(source, Paths, UI);
    if (!compile) return false;
    Add(*compile);
  }
  Add(Option.LinkCommand(projectFile, files, Paths));
  Add(Option.HexCommand(projectFile, Paths));
  return true;
}

// The C51 objects are OMF-51, which SDCC's linker does not read, and A51's
// syntax is not that of SDCC's assembler: with SDCC a build holds C files only.
bool BatchFile::MakeSdccBatch(const std::string& mainName, const std::vector<std::string>& sources,
                              bool askToSave) {
  // An unset PATH is searched as empty.
  const char* path = std::getenv("PATH");
  const auto program = Option.Compiler.SdccProgram(path ? path : "");
  // The batch PATH becomes the folder where sdcc was found, else the configured SdccFolder.
  Begin(mainName, program ? std::filesystem::path(*program).parent_path().string()
                          : Option.Compiler.SdccFolder);
  if (!program) {
    UI.Message(
        Option.Compiler.SdccFolder.empty()
            ? std::string("找不到 C 编译器 sdcc：PATH 的目录里没有它，请在选项中设定它的目录")
            : "找不到 C 编译器 sdcc：" + Option.Compiler.SdccFolder + " 里没有它");
    return false;
  }
  for (const char* ext : {".omf", ".ihx", ".cdb"})
    DeleteFile(Paths.ChangeExt(mainName, ext));
  DeleteFile(SdccLinkMessageFile(mainName, Paths));
  for (const std::string& source : sources) {
    // Extensions are compared uppercased, so "a.c" and "A.C" both pass.
    if (UpperCase(Paths.Extension(source)) != ".C") {
      UI.Message("文件" + source +
                 "不是 C 源程序：用 SDCC 编译时只能连接 C 文件（A51 的目标文件 SDCC 不能连接）");
      return false;
    }
    DeleteFile(SdccMessageFile(source, mainName, Paths));
    DeleteFile(SdccOutputOf(source, mainName, ".rel", Paths));
    if (askToSave && !CheckModified(source)) return false;
    Add(Option.Compiler.CompileCommand(*program, source, mainName, Paths));
  }
  Add(Option.Compiler.LinkCommand(*program, mainName, sources, Paths));
  return true;
}

void DeleteOutputFile(const std::string& fileName) {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing, and a file that is not found is
  // skipped.
  if (const auto found = FindFileIgnoringCase(fileName)) std::filesystem::remove(*found, ec);
}
