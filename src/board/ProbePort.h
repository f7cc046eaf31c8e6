#pragma once

#include <atomic>
#include <string>
#include <thread>

class Probe;

// The probe on a pseudo-terminal of its own, for Oscilla: a request byte
// 0AAH read from it asks the probe for a frame, and each frame the probe
// takes is written back. Other bytes are ignored. A frame written while
// nobody reads is lost beyond what the terminal holds, as on a bare line.
class ProbePort {
public:
  explicit ProbePort(Probe& probe) : TheProbe(probe) {}
  ~ProbePort();
  ProbePort(const ProbePort&) = delete;
  ProbePort& operator=(const ProbePort&) = delete;

  bool Open(std::string& error);
  // What Oscilla opens.
  const std::string& Path() const { return DevicePath; }

private:
  void Listen();

  Probe& TheProbe;
  int Master = -1;
  int Slave = -1;
  std::string DevicePath;
  std::thread Reader;
  std::atomic<bool> Stopping{false};
};
