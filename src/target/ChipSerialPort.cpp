/*
 * Times the serial port's transfers in the unit each mode counts. Length gives a byte's whole span
 * and Elapsed turns one Advance call's machine cycles and timer overflows into that same unit.
 * TxLeft and RxLeft count down until TI or RI rises. A transmit starts when the program writes
 * SBUF. A receive starts from the Incoming queue by itself, but it only begins counting on the
 * Advance after the one that starts it.
 */
#include "ChipSerialPort.h"

#include "TCPU.h"

namespace {

constexpr uint8_t REN = 0x10, RB8 = 0x04, TI = 0x02, RI = 0x01;
constexpr uint8_t SMOD = 0x80;
constexpr uint8_t RCLK = 0x20, TCLK = 0x10;

unsigned Mode(const TCPU& c) {
  return c.SfrAt(SFR_SCON) >> 6;
}

bool Smod(const TCPU& c) {
  return c.SfrAt(SFR_PCON) & SMOD;
}

// Whether timer 2 clocks this direction in modes 1 and 3.
bool FromTimer2(const TCPU& c, bool receive) {
  return c.SfrAt(SFR_T2CON) & (receive ? RCLK : TCLK);
}

} // namespace

void ChipSerialPort::Reset() {
  TxLeft = RxLeft = 0;
}

// Example: mode 1 on timer 1 without SMOD is 10 bits × 32 = 320 overflows, and mode 2 with SMOD is
// 11 × 32 = 352 oscillator periods.
uint64_t ChipSerialPort::Length(const TCPU& c, unsigned mode, bool receive) {
  switch (mode) {
  case 0: return 8;
  case 2: return 11 * (Smod(c) ? 32u : 64u);
  default: {
    // Timer 2 as the baud clock divides by 16 whatever SMOD says.
    const unsigned perBit = FromTimer2(c, receive) ? 16 : Smod(c) ? 16 : 32;
    return (mode == 1 ? 10u : 11u) * perBit;
  }
  }
}

uint64_t ChipSerialPort::Elapsed(const TCPU& c, unsigned mode, bool receive, unsigned cycles,
                                 unsigned t1, unsigned t2) {
  switch (mode) {
  case 0: return cycles;
  // A machine cycle is 12 oscillator periods, the unit that mode 2's length counts in.
  case 2: return 12u * cycles;
  default: return FromTimer2(c, receive) ? t2 : t1;
  }
}

void ChipSerialPort::StartTransmit(TCPU& c, uint8_t byte) {
  // The mode is latched here, so a later change to SCON's mode bits does not alter this byte's
  // length or unit.
  TxMode = Mode(c);
  TxByte = byte;
  TxLeft = Length(c, TxMode, false);
}

void ChipSerialPort::Advance(TCPU& c, unsigned cycles, unsigned t1, unsigned t2) {
  if (TxLeft != 0) {
    const uint64_t done = Elapsed(c, TxMode, false, cycles, t1, t2);
    // Overshoot is dropped: the byte ends within this call and nothing carries over to the next
    // transfer.
    if (done >= TxLeft) {
      TxLeft = 0;
      c.SfrAt(SFR_SCON) |= TI;
      if (Sent) Sent(TxByte);
    } else {
      TxLeft -= done;
    }
  }
  Receive(c, cycles, t1, t2);
}

void ChipSerialPort::Receive(TCPU& c, unsigned cycles, unsigned t1, unsigned t2) {
  uint8_t& scon = c.SfrAt(SFR_SCON);
  if (RxLeft == 0) {
    // Waiting while RI is set keeps an unread byte in SBUF from being overwritten.
    if (Incoming.empty() || !(scon & REN) || (scon & RI)) return;
    RxMode = Mode(c);
    RxLeft = Length(c, RxMode, true);
    return;
  }
  const uint64_t done = Elapsed(c, RxMode, true, cycles, t1, t2);
  if (done < RxLeft) {
    RxLeft -= done;
    return;
  }
  RxLeft = 0;
  const uint8_t byte = Incoming.front();
  Incoming.pop_front();
  // The ninth bit (mode 1: the stop bit) of a queued byte is 1, so SM2 lets
  // every byte through.
  scon = static_cast<uint8_t>(scon | (RxMode == 0 ? RI : RB8 | RI));
  c.SfrAt(SFR_SBUF) = byte;
}
