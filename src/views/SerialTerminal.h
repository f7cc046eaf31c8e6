#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the serial-terminal window shows and sends: the bytes the program sent
// through the chip's serial port, as text and in hexadecimal, and the bytes
// the student types for it. Keeps the last Capacity bytes, so a program that
// sends for hours costs no more than a screenful of history.
class SerialTerminal {
public:
  static constexpr size_t Capacity = 16384;
  static constexpr size_t HexBytesPerLine = 16;

  void Add(uint8_t byte);
  void Clear();

  // Bytes received so far, also those no longer kept; a view redraws when it
  // changes.
  uint64_t Received() const { return Count; }
  const std::deque<uint8_t>& Bytes() const { return Kept; }

  // Printable ASCII as it is, CR LF, a lone CR or LF as one line break, a tab
  // as a tab, every other byte as "·".
  std::string Text() const;
  // Two hexadecimal digits a byte, HexBytesPerLine to a line.
  std::string Hex() const;

  // The bytes of what the student typed: the text as UTF-8 when hex is false;
  // else hexadecimal byte values separated by blanks ("48 45 0D"), nothing
  // when a word is not one.
  static std::optional<std::vector<uint8_t>> Typed(std::string_view typed, bool hex);

private:
  std::deque<uint8_t> Kept;
  uint64_t Count = 0;
};
