#pragma once

#include "TSimulator.h"
#include "Target.h"

#include <functional>

class TCPU;
class UserInterface;

// The built-in simulator as a target: the CPU's images are the target itself, so fetching
// reads nothing and storing only fills the images. Chip mode (timers, interrupts, serial port,
// pins) is its business.
class SimulatorTarget : public Target {
public:
  // autoStepping reads the workbench's auto-stepping flag; an empty one reads false.
  SimulatorTarget(TCPU& cpu, UserInterface& ui, std::function<bool()> autoStepping = {});

  TargetKind Kind() const override { return TargetKind::Simulator; }
  const TCPU& Peek() const override { return CPU; }
  void Fetch(MemorySpace, uint32_t, uint32_t) override {}
  void FetchSfrs(const std::bitset<128>&) override {}
  void Store(MemorySpace space, uint32_t address, std::span<const uint8_t> bytes) override;
  void SetRegister(int index, uint16_t value) override;
  void SetPC(uint16_t pc) override;
  void Step() override;
  uint64_t Run(const TLongIntList& breaks, uint64_t maxInstructions = NoLimit,
               uint64_t cycleLimit = NoLimit) override;
  void Stop() override;
  bool Reset(uint16_t start) override;
  void ReadState() override {}

  TSimulator& Simulator() { return Sim; }
  const TSimulator& Simulator() const { return Sim; }

private:
  TCPU& CPU;
  TSimulator Sim;
};
