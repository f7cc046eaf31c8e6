// Arbitrary bytes as an Intel HEX file.
#include "HexReader.h"
#include "TCPU.h"
#include "TOmf.h"
#include "UserInterface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// Only a crash or sanitizer report counts as failure here. The CPU is made once and shared, and
// each run loads into it through a fresh TOmf.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentUserInterface ui;
  static const auto cpu = std::make_unique<TCPU>();
  TOmf omf(*cpu, ui);
  ReadHexText(std::string_view(reinterpret_cast<const char*>(data), size), omf);
  return 0;
}
