/*
 * Detects an SDCC-built program running on the bare simulator core and, with the user's consent,
 * turns peripheral simulation on.
 */
#include "ChipModeAdvice.h"

#include "Workbench.h"

bool NeedsChipMode(const Workbench& wb) {
  return wb.DebugInfo.CompiledBySdcc && !wb.Port.IsOpen() &&
         wb.Simulator.Simulator().ChipModel() == nullptr;
}

bool OfferChipMode(Workbench& wb) {
  if (!NeedsChipMode(wb) || !wb.UI.AskYesNo(ChipModeQuestion)) return false;
  wb.Option.Simulator.Peripherals = true;
  wb.ApplySimulatorChoice();
  return true;
}
