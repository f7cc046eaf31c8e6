// workbench-cli in chip mode: the examples in examples/chip run as on the
// chip, pins and the serial port reach them from the command line, and
// nonsense options and commands get clear messages. ice-sim runs them too and
// serves the serial port to a terminal program.
#include "CliFixture.h"
#include "IceSimProcess.h"

#include "AtomicFile.h"

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Path of a built chip example, e.g. "clock" gives EXPERIMENTS_BUILD_DIR/chip/clock.hex.
std::string ChipExample(const std::string& name) {
  return std::string(EXPERIMENTS_BUILD_DIR) + "/chip/" + name + ".hex";
}

} // namespace

// The cycle count adds up across runs: 1000000 plus 1100000 more gives 2100000. The time works out
// to one microsecond per cycle, 1000000 cycles being 1000.000 ms. Both runs stop at PC 0051.
TEST_F(CliTest, TheTimerClockTicksInSimulatedSeconds) {
  const CliResult r = Cli.Run({"--peripherals", ChipExample("clock"), "-e", "run --cycles 1000000",
                               "-e", "dump iram 30 3", "-e", "time", "-e", "run --cycles 1100000",
                               "-e", "dump iram 30 3", "-e", "time"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "HEX StartAddr=0000H EndAddr=0086H modules=0\n"
                   "cycles PC 0051\n"
                   "0030: 23 59 58\n"
                   "1000000 cycles, 1000.000 ms\n"
                   "cycles PC 0051\n"
                   "0030: 00 00 00\n"
                   "2100000 cycles, 2100.000 ms\n");
}

TEST_F(CliTest, PinsDrivenFromTheCommandLineAreCountedAndStateShowsTheCycles) {
  // Each of the three pulses drives P3 to EB for a 10-cycle run, then back to FF for another.
  std::vector<std::string> args{"--peripherals", ChipExample("counter"), "-e", "run --cycles 100"};
  for (int pulse = 0; pulse < 3; ++pulse)
    for (const char* levels : {"pins P3 EB", "run --cycles 10", "pins p3 ff", "run --cycles 10"})
      args.insert(args.end(), {"-e", levels});
  args.insert(args.end(), {"-e", "dump iram 30 3", "-e", "state", "-e", "reset", "-e", "time"});
  const CliResult r = Cli.Run(args);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("P3 pins EB, reads EB\n"), std::string::npos) << r.Out;
  // The runs ask for 100 plus six times 10 cycles, 160 in all, and the state reports 163.
  EXPECT_NE(r.Out.find("0030: 03 00 03\n"), std::string::npos) << r.Out;
  // Each run ends at the first instruction boundary at or past its cycles.
  EXPECT_NE(r.Out.find(",\"cycles\":163}\n"), std::string::npos) << r.Out;
  // After reset, the PC and the cycle and time counters are back at zero.
  EXPECT_NE(r.Out.find("PC 0000\n0 cycles, 0.000 ms\n"), std::string::npos) << r.Out;
}

