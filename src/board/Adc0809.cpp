/*
 * Times one conversion in converter clocks. Start picks channel 0-7 and restarts the count,
 * Advance latches that input once ConversionClocks pass, and ClocksToEocChange gives the next EOC
 * edge.
 */
#include "Adc0809.h"

void Adc0809::Reset() {
  Converting = false;
  Elapsed = 0;
  Latched = 0;
}

void Adc0809::Start(int channel) {
  Channel = channel & 7;
  Converting = true;
  Elapsed = 0;
}

void Adc0809::Advance(uint64_t clocks) {
  if (!Converting) return;
  Elapsed += clocks;
  if (Elapsed >= ConversionClocks) {
    Converting = false;
    Latched = Inputs[static_cast<size_t>(Channel)];
  }
}

uint64_t Adc0809::ClocksToEocChange() const {
  if (!Converting) return 0;
  return Elapsed < EocDelay ? EocDelay - Elapsed : ConversionClocks - Elapsed;
}
