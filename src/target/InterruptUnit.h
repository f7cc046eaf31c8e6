#pragma once

#include "TCPU.h"

#include <cstdint>
#include <optional>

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
  std::optional<uint16_t> Poll(TCPU& c) {
    if (MayTake(c)) return Choose(c);
    return std::nullopt;
  }
  // Whether Poll has anything to do: the test at every boundary, kept inline.
  bool MayTake(const TCPU& c) const { return Held || Requested(c); }

  // The levels in progress: 0 none, 1 low, 2 high (the higher counts).
  int Level() const { return InHigh ? 2 : InLow ? 1 : 0; }

private:
  // Whether an enabled source asks, EA set: the quick test at every boundary.
  static bool Requested(const TCPU& c);
  std::optional<uint16_t> Choose(TCPU& c);

  bool Held = false;
  bool InLow = false;
  bool InHigh = false;
};

inline bool InterruptUnit::Requested(const TCPU& c) {
  const uint8_t ie = c.SfrAt(SFR_IE);
  if (!(ie & 0x80)) return false;
  const uint8_t tcon = c.SfrAt(SFR_TCON);
  // The sources' request flags in IE's bit order: IE0, TF0, IE1, TF1, RI/TI, TF2/EXF2.
  const unsigned requests = ((tcon >> 1) & 0x01) | ((tcon >> 4) & 0x02) | ((tcon >> 1) & 0x04) |
                            ((tcon >> 4) & 0x08) | ((c.SfrAt(SFR_SCON) & 0x03) ? 0x10 : 0) |
                            ((c.SfrAt(SFR_T2CON) & 0xC0) ? 0x20 : 0);
  return requests & ie;
}
