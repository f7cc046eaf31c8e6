/*
 * Runs, steps and stops the target through the workbench's device, bracketing most target-changing
 * actions with a snapshot and a refresh. Line-level stepping works by running with breakpoints at
 * line starts taken from the debug information, while instruction-level stepping either
 * single-steps or runs to a call's return address. The disassembly view is fetched from the
 * workbench each time it is needed; several methods quietly do nothing without it or without a
 * cursor address. Auto-stepping pumps events between steps, so only a Stop or Halt arriving in
 * those events ends it.
 */
#include "DebugCommands.h"

#include "TextCase.h"
#include "Workbench.h"

#include <cstdio>

namespace {

bool IsCall(uint8_t opcode) {
  // ACALL encodes its page in the top three bits, so any opcode whose low five bits are 10001 is
  // one: 0x71 & 0x1F = 0x11 counts as a call.
  return (opcode & 0x1F) == 0x11 || opcode == 0x12; // ACALL (any page) or LCALL
}

} // namespace

DebugCommands::DebugCommands(Workbench& workbench) : WB(workbench) {}

bool DebugCommands::CursorKnown() const {
  const DisassemblyView* view = WB.Views.Disassembly;
  // A cursor address of -1 marks a row without code.
  return view && view->CursorAddress() != -1;
}

bool DebugCommands::StepOverOffered() const {
  const DisassemblyView* view = WB.Views.Disassembly;
  // Without a window or module, or outside mode 0, step over stays offered.
  if (!view || view->Mode() != 0 || !view->CurModule()) return true;
  return UpperExtension(view->CurModule()->SourceName) != ".ASM";
}

bool DebugCommands::StopEnabled() const {
  return WB.CPU.Running || WB.AutoStepping;
}

bool DebugCommands::ClearAllBreakPointsEnabled() const {
  return !WB.BreakPoints.Empty();
}

std::string DebugCommands::SetCurPCCaption() const {
  if (!CursorKnown()) return "PC = 当前地址";
  char text[16];
  // The cursor address is printed as four hex digits: 0x123 gives "PC = 0123H".
  std::snprintf(text, sizeof text, "PC = %.4XH",
                static_cast<unsigned>(WB.Views.Disassembly->CursorAddress()));
  return text;
}

bool DebugCommands::SourceLevel() const {
  const DisassemblyView* view = WB.Views.Disassembly;
  // Line-level stepping needs both the source mode (0) and the interrupt option.
  return view && view->Mode() == 0 && WB.UseInterrupt;
}

void DebugCommands::RunBreaks(const TLongIntList& breaks) {
  WB.Device.Run(breaks);
}

uint64_t DebugCommands::RunWith(const TLongIntList& breaks, uint64_t maxInstructions,
                                uint64_t cycleLimit) {
  WB.TakeSnapshot();
  const uint64_t executed = WB.Device.Run(breaks, maxInstructions, cycleLimit);
  WB.Refresh();
  return executed;
}

void DebugCommands::Run() {
  RunWith(WB.BreakPoints);
}

void DebugCommands::RunToAddress() {
  const std::optional<uint16_t> address = WB.UI.AskAddress(RunToAddressValue, true);
  if (!address) return;
  RunToAddressValue = *address;
  TLongIntList target;
  target.Add(*address);
  RunWith(target);
}

void DebugCommands::RunToCursor() {
  // A cursor row without code never becomes a breakpoint.
  if (!CursorKnown()) return;
  TLongIntList target;
  target.Add(WB.Views.Disassembly->CursorAddress());
  RunWith(target);
}

void DebugCommands::Step() {
  StepAt(SourceLevel());
}

void DebugCommands::StepLine() {
  StepAt(true);
}

void DebugCommands::StepAt(bool lineLevel) {
  WB.TakeSnapshot();
  // Every line start is a breakpoint: the target stops at the next line, also inside a call.
  if (lineLevel && !WB.DebugInfo.LineAddrs.Empty())
    RunBreaks(WB.DebugInfo.LineAddrs);
  else
    WB.Device.Step();
  WB.Refresh();
}

