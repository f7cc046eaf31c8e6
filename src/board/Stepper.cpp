#include "Stepper.h"

namespace {

// The half-step position a pattern holds: A, AB, B, BC, C, CD, D, DA; -1 none.
int Slot(uint8_t phases) {
  switch (phases & 0x0F) {
  case 0x1: return 0;
  case 0x3: return 1;
  case 0x2: return 2;
  case 0x6: return 3;
  case 0x4: return 4;
  case 0xC: return 5;
  case 0x8: return 6;
  case 0x9: return 7;
  default: return -1;
  }
}

} // namespace

void Stepper::Drive(uint8_t phases) {
  Phases = phases & 0x0F;
  const int to = Slot(Phases);
  if (to < 0) return;
  const int from = static_cast<int>((HalfSteps % 8 + 8) % 8);
  const int delta = (to - from + 8) % 8;
  if (delta == 4) return; // opposite phases pull both ways
  HalfSteps += delta < 4 ? delta : delta - 8;
}
