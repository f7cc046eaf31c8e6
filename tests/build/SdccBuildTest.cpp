/*
 * Tests the SDCC path of the build. ParseSdccDiagnostic turns one line of sdcc output into file,
 * line, severity and text. BuildMessages.Collect, with FromSdcc set, reads the .msg file beside
 * each source and the target's .lkmsg and turns them into rows for the messages window. BatchFile
 * writes the batch script that compiles with sdcc and redirects its output into those files, and
 * CompilerChoice keeps the compiler settings in the profile. The last test joins these steps: a
 * generated batch is run for real and its output is collected.
 */
#include "BatchFile.h"
#include "BatchRunner.h"
#include "BuildMessages.h"
#include "CompilerChoice.h"
#include "OptionFixture.h"
#include "ProfileFile.h"
#include "ScriptedUI.h"
#include "Sdcc.h"
#include "SdccDiagnostic.h"
#include "TempDir.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(SdccDiagnosticTest, CompilerAndPreprocessorLines) {
  struct Case {
    const char* Line;
    bool Parsed;
    std::string File;
    int Number;
    bool Error;
    std::string Text;
  };
  // Each as sdcc 4.2 wrote it.
  const Case cases[] = {
      {"mix.c:2: warning 59: function 'f' must return value", true, "mix.c", 2, false,
       "warning 59: function 'f' must return value"},
      {"mix.c:9: syntax error: token -> ';' ; column 13", true, "mix.c", 9, true,
       "syntax error: token -> ';' ; column 13"},
      {"/tmp/lab/bad.c:5: error 20: Undefined identifier 'x'", true, "/tmp/lab/bad.c", 5, true,
       "error 20: Undefined identifier 'x'"},
      {"both.c:1:21: fatal error: nothere.h: No such file or directory", true, "both.c", 1, true,
       "fatal error: nothere.h: No such file or directory"},
      {"at 1: warning 117: unknown compiler option '--foo' ignored", true, "", 0, false,
       "warning 117: unknown compiler option '--foo' ignored"},
      {"inc/h.h:1: error 20: Undefined identifier 'q'\r", true, "inc/h.h", 1, true,
       "error 20: Undefined identifier 'q'"},
      {"a.c:3: note: previous declaration", false, "", 0, false, ""},
      {"compilation terminated.", false, "", 0, false, ""},
      {"?ASlink-Warning-Undefined Global '_missing' referenced by module 'warn'", false, "", 0,
       false, ""},
      {":12: error 1: x", false, "", 0, false, ""},
      {"a.c:-3: error 1: x", false, "", 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    const auto parsed = ParseSdccDiagnostic(c.Line);
    ASSERT_EQ(parsed.has_value(), c.Parsed);
    if (!parsed) continue;
    EXPECT_EQ(parsed->File, c.File);
    EXPECT_EQ(parsed->Line, c.Number);
    EXPECT_EQ(parsed->Error, c.Error);
    EXPECT_EQ(parsed->Text, c.Text);
  }
}

class SdccMessagesTest : public ::testing::Test {
protected:
  // FromSdcc is set here, before any test calls Collect. UI is declared before Messages, so it is
  // built before Messages takes hold of it.
  SdccMessagesTest() { Messages.FromSdcc = true; }

  ScriptedUI UI;
  BuildMessages Messages{UI};
  TempDir Dir;
};

