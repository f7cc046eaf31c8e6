/*
 * Tests the build driver end to end against the toolchain in TOOLCHAIN_DIR. Each test writes
 * sources into a temporary folder and points the workbench at that folder. It then runs a build or
 * a load through a scripted host and UI. The host stands in for the editor and windows: it
 * supplies the active file name, answers the save question, runs each batch file in this process,
 * and records captions, result lines and disassembly window calls. Assertions read back that
 * record, the UI's message boxes, the workbench's code memory, breakpoints and debug info, and the
 * files left on disk.
 */
#include "BuildDriver.h"

#include "BatchRunner.h"
#include "BuildHost.h"
#include "ChipModeAdvice.h"
#include "FileLookup.h"
#include "ScriptedUI.h"
#include "TempDir.h"
#include "Workbench.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Records what the driver asks of the windows and runs the batch file with the
// batch runner in this process.
class ScriptedBuildHost : public BuildHost {
public:
  std::string ActiveEditorFile() const override { return Active; }
  // Records every name asked about and runs the scripted user action, which may change Active. It
  // reports a cancel (false) only for the name held in CancelFor.
  bool CheckModified(const std::string& fileName) override {
    Checked.push_back(fileName);
    if (OnCheckModified) OnCheckModified();
    return fileName != CancelFor;
  }
  // Runs the batch synchronously, in the folder the driver chose, and ignores the int argument.
  // The runner's complaints go to RunnerOutput, which tests expect to stay empty on a good build.
  // It always returns true, so a tool that fails shows only through the listing and map files.
  bool ExecuteAndWait(const std::string& batchFile, int, const std::string& folder) override {
    Batches.push_back(batchFile);
    Folders.push_back(folder);
    BatchRunner runner(RunnerOutput);
    runner.WorkingDirectory = folder;
    runner.Run(batchFile);
    return true;
  }
  // The caption and result lines are replaced on each call, so a test sees only the latest build's
  // result.
  void BeginCompileResult(const std::string& caption) override { Caption = caption; }
  void ShowCompileResult(const Lines& lines) override { Messages = lines; }
  void CloseDisassembly() override { ++Closed; }
  // Keeps the pointer the driver passed without owning it; tests read it right after the load.
  void OpenDisassembly(const TDefModuleInfo* module) override {
    ++Opened;
    SourceModule = module;
  }

  std::string Active;
  std::string CancelFor;
  std::function<void()> OnCheckModified; // what the user does in the save question
  // Checked, Batches and Folders grow across builds within one test, so later checks use back() or
  // whole-list comparisons.
  Lines Checked, Batches, Folders, Messages;
  std::string Caption;
  std::ostringstream RunnerOutput;
  int Closed = 0, Opened = 0;
  const TDefModuleInfo* SourceModule = nullptr;
};

constexpr const char* GoodSource = "; 实验程序\r\n"
                                   "        CSEG    AT 0\r\n"
                                   "START:  MOV     A,#1\r\n"
                                   "        SJMP    START\r\n"
                                   "        END\r\n";
constexpr const char* BadSource = "; 实验程序\r\n"
                                  "        CSEG    AT 0\r\n"
                                  "START:  MOVE    A,#1\r\n"
                                  "        SJMP    START\r\n"
                                  "        END\r\n";

class BuildDriverTest : public ::testing::Test {
protected:
  // Tests that simulate missing tools point BINPath elsewhere after construction.
  BuildDriverTest() { WB.Option.BINPath = TOOLCHAIN_DIR; }

  // Accepts names with subfolders such as "lab/demo.asm" and returns the full path as a string.
  std::string Source(const std::string& name, const char* text) {
    return Dir.Write(name, text).string();
  }

  // Members are built in declaration order, so Dir exists before WB takes Dir.Path, and WB and
  // Host exist before Driver binds to them.
  TempDir Dir;
  ScriptedUI UI;
  Workbench WB{UI, Dir.Path};
  ScriptedBuildHost Host;
  BuildDriver Driver{WB, Host};
};

