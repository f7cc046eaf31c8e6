/*
 * Checks BatchRunner, which carries out a build script on POSIX. SET lines become the environment
 * of the programs on later lines. Each other line is split into words by SplitQuotedWords and run
 * in order, with a bare name searched for in PATH and a last word starting with '>' taking the
 * program's output and errors. A failure is written to the message stream and the next line still
 * runs. BatchRunnerCommand and BuildTerminal decide whether the workbench reruns itself with
 * --run-batch hidden or inside a terminal, and which terminal that is.
 */
#include "BatchRunner.h"
#include "QuotedWords.h"

#include "TempDir.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The file is read in binary so that line endings are compared exactly.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using Words = std::vector<std::string>;

TEST(BatchRunnerTest, SetLinesReachTheProgramsAfterThem) {
  TempDir dir;
  const auto out = dir.Path / "out.txt";
  // ${IFS} keeps "echo" and "$C51LIB" inside one word, because the runner splits lines on blanks;
  // sh then expands C51LIB from the SET line. The closing "echo off" and "cls" lines give no
  // message.
  dir.Write("run.BAT", "SET PATH=/usr/bin:/bin\r\n"
                       "SET C51LIB=/opt/lib\r\n"
                       "/bin/sh -c echo${IFS}$C51LIB>" +
                           out.string() +
                           "\r\n"
                           "echo off\r\n"
                           "cls\r\n");
  std::ostringstream messages;
  BatchRunner runner(messages);
  EXPECT_EQ(runner.Run(dir.Path / "run.BAT"), 0);
  EXPECT_EQ(ReadFile(out), "/opt/lib\n");
  EXPECT_EQ(messages.str(), "");
}

TEST(BatchRunnerTest, ProgramsRunInOrderAndTheirNamesAreFoundInThePath) {
  TempDir dir;
  const auto out = dir.Path / "out.txt";
  // Lines ending in LF alone and runs of blanks between words are both accepted, and the bare "sh"
  // is found through the PATH set on the first line.
  dir.Write("run.bat", "SET PATH=/usr/bin:/bin\n"
                       "sh -c echo${IFS}one>>" +
                           out.string() + "\nsh   -c   echo${IFS}two>>" + out.string() + "\n");
  std::ostringstream messages;
  BatchRunner(messages).Run(dir.Path / "run.bat");
  EXPECT_EQ(ReadFile(out), "one\ntwo\n");
}

TEST(BatchRunnerTest, AProgramThatCannotStartIsNamedAndTheNextLineRuns) {
  TempDir dir;
  const auto out = dir.Path / "out.txt";
  // An absolute path that fails reports the system's error text, while a bare name not found in
  // PATH reports "program not found". The third line still runs and creates the file.
  dir.Write("run.bat",
            "/no/such/bin/A51 x.asm\r\nNOSUCHPROGRAM\r\n/bin/sh -c :>" + out.string() + "\r\n");
  std::ostringstream messages;
  BatchRunner(messages).Run(dir.Path / "run.bat");
  EXPECT_EQ(messages.str(), "cannot start /no/such/bin/A51: No such file or directory\n"
                            "cannot start NOSUCHPROGRAM: program not found\n");
  EXPECT_TRUE(std::filesystem::exists(out));
}

TEST(BatchRunnerTest, ALastWordAfterAnArrowTakesTheProgramsOutputAndErrors) {
  TempDir dir;
  const auto out = dir.Path / "my out.txt";
  // The quoted redirect keeps the blank in "my out.txt". Both runs write the same file, the second
  // one emptying it first, and a lone '>' on the last line leaves no message.
  dir.Write("run.bat", "/bin/sh -c \"echo one; echo two >&2\" \">" + out.string() +
                           "\"\r\n/bin/sh -c \"echo again\" \">" + out.string() +
                           "\"\r\n/bin/echo >\r\n");
  std::ostringstream messages;
  BatchRunner(messages).Run(dir.Path / "run.bat");
  EXPECT_EQ(ReadFile(out), "again\n"); // each run empties the file first
  EXPECT_EQ(messages.str(), "");

  // A redirect into a missing folder stops the program from starting, and the system's error text
  // is reported.
  dir.Write("bad.bat", "/bin/echo x >/no/such/dir/out.txt\r\n");
  BatchRunner(messages).Run(dir.Path / "bad.bat");
  EXPECT_EQ(messages.str(), "cannot start /bin/echo: No such file or directory\n");
}

// The programs start in the folder given, where a relative output name lands too; the runner's
// own process stays where it is. A folder that is gone keeps the program from starting.
TEST(BatchRunnerTest, ProgramsRunInTheWorkingDirectory) {
  TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path lab = dir.Path / "lab";
  std::filesystem::create_directory(lab);
  dir.Write("run.bat", "/bin/pwd >out.txt\r\n");
  std::ostringstream messages;
  BatchRunner runner(messages);
  // The programs start in WorkingDirectory. The expectation is canonicalised because /bin/pwd
  // prints the folder with any links resolved.
  runner.WorkingDirectory = lab.string();
  runner.Run(dir.Path / "run.bat");
  EXPECT_EQ(ReadFile(lab / "out.txt"), std::filesystem::canonical(lab).string() + "\n");
  EXPECT_EQ(messages.str(), "");
  EXPECT_EQ(std::filesystem::current_path(), before);

  // A folder that no longer exists keeps the program from starting, and the error is reported.
  runner.WorkingDirectory = (dir.Path / "gone").string();
  runner.Run(dir.Path / "run.bat");
  EXPECT_EQ(messages.str(), "cannot start /bin/pwd: No such file or directory\n");
}

