/*
 * Creates a pseudo-terminal pair in Open and owns both descriptors until destruction: the master
 * is non-blocking for the device side, and the slave is opened only to hold the line and set it
 * raw.
 */
#include "DevicePty.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

DevicePty::~DevicePty() {
  if (Slave >= 0) ::close(Slave);
  if (Master >= 0) ::close(Master);
}

bool DevicePty::Open(std::string& error) {
  Master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  const char* name = nullptr;
  if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0 ||
      (name = ptsname(Master)) == nullptr) {
    // A failure after posix_openpt leaves Master open for the destructor to close.
    error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  SlavePath = name;
  Slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t{};
  if (Slave < 0 || tcgetattr(Slave, &t) != 0) {
    error = "cannot open " + SlavePath + ": " + std::strerror(errno);
    return false;
  }
  // Raw from the start: the line carries binary frames.
  cfmakeraw(&t);
  tcsetattr(Slave, TCSANOW, &t);
  return true;
}
