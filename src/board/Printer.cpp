#include "Printer.h"

void Printer::Reset() {
  StrobeLevel = true;
  BusyLeft = 0;
}

void Printer::Strobe(bool level, uint8_t data) {
  const bool fell = StrobeLevel && !level;
  StrobeLevel = level;
  if (!fell || Busy()) return;
  BusyLeft = BusyClocks;
  // The paper strip is long but not endless: a runaway program stops adding.
  if (Printed.size() >= PaperLimit) return;
  if (data == 0x0A || (data >= 0x20 && data < 0x7F)) Printed += static_cast<char>(data);
}

void Printer::Advance(uint64_t clocks) {
  BusyLeft = clocks >= BusyLeft ? 0 : BusyLeft - clocks;
}
