// workbench-cli: the workbench's core from a terminal, for scripts, grading
// and checks against the simulator or an in-circuit emulator.
#include "AtomicFile.h"
#include "Board.h"
#include "BoardCommands.h"
#include "CliArguments.h"
#include "CommandInterpreter.h"
#include "CommandUserInterface.h"
#include "CommandWords.h"
#include "ProbePort.h"
#include "Workbench.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

volatile std::sig_atomic_t Interrupted = 0;

void OnInterrupt(int) {
  Interrupted = 1;
}

// The first Ctrl+C during a command stops its run; the handler then falls
// back to the default, so a second one ends the program.
void CatchInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

// The settings are read but never written. A script's relative file names mean
// the directory the program was started in, whatever folder the settings name.
std::unique_ptr<Workbench> OpenWorkbench(UserInterface& ui) {
  auto workbench = std::make_unique<Workbench>(ui, std::filesystem::current_path());
  workbench->Option.Load();
  return workbench;
}

// Connects the chip's serial port to the --uart-in and --uart-out files; false
// with a message when one cannot be used.
bool ConnectUart(const CliArguments& args, Chip& chip, std::ofstream& out) {
  if (args.UartIn) {
    std::string bytes;
    if (!ReadWholeFile(*args.UartIn, bytes)) {
      std::cerr << "workbench-cli: --uart-in: cannot read " << *args.UartIn << '\n';
      return false;
    }
    chip.Serial.Incoming.assign(bytes.begin(), bytes.end());
  }
  if (args.UartOut) {
    out.open(*args.UartOut, std::ios::binary | std::ios::trunc);
    if (!out) {
      std::cerr << "workbench-cli: --uart-out: cannot write " << *args.UartOut << '\n';
      return false;
    }
    // Each byte reaches the file as it is sent, also when a run is interrupted.
    chip.Serial.Sent = [&out](uint8_t byte) { out.put(static_cast<char>(byte)).flush(); };
  }
  return true;
}

int RunCommands(const CliArguments& args) {
  CommandUserInterface ui(std::cerr);
  const std::unique_ptr<Workbench> workbench = OpenWorkbench(ui);
  if (args.Cpu) workbench->Option.EmlutorCPU = static_cast<uint8_t>(*args.Cpu);
  if (args.Rom) workbench->Option.EmlutorROM = static_cast<uint8_t>(*args.Rom);
  if (args.Ram) workbench->Option.EmlutorRAM = static_cast<uint8_t>(*args.Ram);

  CommandInterpreter interpreter(*workbench, ui, std::cout);
  interpreter.StopRequested = [] { return Interrupted != 0; };
  std::ofstream uartOut;
  std::unique_ptr<Board> board;
  if (args.Peripherals) {
    interpreter.EnableChipMode(args.ClockHz);
    Chip& chip = *workbench->Simulator.Simulator().ChipModel();
    if (!ConnectUart(args, chip, uartOut)) return 1;
    if (args.Board) board = std::make_unique<Board>(chip);
  }
  std::unique_ptr<ProbePort> probe;
  if (board && args.ProbeSignal) {
    board->Scope.Watch(*args.ProbeSignal);
    probe = std::make_unique<ProbePort>();
    std::string error;
    if (!probe->Open(error)) {
      std::cerr << "workbench-cli: --probe: " << error << '\n';
      return 1;
    }
    probe->Serve(&board->Scope);
    std::cerr << "workbench-cli: probe " << Probe::Name(*args.ProbeSignal) << " on "
              << probe->Path() << '\n';
  }
  BoardCommands boardCommands(board.get(), std::cout);
  if (args.Port) {
    try {
      interpreter.Connect(*args.Port);
    } catch (const CommandError& e) {
      std::cerr << "workbench-cli: --port: " << e.what() << '\n';
      return 1;
    }
  }
  // Runs one command; false (with the reason on standard error) when it failed.
  const auto run = [&interpreter, &boardCommands](const std::string& origin, const auto& words) {
    Interrupted = 0;
    CatchInterrupt();
    try {
      const std::vector<std::string> command = words();
      if (!boardCommands.Execute(command)) interpreter.Execute(command);
      std::cout.flush();
      return true;
    } catch (const std::exception& e) {
      std::cout.flush();
      std::cerr << "workbench-cli: " << origin << ": " << e.what() << '\n';
      return false;
    }
  };
  // The named file is never split into words: its name may hold anything.
  if (args.File && !run("FILE", [&] { return std::vector<std::string>{"load", *args.File}; }))
    return 1;
  for (const CliCommand& command : args.Commands) {
    const auto words = [&command] {
      std::string error;
      std::optional<std::vector<std::string>> split = SplitCommandWords(command.Line, &error);
      if (!split) throw CommandError(error);
      return *split;
    };
    if (!run(command.Origin, words)) return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto args = ParseCliArguments(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!args) {
    std::cerr << "workbench-cli: " << error << "\nTry 'workbench-cli --help'.\n";
    return 2;
  }
  if (args->Help) {
    std::cout << CliUsage();
    return 0;
  }
  return RunCommands(*args);
}
