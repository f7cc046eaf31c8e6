#pragma once

#include "Chip.h"
#include "TBreakpointMap.h"
#include "TCPU.h"
#include "TLongIntList.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The target CPU behind ice-sim: the project's own 8051 core, or the whole
// chip (timers, interrupts, serial port) at a clock, run on a thread of its own
// so the line is served while the user program runs.
class TargetRunner {
public:
  // chipClockHz 0: the core alone, paced at instructionsPerSecond (0: as
  // fast as the host can). Otherwise the chip at that clock, paced to its
  // time, or as fast as the host can when instructionsPerSecond is 0.
  TargetRunner(uint64_t instructionsPerSecond, uint64_t chipClockHz = 0);
  ~TargetRunner();
  TargetRunner(const TargetRunner&) = delete;
  TargetRunner& operator=(const TargetRunner&) = delete;

  // Runs f on the CPU while no instruction executes.
  template <class F> auto WithCpu(F f) {
    std::lock_guard<std::mutex> guard(Lock);
    return f(CPU);
  }

  // Runs f on the chip (null with the core alone) while no instruction executes.
  template <class F> auto WithChip(F f) {
    std::lock_guard<std::mutex> guard(Lock);
    return f(TheChip.get());
  }

  // A single step executes its one instruction before Start returns; a run
  // goes on until the PC reaches a breakpoint after an instruction, or Break.
  void Start(bool singleStep);
  void Break();
  bool Running() const { return Active; }

  void SetBreakpoint(uint16_t address, bool set);
  // The chip's serial port; none with the core alone. sent receives each
  // byte the program sends, while the program runs.
  void OnSerialSent(std::function<void(uint8_t)> sent);
  // How many more bytes the receive queue takes.
  size_t SerialRoom();
  // Queues bytes to arrive one after another once the program sets REN.
  void SerialReceive(const uint8_t* bytes, size_t count);

  // The chip's reset: PC 0000H, SP 07H, ports FFH, other SFRs 0; no breakpoints.
  void Reset();

private:
  void Loop();
  // Executes up to count steps, stopping at a breakpoint; returns the steps.
  uint32_t Execute(uint32_t count);
  // The real time the run's work so far takes on the target: its executed
  // instructions, or in chip mode its machine cycles.
  std::chrono::nanoseconds Elapsed(uint64_t executed, uint64_t cycles) const;

  const uint64_t InstructionsPerSecond;
  std::mutex Lock;
  std::condition_variable Wake;
  TCPU CPU;
  std::unique_ptr<Chip> TheChip;
  TLongIntList Breakpoints;
  TBreakpointMap Breaks;
  std::thread Thread;
  std::atomic<bool> Active{false};
  std::atomic<bool> StopRequested{false};
};
