#pragma once

#include "ChipDevice.h"
#include "TCPU.h"

#include <array>
#include <cstdint>

// Chip mode's view of the SFRs from inside an instruction. A port's SFR is its
// output latch and each pin also has the level the outside drives (high unless
// driven low): an operand read sees latch AND pin, a read-modify-write the
// latch. MOVX @Ri takes its high address byte from P2; MOVX to an attached
// device's addresses reaches the device, and the pins it drives pull low too. The SFR an
// instruction writes is noted, so writes with a side effect (SBUF, IE, IP) can be acted on.
struct ChipBus {
  std::array<uint8_t, 4> Outside{0xFF, 0xFF, 0xFF, 0xFF}; // P0-P3
  std::array<uint8_t, 4> Driven{0xFF, 0xFF, 0xFF, 0xFF};  // by the device
  uint8_t Written = 0;                                    // SFR written; 0: none
  ChipDevice* Device = nullptr;

  static bool IsPort(uint8_t address) { return (address & 0xCF) == 0x80; }
  uint8_t PinLevels(const TCPU& c, uint8_t port) const {
    const size_t n = (port >> 4) & 3;
    return c.SfrAt(port) & Outside[n] & Driven[n];
  }

  uint8_t Read(TCPU& c, uint8_t address) const {
    return IsPort(address) ? PinLevels(c, address) : Mcs51::Direct(c, address);
  }
  uint8_t& Modify(TCPU& c, uint8_t address) {
    if (address >= 0x80) Written = address;
    return Mcs51::Direct(c, address);
  }
  bool ReadBit(TCPU& c, uint8_t n) const {
    if (n >= 0x80 && IsPort(n & 0xF8)) return (PinLevels(c, n & 0xF8) >> (n & 7)) & 1;
    return Mcs51::Bit(c, n).Get();
  }
  Mcs51::BitRef ModifyBit(TCPU& c, uint8_t n) {
    if (n >= 0x80) Written = n & 0xF8;
    return Mcs51::Bit(c, n);
  }
  uint8_t ReadX(TCPU& c, uint16_t address) {
    return Device && Device->Decodes(address) ? Device->Read(address) : c.XData[address];
  }
  void WriteX(TCPU& c, uint16_t address, uint8_t value) {
    if (Device && Device->Decodes(address))
      Device->Write(address, value);
    else
      c.XData[address] = value;
  }
  static uint16_t RiAddress(const TCPU& c, uint8_t ri) {
    return static_cast<uint16_t>(c.SfrAt(SFR_P2) << 8 | ri);
  }
};
