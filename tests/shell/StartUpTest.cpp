/*
 * Tests two start-up helpers. FindCompanionProgram searches the start folder, then the program
 * folder, then a PATH string for an executable file, and records every place it tried.
 * ParseWorkbenchArguments turns the command line into a program path and a flag saying whether to
 * ask for a port. The last test saves settings naming another current folder and checks that a
 * relative program still resolves against the start folder.
 */
#include "CompanionProgram.h"
#include "ScriptedUI.h"
#include "TempDir.h"
#include "TwoModuleProgram.h"
#include "Workbench.h"
#include "WorkbenchArguments.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

fs::path WriteProgram(const TempDir& dir, const std::string& relative) {
  const fs::path path = dir.Write(relative, "#!/bin/sh\n");
  // Mode 0755 makes the script executable, which the lookup requires.
  chmod(path.c_str(), 0755);
  return path;
}

TEST(CompanionProgram, IsLookedForInTheStartFolderThenBesideTheWorkbenchThenOnPath) {
  TempDir dir;
  const fs::path start = dir.Path / "start";
  const fs::path programs = dir.Path / "bin";
  const fs::path onPath = dir.Path / "path";
  fs::create_directories(start);
  fs::create_directories(programs);
  fs::create_directories(onPath);
  // The PATH string begins with a folder that does not exist, so the search has to skip it and go
  // on to `onPath`.
  const std::string path = (dir.Path / "empty").string() + ":" + onPath.string();

  // Nowhere: every place is named.
  CompanionProgram lookup = FindCompanionProgram("Oscilla", start, programs, path);
  EXPECT_FALSE(lookup.Found);
  // Tried names the two folders as full paths but PATH only as the word itself, not each of its
  // entries.
  EXPECT_EQ(lookup.Tried, (std::vector<std::string>{(start / "Oscilla").string(),
                                                    (programs / "Oscilla").string(), "PATH"}));
  EXPECT_EQ(lookup.NotFoundMessage("Oscilla"), "不能打开文件：Oscilla\n找过：\n" +
                                                   (start / "Oscilla").string() + "\n" +
                                                   (programs / "Oscilla").string() + "\nPATH");

  // Each place found wins over those after it.
  const fs::path third = WriteProgram(dir, "path/Oscilla");
  // The program is added to the later places first, so each new copy must win over the ones
  // already there.
  EXPECT_EQ(FindCompanionProgram("Oscilla", start, programs, path).Found, third);
  const fs::path second = WriteProgram(dir, "bin/Oscilla");
  EXPECT_EQ(FindCompanionProgram("Oscilla", start, programs, path).Found, second);
  const fs::path first = WriteProgram(dir, "start/Oscilla");
  EXPECT_EQ(FindCompanionProgram("Oscilla", start, programs, path).Found, first);

  // A file that cannot run, or a folder of that name, is not the program.
  fs::remove(first);
  fs::create_directories(start / "Oscilla");
  dir.Write("bin/Oscilla", "not a program");
  chmod((programs / "Oscilla").c_str(), 0644);
  // A folder in the start place and a non-executable file in bin are both passed over, so the
  // lookup falls through to the copy on PATH.
  EXPECT_EQ(FindCompanionProgram("Oscilla", start, programs, path).Found, third);
  // An empty PATH string searches nothing.
  EXPECT_FALSE(FindCompanionProgram("Oscilla", start, programs, "").Found);
}

TEST(WorkbenchArguments, AreReadAsTyped) {
  const fs::path start = "/lab/start";
  const struct {
    std::vector<std::string> Args;
    bool Valid;
    bool AskPort;
    fs::path Program;
  } cases[] = {
      {{}, true, true, {}},
      {{"--simulator"}, true, false, {}},
      {{"--simulator", "experiments.omf"}, true, false, "/lab/start/experiments.omf"},
      {{"../x/prog.hex"}, true, true, "/lab/x/prog.hex"},
      {{"/srv/prog.omf", "--simulator"}, true, false, "/srv/prog.omf"},
      {{"a.omf", "b.omf"}, false, true, "/lab/start/a.omf"},
      {{"--port"}, false, true, {}},
  };
  for (const auto& c : cases) {
    const WorkbenchArguments parsed = ParseWorkbenchArguments(c.Args, start);
    EXPECT_EQ(parsed.Valid, c.Valid) << testing::PrintToString(c.Args);
    if (!c.Valid) continue;
    EXPECT_EQ(parsed.AskPort, c.AskPort) << testing::PrintToString(c.Args);
    EXPECT_EQ(parsed.Program, c.Program) << testing::PrintToString(c.Args);
  }
}

// The settings of an earlier run name another folder as the current one.
TEST(WorkbenchArguments, ARelativeProgramIsTakenFromTheStartFolderWhateverTheSettingsSay) {
  TempDir dir;
  ScriptedUI ui;
  WriteTwoModuleProgram(dir);
  // The path is canonical so it compares equal to the folder that Option.Load restores.
  const fs::path other = fs::canonical(dir.Path) / "other";
  fs::create_directories(other);
  {
    Workbench earlier(ui, dir.Path);
    earlier.Option.CurrentDir = other;
    ASSERT_EQ(earlier.Option.Save(), 0);
  }

  const WorkbenchArguments parsed = ParseWorkbenchArguments({"--simulator", "prog.omf"}, dir.Path);
  Workbench wb(ui, dir.Path);
  wb.Option.Load();
  EXPECT_EQ(wb.Option.CurrentDir, other);
  // The program loads from the start folder even though CurrentDir points elsewhere, and its code
  // lands in code memory.
  EXPECT_EQ(wb.DebugInfo.LoadFile(parsed.Program.string()), 0);
  EXPECT_EQ(wb.CPU.Code[0x0100], 0x75);
}

} // namespace
