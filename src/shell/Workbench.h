#pragma once

#include "ActiveTarget.h"
#include "BoardSocket.h"
#include "EmulatorTarget.h"
#include "SerialTerminal.h"
#include "SimulatorTarget.h"
#include "TCPU.h"
#include "TCodeValidMap.h"
#include "TLongIntList.h"
#include "TOmf.h"
#include "TOption.h"
#include "TPort.h"
#include "TProject.h"
#include "UserInterface.h"
#include "ViewSet.h"

#include <filesystem>

// Owns the program-wide instances: the main window, workbench-cli or a test
// holds one and passes its parts by reference. Nothing here is global, so a
// test can hold two workbenches at once.
class Workbench {
public:
  // startDir is where the settings file lives: the current directory when
  // the program starts.
  Workbench(UserInterface& ui, const std::filesystem::path& startDir);
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  UserInterface& UI;
  const std::filesystem::path StartDir; // the current directory at start; settings live here
  TCPU CPU;                             // the current target state
  TCPU PrevCPU;                         // the state before the last run-type command
  TCodeValidMap CodeValid;
  TOption Option;                         // after both CPUs: loading it fills their register lists
  TProject Project;                       // saved before the settings at exit
  TOmf DebugInfo{CPU, UI};                // the loaded program's debug information
  TPort Port{CPU, CodeValid, Option, UI}; // the emulator link
  bool AutoStepping = false; // an auto-step loop is running; written only by SetAutoStepping
  SimulatorTarget Simulator{CPU, UI, [this] { return AutoStepping; }};
  EmulatorTarget Emulator{CPU, Port, CodeValid};
  // The emulator while its port is open, else the simulator: everything drives the target
  // through this one.
  ActiveTarget Device{Simulator, Emulator, Port};
  TLongIntList BreakPoints; // the user's breakpoints, in the order they were set
  ViewSet Views;            // the open views; the refresh cycle reaches these
  // Stepping in source mode runs to the next line start (ADebugUseInterrupt). Loading a
  // program with a C module sets it; only the user clears it.
  bool UseInterrupt = false;
  // What the chip's serial port sent, for the serial-terminal window.
  SerialTerminal ChipSerial;
  // The lab board on the simulator's chip, while Option.Simulator asks for it.
  BoardSocket LabBoard;

  void SetAutoStepping(bool value);
  // Puts the built-in simulator into chip mode, at the chosen clock, or out
  // of it, with or without the lab board, as Option.Simulator says; the
  // target is reset.
  void ApplySimulatorChoice();
  // The simulator's chip while it runs as one and no emulator port is open.
  Chip* ActiveChip() const;
  // Resets the target, the simulator to the program's start; after a reset of the emulator the
  // views read program memory anew.
  void ResetTarget();
  // Ends a run, or an auto-step loop after its step in progress.
  void StopTarget();
  // Loads the program file into the debug information and its code into the target; the
  // loader's result.
  int LoadProgram(const std::string& fileName);

  // The refresh cycle after a debug command.
  void ReloadViews() { Views.ReloadViews(Device); }
  void ShowPC() { Views.ShowPC(CPU.PC); }
  void RepaintViews() { Views.RepaintViews(); }
  void Refresh() {
    ReloadViews();
    ShowPC();
    RepaintViews();
  }

  void TakeSnapshot() { ::TakeSnapshot(CPU, PrevCPU); }
};
