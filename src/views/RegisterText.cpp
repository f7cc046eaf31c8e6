/*
 * Formats register values and the named bits of control registers, and selects the special
 * registers that must be read one by one from the emulator. StateBlockSfrs lists the addresses
 * that come back with the state block. IsReadSingly therefore accepts only addresses from 80H up
 * that are not in that list. RegistersToRead turns the register list into a bitset indexed by
 * address minus 80H.
 */
#include "RegisterText.h"

#include "TRegisterDesc.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr std::array<uint8_t, 9> StateBlockSfrs = {0x81, 0x82, 0x83, 0x88, 0xA0,
                                                   0xA8, 0xD0, 0xE0, 0xF0};

bool IsReadSingly(uint8_t address) {
  // Addresses below 80H are not special registers and are never read this way.
  return address >= 0x80 &&
         std::find(StateBlockSfrs.begin(), StateBlockSfrs.end(), address) == StateBlockSfrs.end();
}

// Bit 7 first; an empty name is a bit without a name of its own.
struct BitNames {
  uint8_t Address;
  std::array<const char*, 8> Names;
};
constexpr std::array<BitNames, 6> NamedBits{{
    {0xD0, {"CY", "AC", "F0", "RS1", "RS0", "OV", "", "P"}},
    {0x88, {"TF1", "TR1", "TF0", "TR0", "IE1", "IT1", "IE0", "IT0"}},
    {0x89, {"GATE1", "C/T1", "T1M1", "T1M0", "GATE0", "C/T0", "T0M1", "T0M0"}},
    {0x98, {"SM0", "SM1", "SM2", "REN", "TB8", "RB8", "TI", "RI"}},
    {0xA8, {"EA", "", "ET2", "ES", "ET1", "EX1", "ET0", "EX0"}},
    {0xB8, {"", "", "PT2", "PS", "PT1", "PX1", "PT0", "PX0"}},
}};

} // namespace

std::string BitFlagsText(uint8_t address, uint8_t value) {
  const auto named = std::find_if(NamedBits.begin(), NamedBits.end(),
                                  [address](const BitNames& b) { return b.Address == address; });
  if (named == NamedBits.end()) return {};
  std::string text;
  for (int bit = 7; bit >= 0; --bit) {
    const char* name = named->Names[static_cast<size_t>(7 - bit)];
    // Unnamed bits, such as bit 1 of PSW, are left out together with their value.
    if (!*name) continue;
    if (!text.empty()) text += ' ';
    // PSW 81H gives "CY=1 AC=0 F0=0 RS1=0 RS0=0 OV=0 P=1".
    text += std::string(name) + '=' + char('0' + (value >> bit & 1));
  }
  return text;
}

std::string PCText(uint16_t pc) {
  char text[8];
  std::snprintf(text, sizeof text, "%.4X", pc);
  return text;
}

std::string RegisterValueText(const TRegisterDesc& desc, uint16_t value) {
  char text[8];
  // A byte register prints only the low byte: 1234H shows as "34".
  std::snprintf(text, sizeof text, desc.IsPair ? "%.4X" : "%.2X",
                desc.IsPair ? value : value & 0xFFu);
  return text;
}

std::bitset<128> RegistersToRead(const std::vector<TRegisterDesc>& registers, bool visibleOnly) {
  std::bitset<128> set;
  for (const TRegisterDesc& desc : registers) {
    if (visibleOnly && desc.Visible != 1) continue;
    // The low byte's address decides whether a pair is read at all.
    if (!IsReadSingly(desc.Addr)) continue;
    // Address 8AH sets flag 0AH.
    set.set(desc.Addr - 0x80u);
    // The high byte is added only when it also needs a read of its own.
    if (desc.IsPair && IsReadSingly(desc.AddrHigh)) set.set(desc.AddrHigh - 0x80u);
  }
  return set;
}
