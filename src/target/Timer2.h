#pragma once

#include <cstdint>

class TCPU;

// The 8052's timer 2 (T2CON, RCAP2L/H, TL2/TH2 at C8H-CDH): 16-bit
// auto-reload from RCAP2, capture into RCAP2 on a 1-to-0 transition at T2EX,
// or the serial port's baud generator (RCLK or TCLK), which counts at a sixth
// of a machine cycle and reloads without setting TF2.
class Timer2 {
public:
  struct Inputs {
    unsigned T2Edges = 0;   // at T2 (P1.0), counted when C/T2 is set
    unsigned T2exEdges = 0; // at T2EX (P1.1), acted on when EXEN2 is set
  };

  // Advances timer 2 by cycles machine cycles; returns its overflows while it
  // is a baud generator, else 0.
  static unsigned Advance(TCPU& c, unsigned cycles, const Inputs& in);
};
