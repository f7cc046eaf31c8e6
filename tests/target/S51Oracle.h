#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The independent 8051 simulator s51 as a black-box oracle: a program image
// goes in as an Intel HEX file, commands drive it, and the state it ends in
// comes back from its dumps.
struct S51State {
  std::array<uint8_t, 256> IRam{};
  std::array<uint8_t, 128> Sfr{}; // element i is direct address 80H + i
  uint64_t Cycles = 0;            // machine cycles since reset
  std::string SerialOut;          // what its serial port sent
};

class S51Oracle {
public:
  static constexpr const char* Program = "/usr/bin/s51";
  static bool Available();

  // Loads code (from 0000H, internal RAM cleared), runs the commands (s51's
  // own syntax, e.g. "set hw port[3] 0xEB", "step 3"), then runs to the
  // breakpoint end and reads the state back. serialIn is what arrives at its
  // serial port. Nothing when s51 failed or its output made no sense.
  static std::optional<S51State> Run(const std::vector<uint8_t>& code, uint16_t end,
                                     uint64_t clockHz,
                                     const std::vector<std::string>& commands = {},
                                     const std::string& serialIn = {});
};

// An image as Intel HEX text, 16 bytes a record.
std::string IntelHexText(const std::vector<uint8_t>& code);
