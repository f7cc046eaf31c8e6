#pragma once

#include "DeviceEndpoint.h"

#include <atomic>
#include <string>
#include <thread>

class Board;
class TargetRunner;

// The lab board's commands on a pseudo-terminal of its own, so a script can
// work and read the board while the workbench drives the program over the
// emulator line. Each line is one command ("board", "press KEY",
// "switch N 0|1", "knob VALUE"); its output follows, closed by a line "ok",
// or a line "error: " and the reason. The commands act while no instruction
// executes.
class BoardConsole {
public:
  BoardConsole(TargetRunner& target, Board& board) : Target(target), TheBoard(board) {}
  ~BoardConsole();
  BoardConsole(const BoardConsole&) = delete;
  BoardConsole& operator=(const BoardConsole&) = delete;

  bool Open(std::string& error);
  const std::string& Path() const { return Line.Path(); }

private:
  void Serve();
  std::string Answer(const std::string& command);
  void Send(const std::string& text);

  TargetRunner& Target;
  Board& TheBoard;
  DeviceEndpoint Line;
  std::thread Reader;
  std::atomic<bool> Stopping{false};
};
