#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A stand-in device (ice-sim, sampler-sim) running as a child process for the
// length of a test. Its first line of output is the device to open; a device
// that serves more prints their paths on the lines after it.
class DeviceProcess {
public:
  // Reads `lines` lines of the device's output before it returns.
  explicit DeviceProcess(std::vector<std::string> args, size_t lines = 1);
  ~DeviceProcess();
  DeviceProcess(const DeviceProcess&) = delete;
  DeviceProcess& operator=(const DeviceProcess&) = delete;

  pid_t Pid = -1;
  std::string DevicePath;
  std::vector<std::string> MoreLines; // the lines after the first
};
