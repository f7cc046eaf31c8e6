/*
 * Tests the project file, a run of tagged records where tag 1 names a source file and tag 0 a
 * library, through TProject's Open, SaveToFile, Clear and IsProjectText. Open replaces the lists
 * from the file and calls AddHistoryFile with every non-empty name it accepts or treats as new,
 * but not with files it rejects as not a project. A project that has a FileName is saved when it
 * is destroyed, which is why the tests reread files after the object's scope ends.
 */
#include "TProject.h"
#include "AtomicFile.h"
#include "TaggedRecords.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string Record(uint8_t tag, std::string_view text) {
  std::string r;
  AppendTaggedRecord(r, tag, text);
  return r;
}

using Names = std::vector<std::string>;

} // namespace

TEST(TProject, SaveWritesFilesThenLibrariesSkippingEmptyNames) {
  TempDir dir;
  const std::string name = (dir.Path / "P.PRJ").string();
  TProject project;
  // The empty name is skipped and the repeated name is kept, so three tag 1 records are written
  // before the two libraries.
  project.Files = {"/lab/main.c", "", "/lab/util.asm", "/lab/main.c"};
  project.LibFiles = {"/l/x.lib", "/l/y.lib"};
  ASSERT_EQ(project.SaveToFile(name), 0);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(name, bytes));
  // These raw bytes spell out the record layout: tag 1, then the length 0x0B = 11 for
  // "/lab/main.c" in two little-endian bytes, then the text. The next entry uses 0x0D = 13 for
  // "/lab/util.asm".
  EXPECT_EQ(bytes, std::string("\x01\x0B\x00/lab/main.c", 14) + "\x01\x0D" + std::string(1, '\0') +
                       "/lab/util.asm" + Record(1, "/lab/main.c") + Record(0, "/l/x.lib") +
                       Record(0, "/l/y.lib"));

  TProject reopened;
  EXPECT_EQ(reopened.Open(name), 0);
  EXPECT_EQ(reopened.FileName, name);
  EXPECT_EQ(reopened.Files, (Names{"/lab/main.c", "/lab/util.asm", "/lab/main.c"}));
  EXPECT_EQ(reopened.LibFiles, (Names{"/l/x.lib", "/l/y.lib"}));
}

TEST(TProject, ReaderKeepsFileOrderIgnoresOtherTagsAndStopsAtACut) {
  TempDir dir;
  // Tags 0 and 1 are interleaved and each list keeps its own file order. Tag 7 is ignored, and the
  // NUL ends "/s/a.c".
  const std::string whole = Record(0, "/l/a.lib") + Record(1, std::string("/s/a.c\0x", 8)) +
                            Record(7, "other") + Record(1, "/s/b.asm") + Record(0, "/l/b.lib");
  const fs::path path = dir.Write("P.PRJ", whole);
  TProject project;
  EXPECT_EQ(project.Open(path.string()), 0);
  EXPECT_EQ(project.Files, (Names{"/s/a.c", "/s/b.asm"}));
  EXPECT_EQ(project.LibFiles, (Names{"/l/a.lib", "/l/b.lib"}));

  // Cutting the last byte loses only the last record. Open still returns 0 and replaces the lists
  // it had.
  dir.Write("P.PRJ", whole.substr(0, whole.size() - 1));
  EXPECT_EQ(project.Open(path.string()), 0);
  EXPECT_EQ(project.Files, (Names{"/s/a.c", "/s/b.asm"}));
  EXPECT_EQ(project.LibFiles, (Names{"/l/a.lib"}));

  // A header with no complete length yields no records, yet it is still accepted as a project.
  dir.Write("P.PRJ", "\x01\xFF");
  EXPECT_EQ(project.Open(path.string()), 0);
  EXPECT_TRUE(project.Files.empty() && project.LibFiles.empty());
}