TEST(BatchRunnerTest, MissingBatchFileIsReported) {
  std::ostringstream messages;
  // Run returns 1 when the script cannot be read and 0 after a script has run.
  EXPECT_EQ(BatchRunner(messages).Run("/no/such/file.bat"), 1);
  EXPECT_EQ(messages.str(), "cannot read /no/such/file.bat\n");
}

TEST(BatchRunnerTest, WordsAreSeparatedByBlanks) {
  EXPECT_EQ(SplitQuotedWords("A51 x.asm PR(X.LST)  OJ(X.o)"),
            (Words{"A51", "x.asm", "PR(X.LST)", "OJ(X.o)"}));
  EXPECT_EQ(SplitQuotedWords("  "), Words{});
}

TEST(BatchRunnerTest, QuotesKeepBlanksInsideAWord) {
  // Empty quotes make an empty word, quoted text joins the characters next to it, a tab separates
  // words, and an unclosed quote runs to the end of the line, keeping its trailing blank.
  const std::vector<std::pair<const char*, Words>> cases = {
      {"\"/my bin/A51\" \"/my lab/x.asm\" \"PR(my x.LST)\"",
       {"/my bin/A51", "/my lab/x.asm", "PR(my x.LST)"}},
      {"a \"\" b", {"a", "", "b"}},
      {"a\"b c\"d\te", {"ab cd", "e"}},
      {"a \"open to the end ", {"a", "open to the end "}},
  };
  for (const auto& [line, words] : cases)
    EXPECT_EQ(SplitQuotedWords(line), words) << line;
}

TEST(BatchRunnerTest, ShowModeChoosesHiddenOrATerminal) {
  // Mode 0 runs the workbench directly. Mode 1 wraps it in the terminal with "-e". With no
  // terminal known, even mode 3 runs directly.
  EXPECT_EQ(BatchRunnerCommand("/bin/workbench", "/lab/d.BAT", 0, "x-terminal-emulator"),
            (Words{"/bin/workbench", "--run-batch", "/lab/d.BAT"}));
  EXPECT_EQ(BatchRunnerCommand("/bin/workbench", "/lab/d.BAT", 1, "x-terminal-emulator"),
            (Words{"x-terminal-emulator", "-e", "/bin/workbench", "--run-batch", "/lab/d.BAT"}));
  EXPECT_EQ(BatchRunnerCommand("/bin/workbench", "/lab/d.BAT", 3, ""),
            (Words{"/bin/workbench", "--run-batch", "/lab/d.BAT"}));
}

// Minimised and maximised reach the terminals that take a flag for them,
// also through the system's x-terminal-emulator link.
TEST(BatchRunnerTest, ShowModesTwoAndThreeReachTheTerminal) {
  TempDir dir;
  const std::string xterm = dir.Write("bin/xterm", "").string();
  const std::string link = (dir.Path / "bin/x-terminal-emulator").string();
  // The x-terminal-emulator link points at the xterm file, and its case still gets xterm's
  // "-iconic" while the command keeps the link's own path.
  std::filesystem::create_symlink(xterm, link);
  struct Case {
    std::string Terminal;
    int Mode;
    Words Start; // before "-e"
  };
  const Case cases[] = {
      {xterm, 1, {xterm}},
      {xterm, 2, {xterm, "-iconic"}},
      {xterm, 3, {xterm, "-maximized"}},
      {link, 2, {link, "-iconic"}},
      {"/usr/bin/xfce4-terminal", 3, {"/usr/bin/xfce4-terminal", "--maximize"}},
      {"/usr/bin/urxvt", 3, {"/usr/bin/urxvt"}},
      {"/usr/bin/some-term", 2, {"/usr/bin/some-term"}},
  };
  for (const Case& c : cases) {
    Words expected = c.Start;
    expected.insert(expected.end(), {"-e", "/bin/workbench", "--run-batch", "/lab/d.BAT"});
    EXPECT_EQ(BatchRunnerCommand("/bin/workbench", "/lab/d.BAT", c.Mode, c.Terminal), expected)
        << c.Terminal << ' ' << c.Mode;
  }
}

TEST(BatchRunnerTest, TheTerminalChosenComesFirstThenTheSystemsThenXterm) {
  TempDir dir;
  for (const char* name : {"my-term", "x-terminal-emulator", "xterm"}) {
    const auto program = dir.Write(name, "");
    // Only executable files count as found, so each file gets the owner's execute bit.
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
  }
  const std::string path = dir.Path.string();
  // The chosen name wins when it is found in the search path. A missing or null choice falls back
  // to x-terminal-emulator, then to xterm, and with neither the result is an empty string.
  EXPECT_EQ(BuildTerminal("my-term", path), (dir.Path / "my-term").string());
  EXPECT_EQ(BuildTerminal("no-such-term", path), (dir.Path / "x-terminal-emulator").string());
  EXPECT_EQ(BuildTerminal(nullptr, path), (dir.Path / "x-terminal-emulator").string());
  std::filesystem::remove(dir.Path / "x-terminal-emulator");
  EXPECT_EQ(BuildTerminal("", path), (dir.Path / "xterm").string());
  EXPECT_EQ(BuildTerminal(nullptr, (dir.Path / "none").string()), "");
}

} // namespace
