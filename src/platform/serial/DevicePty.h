#pragma once

#include <string>

// A stand-in device's end of a new pseudo-terminal: the master side, not
// blocking, for the device; the slave side is what a program opens as its
// serial port. The slave side is held open here as well, raw, so the program
// may close and reopen it without the line hanging up.
class DevicePty {
public:
  DevicePty() = default;
  ~DevicePty();
  DevicePty(const DevicePty&) = delete;
  DevicePty& operator=(const DevicePty&) = delete;

  // False with the reason in error.
  bool Open(std::string& error);
  int Descriptor() const { return Master; }
  const std::string& Path() const { return SlavePath; }

private:
  int Master = -1;
  int Slave = -1;
  std::string SlavePath;
};
