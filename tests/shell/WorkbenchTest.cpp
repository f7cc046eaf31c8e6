/*
 * Checks that each Workbench keeps its own CPU, snapshot, device, port and options, that stopping
 * clears its auto-stepping and running flags, and that a simulated reset sets the PC from the
 * loaded program's start address. The reset test also checks that reset sets the chosen SFRs,
 * leaves internal RAM as it was and clears breakpoints.
 */
#include "Workbench.h"
#include "TempDir.h"

#include <memory>

#include <gtest/gtest.h>

// Nothing is global: two workbenches in one process keep their own state.
TEST(Workbench, TwoWorkbenchesKeepTheirOwnTargetsAndSettings) {
  SilentUserInterface ui;
  TempDir dirA, dirB;
  auto a = std::make_unique<Workbench>(ui, dirA.Path);
  auto b = std::make_unique<Workbench>(ui, dirB.Path);
  for (Workbench* w : {a.get(), b.get()}) {
    EXPECT_EQ(w->CPU.Registers.size(), 29u);
    EXPECT_EQ(w->PrevCPU.Registers.size(), 29u);
    EXPECT_EQ(w->Device.Kind(), TargetKind::Simulator);
    EXPECT_FALSE(w->Port.IsOpen());
  }
  a->CPU.SetRegisterValue(a->CPU.FindRegisterIndex("DPTR"), 0x1234);
  a->CPU.Code[0x100] = 0xA5;
  // The snapshot copies both registers and program memory into PrevCPU, as the DPTR and Code
  // checks show.
  a->TakeSnapshot();
  EXPECT_EQ(a->PrevCPU.GetDPTR(), 0x1234);
  EXPECT_EQ(a->PrevCPU.Code[0x100], 0xA5);
  EXPECT_EQ(b->CPU.GetDPTR(), 0);
  EXPECT_EQ(b->PrevCPU.Code[0x100], 0);
  // Options belong to the workbench, so changing a's leaves b's as they were.
  a->Option.EmlutorCPU = 4;
  EXPECT_NE(b->Option.EmlutorCPU, 4);
}

// Stop ends an auto-step loop through the workbench's own flag.
TEST(Workbench, StopClearsTheAutoSteppingFlag) {
  SilentUserInterface ui;
  TempDir dir;
  auto w = std::make_unique<Workbench>(ui, dir.Path);
  w->SetAutoStepping(true);
  w->CPU.SetRunning(true);
  w->StopTarget();
  EXPECT_FALSE(w->AutoStepping);
  EXPECT_FALSE(w->CPU.Running);
}

TEST(Workbench, SimulatorResetStartsAtTheLoadedProgram) {
  SilentUserInterface ui;
  TempDir dir;
  auto w = std::make_unique<Workbench>(ui, dir.Path);
  TCPU& CPU = w->CPU;
  // A start address of 0xFFFF resets the PC to 0x0000, while 0x0100 is used as it stands.
  for (uint16_t start : {uint16_t{0xFFFF}, uint16_t{0x0100}}) {
    w->DebugInfo.StartAddr = start;
    // Filling every SFR with 0x33 first shows that reset sets SP to 0x07 and ACC and P1 to 0x00
    // rather than keeping the old values.
    CPU.Sfr.fill(0x33);
    CPU.IRam[0x40] = 0x44;
    CPU.ActiveBreakpoints.Add(0x10);
    w->ResetTarget();
    EXPECT_EQ(CPU.PC, start == 0xFFFF ? 0x0000 : 0x0100);
    EXPECT_EQ(CPU.SfrAt(SFR_SP), 0x07);
    EXPECT_EQ(CPU.SfrAt(SFR_ACC), 0x00);
    EXPECT_EQ(CPU.SfrAt(SFR_P1), 0x00);
    EXPECT_EQ(CPU.IRam[0x40], 0x44);
    EXPECT_TRUE(CPU.ActiveBreakpoints.Empty());
  }
}
