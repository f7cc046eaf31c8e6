#include "PortBits.h"

#include "Chip.h"
#include "TCPU.h"

namespace {

// P0 at 80H, P1 at 90H, P2 at A0H, P3 at B0H.
uint8_t LatchAddress(int port) {
  return static_cast<uint8_t>(SFR_P0 + 0x10 * (port & 3));
}

} // namespace

PortBits PortBits::Read(const Chip& chip, const TCPU& cpu, int port) {
  PortBits bits;
  bits.Latch = cpu.SfrAt(LatchAddress(port));
  bits.Pin = chip.PortLevels(port);
  bits.DrivenLow = static_cast<uint8_t>(~chip.Pins(port));
  return bits;
}

void PortBits::ToggleDrive(Chip& chip, int port, int bit) {
  chip.SetPins(port, static_cast<uint8_t>(chip.Pins(port) ^ (1u << (bit & 7))));
}
