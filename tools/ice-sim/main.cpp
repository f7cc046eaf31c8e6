// ice-sim: a stand-in in-circuit emulator. It serves the emulator's wire
// protocol on a new pseudo-terminal (or a given serial device) and runs the
// user program on the workbench's own 8051 core, so the workbench can be used
// and tested without hardware. With --uart-pty a terminal program talks to the
// simulated chip's serial port on a second pseudo-terminal; with --board the
// lab board is wired to the chip and takes its commands on another.
#include "Board.h"
#include "BoardConsole.h"
#include "ByteChannel.h"
#include "DeviceEndpoint.h"
#include "IceSim.h"
#include "IceSimOptions.h"
#include "ProgramPreload.h"
#include "TargetRunner.h"
#include "UartBridge.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv) {
  IceSimOptions options;
  std::string error;
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(IceSimOptions::Usage, stdout);
    return 0;
  }
  if (!ParseIceSimOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), IceSimOptions::Usage);
    return 2;
  }
  TargetRunner target(options.InstructionsPerSecond, options.CoreOnly ? 0 : options.ClockHz);
  if (!options.ExperimentsFile.empty() && !target.WithCpu([&](TCPU& cpu) {
        return PreloadProgram(options.ExperimentsFile, cpu, error);
      })) {
    std::fprintf(stderr, "ice-sim: --experiments: %s\n", error.c_str());
    return 1;
  }
  DeviceEndpoint device;
  const bool opened = options.Device.empty() ? device.OpenPseudoTerminal(error)
                                             : device.OpenDevice(options.Device, error);
  if (!opened) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  UartBridge uart(target);
  if (options.UartPty && !uart.Open(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Nothing runs yet: the board is wired and dropped while the chip stands.
  std::unique_ptr<Board> board;
  if (options.Board)
    board = target.WithChip([](Chip* chip) { return std::make_unique<Board>(*chip); });
  const auto unplug = [&target, &board] { target.WithChip([&board](Chip*) { board.reset(); }); };
  std::unique_ptr<BoardConsole> console;
  if (board) {
    console = std::make_unique<BoardConsole>(target, *board);
    if (!console->Open(error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  std::printf("%s\n", device.Path().c_str());
  if (options.UartPty) std::printf("%s\n", uart.Path().c_str());
  if (console) std::printf("%s\n", console->Path().c_str());
  std::fflush(stdout);
  ByteChannel line(device.Descriptor());
  IceSim(line, target, options).Serve();
  console.reset();
  unplug();
  return 0;
}
