#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A stand-in device (ice-sim, sampler-sim) running as a child process for the
// length of a test. Its first line of output is the device to open.
class DeviceProcess {
public:
  explicit DeviceProcess(std::vector<std::string> args);
  ~DeviceProcess();
  DeviceProcess(const DeviceProcess&) = delete;
  DeviceProcess& operator=(const DeviceProcess&) = delete;

  pid_t Pid = -1;
  std::string DevicePath;
};
