#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// An 8-channel successive-approximation converter, timed in its own clock
// periods. START begins a conversion of the chosen input; EOC falls
// EocDelay clocks later and rises when the result is ready, ConversionClocks
// after START. A new START restarts the conversion. OE reads the last result.
class Adc0809 {
public:
  static constexpr uint64_t EocDelay = 8;
  static constexpr uint64_t ConversionClocks = 64;

  void Reset();
  void Start(int channel);
  uint8_t Result() const { return Latched; }
  bool Eoc() const { return !Converting || Elapsed < EocDelay; }
  void Advance(uint64_t clocks);
  // Clocks until EOC changes by itself; 0 when it never will.
  uint64_t ClocksToEocChange() const;

  // The inputs as 8-bit codes (0 for 0 V, FFH for the reference).
  std::array<uint8_t, 8> Inputs{};

private:
  bool Converting = false;
  int Channel = 0;
  uint64_t Elapsed = 0;
  uint8_t Latched = 0;
};
