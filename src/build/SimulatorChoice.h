#pragma once

#include "Chip.h"

#include <cstdint>

class ProfileFile;

// Whether the built-in simulator runs as a real chip (timers, interrupts,
// serial port, pins) and at which oscillator frequency. Kept in the profile
// file, so the settings file keeps its layout.
struct SimulatorChoice {
  bool Peripherals = false;
  // The lab board wired to the chip (chip mode only).
  bool Board = false;
  // Runs keep to the wall clock (chip mode only).
  bool RealTime = false;
  uint64_t ClockHz = Chip::DefaultClockHz;

  // A ClockHz that is not a frequency the chip takes reads as the default.
  void Load(const ProfileFile& profile);
  void Save(ProfileFile& profile) const;
};
