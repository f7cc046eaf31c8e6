/*
 * Tests that SimulatorChoice keeps its peripheral switch and clock rate in the profile file beside
 * other sections, and how Load treats values a user typed by hand or damaged.
 */
#include "SimulatorChoice.h"

#include "ProfileFile.h"
#include "TempDir.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(SimulatorChoiceTest, KeptInTheProfileBesideOtherSections) {
  TempDir dir;
  const auto path = dir.Path / "mciden.ini";
  dir.Write("mciden.ini", "[CurrentFiles]\nCFCount=1\nCF0=/lab/a.asm\n");
  SimulatorChoice choice;
  choice.Peripherals = true;
  choice.ClockHz = 11059200;
  {
    ProfileFile profile(path);
    choice.Save(profile);
    ASSERT_TRUE(profile.Save());
  }
  SimulatorChoice read;
  // Load reads both values back, and the CurrentFiles section written before Save is still there.
  read.Load(ProfileFile(path));
  EXPECT_TRUE(read.Peripherals);
  EXPECT_EQ(read.ClockHz, 11059200u);
  EXPECT_EQ(ProfileFile(path).ReadString("CurrentFiles", "CF0"), "/lab/a.asm");
}

TEST(SimulatorChoiceTest, ReadsWhatAUserMayHaveWritten) {
  struct Case {
    const char* Text;
    bool Peripherals;
    uint64_t ClockHz;
  };
  // Section and key names match regardless of case, and ClockHz accepts an M suffix, so 11.0592M
  // is 11059200. Only 1 turns Peripherals on; yes does not. A clock that does not parse, is 0, or
  // is as large as 99999999999999 falls back to 12000000, the same value used with no section at
  // all. Each field falls back on its own.
  const Case cases[] = {
      {"", false, 12000000},                                              // first start
      {"[Simulator]\nPeripherals=1\nClockHz=11.0592M\n", true, 11059200}, // typed by hand
      {"[simulator]\nperipherals=0\nclockhz=24000000\n", false, 24000000},
      {"[Simulator]\nPeripherals=yes\nClockHz=fast\n", false, 12000000},
      {"[Simulator]\nPeripherals=1\nClockHz=0\n", true, 12000000},
      {"[Simulator]\nClockHz=99999999999999\n", false, 12000000},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("mciden.ini", c.Text);
    SimulatorChoice read;
    read.Load(ProfileFile(dir.Path / "mciden.ini"));
    EXPECT_EQ(read.Peripherals, c.Peripherals) << c.Text;
    EXPECT_EQ(read.ClockHz, c.ClockHz) << c.Text;
  }
}

} // namespace
