#pragma once

#include <cstdint>
#include <deque>
#include <functional>

class TCPU;

// The 8051's serial port (SCON, SBUF). Mode 0 shifts 8 bits at one a
// machine cycle; mode 1 sends 10 bits, modes 2 and 3 send 11 (TB8 ninth), at
// the baud rate: timer 1's overflows divided by 32 (16 with SMOD), timer 2's by
// 16 when TCLK/RCLK choose it, or in mode 2 the oscillator by 64 (32 with
// SMOD). TI rises when the last bit has left. Bytes to receive wait in a
// queue; the next one starts arriving once REN is set and RI is clear, so none
// is overrun, and RI rises when it has arrived (in modes 2 and 3 with the
// ninth bit 1 in RB8; with SM2 in mode 1 only on a valid stop bit, which a
// queued byte always has).
class ChipSerialPort {
public:
  void Reset();

  // What the program wrote to SBUF: starts sending it.
  void StartTransmit(TCPU& c, uint8_t byte);
  // Advances by cycles machine cycles, with the baud clocks' overflows in
  // them; sets TI and RI as bytes complete.
  void Advance(TCPU& c, unsigned cycles, unsigned timer1Overflows, unsigned timer2Overflows);

  // Receives each byte sent, as its last bit leaves.
  std::function<void(uint8_t)> Sent;
  std::deque<uint8_t> Incoming;

  // Something to advance: a byte on its way out or in, or one waiting.
  bool Busy() const { return TxLeft != 0 || RxLeft != 0 || !Incoming.empty(); }

private:
  // A transfer's progress, counted in its mode's unit: machine cycles (mode
  // 0), oscillator periods (mode 2) or baud-clock overflows (modes 1, 3).
  struct Transfer {
    uint64_t Left = 0;
    unsigned Mode = 0;
  };
  static uint64_t Length(const TCPU& c, unsigned mode, bool receive);
  static uint64_t Elapsed(const TCPU& c, unsigned mode, bool receive, unsigned cycles, unsigned t1,
                          unsigned t2);
  void Receive(TCPU& c, unsigned cycles, unsigned t1, unsigned t2);

  uint64_t TxLeft = 0;
  unsigned TxMode = 0;
  uint8_t TxByte = 0;
  uint64_t RxLeft = 0;
  unsigned RxMode = 0;
};
