#include "ProbePort.h"

#include "Probe.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr uint8_t RequestByte = 0xAA;
// How often the reader looks whether the port is closing.
constexpr int StopCheckMs = 100;

} // namespace

ProbePort::~ProbePort() {
  Stopping = true;
  if (Reader.joinable()) Reader.join();
  Serve(nullptr);
  if (Slave >= 0) ::close(Slave);
  if (Master >= 0) ::close(Master);
}

bool ProbePort::Open(std::string& error) {
  Master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  const char* name = nullptr;
  if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0 ||
      (name = ptsname(Master)) == nullptr) {
    error = std::string("cannot create a pseudo-terminal for the probe: ") + std::strerror(errno);
    return false;
  }
  DevicePath = name;
  // The slave side stays open here too, so Oscilla may close and reopen it
  // without the line hanging up; raw, as the frames are binary.
  Slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t{};
  if (Slave < 0 || tcgetattr(Slave, &t) != 0) {
    error = "cannot open " + DevicePath + ": " + std::strerror(errno);
    return false;
  }
  cfmakeraw(&t);
  tcsetattr(Slave, TCSANOW, &t);
  Reader = std::thread(&ProbePort::Listen, this);
  return true;
}

void ProbePort::Serve(Probe* probe) {
  const std::lock_guard<std::mutex> lock(Guard);
  if (TheProbe) TheProbe->OnFrame(nullptr);
  TheProbe = probe;
  if (!probe) return;
  const int fd = Master;
  probe->OnFrame([fd](const uint8_t* samples, size_t count) {
    while (count > 0) {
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
    pollfd p{Master, POLLIN, 0};
    if (poll(&p, 1, StopCheckMs) <= 0) continue;
    const ssize_t n = ::read(Master, buffer, sizeof buffer);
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
