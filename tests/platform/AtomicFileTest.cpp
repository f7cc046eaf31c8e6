/*
 * Tests WriteFileAtomically and ReadWholeFile in temporary directories. The tests check that a
 * replacement leaves no temporary file and that a failed write keeps the old contents. They check
 * that writes follow symbolic links and keep hard links and permission bits. A forked child with a
 * file-size limit simulates running out of room. Non-regular targets must be refused with the
 * reason given through the optional text argument.
 */
#include "AtomicFile.h"
#include "TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
  TempDir dir;
  const auto path = dir.Write("a.dsk", "old contents that are longer");
  // The 8-byte string has an embedded NUL, so the whole length must be written rather than
  // stopping at the NUL.
  ASSERT_TRUE(WriteFileAtomically(path, std::string("new\0data", 8)));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, std::string("new\0data", 8));
  // A single directory entry shows that no temporary file remains beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(AtomicFile, AFailedWriteKeepsWhatWasThereAndLeavesNoTemporary) {
  TempDir dir;
  // The rename cannot replace a folder that holds a file: the write fails late.
  const auto inside = dir.Write("busy/keep.txt", "keep me");
  EXPECT_FALSE(WriteFileAtomically(dir.Path / "busy", "lost"));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(inside, bytes));
  EXPECT_EQ(bytes, "keep me");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path),
                          std::filesystem::directory_iterator()),
            1);
  // A missing parent folder fails, and a folder cannot be read as a file.
  EXPECT_FALSE(WriteFileAtomically(dir.Path / "no/such/folder/x", "y"));
  EXPECT_FALSE(ReadWholeFile(dir.Path / "missing", bytes));
  EXPECT_FALSE(ReadWholeFile(dir.Path / "busy", bytes)); // a folder is not read
}

TEST(AtomicFile, WritesThroughASymlinkAndKeepsHardLinksAndTheMode) {
  namespace fs = std::filesystem;
  TempDir dir;
  const auto target = dir.Write("real/prog.bin", "old");
  fs::permissions(target, fs::perms(0640));
  fs::create_symlink("real/prog.bin", dir.Path / "link.bin");
  // The symbolic link stays a link, while its target gets the new contents and keeps mode 0640.
  ASSERT_TRUE(WriteFileAtomically(dir.Path / "link.bin", "new"));
  EXPECT_TRUE(fs::is_symlink(dir.Path / "link.bin"));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(target, bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));

  // After the rewrite the second hard link sees the new contents, and the link count stays 2.
  fs::create_hard_link(target, dir.Path / "second.bin");
  ASSERT_TRUE(WriteFileAtomically(target, "both"));
  ASSERT_TRUE(ReadWholeFile(dir.Path / "second.bin", bytes));
  EXPECT_EQ(bytes, "both");
  EXPECT_EQ(fs::hard_link_count(target), 2u);
}

// Writes in a child whose files may not grow past limit bytes, as on a full
// disk; the child's answer is its exit status.
bool WriteWithSizeLimit(const std::filesystem::path& path, std::string_view bytes, rlim_t limit) {
  // The size limit applies only in the child, so the test process keeps writing freely.
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead
    const rlimit cap{limit, limit};
    setrlimit(RLIMIT_FSIZE, &cap);
    _exit(WriteFileAtomically(path, bytes) ? 0 : 1);
  }
  int status = 0;
  // Exit status 0 means WriteFileAtomically reported success.
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return WEXITSTATUS(status) == 0;
}

TEST(AtomicFile, AWriteThatRunsOutOfRoomLeavesEveryNameWithTheOldContentsWhole) {
  namespace fs = std::filesystem;
  TempDir dir;
  std::string old;
  // old is at least 6000 bytes, so longer is about 12000. That is above the 8192-byte cap and well
  // under 65536.
  for (int line = 0; old.size() < 6000; ++line)
    old += "        MOV A,#" + std::to_string(line % 100) + "\r\n";
  const std::string longer = old + old;
  struct Case {
    const char* name;
    bool hardLink;
  };
  for (const Case& c : {Case{"single.asm", false}, Case{"linked.asm", true}}) {
    const auto path = dir.Write(c.name, old);
    const auto second = dir.Path / (std::string("second-") + c.name);
    if (c.hardLink) fs::create_hard_link(path, second);
    EXPECT_FALSE(WriteWithSizeLimit(path, longer, 8192)) << c.name;
    for (const fs::path& name : c.hardLink ? std::vector{path, second} : std::vector{path}) {
      std::string bytes;
      ASSERT_TRUE(ReadWholeFile(name, bytes));
      EXPECT_EQ(bytes, old) << name;
    }
    EXPECT_EQ(fs::hard_link_count(path), c.hardLink ? 2u : 1u);
    // Within the limit the same save goes through and keeps the link.
    EXPECT_TRUE(WriteWithSizeLimit(path, longer, 65536)) << c.name;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(c.hardLink ? second : path, bytes));
    EXPECT_EQ(bytes, longer);
  }
  // Three entries remain: single.asm, linked.asm and second-linked.asm.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 3)
      << "no temporary is left";
}

TEST(AtomicFile, RefusesTargetsThatAreNoRegularFile) {
  TempDir dir;
  const auto fifo = dir.Path / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink(fifo, dir.Path / "to-pipe");
  // /dev/null is only checked to be refused; it is never written.
  for (const std::filesystem::path& p :
       {fifo, dir.Path / "to-pipe", std::filesystem::path("/dev/null")}) {
    std::string why;
    EXPECT_FALSE(WriteFileAtomically(p, "x", &why)) << p;
    EXPECT_EQ(why, "not a regular file") << p;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path / "to-pipe"));
  // Reading a FIFO would wait for a writer: it is refused at once.
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(fifo, bytes));
  std::string why;
  // For a missing folder, the reason is the system's error text instead.
  EXPECT_FALSE(WriteFileAtomically(dir.Path / "no/such/x", "y", &why));
  EXPECT_EQ(why, "No such file or directory");
}
