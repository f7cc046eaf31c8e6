#include "BoardSocket.h"

#include "Chip.h"

void BoardSocket::Sync(Chip* chip, bool wanted) {
  // A chip at the old address may be a new one: only the chip the board is
  // attached to is the board's.
  const bool attached = TheBoard && chip == Wired && chip->Device() == TheBoard.get();
  if (TheBoard && (!attached || !wanted)) {
    if (Port) Port->Serve(nullptr);
    if (!attached) TheBoard->Release();
    TheBoard.reset();
    Wired = nullptr;
  }
  if (wanted && chip && !TheBoard) {
    TheBoard = std::make_unique<Board>(*chip);
    Wired = chip;
    TheBoard->Scope.Watch(Signal);
    if (Port) Port->Serve(&TheBoard->Scope);
  }
}

const ProbePort* BoardSocket::OpenProbe(std::string& error) {
  if (!Port) {
    auto port = std::make_unique<ProbePort>();
    if (!port->Open(error)) return nullptr;
    Port = std::move(port);
    if (TheBoard) Port->Serve(&TheBoard->Scope);
  }
  return Port.get();
}

void BoardSocket::Watch(const Probe::Signal& signal) {
  Signal = signal;
  if (TheBoard) TheBoard->Scope.Watch(signal);
}
