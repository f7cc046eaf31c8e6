/*
 * Turns command-line words into board actions. Execute picks the command by its first word, checks
 * the word count with Arity and gets the board through Need, which throws while the board is off.
 * It then decodes the argument with PinName or HexDigit, calls the Board and echoes the action to
 * Out. A first word that is no board command returns false and leaves Out untouched, and a
 * malformed command throws std::invalid_argument before the board is touched.
 */
#include "BoardCommands.h"

#include "Board.h"

#include <cctype>
#include <stdexcept>

namespace {

// "P3.2" to "P3.5" (any letter case) gives 2 to 5; anything else -1.
int PinName(const std::string& word) {
  if (word.size() != 4 || std::toupper(static_cast<unsigned char>(word[0])) != 'P' ||
      word.compare(1, 2, "3.") != 0 || word[3] < '2' || word[3] > '5')
    return -1;
  // Only the last character varies, so "p3.4" gives 4.
  return word[3] - '0';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const int upper = std::toupper(static_cast<unsigned char>(c));
  // Lowercase letters fold to uppercase, so 'b' gives 11.
  return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

void Arity(const std::vector<std::string>& words, size_t count, const char* usage) {
  if (words.size() != count) throw std::invalid_argument(std::string("usage: ") + usage);
}

} // namespace

Board& BoardCommands::Need(const std::string& command) const {
  if (!TheBoard) throw std::invalid_argument(command + ": the board is off (give --board)");
  return *TheBoard;
}

bool BoardCommands::Execute(const std::vector<std::string>& words) {
  if (words.empty()) return false;
  const std::string& name = words[0];
  if (name == "board") {
    Arity(words, 1, "board");
    Out << Need(name).Text();
  } else if (name == "press") {
    Arity(words, 2, "press KEY");
    Board& board = Need(name);
    const std::string& key = words[1];
    // Pin names are tried first; a single character such as "2" is then taken as a keypad key.
    if (const int pin = PinName(key); pin >= 0)
      board.PressButton(pin);
    else if (key.size() == 1 && HexDigit(key[0]) >= 0)
      board.PressKey(HexDigit(key[0]));
    else
      throw std::invalid_argument("press takes a key 0-F or a button P3.2-P3.5, not \"" + key +
                                  "\"");
    Out << "pressed " << key << '\n';
  } else if (name == "switch") {
    Arity(words, 3, "switch N 0|1");
    Board& board = Need(name);
    const std::string& which = words[1];
    const std::string& level = words[2];
    // The level is checked before the switch name, so a bad level fails whatever the name is, and
    // nothing is set in either case.
    if (level != "0" && level != "1")
      throw std::invalid_argument("switch sets 0 or 1, not \"" + level + "\"");
    const bool up = level == "1";
    if (const int pin = PinName(which); pin >= 0)
      board.SetPinSwitch(pin, up);
    else if (which.size() == 1 && which[0] >= '0' && which[0] <= '7')
      board.SetSwitch(which[0] - '0', up);
    else
      throw std::invalid_argument("switch takes K0-K7 as 0-7 or P3.2-P3.5, not \"" + which + "\"");
    Out << "switch " << which << " " << level << '\n';
  } else if (name == "knob") {
    Arity(words, 2, "knob VALUE");
    Board& board = Need(name);
    const std::string& value = words[1];
    // An empty or over-long value starts at -1, so the loop never runs. Otherwise each digit
    // shifts in, "7f" giving 7 then 7*16+15 = 127, and a non-hex digit sets -1, which ends the
    // loop.
    int code = value.empty() || value.size() > 2 ? -1 : 0;
    for (size_t i = 0; i < value.size() && code >= 0; ++i)
      code = HexDigit(value[i]) < 0 ? -1 : code * 16 + HexDigit(value[i]);
    if (code < 0) throw std::invalid_argument("knob takes a code 00-FF, not \"" + value + "\"");
    board.SetKnob(static_cast<uint8_t>(code));
    Out << "knob " << value << '\n';
  } else {
    return false;
  }
  return true;
}

const char* const BoardCommands::Summary =
    "  board                the lab board: LEDs, display, traffic lights, motor,\n"
    "                       relay, DAC voltage, 8253, A/D and the printed text\n"
    "  press KEY            press a keypad key 0-F or a pulse button P3.2-P3.5\n"
    "                       (held 20 ms of simulated time)\n"
    "  switch N 0|1         set toggle switch K0-K7 (N 0-7) or P3.2-P3.5\n"
    "  knob VALUE           turn the knob on the A/D's IN0 to the code 00-FF\n";
