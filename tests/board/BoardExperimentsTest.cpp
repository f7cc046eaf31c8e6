// Each hardware experiment run by workbench-cli with the board on, checked on the board's
// outputs. At the default 12 MHz a machine cycle is a microsecond.
#include "CliRunner.h"
#include "IceSimProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <termios.h>
#include <unistd.h>

namespace {

// The experiments' object file. Every CLI run loads it, and ice-sim is started with it.
const std::string Object = std::string(EXPERIMENTS_BUILD_DIR) + "/experiments.omf";

// Commands (inputs and a run), then what the board must show after them.
struct Step {
  // Each entry is passed as one -e argument, in this order.
  std::vector<std::string> Commands;
  // Substrings that must all appear in the board printout that follows this step.
  std::vector<std::string> Shows;
};

struct HardExperiment {
  const char* Name;
  // The hex start address, given to the "pc" command.
  const char* Entry;
  std::vector<Step> Steps;
};

// At 12 MHz a cycle is a microsecond, so cycles equal microseconds: RunFor(100000) gives "run
// --cycles 100000", a tenth of a second.
std::string RunFor(uint64_t micros) {
  return "run --cycles " + std::to_string(micros);
}

// All of an experiment's steps run in one CLI process, so the times add up. For the P1 lights, the
// lowest LED is on at 0.1 s and the next at 0.3 s. The top one is on at 1.5 s, and the lowest is
// on again at 1.7 s.
const std::vector<HardExperiment> Experiments = {
    {"P1 lights in order",
     "0790",
     {{{RunFor(100000)}, {"P1 LEDs    .......*"}},
      {{RunFor(200000)}, {"P1 LEDs    ......*."}},
      {{RunFor(1200000)}, {"P1 LEDs    *......."}},
      {{RunFor(200000)}, {"P1 LEDs    .......*"}}}},
    {"turn signals",
     "0C30",
     {{{RunFor(100000)}, {"P1 LEDs    ........"}},
      {{"switch P3.2 0", RunFor(400000)}, {"P1 LEDs    ****...."}},
      {{RunFor(200000)}, {"P1 LEDs    ........"}},
      {{"switch P3.3 0", RunFor(200000)}, {"P1 LEDs    ********"}},
      {{"switch P3.2 1", RunFor(400000)}, {"P1 LEDs    ....****"}}}},
    {"P3 in, P1 out",
     "0810",
     {{{"switch P3.4 0", RunFor(1000)}, {"(P1 FBH"}},
      {{"switch P3.2 0", "switch P3.4 1", RunFor(1000)}, {"(P1 FEH"}}}},
    {"industrial control counts parts and seals a box of five",
     "0190",
     {{{RunFor(1000)}, {"(P1 FFH", "relay      off"}},
      {{"press P3.2", RunFor(50000), "press P3.2", RunFor(50000), "press P3.2", RunFor(50000)},
       {"(P1 FCH", "relay      off"}},
      {{"press P3.2", RunFor(50000), "press P3.2", RunFor(50000)}, {"(P1 FAH", "relay      on"}},
      {{RunFor(1000000)}, {"(P1 FFH", "relay      off"}}}},
    {"8255 square wave",
     "0580",
     {{{RunFor(500)}, {"PA FFH"}},
      {{RunFor(1000)}, {"PA 00H"}},
      {{RunFor(1000)}, {"PA FFH"}},
      {{RunFor(1000)}, {"PA 00H"}}}},
    {"PA drives PB",
     "0770",
     {{{"switch 0 0", "switch 7 0", RunFor(1000)}, {"8255 LEDs  .******.  (PB 7EH)"}},
      {{"switch 0 1", RunFor(1000)}, {"(PB 7FH)"}}}},
    {"the crossing cycles through its phases",
     "0BB0",
     {{{RunFor(1000000)}, {"traffic    N-S green, E-W red"}},
      {{RunFor(2100000)}, {"traffic    N-S yellow, E-W red"}},
      {{RunFor(200000)}, {"traffic    N-S dark, E-W red"}},
      {{RunFor(1700000)}, {"traffic    N-S red, E-W green"}},
      {{RunFor(2100000)}, {"traffic    N-S red, E-W yellow"}},
      {{RunFor(1900000)}, {"traffic    N-S green, E-W red"}}}},
    {"I/O expansion", "0B80", {{{"switch 1 0", RunFor(1000)}, {"latch LEDs ******.*  (FDH)"}}}},
    {"A/D conversion follows the knob",
     "05A0",
     {{{"knob 9A", RunFor(1000)}, {"latch LEDs *..**.*.", "result 9AH"}},
      {{"knob 20", RunFor(1000)}, {"latch LEDs ..*.....", "result 20H"}}}},
    {"keypad and display",
     "00D0",
     {{{RunFor(10000)}, {"display    \"------\""}},
      {{"press 1", RunFor(60000), "press 2", RunFor(60000), "press a", RunFor(60000)},
       {"display    \"---12A\""}},
      {{RunFor(100000)}, {"display    \"---12A\""}}}},
    {"general printer prints its line",
     "0240",
     {{{RunFor(100000)}, {"printer    \"CORVEL LAB PRINTER\\n\""}}}},
    {"micro printer prints its table",
     "0280",
     {{{RunFor(200000)},
       {"printer    \"00 01 02 03 04 05 06 07\\n08 09 0A 0B 0C 0D 0E 0F\\n"
        "10 11 12 13 14 15 16 17\\n18 19 1A 1B 1C 1D 1E 1F\\n\""}}}},
    {"relay",
     "0F00",
     {{{RunFor(500000)}, {"relay      on, lamp lit"}},
      {{RunFor(1000000)}, {"relay      off, lamp dark"}},
      {{RunFor(1000000)}, {"relay      on, lamp lit"}}}},
    {"stepper turns one revolution forward",
     "0CA0",
     {{{RunFor(105000)}, {"motor      20 half-steps"}},
      {{RunFor(495000)}, {"motor      96 half-steps (360.0 deg), phases 0"}}}},
    {"stepper turns back with P3.5 down",
     "0CA0",
     {{{"switch P3.5 0", RunFor(600000)}, {"motor      -96 half-steps (-360.0 deg), phases 0"}}}},
    {"8253 square waves",
     "0EC0",
     {{{RunFor(1000)},
       {"mode 3, count 1000 (1000.0 Hz)", "8253 OUT1  1, mode 3, count 50000 (20.0 Hz)"}},
      {{RunFor(25300)}, {"8253 OUT1  0"}}}},
};

// The board's printouts in the output, one per "board" command.
std::vector<std::string> Boards(const std::string& out) {
  // Each printout is taken to start at "P1 LEDs". Any output before the first printout is dropped,
  // and the last printout runs to the end of the output.
  std::vector<std::string> boards;
  for (size_t at = out.find("P1 LEDs"); at != std::string::npos;) {
    // Searching from at + 1 skips the printout just found. When no other printout follows, next is
    // npos and substr takes the rest.
    const size_t next = out.find("P1 LEDs", at + 1);
    boards.push_back(out.substr(at, next - at));
    at = next;
  }
  return boards;
}

struct BoardExperimentsTest : testing::Test {
  CliRunner Cli;
};

// Builds one argument list per experiment: load the object, set the PC, then each step's commands
// followed by a "board" printout.
TEST_F(BoardExperimentsTest, EachHardwareExperimentShowsOnTheBoard) {
  for (const HardExperiment& e : Experiments) {
    SCOPED_TRACE(e.Name);
    std::vector<std::string> args{"--board", "-e", "load " + Object, "-e",
                                  std::string("pc ") + e.Entry};
    for (const Step& step : e.Steps) {
      for (const std::string& c : step.Commands)
        args.insert(args.end(), {"-e", c});
      args.insert(args.end(), {"-e", "board"});
    }
    const CliResult r = Cli.Run(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> boards = Boards(r.Out);
    // One printout per step, or the shown strings would be checked against the wrong step.
    ASSERT_EQ(boards.size(), e.Steps.size()) << r.Out;
    for (size_t i = 0; i < boards.size(); ++i)
      for (const std::string& shown : e.Steps[i].Shows)
        EXPECT_NE(boards[i].find(shown), std::string::npos)
            << "step " << i + 1 << " should show " << shown << "\n"
            << boards[i];
  }
}

TEST_F(BoardExperimentsTest, TheDacDrawsTheSawtoothTheProgramComputes) {
  const CliResult r = Cli.Run(
      {"--board", "-e", "load " + Object, "-e", "pc 05E0", "-e", RunFor(10007), "-e", "board"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const size_t at = r.Out.find("DAC trace ");
  ASSERT_NE(at, std::string::npos) << r.Out;
  // Skips the 10 characters of "DAC trace " and takes the hex codes up to the end of that line.
  std::istringstream codes(r.Out.substr(at + 10, r.Out.find('\n', at) - at - 10));
  std::vector<unsigned> trace;
  for (std::string code; codes >> code;)
    trace.push_back(static_cast<unsigned>(std::stoul(code, nullptr, 16)));
  // Expects 64 codes, each one above the one before it modulo 256, so FF is followed by 00.
  ASSERT_EQ(trace.size(), 64u);
  for (size_t i = 1; i < trace.size(); ++i)
    EXPECT_EQ(trace[i], (trace[i - 1] + 1) & 0xFF) << "at " << i;
  // Each step takes 5 cycles: after 10007 cycles about 2001 codes went out.
  EXPECT_NEAR(static_cast<double>(trace.back()), 2001 % 256, 2);
}

// A script's end of ice-sim's board console: a command, then its answer up to "ok" or "error".
class BoardConsoleLine {
public:
  // Opens the console path for reading and writing without making it the controlling terminal. Raw
  // mode turns off line editing and echo on this side, so Ask reads the bytes as they arrive.
  explicit BoardConsoleLine(const std::string& path) : Fd(::open(path.c_str(), O_RDWR | O_NOCTTY)) {
    termios t{};
    if (Fd >= 0 && tcgetattr(Fd, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(Fd, TCSANOW, &t);
    }
  }
  ~BoardConsoleLine() {
    if (Fd >= 0) ::close(Fd);
  }
  BoardConsoleLine(const BoardConsoleLine&) = delete;
  BoardConsoleLine& operator=(const BoardConsoleLine&) = delete;

  // Writes the command and a newline; a short write gives an empty answer. The answer is then read
  // one byte at a time. Reading stops when a poll sees nothing for 2000 ms, when a read fails, or
  // when a completed line is "ok" or starts with "error: ".
  std::string Ask(const std::string& command) const {
    const std::string line = command + "\n";
    if (::write(Fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
    std::string got;
    char c = 0;
    for (pollfd p{Fd, POLLIN, 0}; poll(&p, 1, 2000) > 0 && ::read(Fd, &c, 1) == 1;) {
      got += c;
      // Searching from size - 2 skips the newline just read and finds the one that starts the
      // current line. For "switch 0 0\nok\n" (14 bytes) it finds index 10, so end is "ok\n". With
      // a single byte, size - 2 wraps around and the whole string is searched.
      const size_t last = got.rfind('\n', got.size() - 2);
      const std::string end = got.substr(last == std::string::npos ? 0 : last + 1);
      if (c == '\n' && (end == "ok\n" || end.rfind("error: ", 0) == 0)) break;
    }
    return got;
  }

  // Negative when the open failed; the test checks this before asking anything.
  int Fd;
};

TEST_F(BoardExperimentsTest, AnExperimentOnIceSimsBoardIsWorkedAndReadThroughItsConsole) {
  // ice-sim runs the board with the experiments object and a UART pseudo-terminal, and logs its
  // frames to a file under the CLI's path.
  IceSimProcess iceSim({"--board", "--experiments", Object, "--uart-pty"}, Cli.Path / "frames.log");
  ASSERT_FALSE(iceSim.BoardPath().empty());
  // The board console and the UART must be separate terminals.
  EXPECT_NE(iceSim.BoardPath(), iceSim.UartPath());
  const BoardConsoleLine console(iceSim.BoardPath());
  ASSERT_GE(console.Fd, 0);
  // The switches are set through the console before the CLI runs the program at 0770H. These are
  // the same settings the "PA drives PB" experiment uses to get PB 7EH.
  EXPECT_EQ(console.Ask("switch 0 0"), "switch 0 0\nok\n");
  EXPECT_EQ(console.Ask("switch 7 0"), "switch 7 0\nok\n");
  // The CLI reaches the chip through its device path with --port, not through --board.
  const CliResult r = Cli.Run({"--port", iceSim.DevicePath, "-e", "pc 0770", "-e", "run --time 1"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(console.Ask("board").find("8255 LEDs  .******.  (PB 7EH)\n"), std::string::npos);
  // A rejected command is answered with one error line, which also ends Ask's read.
  EXPECT_EQ(console.Ask("knob 1FF"), "error: knob takes a code 00-FF, not \"1FF\"\n");
  EXPECT_EQ(console.Ask("step"), "error: unknown command \"step\" (board, press, switch, knob)\n");
}

TEST_F(BoardExperimentsTest, BoardCommandsNeedTheBoardAndRejectBadWords) {
  struct Case {
    std::vector<std::string> Args;
    int Status;
    const char* Error;
  };
  // The expected status is 1 where a -e command fails and 2 where the options are rejected.
  const Case cases[] = {
      {{"-e", "board"}, 1, "board: the board is off (give --board)"},
      {{"--board", "-e", "press Z"}, 1, "press takes a key 0-F or a button P3.2-P3.5, not \"Z\""},
      {{"--board", "-e", "switch 9 1"}, 1, "switch takes K0-K7 as 0-7 or P3.2-P3.5"},
      {{"--board", "-e", "knob 1FF"}, 1, "knob takes a code 00-FF"},
      {{"--board", "--port", "COM1", "-e", "board"}, 2, "--board is for the built-in simulator"},
      {{"--probe", "p4.0", "-e", "board"}, 2, "--probe takes dac, out0, out1, out2 or a pin"},
      {{"--probe", "dac", "--port", "COM1", "-e", "board"}, 2, "--board is for the built-in"},
  };
  for (const Case& c : cases) {
    const CliResult r = Cli.Run(c.Args);
    EXPECT_EQ(r.Status, c.Status) << c.Args.back();
    // The error is matched as a substring, so a case may give only the start of the message.
    EXPECT_NE(r.Err.find(c.Error), std::string::npos) << r.Err;
  }
}

} // namespace
