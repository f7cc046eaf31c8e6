/*
 * Holds a fixed table of 8051/8052 special registers and formats one entry as a line of text. Each
 * entry is either a byte register or a pair given as high and low address, such as T0 or DPTR.
 * KnownRegisters hands out a view of the table, so callers never copy or own it. KnownRegisterText
 * pads the name to eight columns and prints each address as two hex digits followed by H. It then
 * adds the bit names after two blanks when the entry has any.
 */
#include "KnownRegisters.h"

#include <cstdio>

namespace {

// The register list stores bytes and pairs, not bits: a bit is offered through
// the register that holds it.
constexpr KnownRegister Known[] = {
    {"TL0", false, 0, 0x8A, ""},
    {"TH0", false, 0, 0x8C, ""},
    {"T0", true, 0x8C, 0x8A, ""},
    {"TL1", false, 0, 0x8B, ""},
    {"TH1", false, 0, 0x8D, ""},
    {"T1", true, 0x8D, 0x8B, ""},
    {"TL2", false, 0, 0xCC, ""},
    {"TH2", false, 0, 0xCD, ""},
    {"T2", true, 0xCD, 0xCC, ""},
    {"RCAP2L", false, 0, 0xCA, ""},
    {"RCAP2H", false, 0, 0xCB, ""},
    {"RCAP2", true, 0xCB, 0xCA, ""},
    {"TCON", false, 0, 0x88, "TF1 TR1 TF0 TR0 IE1 IT1 IE0 IT0"},
    {"TMOD", false, 0, 0x89, ""},
    {"T2CON", false, 0, 0xC8, "TF2 EXF2 RCLK TCLK EXEN2 TR2 C/T2 CP/RL2"},
    {"IE", false, 0, 0xA8, "EA - ET2 ES ET1 EX1 ET0 EX0"},
    {"IP", false, 0, 0xB8, "- - PT2 PS PT1 PX1 PT0 PX0"},
    {"SCON", false, 0, 0x98, "SM0 SM1 SM2 REN TB8 RB8 TI RI"},
    {"SBUF", false, 0, 0x99, ""},
    {"PCON", false, 0, 0x87, ""},
    {"P0", false, 0, 0x80, "P0.7-P0.0"},
    {"P1", false, 0, 0x90, "P1.7-P1.0"},
    {"P2", false, 0, 0xA0, "P2.7-P2.0"},
    {"P3", false, 0, 0xB0, "RD WR T1 T0 INT1 INT0 TXD RXD"},
    {"PSW", false, 0, 0xD0, "CY AC F0 RS1 RS0 OV - P"},
    {"ACC", false, 0, 0xE0, "ACC.7-ACC.0"},
    {"B", false, 0, 0xF0, "B.7-B.0"},
    {"SP", false, 0, 0x81, ""},
    {"DPL", false, 0, 0x82, ""},
    {"DPH", false, 0, 0x83, ""},
    {"DPTR", true, 0x83, 0x82, ""},
};

} // namespace

std::span<const KnownRegister> KnownRegisters() {
  return Known;
}

std::string KnownRegisterText(const KnownRegister& known) {
  // snprintf cuts the text short rather than overrunning these 96 bytes.
  char text[96];
  // A pair prints its high address before its low one, so T0 gives "T0       8CH:8AH".
  if (known.IsPair)
    std::snprintf(text, sizeof text, "%-8.*s %.2XH:%.2XH", static_cast<int>(known.Name.size()),
                  known.Name.data(), known.AddrHigh, known.Addr);
  else
    std::snprintf(text, sizeof text, "%-8.*s %.2XH", static_cast<int>(known.Name.size()),
                  known.Name.data(), known.Addr);
  std::string line = text;
  // Registers without bit names, such as TMOD or SP, end right after the address.
  if (!known.Bits.empty()) line += "  " + std::string(known.Bits);
  return line;
}
