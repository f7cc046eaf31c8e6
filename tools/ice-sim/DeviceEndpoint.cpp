/*
 * Opens ice-sim's end of the line, a new pseudo-terminal or a serial device set to 19200 baud, and
 * keeps the path the workbench opens; failures become messages prefixed "ice-sim: ".
 */
#include "DeviceEndpoint.h"

#include <cstring>

bool DeviceEndpoint::OpenPseudoTerminal(std::string& error) {
  if (!Pty.Open(error)) {
    error = "ice-sim: " + error;
    return false;
  }
  DevicePath = Pty.Path();
  return true;
}

bool DeviceEndpoint::OpenDevice(const std::string& path, std::string& error) {
  if (const SerialResult r = Device.Open(path); !r.Ok()) {
    error = "ice-sim: cannot open " + path + ": " + std::strerror(r.Errno);
    return false;
  }
  SerialLineSettings line;
  // Only the baud rate is set; every other line setting keeps SerialLineSettings' defaults.
  line.BaudRate = 19200;
  Device.SetLine(line);
  DevicePath = path;
  return true;
}
