#include "UartBridge.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace {

// How often the reader looks whether ice-sim is ending.
constexpr int StopCheckMs = 100;
// The wait before looking again while the queue is full or the line fails.
constexpr int PauseMs = 10;

} // namespace

UartBridge::~UartBridge() {
  Stopping = true;
  if (Reader.joinable()) Reader.join();
  Target.OnSerialSent(nullptr);
}

bool UartBridge::Open(std::string& error) {
  if (!Terminal.OpenPseudoTerminal(error)) return false;
  const int fd = Terminal.Descriptor();
  // The descriptor does not block: with nobody reading, bytes beyond what the
  // terminal's buffer holds are lost, as on a line with nothing attached.
  Target.OnSerialSent([fd](uint8_t byte) {
    while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
  });
  Reader = std::thread(&UartBridge::Forward, this);
  return true;
}

void UartBridge::Forward() {
  const int fd = Terminal.Descriptor();
  uint8_t buffer[256];
  while (!Stopping) {
    // A full receive queue leaves the bytes in the terminal, whose writes then
    // wait: nothing typed is lost however slowly the program reads.
    const size_t room = Target.SerialRoom();
    pollfd p{fd, POLLIN, 0};
    if (room == 0 || poll(&p, 1, StopCheckMs) < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(PauseMs));
      continue;
    }
    if (!(p.revents & POLLIN)) {
      // A hang-up or an error brings no bytes: look again after a pause, not at once.
      if (p.revents != 0) std::this_thread::sleep_for(std::chrono::milliseconds(PauseMs));
      continue;
    }
    const ssize_t n = ::read(fd, buffer, std::min(room, sizeof buffer));
    if (n > 0)
      Target.SerialReceive(buffer, static_cast<size_t>(n));
    else if (n < 0 && errno != EAGAIN && errno != EINTR)
      std::this_thread::sleep_for(std::chrono::milliseconds(PauseMs));
  }
}
