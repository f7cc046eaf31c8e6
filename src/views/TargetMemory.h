#pragma once

#include "MemorySpace.h"

#include <cstdint>
#include <span>

class TCPU;
class TPort;

// The target's memories as the commands and the views move them: with an emulator connected a
// range is brought into the CPU's images before it is shown, and an edit of the images is sent
// on; without one the images are the target. Addresses are as MemorySpace gives them, special
// registers by their direct address.
class TargetMemory {
public:
  TargetMemory(TCPU& cpu, TPort& port) : CPU(cpu), Port(port) {}

  // Reads count bytes from address on; the range is cut at the end of the space.
  void Load(MemorySpace space, uint32_t address, uint32_t count) const;
  // Puts the bytes into the image from address on and sends them on; they lie inside the space.
  void Store(MemorySpace space, uint32_t address, std::span<const uint8_t> bytes) const;

private:
  TCPU& CPU;
  TPort& Port;
};
