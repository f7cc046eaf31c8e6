#pragma once

#include <ostream>
#include <string>
#include <vector>

class Board;

// The board's commands for a command line: read its outputs ("board") and
// work its inputs ("press", "switch", "knob"). Bad words raise
// std::invalid_argument with a message for the user.
class BoardCommands {
public:
  // board is null when the board is off: its commands then fail.
  BoardCommands(Board* board, std::ostream& out) : TheBoard(board), Out(out) {}

  // Runs words when they are a board command and tells whether they were.
  bool Execute(const std::vector<std::string>& words);

  static const char* const Summary;

private:
  Board& Need(const std::string& command) const;

  Board* TheBoard;
  std::ostream& Out;
};
