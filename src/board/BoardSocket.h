#pragma once

#include "Board.h"
#include "ProbePort.h"

#include <memory>
#include <string>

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

  // The probe's pseudo-terminal, opened at the first call: it serves each
  // board the socket wires, so its path stays. Null with error when it
  // cannot be opened.
  const ProbePort* OpenProbe(std::string& error);
  // The probed signal, kept for the boards to come.
  void Watch(const Probe::Signal& signal);
  const Probe::Signal& Watched() const { return Signal; }

private:
  std::unique_ptr<Board> TheBoard;
  Chip* Wired = nullptr;
  Probe::Signal Signal;
  std::unique_ptr<ProbePort> Port; // after the board: it lets go of it first
};
