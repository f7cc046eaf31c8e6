/*
 * Lists internal RAM from SP down to Bottom as stack rows, flagging bytes that differ from the
 * previous snapshot. Two bytes become one return address when the code just before that address is
 * an LCALL or ACALL. The note then names the enclosing debug block or the nearest code label.
 * LoadFromTarget fetches the same range of internal RAM from the target first.
 */
#include "StackRows.h"

#include "TCPU.h"
#include "TOmf.h"
#include "Target.h"

#include <cstdio>

namespace {

constexpr uint8_t LCall = 0x12;
// ACALL keeps address bits in its top three bits, so only the low five bits are compared.
constexpr uint8_t ACallMask = 0x1F; // ACALL is aaa10001B
constexpr uint8_t ACall = 0x11;

} // namespace

StackRow StackRows::Row(int address) const {
  const auto a = static_cast<uint8_t>(address);
  return {a, CPU.IRam[a], CPU.IRam[a] != PrevCPU.IRam[a], {}};
}

bool StackRows::IsReturnAddress(uint16_t address) const {
  // LCALL is 3 bytes long and ACALL 2, so an LCALL at 0100H returns to 0103H.
  return (address >= 3 && CPU.Code[address - 3u] == LCall) ||
         (address >= 2 && (CPU.Code[address - 2u] & ACallMask) == ACall);
}

std::string StackRows::PlaceOf(uint16_t address) const {
  const TOmf::Scope scope = DebugInfo.FindByAddress(address);
  if (scope.Block && !scope.Block->Name.empty()) return scope.Block->Name;
  const TSymbolRec* nearest = nullptr;
  for (const TSymbolRec* label : DebugInfo.CodeLabels())
    if (label->Addr <= address && (!nearest || label->Addr > nearest->Addr)) nearest = label;
  if (!nearest) return {};
  if (nearest->Addr == address) return nearest->Name;
  char offset[16];
  // A label at 0200H and the address 0215H give "name+15".
  std::snprintf(offset, sizeof offset, "+%X", address - nearest->Addr);
  return nearest->Name + offset;
}

std::vector<StackRow> StackRows::Rows() const {
  std::vector<StackRow> rows;
  int a = CPU.SfrAt(SFR_SP);
  while (a >= Bottom) {
    // A call pushes the low byte first: the high byte lies above it.
    const auto target = static_cast<uint16_t>(CPU.IRam[size_t(a)] << 8 | CPU.IRam[size_t(a - 1)]);
    // Both bytes must lie at or above Bottom; otherwise the byte is shown alone.
    if (a - 1 >= Bottom && IsReturnAddress(target)) {
      char text[32];
      std::snprintf(text, sizeof text, "返回地址 %.4XH", target);
      StackRow high = Row(a);
      const std::string place = PlaceOf(target);
      high.Note = place.empty() ? text : text + (" " + place);
      rows.push_back(high);
      StackRow low = Row(a - 1);
      low.Note = "（返回地址低字节）";
      rows.push_back(low);
      a -= 2;
    } else {
      rows.push_back(Row(a));
      --a;
    }
  }
  return rows;
}

void StackRows::LoadFromTarget(const TCPU& cpu, Target& target) {
  const int sp = cpu.SfrAt(SFR_SP);
  // Fetches Bottom through SP: with Bottom 08H and SP 0FH that is 8 bytes, and nothing when SP
  // lies below Bottom.
  if (sp >= Bottom) target.Fetch(MemorySpace::IRam, Bottom, static_cast<uint32_t>(sp - Bottom + 1));
}
