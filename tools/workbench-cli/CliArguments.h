#pragma once

#include "Probe.h"

#include <optional>
#include <string>
#include <vector>

// One command to run and where it came from, for messages ("-e 2",
// "grade.cmd:14").
struct CliCommand {
  std::string Origin;
  std::string Line;
};

// The program's command line, with the scripts already read.
struct CliArguments {
  std::optional<std::string> Port; // COMn or a device path
  std::optional<int> Cpu;          // EmlutorCPU 0..5
  std::optional<int> Rom;          // EmlutorROM 0..1
  std::optional<int> Ram;          // EmlutorRAM 0..1
  std::optional<std::string> File; // loaded before the commands, its name as given
  std::vector<CliCommand> Commands;
  // Chip mode: the simulator as a real 8051, at ClockHz, its serial port's
  // output to UartOut and input from UartIn.
  bool Peripherals = false;
  uint64_t ClockHz = 12000000;
  std::optional<std::string> UartOut;
  std::optional<std::string> UartIn;
  // The lab board wired to the chip (chip mode on).
  bool Board = false;
  // The board's probe on this signal, served on a pseudo-terminal (board on).
  std::optional<Probe::Signal> ProbeSignal;
  bool Help = false;
};

// Parses argv; on a usage error returns nothing and sets error. A script
// named "-" is read from standard input.
std::optional<CliArguments> ParseCliArguments(const std::vector<std::string>& args,
                                              std::string& error);

// The --help text.
std::string CliUsage();
