/*
 * Bridges a probe to a pseudo-terminal. Open starts a reader thread that calls Request on the
 * served probe for each request byte it reads. Serve gives that probe a frame callback that writes
 * frames to the line. Guard keeps Serve and the reader from touching TheProbe at the same time.
 */
#include "ProbePort.h"

#include "Probe.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr uint8_t RequestByte = 0xAA;
// How often the reader looks whether the port is closing.
constexpr int StopCheckMs = 100;

} // namespace

// The reader is joined before the probe is detached, so it cannot call Request after this object
// starts to go away.
ProbePort::~ProbePort() {
  Stopping = true;
  if (Reader.joinable()) Reader.join();
  Serve(nullptr);
}

bool ProbePort::Open(std::string& error) {
  if (!Line.Open(error)) return false;
  Reader = std::thread(&ProbePort::Listen, this);
  return true;
}

void ProbePort::Serve(Probe* probe) {
  const std::lock_guard<std::mutex> lock(Guard);
  // The old probe's callback is cleared first, so it stops writing to this line once another
  // probe, or none, takes over.
  if (TheProbe) TheProbe->OnFrame(nullptr);
  TheProbe = probe;
  if (!probe) return;
  const int fd = Line.Descriptor();
  probe->OnFrame([fd](const uint8_t* samples, size_t count) {
    while (count > 0) {
      // Short writes are continued from where they stopped, and an interrupted write is retried.
      // Any other failure drops the rest of the frame.
      const ssize_t n = ::write(fd, samples, count);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      samples += n;
      count -= static_cast<size_t>(n);
    }
  });
}

void ProbePort::Listen() {
  uint8_t buffer[256];
  while (!Stopping) {
    pollfd p{Line.Descriptor(), POLLIN, 0};
    // A timeout or an error only loops back, so Stopping is checked at least every StopCheckMs.
    if (poll(&p, 1, StopCheckMs) <= 0) continue;
    const ssize_t n = ::read(Line.Descriptor(), buffer, sizeof buffer);
    if (n <= 0) {
      // A hang-up brings no bytes: look again after a pause, not at once.
      if (n == 0 || (errno != EAGAIN && errno != EINTR)) ::usleep(StopCheckMs * 1000);
      continue;
    }
    const std::lock_guard<std::mutex> lock(Guard);
    for (ssize_t i = 0; i < n; ++i)
      if (buffer[i] == RequestByte && TheProbe) TheProbe->Request();
  }
}
