// The board's probe: frames of the sampling device's protocol, taken in
// simulated time and read from its pseudo-terminal as Oscilla reads them.
#include "Board.h"
#include "BoardSocket.h"
#include "Chip.h"
#include "ProbePort.h"
#include "SampleFrame.h"
#include "TBreakpointMap.h"
#include "TCPU.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct ProbeFixture {
  std::unique_ptr<TCPU> Cpu = std::make_unique<TCPU>();
  Chip Model{*Cpu};
  Board TheBoard{Model};
  TBreakpointMap NoBreaks;

  explicit ProbeFixture(const std::vector<uint8_t>& code) {
    std::copy(code.begin(), code.end(), &Cpu->Code[0]);
    Model.Reset(0);
  }
  void RunTo(uint64_t cycle) { Model.Run(NoBreaks, 100000000, cycle); }
};

// MOV DPTR,#0B000H; loop: MOVX @DPTR,A; INC A; SJMP loop: a new DAC code
// every 5 us, a period of 1280 us.
const std::vector<uint8_t> Sawtooth = {0x90, 0xB0, 0x00, 0xF0, 0x04, 0x80, 0xFC};

// Indices where the trace rises through the middle (level) or, for falling,
// drops through it.
std::vector<size_t> Crossings(const uint8_t* samples, size_t count, bool falling) {
  std::vector<size_t> at;
  for (size_t i = 1; i < count; ++i) {
    const bool was = samples[i - 1] >= 88, is = samples[i] >= 88;
    if (was != is && is != falling) at.push_back(i);
  }
  return at;
}

// Reads from fd into Oscilla's frame until it is full or the wait is over.
bool ReadFrame(int fd, SampleFrame& frame, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    uint8_t bytes[256];
    const ssize_t n = ::read(fd, bytes, sizeof bytes);
    if (n > 0 && frame.StoreBytes(bytes, static_cast<int>(n))) return true;
  }
  return false;
}

