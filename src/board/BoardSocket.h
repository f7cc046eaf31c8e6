#pragma once

#include "Board.h"

#include <memory>

class Chip;

// Keeps a lab board wired to the simulator's chip while the board is wanted.
// The simulator replaces or drops its chip when chip mode changes; the socket
// then drops the board without touching the chip that is gone.
class BoardSocket {
public:
  // chip is the simulator's chip now (null: none). Wires a board to it when
  // wanted, and drops the board when it is not, or when its chip is gone.
  void Sync(Chip* chip, bool wanted);
  Board* Get() const { return TheBoard.get(); }

private:
  std::unique_ptr<Board> TheBoard;
  Chip* Wired = nullptr;
};