TEST_F(BuildDriverTest, RuleBNamesWhatIsBuilt) {
  // With no active file and no project there is nothing to build. The names then switch from file
  // wording to project wording once a project file name is set.
  EXPECT_FALSE(Driver.RuleB().Enabled);
  Host.Active = "/lab/demo.asm";
  EXPECT_EQ(Driver.RuleB().Link, "文件编译、连接");
  EXPECT_EQ(Driver.RuleB().LinkLoad, "文件编译、连接、装载");
  WB.Project.FileName = "/lab/p.prj";
  EXPECT_EQ(Driver.RuleB().Link, "项目编译、连接");
  EXPECT_EQ(Driver.RuleB().LinkLoad, "项目编译、连接、装载");
  WB.Project.FileName.clear();
}

TEST_F(BuildDriverTest, FailedBuildListsTheErrorAtItsLineAndLoadsNothing) {
  Host.Active = Source("demo.asm", BadSource);
  Driver.ACompileLinkLoad();
  // The batch file takes the source's stem with an upper-case .BAT and sits in the source's
  // folder.
  EXPECT_EQ(Host.Batches, Lines{(Dir.Path / "demo.BAT").string()});
  EXPECT_EQ(Host.Caption, Host.Active + " : 编译结果");
  ASSERT_EQ(Host.Messages.size(), 2u);
  EXPECT_EQ(Host.Messages[0].rfind(Host.Active + " :ERROR IN (LINE 3), ", 0), 0u)
      << Host.Messages[0];
  EXPECT_EQ(Host.Messages[1], "COMPILE COMPLETED,   0 WARNING(S),   1 ERROR(S)");
  EXPECT_FALSE(Driver.CompileOK);
  EXPECT_EQ(UI.Messages, Lines{"编译连接产生错误，不能装载"});
  EXPECT_EQ(Host.Opened, 0);
  // An empty debug file name shows that nothing was loaded after the failed build.
  EXPECT_TRUE(WB.DebugInfo.FileName.empty());
}

TEST_F(BuildDriverTest, SuccessfulBuildLoadsTheProgramAndOpensItsSource) {
  Host.Active = Source("demo.asm", GoodSource);
  // A breakpoint set before the build is cleared by the successful load, which the Count of 0
  // below checks.
  WB.BreakPoints.Add(0x10);
  Driver.ACompileLinkLoad();
  EXPECT_EQ(Host.RunnerOutput.str(), "");
  // The middle of the three lines is not checked here; the compile summary comes first and the
  // linker summary last.
  ASSERT_EQ(Host.Messages.size(), 3u);
  EXPECT_EQ(Host.Messages[0], "COMPILE COMPLETED,   0 WARNING(S),   0 ERROR(S)");
  EXPECT_EQ(Host.Messages[2], "LINK/LOCATE RUN COMPLETE.  0 WARNING(S),  0 ERROR(S)");
  EXPECT_TRUE(Driver.CompileOK);
  EXPECT_EQ(UI.Messages, Lines{"编译、连接成功"});
  // The old disassembly window is closed once before the new one is opened.
  EXPECT_EQ(Host.Closed, 1);
  EXPECT_EQ(Host.Opened, 1);
  ASSERT_NE(Host.SourceModule, nullptr);
  // The module's first source line keeps the non-ASCII comment, with the CR LF removed.
  EXPECT_EQ(Host.SourceModule->SourceLines.front(), "; 实验程序");
  EXPECT_EQ(WB.BreakPoints.Count(), 0);
  EXPECT_EQ(WB.CPU.Code[0], 0x74);
  EXPECT_FALSE(WB.UseInterrupt); // an assembler program steps by instructions
  EXPECT_TRUE(fs::exists(Dir.Path / "demo.HEX"));
}

