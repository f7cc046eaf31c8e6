#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

struct TRegisterDesc;

// The register window's value formats: the PC and register pairs as four
// hexadecimal digits, one-byte registers as two.
std::string PCText(uint16_t pc);
std::string RegisterValueText(const TRegisterDesc& desc, uint16_t value);

// The named bits of a bit-addressed control register (PSW, TCON, SCON, IE, IP) or of TMOD,
// high bit first, with their values: "CY=1 AC=0 F0=0 RS1=0 RS0=0 OV=0 P=1". Empty for other
// addresses; unnamed bits are left out.
std::string BitFlagsText(uint8_t address, uint8_t value);

// The special registers to read from the emulator before showing the
// registers of the list (all of them, or only the visible ones). SP, DPTR,
// TCON, P2, IE, PSW, ACC and B are left out: they come back with the state
// block after every run or step. Flag n stands for address 80H + n.
std::bitset<128> RegistersToRead(const std::vector<TRegisterDesc>& registers, bool visibleOnly);
