#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A parallel printer: the falling edge of /STROBE takes the byte on the data
// lines and raises BUSY for BusyClocks of its clock, while it prints the
// character onto the paper. LF starts a new line, CR and other control
// characters print nothing; a byte arriving while BUSY is lost, as on the
// real mechanism.
class Printer {
public:
  static constexpr uint64_t BusyClocks = 500;
  static constexpr size_t PaperLimit = 64 * 1024;

  void Reset();
  void Strobe(bool level, uint8_t data);
  void Advance(uint64_t clocks);
  bool Busy() const { return BusyLeft != 0; }
  const std::string& Paper() const { return Printed; }

private:
  bool StrobeLevel = true;
  uint64_t BusyLeft = 0;
  std::string Printed;
};
