#include "ChipModeAdvice.h"

#include "Workbench.h"

bool NeedsChipMode(const Workbench& wb) {
  return wb.DebugInfo.CompiledBySdcc && !wb.Port.IsOpen() &&
         wb.Simulator.Simulator().ChipModel() == nullptr;
}
