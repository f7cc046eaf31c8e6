/*
 * Stores the bytes received from the serial port in a deque of at most Capacity bytes and renders
 * them as text or as hexadecimal. Typed parses what the user enters. Count keeps counting across
 * Clear and across the dropping of old bytes, so Received changes on every Add.
 */
#include "SerialTerminal.h"

#include <cstdio>
#include <sstream>

void SerialTerminal::Add(uint8_t byte) {
  Kept.push_back(byte);
  // Once the deque holds more than Capacity bytes the oldest one is dropped.
  if (Kept.size() > Capacity) Kept.pop_front();
  ++Count;
}

void SerialTerminal::Clear() {
  Kept.clear();
}

std::string SerialTerminal::Text() const {
  std::string text;
  bool afterCR = false;
  for (const uint8_t byte : Kept) {
    // An LF right after a CR is skipped, so CR LF makes one line break.
    if (byte == '\n' && afterCR) {
      afterCR = false;
      continue;
    }
    afterCR = byte == '\r';
    if (byte == '\r' || byte == '\n')
      text += '\n';
    else if (byte == '\t' || (byte >= 0x20 && byte < 0x7F))
      text += static_cast<char>(byte);
    else
      text += "·";
  }
  return text;
}

std::string SerialTerminal::Hex() const {
  std::string text;
  size_t column = 0;
  for (const uint8_t byte : Kept) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X", byte);
    // A line break comes before every 16th byte, a blank before the others.
    if (column != 0) text += column % HexBytesPerLine == 0 ? '\n' : ' ';
    text += digits;
    ++column;
  }
  return text;
}

std::optional<std::vector<uint8_t>> SerialTerminal::Typed(std::string_view typed, bool hex) {
  if (!hex) return std::vector<uint8_t>(typed.begin(), typed.end());
  std::vector<uint8_t> bytes;
  std::istringstream words{std::string(typed)};
  std::string word;
  while (words >> word) {
    // "48 45 0D" gives 48H 45H 0DH; "123" or "4G" gives nothing, while blank input gives an empty
    // list.
    if (word.size() > 2 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
  }
  return bytes;
}
