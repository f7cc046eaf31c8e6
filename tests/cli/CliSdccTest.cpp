// workbench-cli with a program compiled by SDCC: its start-up code pages
// MOVX @Ri through P2, so loading it on the simulator's core alone warns that
// it needs chip mode.
#include "CliFixture.h"
#include "IceSimProcess.h"
#include "Sdcc.h"

#include <map>
#include <sstream>

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// Writes source as prog.c in the runner's folder and compiles it there; sdcc's exit status.
int CompileProgram(const std::string& sdcc, CliRunner& cli, const std::string& source) {
  cli.Write("prog.c", source);
  return Sdcc::Run(
      sdcc, {"-mmcs51", "--debug", "-o", cli.Path.string() + "/", (cli.Path / "prog.c").string()});
}

} // namespace

TEST_F(CliTest, AnSdccProgramOnTheSimulatorsCoreAloneWarnsOnceThatItNeedsChipMode) {
  const auto sdcc = Sdcc::Program();
  if (!sdcc) GTEST_SKIP() << Sdcc::Missing;
  ASSERT_EQ(CompileProgram(*sdcc, Cli,
                           "__xdata unsigned char buffer[8];\n"
                           "unsigned char first;\n"
                           "void main(void)\n"
                           "{\n"
                           "  first = buffer[0];\n"
                           "  while (1);\n"
                           "}\n"),
            0);
  const std::string warning = " was compiled by SDCC: its start-up code pages MOVX @Ri through "
                              "P2, which the simulator models only in chip mode (start with "
                              "--peripherals)\n";
  struct Case {
    std::vector<std::string> Args;
    std::string File;
    size_t Warnings;
  };
  const Case cases[] = {
      {{"prog.omf", "-e", "pc"}, "prog.omf", 1},
      {{"-e", "load prog.omf", "-e", "step"}, "prog.omf", 1},
      // SDCC's HEX output beside its debug file.
      {{"prog.ihx", "-e", "pc"}, "prog.ihx", 1},
      {{"--peripherals", "prog.omf", "-e", "pc"}, "prog.omf", 0},
      {{"copyblock.hex", "-e", "pc"}, "copyblock.hex", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args[0]);
    const CliResult r = Cli.Run(c.Args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Count(r.Err, "chip mode"), c.Warnings) << r.Err;
    EXPECT_EQ(Count(r.Err, "warning: " + c.File + warning), c.Warnings) << r.Err;
  }

  // The emulator runs the program on a whole chip: nothing to warn about.
  IceSimProcess iceSim({"--ips", "0"}, Cli.Path / "frames.log");
  ASSERT_FALSE(iceSim.DevicePath.empty());
  const CliResult r = Cli.Run({"--port", iceSim.DevicePath, "-e", "load prog.omf"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err.find("chip mode"), std::string::npos) << r.Err;
}

// A C program run to a line inside its loop: a local in a register, a step into
// the function the line calls and over it; then at its last line a global
// struct's members and an xdata array's elements, with their C types.
TEST_F(CliTest, ACProgramsVariablesShowWithTheirTypesAndItsLinesStepIntoAndOverCalls) {
  const auto sdcc = Sdcc::Program();
  if (!sdcc) GTEST_SKIP() << Sdcc::Missing;
  ASSERT_EQ(CompileProgram(*sdcc, Cli,
                           "struct point { int x; char y; };\n"
                           "struct point spot;\n"
                           "__xdata int squares[4];\n"
                           "\n"
                           "int square(int v)\n"
                           "{\n"
                           "  int r = v * v;\n"
                           "  return r;\n"
                           "}\n"
                           "\n"
                           "void main(void)\n"
                           "{\n"
                           "  unsigned char k;\n"
                           "  for (k = 0; k < 4; k++)\n"
                           "    squares[k] = square(k);\n"
                           "  spot.x = squares[3];\n"
                           "  spot.y = 'A';\n"
                           "  while (1);\n"
                           "}\n"),
            0);
  // Each C line's address, as the loaded object gives it: "15 0070     squares[k] = ...".
  const CliResult lines = Cli.Run({"--peripherals", "prog.omf", "-e", "lines prog"});
  ASSERT_EQ(lines.Status, 0) << lines.Err;
  std::map<int, std::string> address;
  std::istringstream in(lines.Out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    int number = 0;
    std::string hex;
    if (words >> number >> hex) address[number] = hex;
  }
  ASSERT_TRUE(address.count(7) && address.count(14) && address.count(15) && address.count(18));

  const CliResult r = Cli.Run({"--peripherals",
                               "prog.omf",
                               "-e",
                               "run --break " + address[15],
                               "-e",
                               "run --break " + address[15],
                               "-e",
                               "symbol k",
                               "-e",
                               "line",
                               "-e",
                               "line",
                               "-e",
                               "symbol v",
                               "-e",
                               "symbol k",
                               "-e",
                               "run --break " + address[15],
                               "-e",
                               "line --over",
                               "-e",
                               "run --break " + address[18],
                               "-e",
                               "symbol spot",
                               "-e",
                               "symbol squares"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out.substr(r.Out.find('\n') + 1),
            "breakpoint PC " + address[15] +
                "\n"
                "breakpoint PC " +
                address[15] +
                "\n"
                "k: register r7, unsigned char::1, 01H\n"
                // Into square: its first line, then its parameter once it is in place.
                "PC " +
                address[7] +
                "\n"
                "PC " +
                address[9] +
                "\n"
                "v: register r6,r7, int::1, 0001H\n"
                "k: not definition\n"
                "breakpoint PC " +
                address[15] +
                "\n"
                // Over the call: the loop's next step.
                "PC " +
                address[14] +
                "\n"
                "breakpoint PC " +
                address[18] +
                "\n"
                "spot: data, struct point\n"
                "  .x: int::9, 0009H\n"
                "  .y: unsigned char::65, 41H\n"
                "squares: xdata, int [4]\n"
                "  [0]: int::0, 0000H\n"
                "  [1]: int::1, 0001H\n"
                "  [2]: int::4, 0004H\n"
                "  [3]: int::9, 0009H\n");
}

// A reentrant function keeps its locals in a frame on the internal stack; the
// linker's map says where the frame pointer lies.
TEST_F(CliTest, AReentrantFunctionsStackLocalsAreReadFromItsFrame) {
  const auto sdcc = Sdcc::Program();
  if (!sdcc) GTEST_SKIP() << Sdcc::Missing;
  ASSERT_EQ(CompileProgram(*sdcc, Cli,
                           "int sum3(int a, int b, int c) __reentrant\n"
                           "{\n"
                           "  int t[3];\n"
                           "  t[0] = a; t[1] = b; t[2] = c;\n"
                           "  return t[0] + t[1] + t[2];\n"
                           "}\n"
                           "int g;\n"
                           "void main(void)\n"
                           "{\n"
                           "  g = sum3(100, -2, 300);\n"
                           "  while (1);\n"
                           "}\n"),
            0);
  const CliResult lines = Cli.Run({"--peripherals", "prog.omf", "-e", "lines prog"});
  const size_t at = lines.Out.find("\n5 ");
  ASSERT_NE(at, std::string::npos) << lines.Out;
  const std::string line5 = lines.Out.substr(at + 3, 4);
  const CliResult r = Cli.Run({"--peripherals", "prog.omf", "-e", "run --break " + line5, "-e",
                               "symbol t", "-e", "symbol b", "-e", "symbol c"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(r.Out.ends_with("t: stack, int [3]\n"
                              "  [0]: int::100, 0064H\n"
                              "  [1]: int::-2, FFFEH\n"
                              "  [2]: int::300, 012CH\n"
                              "b: stack, int::-2, FFFEH\n"
                              "c: stack, int::300, 012CH\n"))
      << r.Out;
}

// The C clock on the timer-0 interrupt counts simulated seconds in chip mode;
// on the core alone its timer never runs.
TEST_F(CliTest, TheCClockExampleCountsSecondsInChipModeOnly) {
  const std::filesystem::path object =
      std::filesystem::path(EXPERIMENTS_BUILD_DIR) / "c" / "ticks.omf";
  if (!std::filesystem::exists(object)) GTEST_SKIP() << Sdcc::Missing;
  struct Case {
    std::vector<std::string> Mode;
    std::string Run;
    std::string Seconds;
  };
  const Case cases[] = {
      {{"--peripherals"}, "run --cycles 2500000", "seconds: data, unsigned char::2, 02H\n"},
      {{}, "run --max 100000", "seconds: data, unsigned char::0, 00H\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Run);
    std::vector<std::string> args = c.Mode;
    args.insert(args.end(), {object.string(), "-e", c.Run, "-e", "symbol seconds"});
    const CliResult r = Cli.Run(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(r.Out.ends_with(c.Seconds)) << r.Out;
  }
}
