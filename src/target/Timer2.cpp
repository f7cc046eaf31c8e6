/*
 * Advances timer 2 by one span. First it acts on a T2EX edge when EXEN2 is set: it sets EXF2, then
 * captures or reloads, except as a baud generator. If TR2 is set, it adds the counted edges or
 * cycles to TH2:TL2, wrapping through RCAP2 when reloading. Overflows set TF2, but a baud
 * generator returns them for the serial port instead.
 */
#include "Timer2.h"

#include "TCPU.h"

namespace {

constexpr uint8_t TF2 = 0x80, EXF2 = 0x40, RCLK = 0x20, TCLK = 0x10, EXEN2 = 0x08, TR2 = 0x04,
                  CounterMode = 0x02, Capture = 0x01;

uint16_t Reload(const TCPU& c) {
  return static_cast<uint16_t>(c.SfrAt(SFR_RCAP2H) << 8 | c.SfrAt(SFR_RCAP2L));
}

void Store(TCPU& c, uint8_t high, uint8_t low, uint16_t value) {
  c.SfrAt(high) = static_cast<uint8_t>(value >> 8);
  c.SfrAt(low) = static_cast<uint8_t>(value);
}

} // namespace

unsigned Timer2::Advance(TCPU& c, unsigned cycles, const Inputs& in) {
  uint8_t& t2con = c.SfrAt(SFR_T2CON);
  const bool baud = t2con & (RCLK | TCLK);
  // Any nonzero edge count acts once, however many edges arrived.
  const bool trigger = (t2con & EXEN2) && in.T2exEdges != 0;
  if (trigger) {
    t2con |= EXF2;
    // A baud generator only flags the transition.
    if (!baud && (t2con & Capture))
      Store(c, SFR_RCAP2H, SFR_RCAP2L,
            static_cast<uint16_t>(c.SfrAt(SFR_TH2) << 8 | c.SfrAt(SFR_TL2)));
    else if (!baud)
      Store(c, SFR_TH2, SFR_TL2, Reload(c));
  }
  if (!(t2con & TR2)) return 0;
  const unsigned count = (t2con & CounterMode) ? in.T2Edges : cycles * (baud ? 6u : 1u);
  unsigned value = (c.SfrAt(SFR_TH2) << 8 | c.SfrAt(SFR_TL2)) + count;
  unsigned overflows = 0;
  // In capture mode an overflow wraps the count to zero instead of loading RCAP2.
  const bool reloads = baud || !(t2con & Capture);
  // Example: with RCAP2 = FFF0H, FFFAH + 20H gives 1001AH; this becomes 1000AH and then FFFAH, so
  // two overflows.
  while (value > 0xFFFF) {
    ++overflows;
    value = reloads ? Reload(c) + (value - 0x10000) : value - 0x10000;
  }
  Store(c, SFR_TH2, SFR_TL2, static_cast<uint16_t>(value));
  if (baud) return overflows;
  if (overflows != 0) t2con |= TF2;
  return 0;
}
