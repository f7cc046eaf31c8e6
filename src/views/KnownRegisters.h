#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A special register of the 8051/8052 the register manager offers ready to add:
// a byte or a pair (a timer's count, a reload value), and for a bit-addressable
// one the names of its bits from bit 7 down.
struct KnownRegister {
  std::string_view Name;
  bool IsPair;
  uint8_t AddrHigh;
  uint8_t Addr;
  std::string_view Bits;
};

std::span<const KnownRegister> KnownRegisters();

// "TL0      8AH", "T0       8CH:8AH", "TCON     88H  TF1 TR1 TF0 TR0 IE1 IT1 IE0 IT0".
std::string KnownRegisterText(const KnownRegister& known);