TEST(TProject, OpeningAMissingFileStartsAnEmptyProjectUnderThatName) {
  TempDir dir;
  const std::string name = (dir.Path / "NEW.PRJ").string();
  Names history;
  TProject project;
  project.AddHistoryFile = [&](const std::string& n) { history.push_back(n); };
  project.Files = {"/old.c"};
  // A missing file returns -1 but takes the name, clears the lists and enters the history; nothing
  // is written until a save.
  EXPECT_EQ(project.Open(name), -1);
  EXPECT_EQ(project.FileName, name);
  EXPECT_TRUE(project.Files.empty());
  EXPECT_EQ(history, Names{name});
  EXPECT_FALSE(fs::exists(name)) << "created only when saved";

  fs::create_directory(dir.Path / "DIR.PRJ");
  // A folder opens like a missing file, and saving under its name fails without touching it.
  EXPECT_EQ(project.Open((dir.Path / "DIR.PRJ").string()), -1) << "a folder reads as missing";
  EXPECT_EQ(project.SaveToFile(project.FileName), -1);
  EXPECT_TRUE(fs::is_directory(dir.Path / "DIR.PRJ"));
  project.Open(name);

  project.Files = {"/kept.c"};
  // An empty name returns -1 and keeps the current name and files, and it adds nothing to the
  // history.
  EXPECT_EQ(project.Open(""), -1);
  EXPECT_EQ(project.FileName, name);
  EXPECT_EQ(project.Files, Names{"/kept.c"});
  EXPECT_EQ(history, (Names{name, (dir.Path / "DIR.PRJ").string(), name}));
}

TEST(TProject, AFileThatIsNotAProjectIsNeitherOpenedNorWrittenOver) {
  TempDir dir;
  const std::string open = (dir.Path / "OPEN.PRJ").string();
  const std::string hex = ":03000000020030CB\r\n:00000001FF\r\n";
  const std::string contents[] = {
      "; delay loop\r\n        MOV R7,#10\r\nLOOP:   DJNZ R7,LOOP\r\n        RET\r\n",
      std::string("\x02\x0A\x00\x05MAIN\x00\x00\x07", 11), // an object's module header
      hex,
      std::string(4, '\0'),                               // a dump of blank memory
      std::string("\x00\x05\x00\x02\x00\x30\xE4\xF5", 8), // a dump beginning with a NOP
      std::string("\x01\x30\x00\x75\x81\x40\x00\x00", 8), // a dump beginning with AJMP
  };
  // For each content, an open project tries to open OTHER.ASM, must refuse it, and must leave
  // itself and the file untouched.
  for (const std::string& content : contents) {
    const fs::path path = dir.Write("OTHER.ASM", content);
    Names history;
    {
      TProject project;
      project.AddHistoryFile = [&](const std::string& n) { history.push_back(n); };
      project.Open(open);
      project.Files = {"/s/a.c"};
      EXPECT_EQ(project.Open(path.string()), TProject::NotAProjectFile) << content;
      EXPECT_EQ(project.FileName, open) << "the open project stays open";
      EXPECT_EQ(project.Files, Names{"/s/a.c"});
      EXPECT_EQ(history, Names{open});
    }
    // The project has been destroyed and has saved itself under OPEN.PRJ, so this checks that
    // OTHER.ASM was not written.
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path.string(), bytes));
    EXPECT_EQ(bytes, content);
  }
  // An empty text counts as a project, and so do well-formed records with any tag or data.
  EXPECT_TRUE(TProject::IsProjectText(""));
  EXPECT_TRUE(TProject::IsProjectText(Record(0, "/l/x.lib") + Record(7, "other")));
  EXPECT_TRUE(TProject::IsProjectText(Record(1, "\x1D")));
}

TEST(TProject, AnOpenProjectIsSavedWhenDestroyed) {
  TempDir dir;
  const std::string name = (dir.Path / "P.PRJ").string();
  {
    TProject project;
    project.Open(name);
    project.Files = {"/s/a.c"};
  }
  {
    // This project never got a name, so its destruction writes nothing, and the file keeps
    // "/s/a.c".
    TProject project;
    project.Files = {"/s/never.c"};
  }
  TProject reopened;
  reopened.Open(name);
  EXPECT_EQ(reopened.Files, Names{"/s/a.c"});
  reopened.Clear();
  EXPECT_EQ(reopened.FileName, "");
}

TEST(TProject, SaveFailsForAnEmptyNameOrAMissingFolder) {
  TempDir dir;
  TProject project;
  project.Files = {"/s/a.c"};
  EXPECT_EQ(project.SaveToFile(""), -1);
  EXPECT_EQ(project.SaveToFile((dir.Path / "no" / "P.PRJ").string()), -1);
}
