#pragma once

#include "EmulatorTarget.h"
#include "SimulatorTarget.h"

class TPort;

// The target the workbench drives now: the emulator while its port is open, the simulator
// otherwise. Views and commands hold this one, so a connection made or lost between two of
// their calls takes effect at the next.
class ActiveTarget : public Target {
public:
  ActiveTarget(SimulatorTarget& simulator, EmulatorTarget& emulator, const TPort& port)
      : Simulator(simulator), Emulator(emulator), Port(port) {}

  Target& Current();
  const Target& Current() const;

  TargetKind Kind() const override { return Current().Kind(); }
  const TCPU& Peek() const override { return Current().Peek(); }
  void Fetch(MemorySpace space, uint32_t address, uint32_t count) override {
    Current().Fetch(space, address, count);
  }
  void FetchSfrs(const std::bitset<128>& set) override { Current().FetchSfrs(set); }
  void Store(MemorySpace space, uint32_t address, std::span<const uint8_t> bytes) override {
    Current().Store(space, address, bytes);
  }
  void SetRegister(int index, uint16_t value) override { Current().SetRegister(index, value); }
  void SetPC(uint16_t pc) override { Current().SetPC(pc); }
  void Step() override { Current().Step(); }
  uint64_t Run(const TLongIntList& breaks, uint64_t maxInstructions = NoLimit,
               uint64_t cycleLimit = NoLimit) override {
    return Current().Run(breaks, maxInstructions, cycleLimit);
  }
  void Stop() override { Current().Stop(); }
  bool Reset(uint16_t start) override { return Current().Reset(start); }
  void ReadState() override { Current().ReadState(); }

private:
  SimulatorTarget& Simulator;
  EmulatorTarget& Emulator;
  const TPort& Port;
};
