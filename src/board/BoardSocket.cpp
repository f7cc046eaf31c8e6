#include "BoardSocket.h"

#include "Chip.h"

void BoardSocket::Sync(Chip* chip, bool wanted) {
  // A chip at the old address may be a new one: only the chip the board is
  // attached to is the board's.
  const bool attached = TheBoard && chip == Wired && chip->Device() == TheBoard.get();
  if (TheBoard && (!attached || !wanted)) {
    if (!attached) TheBoard->Release();
    TheBoard.reset();
    Wired = nullptr;
  }
  if (wanted && chip && !TheBoard) {
    TheBoard = std::make_unique<Board>(*chip);
    Wired = chip;
  }
}
