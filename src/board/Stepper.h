#pragma once

#include <cstddef>
#include <cstdint>

// A 4-phase stepper motor. The rotor follows the energised phases (A-D, bits
// 0-3): one phase or two neighbouring ones hold it at one of eight half-step
// positions, and it moves to the nearest position the new pattern holds, by
// up to three half-steps either way. Other patterns leave it where it is. At
// reset the rotor stands at phase A.
class Stepper {
public:
  static constexpr double DegreesPerStep = 7.5;

  void Reset() { Phases = 0, HalfSteps = 0; }
  void Drive(uint8_t phases);
  // The position in half-steps from where it stood at reset, forward positive.
  int64_t Position() const { return HalfSteps; }
  double Degrees() const { return static_cast<double>(HalfSteps) * DegreesPerStep / 2; }
  uint8_t Energised() const { return Phases; }

private:
  uint8_t Phases = 0;
  int64_t HalfSteps = 0;
};
