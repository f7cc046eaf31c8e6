#pragma once

#include <array>
#include <cstdint>
#include <limits>

// Hardware wired to the chip: it answers MOVX at the external-data addresses
// it decodes (the others stay memory), drives port pins and keeps its own time
// in the chip's machine cycles.
class ChipDevice {
public:
  virtual ~ChipDevice() = default;

  static constexpr uint64_t Never = std::numeric_limits<uint64_t>::max();

  virtual bool Decodes(uint16_t address) const = 0;
  virtual uint8_t Read(uint16_t address) = 0;
  virtual void Write(uint16_t address, uint8_t value) = 0;
  // The chip's reset line.
  virtual void Reset() = 0;
  // Machine cycles have passed.
  virtual void Advance(uint64_t cycles) = 0;
  // The levels it drives on the pins of ports 0-3: a 0 bit pulls the pin low.
  using Levels = std::array<uint8_t, 4>;
  virtual Levels Drives() const = 0;
  // Cycles from now within which the levels it drives cannot change unless the
  // program writes to it or someone acts on it.
  virtual uint64_t QuietCycles() const = 0;
};
