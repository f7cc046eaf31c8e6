#pragma once

#include "DeviceEndpoint.h"
#include "TargetRunner.h"

#include <atomic>
#include <string>
#include <thread>

// The chip's serial port on a pseudo-terminal of its own, for a terminal
// program: what the program sends is written to it, and what the terminal
// writes waits in the port's receive queue, arriving at the program's baud
// rate once REN is set.
class UartBridge {
public:
  explicit UartBridge(TargetRunner& target) : Target(target) {}
  ~UartBridge();
  UartBridge(const UartBridge&) = delete;
  UartBridge& operator=(const UartBridge&) = delete;

  bool Open(std::string& error);
  // What the terminal program opens.
  const std::string& Path() const { return Terminal.Path(); }

private:
  void Forward();

  TargetRunner& Target;
  DeviceEndpoint Terminal;
  std::thread Reader;
  std::atomic<bool> Stopping{false};
};
