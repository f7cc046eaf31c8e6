/*
 * Checks BatchFile, which turns TOption's tool, library and include paths into a build script. The
 * script starts with three SET lines, then has one C51 or A51 line for each source, then an L51
 * link and an OH51 hex line, and always ends with "echo off" and "cls". The fixture swaps
 * DeleteFile for a recorder, so the tests see which earlier outputs would be removed before the
 * build. It can also swap CheckModified for a callback that decides, source by source, whether the
 * build goes on. Batch() takes path conventions choosing Windows names with ".exe" or bare Linux
 * tool names.
 */
#include "BatchFile.h"

#include "OptionFixture.h"
#include "ScriptedUI.h"

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class BatchFileTest : public OptionFixture {
protected:
  void SetUp() override {
    Option = MakeOption();
    Option->BINPath = "C:\\OMF51\\BIN";
    Option->LIBPath = "C:\\OMF51\\LIB";
    Option->INCPath = "C:\\OMF51\\INC";
  }
  BatchFile Batch(const PathConventions& paths = PathConventions::Windows()) {
    BatchFile batch(*Option, paths, UI);
    // The recorder stands in for real deletion, so no file on disk is touched and the order of the
    // names can be checked.
    batch.DeleteFile = [this](const std::string& name) { Deleted.push_back(name); };
    return batch;
  }

  std::unique_ptr<TOption> Option;
  ScriptedUI UI;
  Names Deleted;
  // Every script begins with these SET lines, built from the three paths set in SetUp.
  const std::string Sets =
      "SET PATH=C:\\OMF51\\BIN\r\nSET C51LIB=C:\\OMF51\\LIB\r\nSET C51INC=C:\\OMF51\\INC\r\n";
};

TEST_F(BatchFileTest, SingleAssemblerFileWithDefaultSettings) {
  BatchFile batch = Batch();
  ASSERT_TRUE(batch.MakeFileBatch("C:\\LAB\\DEMO.ASM"));
  EXPECT_EQ(batch.FileName(), "C:\\LAB\\DEMO.BAT");
  EXPECT_EQ(batch.Text(),
            "SET PATH=C:\\OMF51\\BIN\r\n"
            "SET C51LIB=C:\\OMF51\\LIB\r\n"
            "SET C51INC=C:\\OMF51\\INC\r\n"
            "C:\\OMF51\\BIN\\A51.exe C:\\LAB\\DEMO.ASM DB SB XR RB(0) PR(DEMO.LST)  OJ(DEMO.o)\r\n"
            "C:\\OMF51\\BIN\\L51.exe DEMO.o to DEMO.OMF ramsize(256)\r\n"
            "C:\\OMF51\\BIN\\OH51.exe DEMO.omf\r\n"
            "echo off\r\n"
            "cls\r\n");
  // The old hex file and the source's listing are removed before the build, but the object file is
  // not.
  EXPECT_EQ(Deleted, (Names{"C:\\LAB\\DEMO.HEX", "C:\\LAB\\DEMO.LST"}));
}

TEST_F(BatchFileTest, ProjectOfACAndAnAssemblerFileWithALibrary) {
  Option->LibName = {"C:\\L\\X.LIB"};
  BatchFile batch = Batch();
  Names asked;
  // CheckModified is asked once for each source, in project order; returning true keeps that
  // source in the script.
  batch.CheckModified = [&](const std::string& source) {
    asked.push_back(source);
    return true;
  };
  ASSERT_TRUE(
      batch.MakeProjectBatch("C:\\LAB\\PRJ1.PRJ", {"C:\\LAB\\MAIN.C", "C:\\LAB\\UTIL.ASM"}));
  EXPECT_EQ(batch.FileName(), "C:\\LAB\\PRJ1.BAT");
  EXPECT_EQ(batch.Text(),
            Sets + "C:\\OMF51\\BIN\\C51.exe C:\\LAB\\MAIN.C DB OE RB(0) OT(5) SM PR(MAIN.LST) "
                   "OJ(MAIN.o)\r\n"
                   "C:\\OMF51\\BIN\\A51.exe C:\\LAB\\UTIL.ASM DB SB XR RB(0) PR(UTIL.LST)  "
                   "OJ(UTIL.o)\r\n"
                   "C:\\OMF51\\BIN\\L51.exe MAIN.o,UTIL.o,C:\\L\\X.LIB to PRJ1.OMF ramsize(256)\r\n"
                   "C:\\OMF51\\BIN\\OH51.exe PRJ1.omf\r\n"
                   "echo off\r\ncls\r\n");
  EXPECT_EQ(Deleted, (Names{"C:\\LAB\\PRJ1.HEX", "C:\\LAB\\MAIN.LST", "C:\\LAB\\UTIL.LST"}));
  EXPECT_EQ(asked, (Names{"C:\\LAB\\MAIN.C", "C:\\LAB\\UTIL.ASM"}));
}

