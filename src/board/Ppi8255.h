#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A programmable peripheral interface: ports A, B and C and a control
// register (A1 A0 = 0..3). A control word with bit 7 set chooses the modes and
// directions and clears every output latch and handshake flag; with bit 7
// clear it sets or resets one bit of port C. Group A and group B work in
// mode 0 (plain input or output) or mode 1 (strobed, with the handshake lines
// on port C); mode 2 of group A works as mode 1. Lines that are inputs read
// the levels outside drives (high when nothing drives them).
class Ppi8255 {
public:
  Ppi8255() { Reset(); }

  // After reset every port is an input in mode 0.
  void Reset();
  uint8_t Read(int reg);
  void Write(int reg, uint8_t value);

  // The levels outside drives on a port's lines (0 A, 1 B, 2 C). On port C
  // the falling and rising edges of a mode-1 strobe or acknowledge act.
  void SetInput(int port, uint8_t levels);
  // The levels on a port's lines as wired devices see them: the latch on
  // output lines, the handshake outputs on port C, high on input lines.
  uint8_t Output(int port) const;

  uint8_t Control() const { return ControlWord; }
  // The mode of group A (0 or 1) and group B.
  int ModeA() const { return (ControlWord & 0x60) ? 1 : 0; }
  int ModeB() const { return (ControlWord & 0x04) ? 1 : 0; }
  bool IsInput(int port) const;

private:
  struct Handshake {
    bool BufferFull = false; // input: IBF; output: /OBF active (low)
    bool Interrupt = false;  // INTR
    bool Enabled = false;    // INTE
    uint8_t Latched = 0xFF;  // the byte taken in by a strobe
  };
  // Port C bits of group A's or B's handshake: strobe or acknowledge in,
  // buffer-full flag out, interrupt out, and the bit whose set/reset is INTE.
  struct Lines {
    uint8_t Strobe, Full, Intr, Inte;
  };
  Lines LinesOf(int group) const;
  uint8_t HandshakeMask() const;
  uint8_t PortC() const;
  void SetBitC(int bit, bool value);
  void StrobeEdges(uint8_t before, uint8_t after);

  uint8_t ControlWord = 0x9B;
  std::array<uint8_t, 3> Latch{};
  std::array<uint8_t, 3> Inputs{0xFF, 0xFF, 0xFF};
  std::array<Handshake, 2> Groups{};
};
