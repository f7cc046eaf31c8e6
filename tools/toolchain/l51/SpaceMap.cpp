/*
 * Keeps one owner per address of a space: Take marks a range, and Find scans for the lowest free
 * range that also meets a placement rule.
 */
#include "SpaceMap.h"

#include "OmfTypes.h"

namespace omf51 {

void SpaceMap::Take(uint32_t base, uint32_t size, Owner owner) {
  for (uint32_t a = base; a < base + size && a < Owners.size(); ++a)
    Owners[a] = owner;
}

std::optional<uint32_t> SpaceMap::Find(uint32_t size, uint32_t from, uint32_t limit,
                                       uint8_t relocation) const {
  if (limit > Owners.size()) limit = Size();
  uint32_t base = from;
  while (base + size <= limit) {
    if (relocation == RelPage && base % 256 != 0) {
      // A page-start segment moves up to the next multiple of 256, e.g. base 0x105 becomes 0x200.
      base = (base / 256 + 1) * 256;
      continue;
    }
    const uint32_t last = size == 0 ? base : base + size - 1;
    if (relocation == RelInPage && size <= 256 && base / 256 != last / 256) {
      base = (base / 256 + 1) * 256;
      continue;
    }
    if (relocation == RelInBlock && size <= 2048 && base / 2048 != last / 2048) {
      base = (base / 2048 + 1) * 2048;
      continue;
    }
    // Scans the candidate range and, at the first taken place, restarts just past it: base 0x10,
    // size 8, 0x13 taken gives next base 0x14.
    uint32_t used = base;
    while (used < base + size && Owners[used] == Free)
      ++used;
    if (used == base + size) return base;
    base = used + 1;
  }
  return std::nullopt;
}

} // namespace omf51
