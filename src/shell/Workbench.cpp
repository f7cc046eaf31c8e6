#include "Workbench.h"

Workbench::Workbench(UserInterface& ui, const std::filesystem::path& startDir)
    : UI(ui), StartDir(startDir), Option(CPU, PrevCPU, startDir) {
  CPU.UI = &ui;
  // Every load starts a new program: the old breakpoints mean nothing in it.
  DebugInfo.ResetDisassembly = [this] {
    Views.ResetDisassembly();
    BreakPoints.Clear();
  };
  DebugInfo.Loaded = [this] {
    for (const auto& module : DebugInfo.Modules)
      if (module->SourceKind == stC) UseInterrupt = true;
  };
}

void Workbench::SetAutoStepping(bool value) {
  const bool changed = AutoStepping != value;
  AutoStepping = value;
  if (changed) UI.AutoSteppingChanged(value);
}

void Workbench::ApplySimulatorChoice() {
  TSimulator& simulator = Simulator.Simulator();
  simulator.SetChipMode(Option.Simulator.Peripherals, 0);
  simulator.RealTime = Option.Simulator.RealTime;
  if (Chip* chip = simulator.ChipModel()) {
    chip->ClockHz = Option.Simulator.ClockHz;
    chip->Serial.Sent = [this](uint8_t byte) { ChipSerial.Add(byte); };
  }
  LabBoard.Sync(simulator.ChipModel(), Option.Simulator.Board);
  ResetTarget();
}

Chip* Workbench::ActiveChip() const {
  return Port.IsOpen() ? nullptr : Simulator.Simulator().ChipModel();
}

void Workbench::ResetTarget() {
  // Every view that reaches the target goes through the view set, so a closed one is never called.
  if (Device.Reset(DebugInfo.StartAddr == 0xFFFF ? 0x0000 : DebugInfo.StartAddr)) {
    Views.RepaintCodePane();
    Views.ReloadProgramMemoryViews();
  }
}

void Workbench::StopTarget() {
  // Between two steps of an auto-step loop the target is not running: the loop just ends.
  if (AutoStepping) {
    CPU.SetRunning(false);
    SetAutoStepping(false);
    return;
  }
  Device.Stop();
}

int Workbench::LoadProgram(const std::string& fileName) {
  const int result = DebugInfo.LoadFile(fileName);
  for (const auto& [address, count] : DebugInfo.StoredCode)
    Device.Store(MemorySpace::Code, address,
                 std::span(CPU.Code).subspan(address, static_cast<size_t>(count)));
  return result;
}
