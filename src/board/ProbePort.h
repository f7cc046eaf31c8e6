#pragma once

#include "DevicePty.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class Probe;

// The probe on a pseudo-terminal of its own, for Oscilla: a request byte
// 0AAH read from it asks the probe for a frame, and each frame the probe
// takes is written back. Other bytes are ignored. A frame written while
// nobody reads is lost beyond what the terminal holds, as on a bare line.
// The path stays while the board behind it is replaced.
class ProbePort {
public:
  ProbePort() = default;
  ~ProbePort();
  ProbePort(const ProbePort&) = delete;
  ProbePort& operator=(const ProbePort&) = delete;

  bool Open(std::string& error);
  // What Oscilla opens.
  const std::string& Path() const { return Line.Path(); }
  // The probe that answers (null: requests are dropped); from the thread
  // that runs the board, before that probe is gone.
  void Serve(Probe* probe);

private:
  void Listen();

  std::mutex Guard; // TheProbe, for the reader
  Probe* TheProbe = nullptr;
  DevicePty Line;
  std::thread Reader;
  std::atomic<bool> Stopping{false};
};