TEST_F(SdccMessagesTest, CompilerErrorAndWarningBecomeRowsThatOpenTheirLine) {
  const std::string source = Dir.Write("mix.c", "").string();
  Dir.Write("inc/h.h", "");
  // sdcc's error output for a file with a warning, a syntax error and an error,
  // and a header with an error.
  Dir.Write("mix.msg", "mix.c:2: warning 59: function 'f' must return value\n"
                       "mix.c:9: syntax error: token -> ';' ; column 13\n"
                       "mix.c:10: error 1: Syntax error, declaration ignored at 'g'\n"
                       "inc/h.h:1: error 20: Undefined identifier 'q'\n"
                       "compilation terminated.\n");
  const std::string typed = Dir.Write("ty.c", "").string();
  Dir.Write("ty.msg", "ty.c:6: warning 88: cast of LITERAL value to 'generic' pointer\n"
                      "from type 'const-int literal'\n"
                      "  to type 'int generic* fixed'\n");
  // Collect reads mix.msg and ty.msg, each source's stem with .msg, and emits rows in source
  // order. A relative name such as inc/h.h is resolved against the source's folder. The two lines
  // after the ty.c warning are joined to its row with single blanks, while "compilation
  // terminated." yields no row. The summary counts two warnings (mix.c:2, ty.c:6) and three errors
  // (mix.c:9, mix.c:10, h.h:1). Because there are errors, the rows end at the summary.
  Messages.Collect({source, typed}, source);
  const std::string header = (Dir.Path / "inc/h.h").string();
  EXPECT_EQ(
      Messages.Lines,
      (Lines{source + " :WARNING IN (LINE 2), warning 59: function 'f' must return value",
             source + " :ERROR IN (LINE 9), syntax error: token -> ';' ; column 13",
             source + " :ERROR IN (LINE 10), error 1: Syntax error, declaration ignored at 'g'",
             header + " :ERROR IN (LINE 1), error 20: Undefined identifier 'q'",
             typed + " :WARNING IN (LINE 6), warning 88: cast of LITERAL value to 'generic' "
                     "pointer from type 'const-int literal' to type 'int generic* fixed'",
             "COMPILE COMPLETED,   2 WARNING(S),   3 ERROR(S)"}));
  EXPECT_FALSE(Messages.CompileOK);
  const MessageTarget target = TargetOfMessage(Messages.Lines[1], "");
  EXPECT_EQ(target.FileName, source);
  EXPECT_EQ(target.Line, 9);
  EXPECT_EQ(TargetOfMessage(Messages.Lines[3], "").FileName, header);
}

TEST_F(SdccMessagesTest, TheLinkDecidesSuccess) {
  struct Case {
    const char* What;
    std::string Output; // "-": the linker wrote no file
    bool Object;
    Lines After; // the rows after the compile summary and the empty line
    bool OK;
  };
  const std::string map = (Dir.Path / "prog.map").string();
  const std::string omf = (Dir.Path / "prog.omf").string();
  // In every case the empty prog.msg gives a 0 and 0 compile summary, then an empty row, then rows
  // from prog.lkmsg. Linker lines are put on prog.map with no line number and count as errors even
  // when the linker calls them warnings. A message spread over indented lines becomes one row. An
  // "at N: warning" line counts as a warning and leaves CompileOK true. With no linker text and no
  // prog.omf the error names the object. A missing prog.lkmsg gives one row naming it and no link
  // summary.
  const Case cases[] = {
      {"a link that says nothing",
       "\n",
       true,
       {"LINK COMPLETE,   0 WARNING(S),   0 ERROR(S)"},
       true},
      {"an undefined function",
       "\n?ASlink-Warning-Undefined Global '_missing' referenced by module 'warn'\n",
       true,
       {map + " :ERROR, ?ASlink-Warning-Undefined Global '_missing' referenced by module 'warn'",
        "LINK COMPLETE,   0 WARNING(S),   1 ERROR(S)"},
       false},
      {"a message over three lines",
       "?ASlink-Warning-Conflicting sdcc options:\n"
       "   \"-mmcs51 --model-small\" in module \"m1\" and\n"
       "   \"-mmcs51 --model-large\" in module \"_startup\".\n",
       true,
       {map + " :ERROR, ?ASlink-Warning-Conflicting sdcc options: \"-mmcs51 --model-small\" in "
              "module \"m1\" and \"-mmcs51 --model-large\" in module \"_startup\".",
        "LINK COMPLETE,   0 WARNING(S),   1 ERROR(S)"},
       false},
      {"memory full, no object",
       "?ASlink-Error-Could not get 200 consecutive bytes in internal RAM for area DSEG.\n",
       false,
       {map + " :ERROR, ?ASlink-Error-Could not get 200 consecutive bytes in internal RAM for "
              "area DSEG.",
        "LINK COMPLETE,   0 WARNING(S),   1 ERROR(S)"},
       false},
      {"a compiler warning at the link",
       "at 1: warning 117: unknown compiler option '--x' ignored\n",
       true,
       {map + " :WARNING, warning 117: unknown compiler option '--x' ignored",
        "LINK COMPLETE,   1 WARNING(S),   0 ERROR(S)"},
       true},
      {"silence but no object",
       "",
       false,
       {omf + " :ERROR, 连接没有生成目标文件", "LINK COMPLETE,   0 WARNING(S),   1 ERROR(S)"},
       false},
      {"the linker never ran",
       "-",
       true,
       {"产生错误，请查看：" + (Dir.Path / "prog.lkmsg").string()},
       false},
  };
  const std::string source = Dir.Write("prog.c", "").string();
  Dir.Write("prog.msg", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Both files are removed each round, so one case's linker text or object cannot carry into the
    // next.
    std::filesystem::remove(Dir.Path / "prog.lkmsg");
    std::filesystem::remove(omf);
    if (std::string(c.Output) != "-") Dir.Write("prog.lkmsg", c.Output);
    if (c.Object) Dir.Write("prog.omf", "x");
    Messages.Collect({source}, source);
    Lines expected = {"COMPILE COMPLETED,   0 WARNING(S),   0 ERROR(S)", ""};
    expected.insert(expected.end(), c.After.begin(), c.After.end());
    EXPECT_EQ(Messages.Lines, expected);
    EXPECT_EQ(Messages.CompileOK, c.OK);
  }
  // None of these link outcomes shows a dialog; they appear only as rows.
  EXPECT_TRUE(UI.Messages.empty());
}

