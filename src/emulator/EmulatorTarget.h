#pragma once

#include "Target.h"

class TCPU;
class TCodeValidMap;
class TPort;

// The in-circuit emulator as a target, over the link's command set: a range is brought into
// the CPU's images before it is shown, and an edit of the images is sent on. Program memory read
// whole is marked valid, so the disassembly does not read it again.
class EmulatorTarget : public Target {
public:
  EmulatorTarget(TCPU& cpu, TPort& port, TCodeValidMap& codeValid)
      : CPU(cpu), Port(port), CodeValid(codeValid) {}

  TargetKind Kind() const override { return TargetKind::Emulator; }
  const TCPU& Peek() const override { return CPU; }
  void Fetch(MemorySpace space, uint32_t address, uint32_t count) override;
  void FetchSfrs(const std::bitset<128>& set) override;
  void Store(MemorySpace space, uint32_t address, std::span<const uint8_t> bytes) override;
  void SetRegister(int index, uint16_t value) override;
  void SetPC(uint16_t pc) override;
  void Step() override;
  uint64_t Run(const TLongIntList& breaks, uint64_t maxInstructions = NoLimit,
               uint64_t cycleLimit = NoLimit) override;
  void Stop() override;
  bool Reset(uint16_t start) override;
  void ReadState() override;

private:
  TCPU& CPU;
  TPort& Port;
  TCodeValidMap& CodeValid;
};