TEST(ProbeTest, OscillaReadsTheDacSawtoothFromThePseudoTerminalInSimulatedTime) {
  ProbeFixture f(Sawtooth);
  ProbePort port;
  std::string error;
  ASSERT_TRUE(port.Open(error)) << error;
  port.Serve(&f.TheBoard.Scope);
  const int fd = ::open(port.Path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  const uint8_t request = 0xAA;
  ASSERT_EQ(::write(fd, &request, 1), 1);
  for (int i = 0; i < 200 && !f.TheBoard.Scope.Collecting(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(f.TheBoard.Scope.Collecting());

  // Stopped, the request waits; 1024 samples at 445 kHz take 2300 us of the run.
  SampleFrame frame;
  f.RunTo(2200);
  EXPECT_FALSE(ReadFrame(fd, frame, std::chrono::milliseconds(200)));
  EXPECT_EQ(frame.SamplePos, 0) << "a frame goes out whole";
  f.RunTo(2400);
  ASSERT_TRUE(ReadFrame(fd, frame, std::chrono::seconds(5)));
  ::close(fd);

  const uint8_t* s = frame.SampleBuffer.data();
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(*std::max_element(s, s + 1024), 174) << "5 V * 255/256 at 35 counts a volt";
  // The code wraps first after 256 codes of 5 us: 1280 us, 569.6 samples.
  size_t wrap = 0;
  for (size_t i = 1; i < 1024; ++i) {
    if (s[i] < s[i - 1]) {
      wrap = i;
      break;
    }
    EXPECT_LE(s[i] - s[i - 1], 1) << "at " << i;
  }
  EXPECT_NEAR(static_cast<double>(wrap), 569.6, 1.5);
}

TEST(ProbeTest, FramesFollowTheChosenSignalAtTheScopesRate) {
  struct Case {
    const char* Signal;
    std::vector<uint8_t> Code;
    double PeriodMicros;
  };
  const std::vector<Case> cases = {
      // 8253 counter 0 in mode 3 with a count of 100: 100 us at 1 MHz.
      {"OUT0",
       {0x90, 0x90, 0x03, 0x74, 0x36, 0xF0, 0x90, 0x90, 0x00, 0x74, 100, 0xF0, 0xE4, 0xF0, 0x80,
        0xFE},
       100.0},
      // loop: CPL P1.0; MOV R7,#20; DJNZ R7,$; SJMP loop: 44 cycles a half.
      {"p1.0", {0xB2, 0x90, 0x7F, 20, 0xDF, 0xFE, 0x80, 0xF8}, 88.0},
  };
  for (const Case& c : cases) {
    ProbeFixture f(c.Code);
    const auto signal = Probe::Parse(c.Signal);
    ASSERT_TRUE(signal) << c.Signal;
    f.TheBoard.Scope.Watch(*signal);
    std::vector<std::vector<uint8_t>> frames;
    f.TheBoard.Scope.OnFrame(
        [&frames](const uint8_t* samples, size_t n) { frames.emplace_back(samples, samples + n); });
    f.RunTo(50);
    f.TheBoard.Scope.Request();
    f.TheBoard.Scope.Request();
    f.RunTo(10000);
    ASSERT_EQ(frames.size(), 2u) << c.Signal << ": one frame a request";
    for (const auto& samples : frames) {
      ASSERT_EQ(samples.size(), 1024u);
      EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), Probe::High) << c.Signal;
      const std::vector<size_t> rises = Crossings(samples.data(), samples.size(), false);
      ASSERT_GE(rises.size(), 10u) << c.Signal;
      const double period =
          static_cast<double>(rises.back() - rises.front()) / static_cast<double>(rises.size() - 1);
      EXPECT_NEAR(period, c.PeriodMicros * 0.445, 0.1) << c.Signal;
    }
  }
}

TEST(ProbeTest, TheSocketsProbeKeepsItsPathAndSignalForTheNextBoard) {
  auto cpu = std::make_unique<TCPU>();
  auto chip = std::make_unique<Chip>(*cpu);
  BoardSocket socket;
  socket.Watch(*Probe::Parse("p1.3"));
  std::string error;
  const ProbePort* port = socket.OpenProbe(error);
  ASSERT_NE(port, nullptr) << error;
  const std::string path = port->Path();
  socket.Sync(chip.get(), true);
  ASSERT_NE(socket.Get(), nullptr);
  EXPECT_EQ(socket.Get()->Scope.Watching(), Probe::Parse("P1.3"));

  // Chip mode off and on: a new board behind the same line, which it answers.
  chip.reset();
  socket.Sync(nullptr, true);
  chip = std::make_unique<Chip>(*cpu);
  socket.Sync(chip.get(), true);
  ASSERT_NE(socket.Get(), nullptr);
  EXPECT_EQ(socket.OpenProbe(error)->Path(), path);
  EXPECT_EQ(socket.Get()->Scope.Watching(), Probe::Parse("P1.3"));
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  const uint8_t request = 0xAA;
  ASSERT_EQ(::write(fd, &request, 1), 1);
  for (int i = 0; i < 200 && !socket.Get()->Scope.Collecting(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(socket.Get()->Scope.Collecting());
  ::close(fd);
  chip.reset();
  socket.Sync(nullptr, true);
}

TEST(ProbeTest, SignalNames) {
  const std::vector<std::pair<const char*, const char*>> good = {
      {"dac", "DAC"}, {"OUT2", "OUT2"}, {"out0", "OUT0"}, {"P3.7", "P3.7"}, {"p0.0", "P0.0"}};
  for (const auto& [text, name] : good) {
    const auto signal = Probe::Parse(text);
    ASSERT_TRUE(signal) << text;
    EXPECT_EQ(Probe::Name(*signal), name);
  }
  for (const char* bad : {"", "out3", "p4.0", "p1.8", "p1", "dac0", "p1.0 "})
    EXPECT_FALSE(Probe::Parse(bad)) << bad;
}

} // namespace