// The object moved away from its listing loads whole; the one box that names
// the listing says so, and no success box follows it.
TEST_F(BuildDriverTest, AnObjectWithoutItsListingLoadsWithOneBoxNamingIt) {
  Host.Active = Source("demo.asm", GoodSource);
  ASSERT_TRUE(Driver.ACompileLink());
  ASSERT_TRUE(Driver.CompileOK);
  // Only the object file is copied into the other folder, and the listing is also removed from the
  // build folder, so it is found in neither place.
  const TempDir away;
  fs::copy_file(Dir.Path / "demo.OMF", away.Path / "demo.OMF");
  fs::remove(Dir.Path / "demo.LST");
  UI.Messages.clear();
  // A non-zero PC shows that the load resets PC to 0.
  WB.CPU.PC = 0x1234;

  EXPECT_TRUE(Driver.LoadModule((away.Path / "demo.OMF").string()));
  ASSERT_EQ(UI.Messages.size(), 1u);
  EXPECT_NE(UI.Messages[0].find("demo.LST"), std::string::npos) << UI.Messages[0];
  EXPECT_NE(UI.Messages[0], "编译、连接成功");
  EXPECT_EQ(WB.CPU.PC, 0);
  EXPECT_EQ(WB.CPU.Code[0], 0x74);
  EXPECT_EQ(Host.Opened, 1);
}

// A folder and a file name with blanks: the batch lines quote them and the
// build loads its program.
TEST_F(BuildDriverTest, ASourcePathWithBlanksBuildsAndLoads) {
  // UI.Messages is cleared on each pass, but RunnerOutput is not, so an empty RunnerOutput after
  // the second pass means neither run complained.
  for (const char* name : {"my lab/demo.asm", "my lab/my demo.asm"}) {
    Host.Active = Source(name, GoodSource);
    UI.Messages.clear();
    Driver.ACompileLinkLoad();
    EXPECT_EQ(Host.RunnerOutput.str(), "") << name;
    EXPECT_TRUE(Driver.CompileOK) << name;
    EXPECT_EQ(UI.Messages, Lines{"编译、连接成功"}) << name;
    EXPECT_EQ(WB.CPU.Code[0], 0x74) << name;
  }
}

// The settings name the folder of the last session; a build runs in its source's folder, which
// becomes the one the settings keep. The process's own folder never moves.
TEST_F(BuildDriverTest, ARelativeSourceIsTakenFromTheStoredFolderAndTheProcessFolderStays) {
  const fs::path processFolder = fs::current_path();
  // Uses the canonical form, because the folders the driver reports are compared in that form
  // below.
  const fs::path lab = fs::canonical(Dir.Path) / "lab";
  Source("lab/demo.asm", GoodSource);
  WB.Option.CurrentDir = lab;
  // The round trip stores lab, then changes CurrentDir, then restores lab from the stored
  // settings. None of this touches the process's working folder.
  ASSERT_EQ(WB.Option.Save(), 0);
  WB.Option.CurrentDir = Dir.Path;
  WB.Option.Load();
  EXPECT_EQ(WB.Option.CurrentDir, lab);
  EXPECT_EQ(fs::current_path(), processFolder);

  // The bare name is resolved against Option.CurrentDir, which is lab here.
  Host.Active = "demo.asm";
  Driver.ACompileLinkLoad();
  EXPECT_EQ(Host.Batches, Lines{(lab / "demo.BAT").string()});
  EXPECT_EQ(Host.Folders, Lines{lab.string()});
  EXPECT_EQ(Host.RunnerOutput.str(), "");
  EXPECT_EQ(UI.Messages, Lines{"编译、连接成功"});
  EXPECT_EQ(WB.CPU.Code[0], 0x74);
  EXPECT_TRUE(fs::exists(lab / "demo.HEX"));
  EXPECT_EQ(fs::current_path(), processFolder);

  // Building a source in another folder moves Option.CurrentDir to that folder, while the process
  // folder stays put.
  Host.Active = Source("other/demo.asm", GoodSource);
  ASSERT_TRUE(Driver.ACompileLink());
  EXPECT_EQ(Host.Folders.back(), (fs::canonical(Dir.Path) / "other").string());
  EXPECT_EQ(WB.Option.CurrentDir, fs::canonical(Dir.Path) / "other");
  EXPECT_EQ(fs::current_path(), processFolder);
}

