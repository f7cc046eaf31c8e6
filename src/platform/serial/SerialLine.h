#pragma once

#include "SerialSettings.h"

#include <cstddef>
#include <cstdint>

// The outcome of a port operation: 0, or the errno the system reported.
struct SerialResult {
  int Errno = 0;
  bool Ok() const { return Errno == 0; }
};

// The part of a serial port that a protocol moves its bytes through. The port
// is the real one; a stand-in lets the protocol's logic run without a device.
class SerialLine {
public:
  virtual ~SerialLine() = default;

  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  virtual const SerialTimeouts& GetTimeouts() const = 0;
  // Discards what waits in the queues named by SerialPurge flags.
  virtual SerialResult Purge(uint32_t flags) = 0;
  // Blocks under the time-outs; `done` counts the bytes moved even on failure.
  virtual SerialResult Write(const void* data, size_t count, size_t& done) = 0;
  virtual SerialResult Read(void* buffer, size_t count, size_t& done) = 0;
  // SerialError flags raised since the last call, and the bytes waiting in the
  // input queue.
  virtual SerialResult TakeErrors(uint32_t& errors, uint32_t& waiting) = 0;
  // Blocks until input arrives or timeoutMs passes; false when the other side
  // has hung up.
  virtual bool WaitReadable(int timeoutMs) = 0;
};
