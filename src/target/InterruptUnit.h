#pragma once

#include <cstdint>
#include <optional>

class TCPU;

// The 8051's interrupt system: six sources enabled by IE (EA over all), each
// low or high priority by IP, polled in the fixed order INT0, timer 0, INT1,
// timer 1, serial port, timer 2. A high-priority routine cannot be
// interrupted; a low one only by a high one. Vectoring clears IE0/IE1 (edge
// triggered) and TF0/TF1; RI, TI, TF2 and EXF2 stay for the routine to clear.
class InterruptUnit {
public:
  void Reset();

  // No interrupt is taken at the next boundary: after RETI, or after an
  // instruction that wrote IE or IP, one more instruction runs first.
  void Hold() { Held = true; }
  // RETI ends the priority level in progress.
  void Return();

  // At an instruction boundary: the vector of the interrupt taken there, or
  // nothing. Taking one clears the flags named above and enters its level.
  std::optional<uint16_t> Poll(TCPU& c);

  // The levels in progress: 0 none, 1 low, 2 high (the higher counts).
  int Level() const { return InHigh ? 2 : InLow ? 1 : 0; }

private:
  bool Held = false;
  bool InLow = false;
  bool InHigh = false;
};
