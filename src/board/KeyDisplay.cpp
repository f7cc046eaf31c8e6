/*
 * Keeps the latest segment pattern of each digit, which Drive updates for every selected digit,
 * and a 16-bit mask of keys held down. Rows checks that mask against the driven columns, and Text
 * maps the stored patterns back to characters.
 */
#include "KeyDisplay.h"

namespace {

// Segment codes of 0-9 and A-F (A b C d E F), a in bit 0.
constexpr std::array<uint8_t, 16> Glyphs = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07,
                                            0x7F, 0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71};
constexpr uint8_t Minus = 0x40, Point = 0x80;

char Character(uint8_t segments) {
  if (segments == 0) return ' ';
  if (segments == Minus) return '-';
  for (size_t i = 0; i < Glyphs.size(); ++i)
    if (Glyphs[i] == segments) return "0123456789ABCDEF"[i];
  return '?';
}

} // namespace

void KeyDisplay::Reset() {
  Shown.fill(0);
}

void KeyDisplay::Drive(uint8_t segments, uint8_t selects) {
  for (int d = 0; d < Digits; ++d)
    if (selects & (1u << d)) Shown[static_cast<size_t>(d)] = segments;
}

uint8_t KeyDisplay::Rows(uint8_t columns) const {
  uint8_t rows = 0x0F;
  for (int key = 0; key < 16; ++key)
    if (KeyDown(key) && !(columns & (1u << (key % 4)))) rows &= ~(1u << (key / 4));
  return rows;
}

void KeyDisplay::SetKey(int key, bool down) {
  // Only the low four bits of key are used, so 17 acts as key 1.
  const uint16_t bit = static_cast<uint16_t>(1u << (key & 15));
  Pressed = static_cast<uint16_t>(down ? Pressed | bit : Pressed & ~bit);
}

std::string KeyDisplay::Text() const {
  std::string text;
  for (uint8_t s : Shown) {
    text += Character(s & ~Point);
    if (s & Point) text += '.';
  }
  return text;
}
