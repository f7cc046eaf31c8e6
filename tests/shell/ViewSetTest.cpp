/*
 * Fake views log every call they get into one shared Log, and each ViewSlot puts a fake into the
 * workbench's view set until the slot goes out of scope. The tests read that log to check the
 * order in which Refresh and ShowPC reach the views. They also check that a slot leaving scope
 * clears its pointer, so later hooks reach nothing, and that setting auto-stepping to the value it
 * already has is not reported again.
 */
#include "ScriptedUI.h"
#include "TempDir.h"
#include "Workbench.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

class FakeMemory : public MemoryView {
public:
  // The refresh test gives m1 space 0 and m2 space 1, and only m2 gets a load, so the space a fake
  // reports decides whether it is reloaded there.
  FakeMemory(Log& log, std::string name, int space) : L(log), Name(std::move(name)), S(space) {}
  int Space() const override { return S; }
  void LoadFromTarget() override { L.push_back(Name + ".load"); }
  void ShowChanges() override { L.push_back(Name + ".changes"); }
  Log& L;
  std::string Name;
  int S;
};

class FakeList : public TargetView {
public:
  FakeList(Log& log, std::string name) : L(log), Name(std::move(name)) {}
  void LoadFromTarget() override { L.push_back(Name + ".load"); }
  void RepaintView() override { L.push_back(Name + ".repaint"); }
  Log& L;
  std::string Name;
};

class FakeRegisters : public RegisterView {
public:
  explicit FakeRegisters(Log& log) : L(log) {}
  void LoadFromTarget() override { L.push_back("reg.load"); }
  void UpdateCells() override { L.push_back("reg.cells"); }
  Log& L;
};

// Showing an address in source mode falls back to disassembly when SwitchAt matches.
class FakeDisassembly : public DisassemblyView {
public:
  explicit FakeDisassembly(Log& log) : L(log) {}
  int Mode() const override { return M; }
  void SetMode(int mode) override { M = mode; }
  // No module and a cursor address of -1 are reported, so the view set gets nothing from them.
  const TDefModuleInfo* CurModule() const override { return nullptr; }
  void SetCurModule(const TDefModuleInfo*) override {}
  int32_t CursorAddress() const override { return -1; }
  void ShowAddress(uint16_t address) override {
    L.push_back("dis.show " + std::to_string(address));
    // Switching the mode from 0 to 2 inside ShowAddress is what lets ShowPC see that the mode
    // changed and show the address again.
    if (address == SwitchAt) M = 2;
  }
  void ToggleBreakpointAtCursor() override {}
  void RepaintGutter() override { L.push_back("dis.gutter"); }
  void RepaintCodePane() override { L.push_back("dis.code"); }
  void ResetView() override { L.push_back("dis.reset"); }
  void LoadFromTarget() override {}
  Log& L;
  int M = 0;
  // An address is at most 65535 and never equals -1, so by default the mode never switches.
  int SwitchAt = -1;
};

// The UI and folder are declared before wb, so they exist when wb is built and outlive it, since
// members are destroyed in reverse order.
struct ViewSetFixture : ::testing::Test {
  SilentUserInterface ui;
  TempDir dir;
  std::unique_ptr<Workbench> wb = std::make_unique<Workbench>(ui, dir.Path);
  Log log;
};

} // namespace

TEST_F(ViewSetFixture, RefreshReachesTheOpenViewsInTheirOrder) {
  FakeMemory code(log, "m1", 0), xdata(log, "m2", 1);
  FakeList stack(log, "stack"), variable(log, "var");
  FakeRegisters registers(log);
  FakeDisassembly disassembly(log);
  ViewSlot<MemoryView> s1(wb->Views.Memory1, &code), s2(wb->Views.Memory2, &xdata);
  ViewSlot<TargetView> s3(wb->Views.Stack, &stack), s4(wb->Views.Variable, &variable);
  ViewSlot<RegisterView> s5(wb->Views.Register, &registers);
  ViewSlot<DisassemblyView> s6(wb->Views.Disassembly, &disassembly);
  // 0x30 is logged as "dis.show 48".
  wb->CPU.PC = 0x30;
  wb->Refresh();
  // Program memory is not reloaded; the PC is shown between reload and repaint.
  EXPECT_EQ(log, (Log{"m2.load", "stack.load", "var.load", "reg.load", "dis.gutter", "dis.show 48",
                      "dis.gutter", "reg.cells", "m1.changes", "m2.changes", "dis.gutter",
                      "stack.repaint", "var.repaint"}));
}

// With SwitchAt at the PC, the first show switches the mode, so the code pane is repainted and
// 0x100 is shown a second time; it is logged as 256.
TEST_F(ViewSetFixture, ShowPcShowsAgainWhenTheModeChanged) {
  FakeDisassembly disassembly(log);
  disassembly.SwitchAt = 0x100;
  ViewSlot<DisassemblyView> slot(wb->Views.Disassembly, &disassembly);
  wb->CPU.PC = 0x100;
  wb->ShowPC();
  EXPECT_EQ(log, (Log{"dis.gutter", "dis.show 256", "dis.code", "dis.show 256", "dis.gutter"}));
}

TEST_F(ViewSetFixture, ClosedViewsLeaveTheirSlotsAndHooksReachOnlyOpenOnes) {
  {
    FakeDisassembly disassembly(log);
    FakeMemory code(log, "m1", 0);
    ViewSlot<DisassemblyView> s1(wb->Views.Disassembly, &disassembly);
    ViewSlot<MemoryView> s2(wb->Views.Memory1, &code);
    wb->ResetTarget(); // no port: the simulated reset, no program memory read anew
    wb->DebugInfo.LoadFile((dir.Path / "missing.hex").string());
    wb->Views.RepaintCodePane();
    wb->Views.ReloadProgramMemoryViews();
  }
  // There is one entry each from the reset, RepaintCodePane and ReloadProgramMemoryViews. Loading
  // the missing file adds none.
  EXPECT_EQ(log, (Log{"dis.reset", "dis.code", "m1.load"}));
  EXPECT_EQ(wb->Views.Disassembly, nullptr);
  EXPECT_EQ(wb->Views.Memory1, nullptr);
  log.clear();
  // With both slots gone, neither Refresh nor RepaintCodePane has a view left to call.
  wb->Refresh();
  wb->Views.RepaintCodePane();
  EXPECT_TRUE(log.empty());
}

TEST_F(ViewSetFixture, AutoSteppingChangesReachTheUserInterfaceOnce) {
  // A ScriptedUI takes the fixture's silent one's place here so that auto-stepping changes are
  // recorded; the repeated true adds no entry.
  ScriptedUI ui;
  Workbench w(ui, dir.Path);
  w.SetAutoStepping(true);
  w.SetAutoStepping(true);
  w.SetAutoStepping(false);
  EXPECT_EQ(ui.AutoSteppingChanges, (std::vector<bool>{true, false}));
}
