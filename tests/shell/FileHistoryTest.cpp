/*
 * Tests the recent-file history and the list of open files kept in the profile. Add ignores a path
 * already present in any letter case and drops the oldest entry beyond five. Save and Load
 * round-trip both lists through ProfileFile sections, and Load skips entries that cannot be
 * reopened. LimitReopenedFiles trims an oversized list and returns a message only when it actually
 * trims.
 */
#include "FileHistory.h"
#include "ProfileFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

TEST(FileHistory, KeepsFiveDistinctFilesOldestFirst) {
  FileHistory history;
  for (const char* path : {"/a.asm", "/b.asm", "/c.asm", "/d.asm", "/e.asm"})
    history.Add(path);
  // The path differs only in letter case from an entry already there, so the list is unchanged.
  history.Add("/B.ASM"); // already there in another letter case
  EXPECT_EQ(history.Files,
            (std::vector<std::string>{"/a.asm", "/b.asm", "/c.asm", "/d.asm", "/e.asm"}));
  history.Add("/f.asm"); // a sixth file drops the oldest
  EXPECT_EQ(history.Files,
            (std::vector<std::string>{"/b.asm", "/c.asm", "/d.asm", "/e.asm", "/f.asm"}));
}

TEST(FileHistory, SavesAndLoadsTheOpenFilesAndTheHistory) {
  TempDir dir;
  const auto one = dir.Write("实验 一/main.asm", "");
  const auto two = dir.Write("two.c", "");
  ProfileFile profile(dir.Path / "mciden.ini");
  SaveCurrentFiles(profile, {one.string(), two.string()});
  FileHistory history;
  history.Add(two.string());
  history.Add(one.string());
  history.Save(profile);
  ASSERT_TRUE(profile.Save());

  const ProfileFile read(dir.Path / "mciden.ini");
  // Saving the open files writes their number under CFCount.
  EXPECT_EQ(read.ReadInteger("CurrentFile", "CFCount"), 2);
  EXPECT_EQ(LoadCurrentFiles(read), (std::vector<std::string>{one.string(), two.string()}));
  FileHistory loaded;
  loaded.Load(read);
  // The loaded history keeps the order it was saved in: two first, then one.
  EXPECT_EQ(loaded.Files, history.Files);
}

// What a damaged or stale profile holds is skipped: missing counts, keys beyond the count,
// folders, vanished files, and a count far beyond the keys that exist.
TEST(FileHistory, SkipsWhatCannotBeReopened) {
  TempDir dir;
  const auto file = dir.Write("a.asm", "");
  // HF0 is a folder, HF1 is missing, HF2 is the real file and HF3 is empty, so only HF2 survives.
  const std::string text = "[CurrentFile]\nCF0=" + file.string() +
                           "\n[HistoryFile]\nHFCount=2147483647\n"
                           "HF0=" +
                           dir.Path.string() + "\nHF1=" + (dir.Path / "gone.asm").string() +
                           "\nHF2=" + file.string() + "\nHF3=\n";
  const ProfileFile profile(dir.Write("mciden.ini", text));
  EXPECT_TRUE(LoadCurrentFiles(profile).empty()); // no CFCount: none
  FileHistory history;
  history.Load(profile);
  EXPECT_EQ(history.Files, std::vector<std::string>{file.string()});
}

TEST(FileHistory, ADamagedProfileWithThousandsOfOpenFilesReopensFiftyAndSaysSo) {
  TempDir dir;
  const auto file = dir.Write("a.asm", "");
  std::string text = "[CurrentFile]\nCFCount=20000\n";
  for (int k = 0; k < 20000; ++k)
    text += "CF" + std::to_string(k) + "=" + file.string() + "\n";
  const ProfileFile profile(dir.Write("mciden.ini", text));
  std::vector<std::string> files = LoadCurrentFiles(profile);
  EXPECT_EQ(files.size(), 20000u);
  // All 20000 entries load, then the list is cut to the first 50 with a message; a second call
  // finds nothing to cut and returns empty text.
  EXPECT_EQ(LimitReopenedFiles(files), "上次打开的文件有20000个，只重新打开了前50个。");
  EXPECT_EQ(files.size(), MaxReopenedFiles);
  EXPECT_EQ(LimitReopenedFiles(files), "");
  EXPECT_EQ(files.size(), MaxReopenedFiles);
}
