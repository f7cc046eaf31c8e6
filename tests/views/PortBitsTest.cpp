#include "PortBits.h"

#include "Chip.h"
#include "TCPU.h"

#include <gtest/gtest.h>

namespace {

TEST(PortBitsTest, ShowsLatchPinAndDriveAndAClickTogglesTheDrive) {
  TCPU cpu;
  Chip chip(cpu);
  chip.Reset(0);
  cpu.SfrAt(SFR_P1) = 0xF0;
  PortBits::ToggleDrive(chip, 1, 7); // pulled low under a latch of 1
  PortBits::ToggleDrive(chip, 1, 0); // pulled low under a latch of 0
  PortBits::ToggleDrive(chip, 3, 2);
  PortBits::ToggleDrive(chip, 3, 2); // released again
  const PortBits p1 = PortBits::Read(chip, cpu, 1);
  EXPECT_EQ(p1.Latch, 0xF0);
  EXPECT_EQ(p1.Pin, 0x70);
  EXPECT_EQ(p1.DrivenLow, 0x81);
  const PortBits p3 = PortBits::Read(chip, cpu, 3);
  EXPECT_EQ(p3.Latch, 0xFF);
  EXPECT_EQ(p3.Pin, 0xFF);
  EXPECT_EQ(p3.DrivenLow, 0x00);
}

} // namespace
