#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TCPU;
class TOmf;
class Target;

// One byte of the stack as the stack window shows it.
struct StackRow {
  uint8_t Address = 0;
  uint8_t Value = 0;
  bool Changed = false; // differs from the snapshot taken before the last run or step
  // On the high byte of a pair a call pushed: the return address and the function or code
  // label it returns into; on the low byte a pointer to the row above. Empty otherwise.
  std::string Note;
};

// The stack window's rows: internal RAM from SP down to 08H, the bottom of the stack after
// reset, one row per byte. A pair is taken for a return address when the instruction before
// the address it names is an LCALL or an ACALL.
class StackRows {
public:
  static constexpr uint8_t Bottom = 0x08;

  StackRows(const TCPU& cpu, const TCPU& prevCpu, const TOmf& debugInfo)
      : CPU(cpu), PrevCPU(prevCpu), DebugInfo(debugInfo) {}

  std::vector<StackRow> Rows() const;
  // Reads the stack's bytes from a connected emulator into the target model.
  static void LoadFromTarget(const TCPU& cpu, Target& target);

private:
  bool IsReturnAddress(uint16_t address) const;
  // "main", "SORT_MAIN+5": the function holding the address, else the nearest code label.
  std::string PlaceOf(uint16_t address) const;
  StackRow Row(int address) const;

  const TCPU& CPU;
  const TCPU& PrevCPU;
  const TOmf& DebugInfo;
};
