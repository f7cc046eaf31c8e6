#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Six 7-segment digits and a 4x4 keypad, both scanned by the program.
// Segment lines a-g and dp (bits 0-7, lit on 1) are common to the digits;
// a digit shows the segments present while its select line (bits 0-5, 1
// selects, digit 0 leftmost) is high. The keypad's four columns are driven
// (low selects) and its four rows read: a pressed key pulls its row low while
// its column is low. Key k (0-F) sits at row k/4, column k%4.
class KeyDisplay {
public:
  static constexpr int Digits = 6;

  void Reset();
  // The segment and select lines changed: selected digits take the segments.
  void Drive(uint8_t segments, uint8_t selects);
  // The row levels (bits 0-3) for the column levels (bits 0-3).
  uint8_t Rows(uint8_t columns) const;

  void SetKey(int key, bool down);
  bool KeyDown(int key) const { return Pressed & (1u << key); }

  uint8_t Segments(int digit) const { return Shown[static_cast<size_t>(digit)]; }
  // The display as text: each digit's character ("0"-"9", "A"-"F", "-", " ",
  // "?" for another pattern), a "." after it when its dp is lit.
  std::string Text() const;

private:
  std::array<uint8_t, Digits> Shown{};
  uint16_t Pressed = 0;
};