TEST_F(BuildDriverTest, MissingToolsReportTheMissingListing) {
  // Without the assembler no listing is written. That gives the runner's "cannot start" text, the
  // missing-listing box, the cannot-load box, and a compile summary with one error.
  WB.Option.BINPath = (Dir.Path / "no-such-bin").string();
  Host.Active = Source("demo.asm", GoodSource);
  Driver.ACompileLinkLoad();
  EXPECT_NE(Host.RunnerOutput.str().find("cannot start " + WB.Option.BINPath + "/A51"),
            std::string::npos);
  EXPECT_EQ(UI.Messages, (Lines{"程序中包含文件未找到，产生错误\n共 1 个文件未找到：\n" +
                                    (Dir.Path / "demo.LST").string(),
                                "编译连接产生错误，不能装载"}));
  EXPECT_EQ(Host.Messages, Lines{"COMPILE COMPLETED,   0 WARNING(S),   1 ERROR(S)"});
}

TEST_F(BuildDriverTest, MapOfAnEarlierBuildDoesNotPassALinkThatDidNotRun) {
  Host.Active = Source("demo.asm", GoodSource);
  // The first build leaves a map from a successful link in the folder.
  Driver.ACompileLink();
  ASSERT_TRUE(Driver.CompileOK);
  // Only the assembler is there this time.
  const fs::path bin = Dir.Path / "bin";
  fs::create_directories(bin);
  // The bin folder links only A51, so the second build assembles but cannot link. Its result is
  // the line the map reader gives when no map is found, which shows the stale map was not taken as
  // a pass.
  fs::create_symlink(fs::path(TOOLCHAIN_DIR) / "A51", bin / "A51");
  WB.Option.BINPath = bin.string();
  Driver.ACompileLink();
  EXPECT_FALSE(Driver.CompileOK);
  EXPECT_EQ(Host.Messages.back(), "LINK/LOCATE RUN COMPLETE.  1 ERROR");
}

TEST_F(BuildDriverTest, CancelInTheSaveQuestionAbandonsTheBuildSilently) {
  Host.Active = Source("demo.asm", GoodSource);
  // Both entry points are cancelled in the save question. No batch is run or written, no box is
  // shown and no caption is set.
  Host.CancelFor = Host.Active;
  EXPECT_FALSE(Driver.ACompileLink());
  Driver.ACompileLinkLoad();
  EXPECT_TRUE(Host.Batches.empty());
  EXPECT_FALSE(fs::exists(Dir.Path / "demo.BAT"));
  EXPECT_TRUE(UI.Messages.empty());
  EXPECT_TRUE(Host.Caption.empty());
}

TEST_F(BuildDriverTest, SourceOfAnotherTypeWritesTheEndOfTheBatchOnly) {
  // A file of another type still gets a batch file that holds only its closing lines, and that
  // batch is not run.
  Host.Active = Source("notes.txt", "text");
  Driver.ACompileLinkLoad();
  EXPECT_TRUE(Host.Batches.empty());
  EXPECT_EQ(UI.Messages, Lines{"文件" + Host.Active + "不是 ASM,C 两种类型之一"});
  std::ifstream batch(Dir.Path / "notes.BAT", std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(batch), {});
  // The 17 characters are CR LF (2), "echo off" (8), CR LF (2), "cls" (3) and CR LF (2).
  EXPECT_EQ(text.substr(text.size() - 17), "\r\necho off\r\ncls\r\n");
}

