#include "InterruptUnit.h"

#include "TCPU.h"

namespace {

struct Source {
  uint8_t FlagSfr;
  uint8_t FlagMask;  // any of these bits asks for the interrupt
  uint8_t ClearMask; // bits cleared when vectored (IE0/IE1 only when edge triggered)
  uint8_t EdgeMask;  // TCON's IT bit that makes ClearMask apply; 0: always
};

// In polling order; the source's IE and IP bit is its index.
constexpr Source Sources[] = {
    {SFR_TCON, 0x02, 0x02, 0x01},  // INT0: IE0, IT0
    {SFR_TCON, 0x20, 0x20, 0x00},  // timer 0: TF0
    {SFR_TCON, 0x08, 0x08, 0x04},  // INT1: IE1, IT1
    {SFR_TCON, 0x80, 0x80, 0x00},  // timer 1: TF1
    {SFR_SCON, 0x03, 0x00, 0x00},  // serial port: RI or TI
    {SFR_T2CON, 0xC0, 0x00, 0x00}, // timer 2: TF2 or EXF2
};
constexpr uint8_t EA = 0x80;

} // namespace

void InterruptUnit::Reset() {
  Held = InLow = InHigh = false;
}

void InterruptUnit::Return() {
  if (InHigh)
    InHigh = false;
  else
    InLow = false;
}

std::optional<uint16_t> InterruptUnit::Choose(TCPU& c) {
  if (Held) {
    Held = false;
    return std::nullopt;
  }
  const uint8_t ie = c.SfrAt(SFR_IE);
  if (!(ie & EA) || InHigh) return std::nullopt;
  const uint8_t ip = c.SfrAt(SFR_IP);
  std::optional<int> chosen;
  for (int i = 0; i < 6; ++i) {
    const uint8_t bit = static_cast<uint8_t>(1u << i);
    const Source& s = Sources[i];
    if (!(ie & bit) || !(c.SfrAt(s.FlagSfr) & s.FlagMask)) continue;
    const bool high = ip & bit;
    if (high) {
      chosen = i;
      break;
    }
    if (!chosen && !InLow) chosen = i;
  }
  if (!chosen) return std::nullopt;
  const Source& s = Sources[*chosen];
  if (s.EdgeMask == 0 || (c.SfrAt(SFR_TCON) & s.EdgeMask)) c.SfrAt(s.FlagSfr) &= ~s.ClearMask;
  if (ip & (1u << *chosen))
    InHigh = true;
  else
    InLow = true;
  return static_cast<uint16_t>(0x03 + 8 * *chosen);
}
