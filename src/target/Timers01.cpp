#include "Timers01.h"

#include "TCPU.h"

#include <algorithm>

namespace {

constexpr uint8_t TF1 = 0x80, TR1 = 0x40, TF0 = 0x20, TR0 = 0x10;
constexpr uint8_t Gate = 0x08, CounterMode = 0x04;

// Adds count to the timer register pair in the mode's width; returns the
// number of overflows. Mode 0 keeps the prescaler in TL's low five bits; the
// upper three, which the data sheet leaves undefined, are cleared by a carry.
unsigned Count(uint8_t& tl, uint8_t& th, unsigned mode, unsigned count) {
  if (count == 0) return 0;
  switch (mode) {
  case 0: {
    const unsigned value = (th << 5 | (tl & 0x1F)) + count;
    // TL's upper bits stay until the prescaler carries into TH.
    const bool carried = (value >> 5) != th;
    tl = static_cast<uint8_t>(carried ? value & 0x1F : (tl & 0xE0) | (value & 0x1F));
    th = static_cast<uint8_t>(value >> 5);
    return value >> 13;
  }
  case 1: {
    const unsigned value = (th << 8 | tl) + count;
    tl = static_cast<uint8_t>(value);
    th = static_cast<uint8_t>(value >> 8);
    return value >> 16;
  }
  default: { // 2: the reload value comes from TH on each overflow
    unsigned value = tl + count;
    unsigned overflows = 0;
    while (value > 0xFF) {
      ++overflows;
      value = th + (value - 0x100);
    }
    tl = static_cast<uint8_t>(value);
    return overflows;
  }
  }
}

// A free-running 8-bit counter (the halves of timer 0 in mode 3).
unsigned Count8(uint8_t& reg, unsigned count) {
  const unsigned value = reg + count;
  reg = static_cast<uint8_t>(value);
  return value >> 8;
}

} // namespace

namespace {

// Increments left before the register pair overflows in the mode.
uint64_t CountsLeft(uint8_t tl, uint8_t th, unsigned mode) {
  switch (mode) {
  case 0: return 0x2000u - (th << 5 | (tl & 0x1F));
  case 1: return 0x10000u - (th << 8 | tl);
  default: return 0x100u - tl;
  }
}

} // namespace

uint64_t Timers01::CyclesToOverflow(const TCPU& c, bool int0High, bool int1High) {
  constexpr uint64_t Never = UINT64_MAX;
  const uint8_t tcon = c.SfrAt(SFR_TCON);
  const uint8_t tmod = c.SfrAt(SFR_TMOD);
  const unsigned mode0 = tmod & 3, mode1 = (tmod >> 4) & 3;
  uint64_t left = Never;
  const auto timerMode = [tmod](int timer) { return !(tmod & (CounterMode << (4 * timer))); };
  if ((tcon & TR0) && (!(tmod & Gate) || int0High) && timerMode(0))
    left = CountsLeft(c.SfrAt(SFR_TL0), c.SfrAt(SFR_TH0), mode0 == 3 ? 2 : mode0);
  if (mode0 == 3 && (tcon & TR1)) left = std::min<uint64_t>(left, 0x100u - c.SfrAt(SFR_TH0));
  if (mode1 != 3 && (tcon & TR1) && (!(tmod & (Gate << 4)) || int1High) && timerMode(1))
    left = std::min(left, CountsLeft(c.SfrAt(SFR_TL1), c.SfrAt(SFR_TH1), mode1));
  return left;
}

unsigned Timers01::Advance(TCPU& c, unsigned cycles, const Inputs& in) {
  uint8_t& tcon = c.SfrAt(SFR_TCON);
  const uint8_t tmod = c.SfrAt(SFR_TMOD);
  const unsigned mode0 = tmod & 3, mode1 = (tmod >> 4) & 3;

  const bool run0 = (tcon & TR0) && (!(tmod & Gate) || in.Int0High);
  if (run0) {
    const unsigned count = (tmod & CounterMode) ? in.T0Edges : cycles;
    if (mode0 == 3) {
      // TL0 alone is timer 0; TH0 below is a second 8-bit timer.
      if (Count8(c.SfrAt(SFR_TL0), count) != 0) tcon |= TF0;
    } else if (Count(c.SfrAt(SFR_TL0), c.SfrAt(SFR_TH0), mode0, count) != 0) {
      tcon |= TF0;
    }
  }
  if (mode0 == 3 && (tcon & TR1)) {
    if (Count8(c.SfrAt(SFR_TH0), cycles) != 0) tcon |= TF1;
  }

  if (mode1 == 3) return 0; // timer 1 holds its count
  // While timer 0 is split, TF1 belongs to TH0: timer 1's overflows only
  // clock the serial port. TR1 still reaches both.
  const bool run1 = (tcon & TR1) && (!(tmod & (Gate << 4)) || in.Int1High);
  if (!run1) return 0;
  const unsigned count = (tmod & (CounterMode << 4)) ? in.T1Edges : cycles;
  const unsigned overflows = Count(c.SfrAt(SFR_TL1), c.SfrAt(SFR_TH1), mode1, count);
  if (overflows != 0 && mode0 != 3) tcon |= TF1;
  return overflows;
}
