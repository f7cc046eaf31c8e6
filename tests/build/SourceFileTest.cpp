/*
 * Tests that SourceFile.Load turns a file's bytes into text with LF line ends and records the
 * encoding and line end it found, and that Save, given that text, writes the same bytes back. Save
 * refuses text the recorded encoding cannot hold and leaves the file as it was. ChangedOnDisk
 * tells a change made by another program apart from SourceFile's own save.
 */
#include "SourceFile.h"

#include "TempDir.h"
#include "TextEncoding.h"

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Reads the raw bytes in binary mode, so no line ends are translated on the way in.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SourceFileTest, SavedFilesKeepTheFormTheirBytesCameIn) {
  const std::string gbkComment = Utf8ToGbk("; 注释");
  const std::string cases[] = {
      "MOV A,#1\r\nNOP\r\n",
      "MOV A,#1\nNOP",
      "MOV A,#1\rNOP\r",
      gbkComment + "\r\nNOP\r\n",
      "\xEF\xBB\xBF; 注释\nNOP\n",
      "",
      // Marked as UTF-8 with bytes that are not, and a character the escapes use.
      "\xEF\xBB\xBF; \xFF\xB0\xA1 \xC3\r\nDB '\xEF\x9E\x80'\r\n",
      // GBK with a byte that is no GBK, and one whose text would read as UTF-8 if it were lost.
      gbkComment + "\x80\xFF\r\n",
      "\xFE\xEF\xBB\xBF|",
  };
  TempDir dir;
  for (const std::string& bytes : cases) {
    const auto path = dir.Write("a.asm", bytes);
    SourceFile file;
    std::string text;
    ASSERT_TRUE(file.Load(path, text));
    // Load must strip every carriage return, whatever the line ends were.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_TRUE(file.Save(path, text)) << file.Error;
    // The cases cover CR LF, LF and lone CR ends, a last line without an end, GBK, a byte order
    // mark, an empty file and bytes invalid in their encoding; each must come back byte for byte.
    EXPECT_EQ(ReadFile(path), bytes) << testing::PrintToString(bytes);
  }
}

TEST(SourceFileTest, StrayBytesAfterAByteOrderMarkSurviveAnEdit) {
  TempDir dir;
  const auto path = dir.Write("a.asm", "\xEF\xBB\xBF; \xB0\xA1\xFF\nNOP\n");
  SourceFile file;
  std::string text;
  ASSERT_TRUE(file.Load(path, text));
  EXPECT_EQ(file.Encoding, TextEncoding::Utf8);
  // No stray byte may be replaced by '?', and adding a line leaves them as they were.
  EXPECT_EQ(text.find('?'), std::string::npos);
  ASSERT_TRUE(file.Save(path, text + "RET\n")) << file.Error;
  EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF; \xB0\xA1\xFF\nNOP\nRET\n");
}

TEST(SourceFileTest, GbkFileIsReadAsUtf8Text) {
  TempDir dir;
  SourceFile file;
  std::string text;
  ASSERT_TRUE(file.Load(dir.Write("a.asm", Utf8ToGbk("; 注释\r\n")), text));
  EXPECT_EQ(text, "; 注释\n");
  EXPECT_EQ(file.Encoding, TextEncoding::Gbk);
  EXPECT_EQ(file.End, SourceFile::LineEnd::CrLf);
}

TEST(SourceFileTest, TextGbkCannotHoldIsNotSavedAsGbk) {
  TempDir dir;
  const auto path = dir.Write("a.asm", Utf8ToGbk("; 注释\r\n"));
  SourceFile file;
  std::string text;
  ASSERT_TRUE(file.Load(path, text));
  // The added characters have no GBK form, so Save fails, sets NeedsUtf8 and leaves the file
  // untouched.
  EXPECT_FALSE(file.Save(path, text + "; ☃ 😀\n"));
  EXPECT_TRUE(file.NeedsUtf8);
  EXPECT_EQ(ReadFile(path), Utf8ToGbk("; 注释\r\n"));
  file.Encoding = TextEncoding::Utf8;
  EXPECT_TRUE(file.Save(path, text + "; ☃\n"));
  // After Encoding is switched to Utf8, Save writes no byte order mark and keeps the CR LF ends
  // found at load.
  EXPECT_EQ(ReadFile(path), "; 注释\r\n; ☃\r\n");
}

TEST(SourceFileTest, FailedSaveSaysWhyAndKeepsTheOldFile) {
  TempDir dir;
  SourceFile file;
  EXPECT_FALSE(file.Save(dir.Path / "no-such-folder" / "a.asm", "NOP\n"));
  // rfind with start 0 tests that Error begins with the prefix; the system's reason follows it.
  EXPECT_EQ(file.Error.rfind("无法写入文件：", 0), 0u) << file.Error;
  EXPECT_NE(file.Error.find("No such file or directory"), std::string::npos) << file.Error;
  std::string text;
  EXPECT_FALSE(file.Load(dir.Path / "none.asm", text));
}

TEST(SourceFileTest, ChangeOnDiskIsNoticedButNotOurOwnSave) {
  TempDir dir;
  const auto path = dir.Write("a.asm", "NOP\n");
  SourceFile file;
  std::string text;
  ASSERT_TRUE(file.Load(path, text));
  EXPECT_FALSE(file.ChangedOnDisk());
  ASSERT_TRUE(file.Save(path, "RET\n"));
  EXPECT_FALSE(file.ChangedOnDisk());
  dir.Write("a.asm", "SJMP $\n");
  // A write made without Save is noticed. After a reload, deleting the file also counts as a
  // change.
  EXPECT_TRUE(file.ChangedOnDisk());
  ASSERT_TRUE(file.Load(path, text));
  std::filesystem::remove(path);
  EXPECT_TRUE(file.ChangedOnDisk());
}

} // namespace