TEST_F(SdccMessagesTest, AMissingMessageFileIsAnError) {
  const std::string source = Dir.Write("prog.c", "").string();
  // Without prog.msg the compile counts one error, the expected listing path goes into
  // MissingListings and a single message is shown; no link rows follow.
  Messages.Collect({source}, source);
  EXPECT_EQ(Messages.Lines, Lines{"COMPILE COMPLETED,   0 WARNING(S),   1 ERROR(S)"});
  EXPECT_EQ(Messages.MissingListings, Lines{(Dir.Path / "prog.msg").string()});
  EXPECT_EQ(UI.Messages.size(), 1u);
}

class SdccBatchTest : public OptionFixture {
protected:
  // SdccFolder points at the Tools folder, and an empty file named sdcc is put there, so the check
  // that the compiler exists passes without a real sdcc.
  void SetUp() override {
    Option = MakeOption();
    Option->Compiler.Compiler = CompilerChoice::Sdcc;
    Option->Compiler.SdccFolder = Tools.Path.string();
    Tools.Write("sdcc", "");
  }
  BatchFile Batch() {
    BatchFile batch(*Option, PathConventions::Linux(), UI);
    // DeleteFile and CheckModified are replaced so the tests record which files the batch would
    // remove and which sources it would ask about; CheckModified answers true, letting every
    // source through.
    batch.DeleteFile = [this](const std::string& name) { Deleted.push_back(name); };
    batch.CheckModified = [this](const std::string& source) {
      Asked.push_back(source);
      return true;
    };
    return batch;
  }
  std::string Sdcc() const { return (Tools.Path / "sdcc").string(); }
  // The lines every generated batch starts with, each ended by CR LF.
  std::string Sets() const {
    return "SET PATH=" + Tools.Path.string() + "\r\nSET C51LIB=" + Option->LIBPath +
           "\r\nSET C51INC=" + Option->INCPath + "\r\n";
  }

  TempDir Tools;
  std::unique_ptr<TOption> Option;
  ScriptedUI UI;
  Lines Deleted, Asked;
};

