/*
 * Tests the serial terminal's handling of received bytes and typed input. Received bytes are shown
 * as text, where carriage returns become line breaks and unprintable bytes become dots, and as a
 * hexadecimal dump. The history is bounded but still counts every byte. Typed input is parsed
 * either as raw characters or as space-separated hex bytes.
 */
#include "SerialTerminal.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Builds a terminal by feeding each character to Add in order, so every case goes through the same
// receive path.
SerialTerminal Received(const std::string& bytes) {
  SerialTerminal terminal;
  for (const char c : bytes)
    terminal.Add(static_cast<uint8_t>(c));
  return terminal;
}

TEST(SerialTerminalTest, ShowsTheBytesAsTextAndInHexadecimal) {
  struct Case {
    std::string Bytes;
    std::string Text;
    std::string Hex;
  };
  // A lone CR becomes one line break and CR LF becomes one, but LF CR gives two; 00H, 7FH and FFH
  // show as dots while tab is kept. The 17-byte case shows the hex dump wrapping after sixteen
  // bytes.
  const Case cases[] = {
      {"HELLO\r\n", "HELLO\n", "48 45 4C 4C 4F 0D 0A"},
      {"a\rb\nc\n\rd", "a\nb\nc\n\nd", "61 0D 62 0A 63 0A 0D 64"},
      {std::string("\x00\x7F\xFF\t", 4), "···\t", "00 7F FF 09"},
      {"0123456789ABCDEFG", "0123456789ABCDEFG",
       "30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46\n47"},
  };
  for (const Case& c : cases) {
    const SerialTerminal terminal = Received(c.Bytes);
    EXPECT_EQ(terminal.Text(), c.Text) << c.Bytes;
    EXPECT_EQ(terminal.Hex(), c.Hex) << c.Bytes;
  }
}

TEST(SerialTerminalTest, KeepsTheLatestBytesButCountsEveryOne) {
  SerialTerminal terminal;
  // Capacity + 3 bytes push out the values 0, 1 and 2, so the oldest byte kept is 3. Clear empties
  // the shown bytes but leaves the received count.
  for (size_t i = 0; i < SerialTerminal::Capacity + 3; ++i)
    terminal.Add(static_cast<uint8_t>(i));
  EXPECT_EQ(terminal.Bytes().size(), SerialTerminal::Capacity);
  EXPECT_EQ(terminal.Bytes().front(), 3);
  EXPECT_EQ(terminal.Received(), SerialTerminal::Capacity + 3);
  terminal.Clear();
  EXPECT_EQ(terminal.Text(), "");
  EXPECT_EQ(terminal.Received(), SerialTerminal::Capacity + 3);
}

TEST(SerialTerminalTest, TypedTextOrHexadecimalBecomesBytes) {
  using Bytes = std::vector<uint8_t>;
  EXPECT_EQ(SerialTerminal::Typed("Hi\r", false), (Bytes{'H', 'i', '\r'}));
  EXPECT_EQ(SerialTerminal::Typed("", false), Bytes{});
  EXPECT_EQ(SerialTerminal::Typed(" 48 6f  0D ", true), (Bytes{0x48, 0x6F, 0x0D}));
  EXPECT_EQ(SerialTerminal::Typed("4", true), Bytes{4});
  // Hex input takes only one- or two-digit tokens; a three-digit value, a non-hex digit, a 0x
  // prefix, a comma or a sign rejects the whole line.
  for (const char* bad : {"100", "4G", "0x41", "48,49", "-1"})
    EXPECT_EQ(SerialTerminal::Typed(bad, true), std::nullopt) << bad;
}

} // namespace