void DebugCommands::StepOver() {
  StepOverAt(SourceLevel());
}

void DebugCommands::StepLineOver() {
  StepOverAt(true);
}

bool DebugCommands::LineHasCall(const TDefModuleInfo& module, uint16_t pc,
                                uint16_t rangeLast) const {
  const std::vector<int32_t>& lines = module.Lines.Values();
  size_t i = 0;
  // Skips unused (-1) entries and line starts below pc, landing on the first line start at or
  // after pc.
  while (i < lines.size() && (lines[i] == -1 || lines[i] < pc))
    ++i;
  // With no line start at or after pc there is no line to scan.
  if (i == lines.size()) return false;
  // When pc is itself a line start it is passed over, so the scan ends at the next one: lines
  // {0x10, -1, 0x18} with pc 0x10 give an end of 0x18.
  if (lines[i] == pc) ++i;
  while (i < lines.size() && lines[i] == -1)
    ++i;
  // A table entry past 64 KB ends the scan at the end of program memory.
  const uint32_t end =
      i < lines.size() ? static_cast<uint32_t>(std::min(lines[i], 0x10000)) : uint32_t{rangeLast};
  const TCPU& cpu = WB.CPU;
  // Walks instruction by instruction, so only opcode bytes are tested, never operands; the scan
  // covers addresses below end.
  for (uint32_t a = pc; a < end; a += cpu.InstructionLength(static_cast<uint16_t>(a)))
    if (IsCall(cpu.Code[a])) return true;
  return false;
}

void DebugCommands::StepOverAt(bool lineLevel) {
  WB.TakeSnapshot();
  TCPU& cpu = WB.CPU;
  TLongIntList breaks;
  bool ran = false;
  if (lineLevel) {
    const TOmf::Scope scope = WB.DebugInfo.FindByAddress(cpu.PC);
    if (scope.Module) {
      uint16_t first = scope.Module->CodeBegin, last = scope.Module->CodeEnd;
      // A block, when found, narrows the range from the whole module to that block.
      if (scope.Block) first = scope.Block->CodeBegin, last = scope.Block->CodeEnd;
      // The lines of the function are the breakpoints; the called code has none of them.
      if (LineHasCall(*scope.Module, cpu.PC, last))
        for (int32_t address : scope.Module->Lines.Values())
          if (address != -1 && first <= address && address <= last) breaks.Add(address);
      if (!breaks.Empty()) {
        RunBreaks(breaks);
        ran = true;
      }
    }
    // Also taken when no module covers the PC.
    if (!ran && !WB.DebugInfo.LineAddrs.Empty()) {
      RunBreaks(WB.DebugInfo.LineAddrs);
      ran = true;
    }
  }
  if (!ran) {
    // Instruction level: a call is run to its return address so the called code runs in full; any
    // other instruction is single-stepped.
    const uint8_t opcode = cpu.Code[cpu.PC];
    if (IsCall(opcode)) {
      // The return address wraps like the PC does.
      breaks.Add(static_cast<uint16_t>(cpu.PC + (opcode == 0x12 ? 3 : 2)));
      RunBreaks(breaks);
    } else {
      WB.Device.Step();
    }
  }
  WB.Refresh();
}

void DebugCommands::AutoStep() {
  AutoStepLoop(&DebugCommands::Step);
}

void DebugCommands::AutoStepOver() {
  AutoStepLoop(&DebugCommands::StepOver);
}

void DebugCommands::AutoStepLoop(void (DebugCommands::*step)()) {
  // The loop ends only when something run from PumpEvents clears AutoStepping.
  WB.SetAutoStepping(true);
  while (WB.AutoStepping) {
    WB.UI.PumpEvents();
    // A Stop that arrived with the events ends the loop before another step.
    if (WB.AutoStepping) (this->*step)();
  }
}

void DebugCommands::Stop() {
  WB.StopTarget();
  const DisassemblyView* view = WB.Views.Disassembly;
  // Only the source view (mode 0) moves the PC back; the state is read first so the PC is current.
  if (!view || view->Mode() != 0) return;
  WB.Device.ReadState();
  MovePCToLineStart();
}

