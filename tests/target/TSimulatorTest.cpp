/*
 * Tests of TSimulator's run loop on a TCPU, and of the TBreakpointMap it checks addresses against.
 * The fixture wires one CPU, a ScriptedUI whose OnPump hook plays the event loop, and an
 * auto-stepping flag the simulator reads through a lambda. FillWithIncDptr fills code with the
 * one-byte INC DPTR, so after N instructions from a fresh start PC and DPTR both equal N.
 * PumpInterval sets how often the run pumps events: zero pumps at every check, while an hour never
 * pumps within a test.
 */
#include "TSimulator.h"
#include "Chip.h"
#include "CpuState.h"
#include "ScriptedUI.h"
#include "TBreakpointMap.h"
#include "TCPU.h"

#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct SimulatorTest : testing::Test {
  std::unique_ptr<TCPU> CPU = std::make_unique<TCPU>();
  // Stands in for the window's event loop: a handler (a Stop, a nested command) runs at chosen
  // pumps.
  ScriptedUI UI;
  bool AutoStepping = false;
  // Members start in declaration order, so CPU and UI exist before Simulator binds to them; the
  // lambda lets a test flip AutoStepping mid-run.
  TSimulator Simulator{*CPU, UI, [this] { return AutoStepping; }};

  // With UI set, SetRunning reports to ScriptedUI, whose RunningChanges the tests compare.
  SimulatorTest() { CPU->UI = &UI; }

  // Every instruction INC DPTR, so DPTR counts the instructions executed.
  void FillWithIncDptr() { CPU->Code.fill(0xA3); }
};

} // namespace

TEST(TBreakpointMap, AnswersAsTheListSearchAndFollowsChanges) {
  TLongIntList list;
  // The list holds -1, a duplicate 5, 10005H and 7FFFFFFFH. The map must match IndexOf at every
  // 16-bit address, so once both 5s are removed, the 10005H still listed must not keep 0005H set.
  for (const int32_t a : {-1, 0, 5, 5, 0x10005, 0x1234, 0xFFFF, 0x7FFFFFFF})
    list.Add(a);
  TBreakpointMap map;
  const auto expectSameAsList = [&] {
    map.Sync(list);
    for (int32_t a = 0; a <= 0xFFFF; ++a)
      ASSERT_EQ(map.Contains(static_cast<uint16_t>(a)), list.IndexOf(a) >= 0) << a;
  };
  expectSameAsList();
  list.Remove(5); // the duplicate keeps 0005H set
  expectSameAsList();
  list.Remove(5);
  // Put replaces entry 0, the -1, with 8000H.
  list.Put(0, 0x8000);
  expectSameAsList();
  list.Clear();
  expectSameAsList();
}

TEST_F(SimulatorTest, RunStartingOnABreakpointExecutesUntilItComesBack) {
  // SJMP FDH jumps from 0003H back 3 bytes to 0000H. A run that starts on a breakpoint does not
  // stop at once: INC A and SJMP both execute, so Run returns 2.
  LoadCode(*CPU, 0, {0x04, 0x80, 0xFD}); // 0000 INC A; SJMP 0000H
  CPU->ActiveBreakpoints.Add(0x0000);
  EXPECT_EQ(Simulator.Run(), 2u);
  EXPECT_EQ(CPU->PC, 0x0000);
  EXPECT_EQ(CPU->SfrAt(SFR_ACC), 1);
  EXPECT_EQ(UI.RunningChanges, (std::vector<bool>{true, false}));
}

TEST_F(SimulatorTest, BreakpointIsFoundAfterAnyNumberOfInstructionsWithoutPumping) {
  FillWithIncDptr();
  CPU->ActiveBreakpoints.Add(0x9001);
  // With no pump in the run, finding the breakpoint after 9001H instructions shows that breakpoint
  // checks do not depend on pumping.
  Simulator.PumpInterval = std::chrono::hours(1);
  EXPECT_EQ(Simulator.Run(), 0x9001u);
  EXPECT_EQ(CPU->PC, 0x9001);
  EXPECT_EQ(CPU->GetDPTR(), 0x9001);
  EXPECT_EQ(UI.Pumps, 0);
}

TEST_F(SimulatorTest, StopFromThePumpEndsTheRunAfterTheInstructionInProgress) {
  FillWithIncDptr();
  Simulator.PumpInterval = std::chrono::nanoseconds(0);
  uint16_t dptrAtStop = 0;
  // From the third pump on, Running is cleared. PC, DPTR and the returned count all equal DPTR at
  // that moment, so no further instruction ran after the stop.
  UI.OnPump = [&] {
    const int pump = UI.Pumps;
    if (pump < 3) return;
    dptrAtStop = CPU->GetDPTR();
    CPU->SetRunning(false);
  };
  const uint64_t executed = Simulator.Run();
  EXPECT_EQ(UI.Pumps, 3);
  EXPECT_GT(dptrAtStop, 0);
  EXPECT_EQ(CPU->GetDPTR(), dptrAtStop);
  EXPECT_EQ(CPU->PC, dptrAtStop);
  EXPECT_EQ(executed, dptrAtStop);
  EXPECT_FALSE(CPU->Running);
}