TEST_F(BuildDriverTest, ProjectBuildsEverySourceAndAsksEachEditor) {
  // main calls WAIT as an external and util defines it as public in a relocatable segment, so the
  // link must resolve it across the two modules.
  const std::string main = Source("main.asm", "        EXTRN   CODE (WAIT)\r\n"
                                              "        CSEG    AT 0\r\n"
                                              "        LCALL   WAIT\r\n"
                                              "        SJMP    $\r\n"
                                              "        END\r\n");
  const std::string util = Source("util.asm", "        PUBLIC  WAIT\r\n"
                                              "?PR?UTIL SEGMENT CODE\r\n"
                                              "        RSEG    ?PR?UTIL\r\n"
                                              "WAIT:   RET\r\n"
                                              "        END\r\n");
  WB.Project.FileName = (Dir.Path / "lab.prj").string();
  WB.Project.Files = {main, util};
  Driver.ACompileLinkLoad();
  // Each project source is put to the save question, in project order.
  EXPECT_EQ(Host.Checked, (Lines{main, util}));
  EXPECT_EQ(Host.Caption, WB.Project.FileName + " : 编译结果");
  // The runner output is printed on failure to help diagnose a toolchain problem.
  EXPECT_TRUE(Driver.CompileOK) << Host.RunnerOutput.str();
  EXPECT_EQ(UI.Messages, Lines{"编译、连接成功"});
  EXPECT_EQ(WB.DebugInfo.Modules.size(), 2u);
  WB.Project.FileName.clear();
}

TEST_F(BuildDriverTest, LoadingAMissingObjectChangesNothing) {
  WB.BreakPoints.Add(0x10);
  // The missing file is reported before any state changes, so no window closes and the breakpoint
  // survives.
  EXPECT_FALSE(Driver.LoadModule((Dir.Path / "none.omf").string()));
  EXPECT_EQ(UI.Messages, Lines{"无法读取文件：" + (Dir.Path / "none.omf").string()});
  EXPECT_EQ(Host.Closed, 0);
  EXPECT_EQ(WB.BreakPoints.Count(), 1);
}

TEST_F(BuildDriverTest, AnObjectThatDoesNotLoadIsReportedAndOpensNoWindow) {
  // A file that exists but is not an object fails with a "load failed" box as the last message and
  // opens no window.
  const std::string object = Dir.Write("junk.omf", "not an object").string();
  EXPECT_FALSE(Driver.LoadModule(object));
  ASSERT_FALSE(UI.Messages.empty());
  EXPECT_EQ(UI.Messages.back(), "装载失败：" + object);
  EXPECT_EQ(Host.Opened, 0);
}

TEST_F(BuildDriverTest, OnlyAWholeLoadIsAnnouncedAndTheStartUpLoadIsQuiet) {
  Host.Active = Source("demo.asm", GoodSource);
  ASSERT_TRUE(Driver.ACompileLink());
  // The upper-case name is resolved to the file the build wrote, ignoring case.
  const std::string object = (Dir.Path / "DEMO.OMF").string();
  struct Case {
    const char* Name;
    bool WithoutListing;
    bool CutShort;
    BuildDriver::LoadNotice Notice;
    bool Announced;
  };
  const Case cases[] = {
      {"whole load", false, false, BuildDriver::LoadNotice::Announce, true},
      {"start-up load", false, false, BuildDriver::LoadNotice::Quiet, false},
      // The loader reports the missing listing: no success after it.
      {"listing missing", true, false, BuildDriver::LoadNotice::Announce, false},
      // A damaged object loads its bytes with a fault box, never a success box.
      {"object cut short", true, true, BuildDriver::LoadNotice::Announce, false},
  };
  // The cases share the same files and run in order, so the listing stays removed from the third
  // case on. The fourth case also cuts the last 3 bytes off the object.
  for (const Case& c : cases) {
    if (c.WithoutListing) fs::remove(Dir.Path / "demo.LST");
    if (c.CutShort) {
      const fs::path written = FindFileIgnoringCase(object).value();
      fs::resize_file(written, fs::file_size(written) - 3);
    }
    UI.Messages.clear();
    Driver.LoadModule(object, c.Notice);
    const bool announced =
        std::find(UI.Messages.begin(), UI.Messages.end(), "编译、连接成功") != UI.Messages.end();
    EXPECT_EQ(announced, c.Announced) << c.Name;
    // Messages stay empty exactly when the load is not announced and the listing is present, as in
    // the quiet start-up load.
    EXPECT_EQ(UI.Messages.empty(), !c.Announced && !c.WithoutListing) << c.Name;
    // Even the shortened object still delivers its first code byte.
    EXPECT_EQ(WB.CPU.Code[0], 0x74) << c.Name;
  }
}

