/*
 * Runs the simulated target, either on the chip model when chip mode is on or on the bare CPU
 * core. Run executes in batches and pumps UI events between them. After each pump it re-reads the
 * breakpoints, because commands nested in the pump may change them. With RealTime in chip mode,
 * Run holds simulated cycles to the wall clock through CyclesDue. Step and Reset go to the chip or
 * the core depending on whether TheChip exists.
 */
#include "TSimulator.h"

#include <thread>

#include "TCPU.h"
#include "UserInterface.h"

#include <algorithm>
#include <utility>

TSimulator::TSimulator(TCPU& cpu, UserInterface& ui, std::function<bool()> autoStepping)
    : CPU(cpu), UI(ui), AutoStepping(std::move(autoStepping)) {}

// Auto-stepping keeps a run going after a Stop clears Running; an empty AutoStepping counts as
// false.
bool TSimulator::KeepRunning() const {
  return CPU.Running || (AutoStepping && AutoStepping());
}

uint64_t TSimulator::Run(uint64_t maxInstructions, uint64_t cycleLimit) {
  using Clock = std::chrono::steady_clock;
  CPU.SetRunning(true);
  // The breakpoints are copied before the first batch, and again after each pump by PumpWhenDue.
  Breaks.Sync(CPU.ActiveBreakpoints);
  uint64_t executed = 0;
  Clock::time_point lastPump = Clock::now();
  const Clock::time_point wallStart = lastPump;
  const uint64_t cyclesAtStart = TheChip ? TheChip->Cycles() : 0;
  const auto PumpWhenDue = [&] {
    if (Clock::now() - lastPump < PumpInterval) return;
    UI.PumpEvents();
    lastPump = Clock::now();
    Breaks.Sync(CPU.ActiveBreakpoints);
  };
  // The flags change only inside PumpEvents, so testing them once per batch
  // ends the run after the same instruction as testing them after each one.
  while (KeepRunning() && executed < maxInstructions) {
    const uint64_t batch =
        std::min<uint64_t>(InstructionsPerClockCheck, maxInstructions - executed);
    uint64_t limit = cycleLimit;
    if (TheChip && RealTime) {
      const uint64_t due = CyclesDue(cyclesAtStart, wallStart);
      // Once the chip has caught up with the wall clock, the loop sleeps and pumps instead of
      // executing; continue re-tests KeepRunning, so a Stop during the wait ends the run.
      if (TheChip->Cycles() >= due) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        PumpWhenDue();
        continue;
      }
      // Capping the limit at due stops the batch where simulated time reaches the wall clock.
      limit = std::min(limit, due);
    }
    if (TheChip) {
      executed += TheChip->Run(Breaks, static_cast<uint32_t>(batch), limit);
      // Only the caller's cycleLimit ends the run; reaching the real-time cap just pauses it.
      if (TheChip->Cycles() >= cycleLimit || TheChip->PoweredDown()) break;
    } else {
      executed += CPU.ExecuteUntilBreakpoint(Breaks, static_cast<uint32_t>(batch));
    }
    PumpWhenDue();
    // The breakpoint test follows the pump, so a PC or breakpoint changed by a nested command is
    // seen too.
    if (Breaks.Contains(CPU.PC)) break;
  }
  CPU.SetRunning(false);
  return executed;
}

uint64_t TSimulator::CyclesDue(uint64_t cyclesAtStart,
                               std::chrono::steady_clock::time_point wallStart) const {
  // With ClockHz 12000000 and 0.5 s elapsed, 12000000 / 12 * 0.5 gives cyclesAtStart + 500000.
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
  // A machine cycle is 12 oscillator periods.
  return cyclesAtStart +
         static_cast<uint64_t>(wall.count() * static_cast<double>(TheChip->ClockHz) / 12.0);
}

void TSimulator::Step() {
  CPU.SetRunning(true);
  if (TheChip)
    TheChip->Step();
  else
    CPU.ExecuteInstruction();
  CPU.SetRunning(false);
}

void TSimulator::SetChipMode(bool on, uint16_t start) {
  // Turning chip mode on again keeps the existing model, but the target is reset either way.
  if (on && !TheChip) TheChip = std::make_unique<Chip>(CPU);
  if (!on) TheChip.reset();
  Reset(start);
}

void TSimulator::Reset(uint16_t start) {
  if (TheChip)
    TheChip->Reset(start);
  else
    CPU.ResetSimulated(start);
}
