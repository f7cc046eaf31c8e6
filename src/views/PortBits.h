#pragma once

#include <cstdint>

class Chip;
class TCPU;

// One port of the chip as the port window shows it: the latch the program
// wrote, the level on each pin (latch AND what the outside drives), and the
// pins the outside pulls low.
struct PortBits {
  uint8_t Latch = 0xFF;
  uint8_t Pin = 0xFF;
  uint8_t DrivenLow = 0;

  static PortBits Read(const Chip& chip, const TCPU& cpu, int port);
  // Pulls the pin low, or releases it when it is pulled low already.
  static void ToggleDrive(Chip& chip, int port, int bit);
};
