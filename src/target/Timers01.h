#pragma once

#include <cstdint>

class TCPU;

// Timers 0 and 1 of the 8051, all their state in TMOD, TCON and TL0-TH1:
// modes 0 (13 bits), 1 (16 bits), 2 (8 bits, reloaded from TH) and 3 (timer
// 0 split in two, TH0 running on TR1 and TF1; timer 1 stopped, and while
// timer 0 is split it sets no TF1). GATE lets an
// INTx pin held high start the timer; C/T counts 1-to-0 transitions at T0/T1.
class Timers01 {
public:
  // What the pins did during the span being counted.
  struct Inputs {
    unsigned T0Edges = 0;
    unsigned T1Edges = 0;
    bool Int0High = true;
    bool Int1High = true;
  };

  // Advances both timers by cycles machine cycles; returns how often timer 1
  // overflowed (the serial port's baud clock), TF1 set or not.
  static unsigned Advance(TCPU& c, unsigned cycles, const Inputs& in);
  // Machine cycles that can pass, pins unchanged, before either timer
  // overflows; counters waiting for an edge never do.
  static uint64_t CyclesToOverflow(const TCPU& c, bool int0High, bool int1High);
};