void DebugCommands::MovePCToLineStart() {
  const std::vector<int32_t>& lines = WB.DebugInfo.LineAddrs.Values();
  if (lines.empty()) return;
  const int32_t pc = WB.CPU.PC;
  int32_t best = -1, bestDifference = 0;
  // Picks the nearest line start at or below the PC: lines {0x20, 0x30} with PC 0x35 give
  // differences 0x15 and 0x05, so 0x30.
  for (int32_t address : lines) {
    const int32_t difference = pc - address;
    if (address < 0 || difference < 0 || difference == 0xFFFF) continue;
    if (best == -1 || difference < bestDifference) best = address, bestDifference = difference;
  }
  // With no line start at or below the PC the first entry is used: PC 0x10 with lines {0x20, 0x30}
  // moves to 0x20.
  WB.Device.SetPC(static_cast<uint16_t>(best == -1 ? lines.front() : best));
}

void DebugCommands::Halt() {
  WB.StopTarget();
}

void DebugCommands::Reset() {
  // The mode is read before the reset and put back after the views reload; -1 means there was no
  // window.
  const int mode = WB.Views.Disassembly ? WB.Views.Disassembly->Mode() : -1;
  WB.StopTarget();
  WB.ResetTarget();
  WB.ReloadViews();
  WB.ShowPC();
  if (DisassemblyView* view = WB.Views.Disassembly; view && mode != -1) view->SetMode(mode);
  WB.RepaintViews();
}

void DebugCommands::ResetRun() {
  // The reset emptied the target's breakpoints: this run goes on until stopped.
  WB.ResetTarget();
  WB.Device.Run(WB.CPU.ActiveBreakpoints);
  WB.Refresh();
}

void DebugCommands::SetPC() {
  if (const std::optional<uint16_t> address = WB.UI.AskAddress(WB.CPU.PC, true)) SetPCTo(*address);
}

void DebugCommands::SetCurPC() {
  if (!CursorKnown()) return;
  SetPCTo(static_cast<uint16_t>(WB.Views.Disassembly->CursorAddress()));
}

void DebugCommands::SetPCTo(uint16_t address) {
  WB.Device.SetPC(address);
  WB.ShowPC();
  WB.RepaintViews();
}

void DebugCommands::ClearAllBreakPoints() {
  WB.BreakPoints.Clear();
  if (DisassemblyView* view = WB.Views.Disassembly) view->RepaintGutter();
}

void DebugCommands::EmulatorModeChanged() {
  // Marks the next reset as a first connection.
  WB.Port.FirstConnect = true;
  WB.ResetTarget();
  WB.Refresh();
}

void DebugCommands::CommPortChanged() {
  WB.Port.Open();
}

void DebugCommands::ReConnect() {
  WB.Port.Open();
  WB.ResetTarget();
  WB.Refresh();
}

bool DebugCommands::ChipModeOffered() const {
  // Switching replaces the chip, which a run in progress is using.
  return WB.Device.Kind() == TargetKind::Simulator && !WB.CPU.Running && !WB.AutoStepping;
}

bool DebugCommands::ChipModeChosen() const {
  return WB.Option.Simulator.Peripherals;
}

void DebugCommands::SetChipMode(bool on) {
  // Does nothing while the switch is not offered, leaving the stored option untouched.
  if (!ChipModeOffered()) return;
  WB.Option.Simulator.Peripherals = on;
  WB.ApplySimulatorChoice();
  WB.Refresh();
}

std::string DebugCommands::ChipStatusText() const {
  const Chip* chip = WB.ActiveChip();
  // Empty text when the simulator is not running as a chip.
  if (!chip) return {};
  char time[32];
  // The time has six decimals: 0.0015 s shows as "芯片模式 0.001500 s".
  std::snprintf(time, sizeof time, " %.6f s", chip->Seconds());
  return "芯片模式" + std::string(time);
}