TEST_F(SdccBatchTest, AFileBuildCompilesAndLinksWithTheChosenOptions) {
  struct Case {
    int Model;
    std::string Xram, Code, Other;
    std::string CompileOptions, LinkOptions;
  };
  const Case cases[] = {
      {CompilerChoice::Small, "", "", "", "--model-small", "--model-small"},
      {CompilerChoice::Large, "0x8000", "0x0100", "--stack-auto", "--model-large --stack-auto",
       "--model-large --xram-loc 0x8000 --code-loc 0x0100 --stack-auto"},
      {7, "", "", "", "--model-small", "--model-small"}, // a damaged profile builds small
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.LinkOptions);
    Option->Compiler.SdccModel = c.Model;
    Option->Compiler.XramLoc = c.Xram;
    Option->Compiler.CodeLoc = c.Code;
    Option->Compiler.SdccOther = c.Other;
    Deleted.clear();
    BatchFile batch = Batch();
    ASSERT_TRUE(batch.MakeFileBatch("/home/lab/sum.c"));
    EXPECT_EQ(batch.FileName(), "/home/lab/sum.BAT");
    // The compile line takes the model and SdccOther, and the link line adds --xram-loc and
    // --code-loc only when those strings are set. Output goes to sum.msg and sum.lkmsg beside the
    // source, while the link names sum.rel and sum.ihx bare, relative to the folder the batch runs
    // in. Model 7, outside the choices, builds small.
    EXPECT_EQ(batch.Text(), Sets() + Sdcc() + " -mmcs51 --debug -c " + c.CompileOptions +
                                " /home/lab/sum.c >/home/lab/sum.msg\r\n" + Sdcc() +
                                " -mmcs51 --debug " + c.LinkOptions +
                                " sum.rel -o sum.ihx >/home/lab/sum.lkmsg\r\n"
                                "echo off\r\ncls\r\n");
    // Before the batch is written, the outputs of any previous build are deleted in this order, so
    // a stale .omf or .msg cannot be read as this build's result.
    EXPECT_EQ(Deleted, (Lines{"/home/lab/sum.omf", "/home/lab/sum.ihx", "/home/lab/sum.cdb",
                              "/home/lab/sum.lkmsg", "/home/lab/sum.msg", "/home/lab/sum.rel"}));
  }
  EXPECT_TRUE(Asked.empty()); // the file build asked before it began
}

TEST_F(SdccBatchTest, AProjectLinksEveryCFileAndRefusesAssemblerFiles) {
  BatchFile batch = Batch();
  ASSERT_TRUE(batch.MakeProjectBatch("/lab/my prj.PRJ", {"/lab/main.c", "/src/Util.C"}));
  // Each C file is compiled into a .msg in the project's folder, so /src/Util.C writes
  // /lab/Util.msg. The link lists every .rel by stem and names the output after the project. Words
  // holding a blank are quoted, and the link redirection is quoted together with its '>'.
  EXPECT_EQ(batch.Text(),
            Sets() + Sdcc() + " -mmcs51 --debug -c --model-small /lab/main.c >/lab/main.msg\r\n" +
                Sdcc() + " -mmcs51 --debug -c --model-small /src/Util.C >/lab/Util.msg\r\n" +
                Sdcc() +
                " -mmcs51 --debug --model-small main.rel Util.rel -o \"my prj.ihx\" "
                "\">/lab/my prj.lkmsg\"\r\necho off\r\ncls\r\n");
  // Unlike a file build, the project build asks CheckModified about each source, in list order.
  EXPECT_EQ(Asked, (Lines{"/lab/main.c", "/src/Util.C"}));

  BatchFile mixed = Batch();
  // At the assembler file the build stops and returns false. The batch keeps the compile lines
  // written so far and its closing lines, has no link line, and the user is told why.
  EXPECT_FALSE(mixed.MakeProjectBatch("/lab/p.prj", {"/lab/main.c", "/lab/util.asm"}));
  EXPECT_EQ(mixed.Text(), Sets() + Sdcc() +
                              " -mmcs51 --debug -c --model-small /lab/main.c >/lab/main.msg\r\n"
                              "echo off\r\ncls\r\n");
  EXPECT_EQ(UI.Messages, Lines{"文件/lab/util.asm不是 C 源程序：用 SDCC 编译时只能连接 C 文件"
                               "（A51 的目标文件 SDCC 不能连接）"});
}

TEST_F(SdccBatchTest, ACompilerThatIsNotThereIsNamed) {
  Option->Compiler.SdccFolder = (Tools.Path / "none").string();
  BatchFile batch = Batch();
  EXPECT_FALSE(batch.MakeFileBatch("/lab/a.c"));
  EXPECT_EQ(UI.Messages,
            Lines{"找不到 C 编译器 sdcc：" + Option->Compiler.SdccFolder + " 里没有它"});
  // Even when the compiler is missing, the batch still gets its 15-character closing: echo off and
  // cls, each ended by CR LF.
  EXPECT_EQ(batch.Text().substr(batch.Text().size() - 15), "echo off\r\ncls\r\n");
}

