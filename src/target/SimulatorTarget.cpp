/*
 * Forwards the Target interface to a TCPU and its TSimulator. Memory, register and PC edits go
 * straight into the CPU, while stepping, running and reset go to the simulator.
 */
#include "SimulatorTarget.h"

#include "TCPU.h"

#include <algorithm>
#include <utility>

SimulatorTarget::SimulatorTarget(TCPU& cpu, UserInterface& ui, std::function<bool()> autoStepping)
    : CPU(cpu), Sim(cpu, ui, std::move(autoStepping)) {}

void SimulatorTarget::Store(MemorySpace space, uint32_t address, std::span<const uint8_t> bytes) {
  const std::span<uint8_t> image = SpaceImage(CPU, space);
  const auto at = image.begin() + (address - SpaceInfo(space).First);
  // The copy is skipped when bytes already is the image at that address. address must lie inside
  // the space, or at points outside the image.
  if (bytes.data() != &*at) std::copy(bytes.begin(), bytes.end(), at);
}

void SimulatorTarget::SetRegister(int index, uint16_t value) {
  CPU.SetRegisterValue(index, value);
}

void SimulatorTarget::SetPC(uint16_t pc) {
  CPU.PC = pc;
}

void SimulatorTarget::Step() {
  Sim.Step();
}

uint64_t SimulatorTarget::Run(const TLongIntList& breaks, uint64_t maxInstructions,
                              uint64_t cycleLimit) {
  // Each run replaces the CPU's whole breakpoint list.
  CPU.ActiveBreakpoints = breaks;
  return Sim.Run(maxInstructions, cycleLimit);
}

void SimulatorTarget::Stop() {
  CPU.SetRunning(false);
}

bool SimulatorTarget::Reset(uint16_t start) {
  // PC and SP are set before the simulator's own reset, which receives the start address.
  CPU.ActiveBreakpoints.Clear();
  CPU.PC = 0x0000;
  CPU.SfrAt(SFR_SP) = 0x07;
  Sim.Reset(start);
  return false;
}
