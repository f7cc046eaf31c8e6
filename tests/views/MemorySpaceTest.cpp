/*
 * Checks space lookup by name, including a rejected name, and the first address and size of
 * spaces.
 */
#include "MemorySpace.h"

#include <gtest/gtest.h>

TEST(MemorySpace, NamesAndRanges) {
  EXPECT_EQ(SpaceByName("XDATA"), MemorySpace::XData);
  EXPECT_EQ(SpaceByName("sfr"), MemorySpace::Sfr);
  EXPECT_EQ(SpaceByName("data"), std::nullopt);
  EXPECT_EQ(SpaceInfo(MemorySpace::Sfr).First, 0x80u);
  EXPECT_EQ(SpaceInfo(MemorySpace::IRam).Size, 0x100u);
}