TEST(CompilerChoiceTest, KeptInTheProfileFile) {
  TempDir dir;
  const auto path = dir.Path / "mciden.ini";
  dir.Write("mciden.ini", "[CurrentFiles]\nCFCount=1\nCF0=/lab/a.c\n");
  CompilerChoice choice;
  choice.Compiler = CompilerChoice::Sdcc;
  choice.SdccFolder = "/opt/sdcc/bin";
  choice.SdccModel = CompilerChoice::Medium;
  choice.XramLoc = "0x8000";
  choice.SdccOther = "--stack-auto";
  {
    // Saving into an existing profile keeps its other sections, as the CF0 read below shows.
    ProfileFile profile(path);
    choice.Save(profile);
    ASSERT_TRUE(profile.Save());
  }
  CompilerChoice read;
  read.Load(ProfileFile(path));
  EXPECT_TRUE(read.UsesSdcc());
  EXPECT_EQ(read.SdccFolder, "/opt/sdcc/bin");
  EXPECT_EQ(read.SdccModel, CompilerChoice::Medium);
  EXPECT_EQ(read.XramLoc, "0x8000");
  // CodeLoc was never set, so it reads back empty.
  EXPECT_EQ(read.CodeLoc, "");
  EXPECT_EQ(read.SdccOther, "--stack-auto");
  EXPECT_EQ(ProfileFile(path).ReadString("CurrentFiles", "CF0"), "/lab/a.c");

  CompilerChoice fresh; // no section: C51, as before
  // A profile file that does not exist gives the defaults.
  fresh.Load(ProfileFile(dir.Path / "none.ini"));
  EXPECT_FALSE(fresh.UsesSdcc());
  EXPECT_EQ(fresh.SdccModel, CompilerChoice::Small);
}

// What a student's Ctrl+F9 does with SDCC chosen: the batch file runs, the
// messages window reads what sdcc said, and the object is there to load.
TEST_F(SdccBatchTest, ARealBuildPassesAndABrokenOneShowsItsRows) {
  // Program locates an installed sdcc. Without one the test is skipped with the Missing text;
  // otherwise the batch is pointed at that sdcc's folder.
  const auto program = Sdcc::Program();
  if (!program) GTEST_SKIP() << Sdcc::Missing;
  Option->Compiler.SdccFolder = std::filesystem::path(*program).parent_path().string();
  TempDir lab;
  const std::string good =
      lab.Write("good.c", "int g;\nvoid main(void)\n{\n  g = 3;\n  while (1);\n}\n").string();
  const std::string bad =
      lab.Write("bad.c", "int g;\nint f(int a)\n{\n  a;\n}\nvoid main(void)\n{\n  g = y;\n}\n")
          .string();
  for (const std::string& source : {good, bad}) {
    BatchFile batch(*Option, PathConventions::Linux(), UI);
    ASSERT_TRUE(batch.MakeFileBatch(source));
    // Each batch is written into the lab folder and run there, because the link line names .rel
    // and .ihx without a folder. The run returns 0 with nothing on the console even for bad.c,
    // since sdcc's output is redirected into the .msg and .lkmsg files.
    lab.Write(std::filesystem::path(batch.FileName()).filename().string(), batch.Text());
    std::ostringstream console;
    BatchRunner runner(console);
    runner.WorkingDirectory = lab.Path.string();
    EXPECT_EQ(runner.Run(batch.FileName()), 0);
    EXPECT_EQ(console.str(), "");
  }

  BuildMessages built(UI);
  built.FromSdcc = true;
  built.Collect({good}, good);
  EXPECT_TRUE(built.CompileOK) << ::testing::PrintToString(built.Lines);
  // good.c compiles and links, so both the object and the .cdb debug file exist.
  EXPECT_TRUE(std::filesystem::exists(lab.Path / "good.omf"));
  EXPECT_TRUE(std::filesystem::exists(lab.Path / "good.cdb"));

  BuildMessages broken(UI);
  broken.FromSdcc = true;
  broken.Collect({bad}, bad);
  EXPECT_FALSE(broken.CompileOK);
  EXPECT_EQ(broken.Lines,
            (Lines{bad + " :WARNING IN (LINE 2), warning 59: function 'f' must return value",
                   bad + " :ERROR IN (LINE 8), error 20: Undefined identifier 'y'",
                   "COMPILE COMPLETED,   1 WARNING(S),   1 ERROR(S)"}));
}

} // namespace
