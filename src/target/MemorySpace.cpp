/*
 * Maps each MemorySpace to its name, address range and backing array in TCPU. Spaces is indexed by
 * the enum's value, so its order must match the enum.
 */
#include "MemorySpace.h"

#include "TCPU.h"
#include "TextCase.h"

#include <array>

namespace {

constexpr std::array<MemorySpaceInfo, 4> Spaces = {{
    {"code", 0, 0x10000},
    {"xdata", 0, 0x10000},
    {"iram", 0, 0x100},
    {"sfr", 0x80, 0x80},
}};

} // namespace

const MemorySpaceInfo& SpaceInfo(MemorySpace space) {
  return Spaces[static_cast<size_t>(space)];
}

std::optional<MemorySpace> SpaceByName(std::string_view name) {
  for (size_t i = 0; i < Spaces.size(); ++i)
    if (SameIgnoringCase(name, Spaces[i].Name)) return static_cast<MemorySpace>(i);
  return std::nullopt;
}

std::span<uint8_t> SpaceImage(TCPU& cpu, MemorySpace space) {
  switch (space) {
  case MemorySpace::Code: return cpu.Code;
  case MemorySpace::XData: return cpu.XData;
  case MemorySpace::IRam: return cpu.IRam;
  case MemorySpace::Sfr: return cpu.Sfr;
  }
  // Reached only for a value outside the enum, and it yields an empty span.
  return {};
}

std::span<const uint8_t> SpaceImage(const TCPU& cpu, MemorySpace space) {
  // The const_cast only reuses the switch above; nothing is written through it here.
  return SpaceImage(const_cast<TCPU&>(cpu), space);
}
