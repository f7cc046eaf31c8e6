/*
 * Reads and writes the simulator choice as four keys of the profile's Simulator section. The three
 * flags are stored as integers 0 or 1, and any nonzero value reads back as true. The clock
 * frequency is stored as a decimal string.
 */
#include "SimulatorChoice.h"

#include "ClockRate.h"
#include "ProfileFile.h"

#include <string>

namespace {

constexpr const char* Section = "Simulator";

} // namespace

void SimulatorChoice::Load(const ProfileFile& profile) {
  Peripherals = profile.ReadInteger(Section, "Peripherals", 0) != 0;
  Board = profile.ReadInteger(Section, "Board", 0) != 0;
  RealTime = profile.ReadInteger(Section, "RealTime", 0) != 0;
  ClockHz = ParseClockHz(profile.ReadString(Section, "ClockHz")).value_or(Chip::DefaultClockHz);
}

void SimulatorChoice::Save(ProfileFile& profile) const {
  profile.WriteInteger(Section, "Peripherals", Peripherals ? 1 : 0);
  profile.WriteInteger(Section, "Board", Board ? 1 : 0);
  profile.WriteInteger(Section, "RealTime", RealTime ? 1 : 0);
  profile.WriteString(Section, "ClockHz", std::to_string(ClockHz));
}