// An SDCC program (here a HEX file with the compiler's debug file beside it) loaded on the
// simulator's core alone: the window asks once whether to switch chip mode on.
TEST_F(BuildDriverTest, LoadingAnSdccProgramOnTheCoreAloneOffersChipMode) {
  // Both files have the same records, but only prog.ihx has a prog.cdb beside it.
  const std::string hex = Dir.Write("prog.ihx", ":03000000020100FA\n:00000001FF\n").string();
  const std::string plain = Dir.Write("plain.hex", ":03000000020100FA\n:00000001FF\n").string();
  Dir.Write("prog.cdb", "M:prog\n");
  struct Case {
    const char* Name;
    std::string File;
    bool ChipModeBefore;
    std::deque<bool> Answers;
    size_t Questions;
    bool ChipModeAfter;
  };
  const Case cases[] = {
      {"yes switches it on", hex, false, {true}, 1, true},
      {"no keeps the core", hex, false, {false}, 1, false},
      {"already in chip mode", hex, true, {}, 0, true},
      {"not SDCC's", plain, false, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Chip mode is set and applied before each case, so every case starts from its own stated
    // mode.
    WB.Option.Simulator.Peripherals = c.ChipModeBefore;
    WB.ApplySimulatorChoice();
    UI.Questions.clear();
    // Each question takes one answer from the deque; cases that expect no question supply no
    // answer.
    UI.Answers = c.Answers;
    ASSERT_TRUE(Driver.LoadModule(c.File));
    EXPECT_EQ(UI.Questions.size(), c.Questions);
    if (c.Questions) {
      EXPECT_EQ(UI.Questions[0], ChipModeQuestion);
    }
    EXPECT_EQ(WB.Option.Simulator.Peripherals, c.ChipModeAfter);
    EXPECT_EQ(WB.ActiveChip() != nullptr, c.ChipModeAfter);
    // The program stays loaded, ready at its start.
    EXPECT_EQ(WB.CPU.Code[0], 0x02);
    EXPECT_EQ(WB.CPU.PC, 0);
  }
}

TEST_F(BuildDriverTest, AFirstBuildTakesTheNameTheSaveQuestionGave) {
  // The editor of a new file is saved under another name in the save question.
  Host.Active = (Dir.Path / "Untitled.asm").string();
  // Simulates Save As during the save question by writing first.asm and making it the active file.
  // The driver then builds under that new name and writes no Untitled.BAT.
  Host.OnCheckModified = [this] { Host.Active = Source("first.asm", GoodSource); };
  ASSERT_TRUE(Driver.ACompileLink());
  EXPECT_EQ(Driver.CompileFileName, Host.Active);
  EXPECT_TRUE(Driver.CompileOK);
  EXPECT_EQ(Host.Caption, Host.Active + " : 编译结果");
  EXPECT_FALSE(fs::exists(Dir.Path / "Untitled.BAT"));

  // A new file left unsaved has nothing to build: no batch file, one message.
  Host.Active = (Dir.Path / "Untitled.asm").string();
  Host.OnCheckModified = nullptr;
  UI.Messages.clear();
  EXPECT_FALSE(Driver.ACompileLink());
  EXPECT_EQ(UI.Messages, Lines{"无法读取文件：" + Host.Active});
  EXPECT_FALSE(fs::exists(Dir.Path / "Untitled.BAT"));
  EXPECT_FALSE(fs::exists(Dir.Path / "Untitled.LST"));
}

} // namespace