TEST_F(SimulatorTest, AutoSteppingFlagKeepsTheRunGoingAfterRunningIsCleared) {
  FillWithIncDptr();
  Simulator.PumpInterval = std::chrono::nanoseconds(0);
  AutoStepping = true;
  uint16_t dptrAtFirstPump = 0;
  // While AutoStepping reads true, clearing Running at pump 1 does not end the run. Pump 2 clears
  // the flag, and with Running already false the run then ends.
  UI.OnPump = [&] {
    const int pump = UI.Pumps;
    if (pump == 1) {
      dptrAtFirstPump = CPU->GetDPTR();
      CPU->SetRunning(false);
    } else {
      AutoStepping = false;
    }
  };
  Simulator.Run();
  EXPECT_EQ(UI.Pumps, 2);
  EXPECT_GT(CPU->GetDPTR(), dptrAtFirstPump);
}

TEST_F(SimulatorTest, BreakpointsSetDuringARunTakeEffect) {
  FillWithIncDptr();
  Simulator.PumpInterval = std::chrono::nanoseconds(0);
  UI.OnPump = [&] {
    const int pump = UI.Pumps;
    // A breakpoint 100H past the current PC is added while running; ending there, not at F000H,
    // shows the map follows changes made during a run.
    if (pump == 1) CPU->ActiveBreakpoints.Add(CPU->PC + 0x100);
  };
  CPU->ActiveBreakpoints.Add(0xF000);
  Simulator.Run();
  ASSERT_EQ(CPU->ActiveBreakpoints.Count(), 2);
  EXPECT_EQ(CPU->PC, CPU->ActiveBreakpoints[1]);
}

TEST_F(SimulatorTest, StepExecutesOneInstructionWhileRunningIsSet) {
  LoadCode(*CPU, 0, {0x04, 0x04}); // INC A; INC A
  CPU->ActiveBreakpoints.Add(0x0001);
  // Step executes exactly one instruction; the breakpoint at the address it reaches neither stops
  // nor extends it.
  Simulator.Step();
  EXPECT_EQ(CPU->PC, 0x0001);
  EXPECT_EQ(CPU->SfrAt(SFR_ACC), 1);
  EXPECT_EQ(UI.RunningChanges, (std::vector<bool>{true, false}));
  EXPECT_EQ(UI.Pumps, 0);
}

TEST(TCPU, ResetSimulatedClearsSfrsAndKeepsMemories) {
  auto cpu = std::make_unique<TCPU>();
  // ApplyState sets the accumulator, PSW, SFR 90H, internal RAM 30H, external 1234H, code 0100H
  // and PC. The reset must zero every SFR, set SP to 07H and PC to the given address, and leave
  // IRam, XData and Code as they were.
  ApplyState(*cpu, "A=12 PSW=18 s90=FF i30=55 x1234=66 c0100=77 PC=4321");
  auto want = std::make_unique<TCPU>(*cpu);
  want->Sfr.fill(0);
  ApplyState(*want, "SP=07 PC=0100");
  cpu->ResetSimulated(0x0100);
  EXPECT_EQ(StateDifferences(*cpu, *want), "");
}

TEST_F(SimulatorTest, RunEndsAfterTheInstructionLimitUnlessABreakpointComesFirst) {
  FillWithIncDptr();
  struct Case {
    uint64_t Limit;
    int32_t Breakpoint;
    uint64_t Executed;
  };
  // Limits below, at and beyond one batch between clock checks.
  for (const Case& c : {Case{1, 0x8000, 1}, Case{4096, 0x8000, 4096}, Case{10000, 0x8000, 10000},
                        Case{10000, 0x0100, 0x100}, Case{0x100, 0x0100, 0x100}}) {
    // Each case restarts at 0 with DPTR 0, so DPTR equals the count executed.
    CPU->PC = 0;
    CPU->SetDPTR(0);
    CPU->ActiveBreakpoints.Clear();
    CPU->ActiveBreakpoints.Add(c.Breakpoint);
    EXPECT_EQ(Simulator.Run(c.Limit), c.Executed) << c.Limit;
    EXPECT_EQ(CPU->GetDPTR(), c.Executed) << c.Limit;
    EXPECT_FALSE(CPU->Running);
  }
}

// Kept to the wall clock, a chip run takes at least its simulated time, lets events in while it
// waits, and a Stop among them ends the run there.
TEST_F(SimulatorTest, InRealTimeAChipRunKeepsToTheWallClockAndAStopEndsTheWait) {
  FillWithIncDptr();
  Simulator.SetChipMode(true, 0);
  Simulator.RealTime = true;
  const Chip& chip = *Simulator.ChipModel();
  const auto start = std::chrono::steady_clock::now();
  // The run ends when the chip's cycle count reaches its target, 24000 here; the 23 ms bound
  // leaves a millisecond of slack for the clock.
  Simulator.Run(TSimulator::NoLimit, 24000); // 24 ms at 12 MHz
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(23));
  EXPECT_EQ(chip.Cycles(), 24000u);
  EXPECT_GT(UI.Pumps, 0);

  // Every pump now clears Running, so the second run ends at its first wait, and Seconds stays
  // well below the one second the target would take.
  UI.OnPump = [&] { CPU->SetRunning(false); };
  Simulator.Run(TSimulator::NoLimit, 24000 + 12000000); // one second more
  EXPECT_LT(chip.Seconds(), 0.5);
}
