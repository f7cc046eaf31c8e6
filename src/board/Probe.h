#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The board's probe: the sampling device Oscilla reads, on a signal of the
// board. Each request asks for a frame of 1024 samples, taken at 445000 a
// second of simulated time from the moment the running program next advances,
// so a request made while the program is stopped waits for the run (the scope
// keeps its last trace meanwhile). Samples are in the scope's scale, 35 counts
// a volt: a logic level is 0 or 5 V, the DAC its output voltage.
class Probe {
public:
  static constexpr size_t FrameSize = 1024;
  static constexpr uint64_t SamplesPerSecond = 445000;
  static constexpr double CountsPerVolt = 35.0;
  static constexpr uint8_t High = 175; // 5 V

  enum class Source { Dac, Out0, Out1, Out2, Pin };
  struct Signal {
    Source Kind = Source::Dac;
    int Port = 0; // for a pin: P0-P3 and its bit
    int Bit = 0;
    bool operator==(const Signal&) const = default;
  };
  // "dac", "out0"-"out2" or "p1.5"-style pins, in either case; nothing if not one.
  static std::optional<Signal> Parse(const std::string& text);
  static std::string Name(const Signal& signal);

  using Sink = std::function<void(const uint8_t* samples, size_t count)>;

  // Set between runs.
  void Watch(const Signal& signal) { Watched = signal; }
  const Signal& Watching() const { return Watched; }
  void OnFrame(Sink sink) { Deliver = std::move(sink); }

  // A request byte arrived; any thread.
  void Request() { Pending.fetch_add(1, std::memory_order_relaxed); }
  // Whether samples are wanted now: the board then advances in steps of
  // CyclesToSample and calls Pass after each.
  bool Collecting() const { return Taken > 0 || Pending.load(std::memory_order_relaxed) > 0; }
  // Machine cycles until the next sample is due (at least 1).
  uint64_t CyclesToSample() const;
  // cycles have passed; the signal stands at level after them.
  void Pass(uint64_t cycles, uint64_t clockHz, uint8_t level);

private:
  void Take(uint8_t level);

  Signal Watched;
  Sink Deliver;
  std::atomic<unsigned> Pending{0};
  std::array<uint8_t, FrameSize> Frame{};
  size_t Taken = 0;
  // Time to the next sample, in units of which a machine cycle holds
  // 12 * SamplesPerSecond and a sample period ClockHz.
  uint64_t Until = 0;
};
