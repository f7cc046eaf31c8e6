/*
 * Moves the input latch to the DAC latch on each transfer and logs every code it takes in a ring
 * that Trace reads back oldest first.
 */
#include "Dac0832.h"

void Dac0832::Reset() {
  Input = Dac = 0;
  Next = Kept = 0;
}

void Dac0832::Transfer() {
  Dac = Input;
  History[Next] = Dac;
  Next = (Next + 1) % TraceLength;
  if (Kept < TraceLength) ++Kept;
}

std::vector<uint8_t> Dac0832::Trace() const {
  std::vector<uint8_t> codes;
  codes.reserve(Kept);
  for (size_t i = (Next + TraceLength - Kept) % TraceLength; codes.size() < Kept;
       i = (i + 1) % TraceLength)
    codes.push_back(History[i]);
  return codes;
}
