#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A double-buffered 8-bit converter: a write fills the input latch, a
// transfer moves it to the DAC latch, which sets the output. Wired single
// buffered, both happen at once. The output is the reference times D/256.
class Dac0832 {
public:
  static constexpr double ReferenceVolts = 5.0;
  static constexpr size_t TraceLength = 512;

  void Reset();
  void WriteInput(uint8_t value) { Input = value; }
  void Transfer();
  uint8_t Code() const { return Dac; }
  double Volts() const { return ReferenceVolts * Dac / 256.0; }
  // The latest codes the DAC latch took, oldest first (at most TraceLength).
  std::vector<uint8_t> Trace() const;

private:
  uint8_t Input = 0;
  uint8_t Dac = 0;
  // A ring: a transfer, once per MOVX of a wave, stays a store.
  std::array<uint8_t, TraceLength> History{};
  size_t Next = 0;
  size_t Kept = 0;
};