TEST_F(CliTest, TheSerialPortSendsToUartOutAndReceivesUartIn) {
  // The input holds a NUL and an FF, so the length-taking constructor is needed; built from a C
  // string it would stop at the NUL.
  Cli.Write("in.bin", std::string("a\0\xFF", 3));
  const CliResult r =
      Cli.Run({"--peripherals", "--clock", "11.0592M", "--uart-in", "in.bin", "--uart-out",
               "out.bin", ChipExample("hello"), "-e", "run --cycles 15000", "-e", "time"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // At 11.0592 MHz a cycle here takes 12 clock periods: 15001 × 12 / 11059200 s = 16.277 ms. The
  // run asked for 15000 cycles and stopped at 15001.
  EXPECT_NE(r.Out.find("15001 cycles, 16.277 ms\n"), std::string::npos) << r.Out;
  std::string sent;
  ASSERT_TRUE(ReadWholeFile(Cli.Path / "out.bin", sent));
  // The file holds the 7-byte greeting and then the three bytes from in.bin in order, 10 bytes
  // with the NUL and FF intact.
  EXPECT_EQ(sent, std::string("HELLO\r\na\0\xFF", 10));
}

TEST_F(CliTest, ChipModeRunsAtAnyClockAndEndsOnPowerDown) {
  // MOV PCON,#02H: power-down.
  Cli.Write("down.hex", ":03000000758702FF\n:00000001FF\n");
  // Covers the lowest clock, 1 Hz, and the highest, 1 GHz, as well as one in between. Only the
  // start of the time line is matched, since the milliseconds depend on the clock.
  for (const char* clock : {"1", "100000000", "1000000000"}) {
    const CliResult r = Cli.Run(
        {"--peripherals", "--clock", clock, "down.hex", "-e", "run --cycles 12", "-e", "time"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // The program halts after 2 of the 12 requested cycles, at PC 0003, just past the 3-byte MOV.
    EXPECT_NE(r.Out.find("power-down PC 0003\n2 cycles, "), std::string::npos) << r.Out;
  }
}

TEST_F(CliTest, ChipModeOptionsAndCommandsExplainWhatIsWrong) {
  struct Case {
    std::vector<std::string> Args;
    int Status;
    const char* Message;
  };
  // Option errors exit with 2 and command errors with 1. Each message is matched as a substring,
  // so some cases give only its tail.
  const Case cases[] = {
      {{"--peripherals", "--clock", "0", "-e", "time"},
       2,
       "--clock takes a frequency in Hz from 1 to 1000000000, not \"0\""},
      {{"--peripherals", "--clock", "12MHz", "-e", "time"}, 2, "not \"12MHz\""},
      {{"--peripherals", "--clock", "2000M", "-e", "time"}, 2, "not \"2000M\""},
      {{"--clock", "12000000", "-e", "time"}, 2, "--clock needs --peripherals"},
      {{"--uart-out", "x", "-e", "time"}, 2, "--uart-out needs --peripherals"},
      {{"--peripherals", "--port", "/dev/null", "-e", "time"}, 2, "not with --port"},
      {{"--peripherals", "--uart-in", "missing.bin", "-e", "time"},
       1,
       "--uart-in: cannot read missing.bin"},
      {{"-e", "time"}, 1, "time: the simulator is not in chip mode (start with --peripherals)"},
      {{"-e", "pins P1 00"}, 1, "pins: the simulator is not in chip mode"},
      {{"-e", "run --cycles 5"}, 1, "run: the simulator is not in chip mode"},
      {{"--peripherals", "-e", "pins P4 00"}, 1, "pins: unknown port \"P4\" (P0, P1, P2 or P3)"},
      {{"--peripherals", "-e", "pins P1 100"}, 1, "pins: levels 0100 is above 00FF"},
      {{"--peripherals", "-e", "run --cycles 0"}, 1, "run: cycle count 0 is outside"},
  };
  // Each case starts its own workbench-cli run, so one case's state never carries into the next.
  for (const Case& c : cases) {
    const CliResult r = Cli.Run(c.Args);
    EXPECT_EQ(r.Status, c.Status) << c.Message;
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
  }
}

TEST_F(CliTest, IceSimRunsTheWholeChipUnlessToldCoreOnly) {
  std::filesystem::copy_file(ChipExample("clock"), Cli.Path / "clock.hex");
  struct Case {
    std::vector<std::string> Options;
    const char* Stop;
  };
  // Only the timer's interrupt reaches its vector at 000BH.
  for (const Case& c : {Case{{"--ips", "0"}, "breakpoint PC 000B\n"},
                        Case{{"--ips", "0", "--clock", "11.0592M"}, "breakpoint PC 000B\n"},
                        Case{{"--ips", "0", "--core-only"}, "timeout PC "}}) {
    // Each case starts its own ice-sim process, with its own device path.
    IceSimProcess iceSim(c.Options, Cli.Path / "frames.log");
    ASSERT_FALSE(iceSim.DevicePath.empty());
    // The run is meant to stop at the breakpoint at 000BH. With --core-only it is never reached
    // and the one-second limit ends the run, yet iram 30 still shows the same three bytes.
    const CliResult r = Cli.Run({"--port", iceSim.DevicePath, "-e", "load clock.hex", "-e",
                                 "run --break B --time 1", "-e", "dump iram 30 3"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find(c.Stop), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("0030: 23 59 58\n"), std::string::npos) << r.Out;
  }
}

namespace {

// A terminal program's end of a serial line: raw, as a terminal program sets it.
class Terminal {
public:
  // O_NOCTTY keeps the pty from becoming the test's controlling terminal. Raw mode passes CR, NUL
  // and FF through with no translation or echo. If the open fails, Fd stays negative, which the
  // test checks.
  explicit Terminal(const std::string& path) : Fd(::open(path.c_str(), O_RDWR | O_NOCTTY)) {
    termios t{};
    if (Fd >= 0 && tcgetattr(Fd, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(Fd, TCSANOW, &t);
    }
  }
  ~Terminal() {
    if (Fd >= 0) ::close(Fd);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool Send(const std::string& bytes) const {
    // A short write counts as a failure.
    return ::write(Fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // Up to count bytes, each within a second of the one before.
  std::string Receive(size_t count) const {
    std::string got;
    char c = 0;
    // poll waits up to 1000 ms per byte. Receive ends once count bytes have arrived or a second
    // passes with none, so a short string means the line went quiet. A read that returns nothing
    // just goes back to polling.
    for (pollfd p{Fd, POLLIN, 0}; got.size() < count && poll(&p, 1, 1000) > 0;)
      if (::read(Fd, &c, 1) == 1) got += c;
    return got;
  }

  int Fd;
};

} // namespace

TEST_F(CliTest, IceSimServesTheChipsSerialPortToATerminalProgram) {
  std::filesystem::copy_file(ChipExample("hello"), Cli.Path / "hello.hex");
  // --uart-pty gives the chip's serial port its own pty, separate from the device path the cli
  // connects to.
  IceSimProcess iceSim({"--clock", "11.0592M", "--uart-pty"}, Cli.Path / "frames.log");
  ASSERT_FALSE(iceSim.DevicePath.empty());
  ASSERT_FALSE(iceSim.UartPath().empty());
  EXPECT_NE(iceSim.UartPath(), iceSim.DevicePath);
  Terminal terminal(iceSim.UartPath());
  ASSERT_GE(terminal.Fd, 0) << iceSim.UartPath();
  // Typed before the program runs: the bytes wait until it sets REN, then
  // come back after its greeting, every byte value intact.
  const std::string typed("a\0\xFF\r", 4);
  ASSERT_TRUE(terminal.Send(typed));
  const CliResult r =
      Cli.Run({"--port", iceSim.DevicePath, "-e", "load hello.hex", "-e", "run --time 1"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // 11 bytes: the 7-byte greeting and then the 4 typed bytes.
  EXPECT_EQ(terminal.Receive(11), "HELLO\r\n" + typed);
}

TEST_F(CliTest, IceSimRefusesAUartPtyWithoutTheChip) {
  // 2>&1 sends the error message into the pipe, and the loop below reads until EOF.
  FILE* pipe = popen((std::string(ICE_SIM_PROGRAM) + " --core-only --uart-pty 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
    out.append(buffer, n);
  // Exit status 2 marks a refused option. The absence of any /dev/pts path shows no pty was
  // announced.
  EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 2);
  EXPECT_NE(out.find("--uart-pty needs the chip's serial port"), std::string::npos) << out;
  EXPECT_EQ(out.find("/dev/pts"), std::string::npos) << "serves nothing: " << out;
}