TEST_F(BatchFileTest, EmptyProjectLinksNothing) {
  BatchFile batch = Batch();
  ASSERT_TRUE(batch.MakeProjectBatch("C:\\LAB\\PRJ1.PRJ", {}));
  // With no sources, L51 still gets a line, with an empty object list before "to".
  EXPECT_EQ(batch.Text(), Sets + "C:\\OMF51\\BIN\\L51.exe to PRJ1.OMF ramsize(256)\r\n"
                                 "C:\\OMF51\\BIN\\OH51.exe PRJ1.omf\r\n"
                                 "echo off\r\ncls\r\n");
}

TEST_F(BatchFileTest, AbandonedBuildsStillEndTheFile) {
  BatchFile single = Batch();
  // A ".TXT" source is neither ASM nor C: the call returns false, the UI gets one message naming
  // the file, and the script keeps only its SET lines and closing lines.
  EXPECT_FALSE(single.MakeFileBatch("C:\\LAB\\NOTES.TXT"));
  EXPECT_EQ(single.Text(), Sets + "echo off\r\ncls\r\n");
  EXPECT_EQ(UI.Messages, Names{"文件C:\\LAB\\NOTES.TXT不是 ASM,C 两种类型之一"});

  BatchFile project = Batch();
  // B.ASM is refused. A's line stays, B's listing has already been deleted, and C is never
  // reached, so no C.LST is deleted and no link or hex line follows.
  project.CheckModified = [](const std::string& source) { return source != "C:\\LAB\\B.ASM"; };
  Deleted.clear();
  EXPECT_FALSE(project.MakeProjectBatch("C:\\LAB\\P.PRJ",
                                        {"C:\\LAB\\A.asm", "C:\\LAB\\B.ASM", "C:\\LAB\\C.c"}));
  EXPECT_EQ(project.Text(), Sets +
                                "C:\\OMF51\\BIN\\A51.exe C:\\LAB\\A.asm DB SB XR RB(0) PR(A.LST)  "
                                "OJ(A.o)\r\necho off\r\ncls\r\n");
  EXPECT_EQ(Deleted, (Names{"C:\\LAB\\P.HEX", "C:\\LAB\\A.LST", "C:\\LAB\\B.LST"}));
}

TEST_F(BatchFileTest, LinuxFormNamesTheToolsWithoutSuffix) {
  Option->BINPath = "/opt/omf51/bin";
  Option->LIBPath = "/opt/omf51/lib";
  Option->INCPath = "/opt/omf51/inc";
  BatchFile batch = Batch(PathConventions::Linux());
  ASSERT_TRUE(batch.MakeFileBatch("/home/lab/demo.c"));
  // The script name keeps the upper-case ".BAT" suffix, and every output name is built from the
  // source's stem.
  EXPECT_EQ(batch.FileName(), "/home/lab/demo.BAT");
  EXPECT_EQ(batch.Text(), "SET PATH=/opt/omf51/bin\r\n"
                          "SET C51LIB=/opt/omf51/lib\r\n"
                          "SET C51INC=/opt/omf51/inc\r\n"
                          "/opt/omf51/bin/C51 /home/lab/demo.c DB OE RB(0) OT(5) SM PR(demo.LST) "
                          "OJ(demo.o)\r\n"
                          "/opt/omf51/bin/L51 demo.o to demo.OMF ramsize(256)\r\n"
                          "/opt/omf51/bin/OH51 demo.omf\r\n"
                          "echo off\r\ncls\r\n");
  EXPECT_EQ(Deleted, (Names{"/home/lab/demo.HEX", "/home/lab/demo.LST"}));
}

TEST_F(BatchFileTest, OutputsAreDeletedIgnoringCase) {
  const auto hex = Dir.Write("DEMO.hex", "x");
  const auto other = Dir.Write("DEMO.o", "x");
  // DeleteOutputFile matches names without regard to case, so "DEMO.HEX" removes DEMO.hex; a
  // missing file is passed over, and other outputs stay.
  DeleteOutputFile((Dir.Path / "DEMO.HEX").string());
  DeleteOutputFile((Dir.Path / "none.LST").string());
  EXPECT_FALSE(std::filesystem::exists(hex));
  EXPECT_TRUE(std::filesystem::exists(other));
}

} // namespace
