#pragma once

#include "TargetLink.h"

#include <cstdint>
#include <utility>
#include <vector>

// Remembers the program-memory ranges sent on to the emulator.
class RecordingLink : public TargetLink {
public:
  void WriteSfr(uint8_t) override {}
  void WriteIRam(uint8_t, int) override {}
  void WriteCode(uint16_t address, int count) override { Code.push_back({address, count}); }

  std::vector<std::pair<uint16_t, int>> Code;
};
