/*
 * Checks that ProfileFile reads INI-style text with section and key names matched regardless of
 * case, blanks around keys and values trimmed, and both CRLF and LF line endings accepted. Reads
 * go through ReadString, ReadInteger and KeyCount, each with an optional default. WriteString and
 * WriteInteger edit the lines in memory, and only Save puts them on disk. The tests also fix how a
 * section named twice is resolved and what a missing file reads as. A failed Save must leave the
 * old file as it was.
 */
#include "ProfileFile.h"
#include "AtomicFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

TEST(ProfileFile, ReadsSectionsAndKeysIgnoringCaseAndBlanks) {
  TempDir dir;
  const auto path =
      dir.Write("p.ini", "; comment\r\n[CurrentFile]\r\n CFCount = 2 \r\nCF0=/a b/文件.asm\r\n"
                         "[historyfile]\nhfcount=x7\n");
  const ProfileFile profile(path);
  EXPECT_EQ(profile.ReadInteger("currentfile", "cfcount"), 2);
  EXPECT_EQ(profile.ReadString("CurrentFile", "CF0"), "/a b/文件.asm");
  EXPECT_EQ(profile.ReadString("CurrentFile", "CF1", "none"), "none");
  // The value "x7" is present but not a number, so the read gives 0 rather than the default 9; the
  // default applies only when the key is absent.
  EXPECT_EQ(profile.ReadInteger("HistoryFile", "HFCount", 9), 0); // not a number
  EXPECT_EQ(profile.ReadInteger("HistoryFile", "Missing", 9), 9);
  // Two keys: CFCount and CF0. The comment line and the keys of the other section are not counted.
  EXPECT_EQ(profile.KeyCount("CurrentFile"), 2);
  EXPECT_EQ(profile.KeyCount("Nowhere"), 0);
}

TEST(ProfileFile, WritesKeepOtherLinesAndReplaceExistingKeys) {
  TempDir dir;
  const auto path =
      dir.Write("p.ini", "[Ports]\nCOM1=/dev/pts/3\n\n[HistoryFile]\nHF0=old\nHF7=stale\n");
  ProfileFile profile(path);
  // Writing an existing key replaces its line and takes the spelling given here ("hf0=new"), while
  // HF7 stays where it was.
  profile.WriteString("historyfile", "hf0", "new");
  // A key new to the section is added after that section's last key.
  profile.WriteInteger("HistoryFile", "HFCount", 1);
  // A section that does not exist yet is appended at the end of the file, after one blank line.
  profile.WriteString("CurrentFile", "CFCount", "0");
  ASSERT_TRUE(profile.Save());
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, "[Ports]\nCOM1=/dev/pts/3\n\n[HistoryFile]\nhf0=new\nHF7=stale\nHFCount=1\n\n"
                   "[CurrentFile]\nCFCount=0\n");
}

TEST(ProfileFile, ASectionNamedTwiceIsReadFromItsFirstHeaderAlsoAfterWrites) {
  TempDir dir;
  const auto path = dir.Write("p.ini", "K=before any section\n[A]\nk=1\nK=2\n[b]\nx=9\n"
                                       "[a]\nk=3\nlate=4\n");
  ProfileFile profile(path);
  struct Case {
    const char* Section;
    const char* Key;
    const char* Expected;
  };
  const auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases)
      EXPECT_EQ(profile.ReadString(c.Section, c.Key, "-"), c.Expected) << c.Section << c.Key;
  };
  // A key before the first header belongs to no section, so section "" finds nothing. "A" and "a"
  // name one section read only from its first header, so K is 1 and "late" from the second header
  // is not seen.
  check({{"a", "K", "1"}, {"A", "late", "-"}, {"B", "X", "9"}, {"", "K", "-"}});
  // Counts k and K under the first [A] only.
  EXPECT_EQ(profile.KeyCount("a"), 2);
  // Inserted lines move the ones after them; lookups still find them.
  profile.WriteString("A", "new", "5");
  profile.WriteString("C", "c", "6");
  profile.WriteString("b", "X", "10");
  // After the inserts have shifted lines, "k" still reads 1, so the first header keeps precedence.
  check({{"a", "new", "5"}, {"b", "x", "10"}, {"c", "C", "6"}, {"a", "k", "1"}});
  // k, K and the new key under the first [A].
  EXPECT_EQ(profile.KeyCount("A"), 3);
  EXPECT_EQ(profile.KeyCount("B"), 1);
}

TEST(ProfileFile, MissingFileReadsEmptyAndSaveCreatesItsFolder) {
  TempDir dir;
  // Neither the folder nor the file exists yet.
  ProfileFile profile(dir.Path / "corvel" / "mciden.ini");
  EXPECT_EQ(profile.ReadString("A", "B"), "");
  profile.WriteString("A", "B", "C");
  ASSERT_TRUE(profile.Save());
  // A new ProfileFile rereads the disk, so this shows Save wrote the value; the lookup is in lower
  // case.
  EXPECT_EQ(ProfileFile(dir.Path / "corvel" / "mciden.ini").ReadString("a", "b"), "C");
}

TEST(ProfileFile, SaveIntoAFolderThatCannotBeWrittenFailsAndKeepsTheOldFile) {
  // Permission bits do not stop the superuser, so the save could not fail.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir dir;
  const auto path = dir.Write("ro/p.ini", "[A]\nB=old\n");
  // Read and search rights only: the existing file stays readable, but nothing new can be created
  // in the folder.
  std::filesystem::permissions(dir.Path / "ro", std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
  ProfileFile profile(path);
  profile.WriteString("A", "B", "new");
  EXPECT_FALSE(profile.Save());
  std::filesystem::permissions(dir.Path / "ro", std::filesystem::perms::owner_all);
  EXPECT_EQ(ProfileFile(path).ReadString("A", "B"), "old");
}
