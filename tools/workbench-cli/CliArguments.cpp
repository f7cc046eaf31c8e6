/*
 * Turns the argument list into a CliArguments value. Options are checked one at a time as they
 * come. The -e values and script lines are collected in order as CliCommands that carry their
 * origin. Rules that join several options are checked only once the whole list is read. Scripts
 * come from a file or standard input and are split at line ends. CliUsage builds the help text
 * from a fixed part plus the command summaries of the interpreter and the board commands.
 */
#include "CliArguments.h"

#include "AtomicFile.h"
#include "BoardCommands.h"
#include "ClockRate.h"
#include "CommandInterpreter.h"

#include <iostream>
#include <iterator>
#include <sstream>

namespace {

// Accepts exactly one decimal digit from 0 to max, so "05", " 3" and "" are rejected; with max 5,
// "5" gives 5 and "6" gives nullopt.
std::optional<int> SmallNumber(const std::string& text, int max) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '0' + max) return std::nullopt;
  return text[0] - '0';
}

// A script line longer than this is not a command: an endless stream without
// line ends would otherwise be read until memory runs out.
constexpr size_t MaxScriptLine = 64 * 1024;

// Each '\n' ends one command named origin:number, counted from 1. Empty lines become empty
// commands, and a '\r' before the '\n' stays in the line.
bool ReadLines(std::istream& in, const std::string& origin, std::vector<CliCommand>& commands,
               std::string& error) {
  int number = 0;
  std::string line;
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (c != '\n') {
      // The length is checked before appending, so a line of exactly MaxScriptLine bytes passes
      // and only the next byte fails; the message names the line being read, number + 1.
      if (line.size() == MaxScriptLine) {
        error = origin + ":" + std::to_string(number + 1) + ": a line is longer than " +
                std::to_string(MaxScriptLine) + " bytes";
        return false;
      }
      line += static_cast<char>(c);
      continue;
    }
    commands.push_back({origin + ":" + std::to_string(++number), std::move(line)});
    // A moved-from string has an unspecified value, so it is cleared before the next line is
    // gathered.
    line.clear();
  }
  // Reaching end of file sets eof and fail but not bad, so only a real read error is reported
  // here.
  if (in.bad()) {
    error = "cannot read script " + origin;
    return false;
  }
  // A last line without a closing '\n' still counts as a command.
  if (!line.empty()) commands.push_back({origin + ":" + std::to_string(++number), line});
  return true;
}

// Standard input is read as a stream. A file is first read whole and then fed through a string
// stream, so both go through the same line reader.
bool ReadScript(const std::string& name, std::vector<CliCommand>& commands, std::string& error) {
  if (name == "-") return ReadLines(std::cin, "stdin", commands, error);
  std::string text;
  if (!ReadWholeFile(name, text)) {
    error = "cannot read script " + name;
    return false;
  }
  std::istringstream lines(text);
  return ReadLines(lines, name, commands, error);
}

} // namespace

std::optional<CliArguments> ParseCliArguments(const std::vector<std::string>& args,
                                              std::string& error) {
  CliArguments result;
  int inlineCount = 0;
  std::string chipOption; // the last option that needs chip mode
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      result.Help = true;
      continue;
    }
    // --board turns on chip mode as well, and once it is given, a later --peripherals leaves Board
    // set.
    if (arg == "--peripherals" || arg == "--board") {
      result.Peripherals = true;
      result.Board = result.Board || arg == "--board";
      continue;
    }
    // The program file to load; after "--" whatever its name looks like.
    const bool ends = arg == "--";
    if (ends || arg.empty() || arg[0] != '-') {
      // "--" must be second to last, so "-- FILE" ends the list; "-- a b" or a trailing "--" is an
      // error, as is a second file name.
      if (result.File || (ends && i + 2 != args.size())) {
        error = ends ? "-- is followed by one FILE" : "only one FILE may be given";
        return std::nullopt;
      }
      // Stepping past the name after "--" keeps a name such as "-e" from being read as an option.
      result.File = ends ? args[++i] : arg;
      continue;
    }
    const bool takesValue = arg == "--port" || arg == "--cpu" || arg == "--rom" || arg == "--ram" ||
                            arg == "-e" || arg == "--script" || arg == "--clock" ||
                            arg == "--uart-out" || arg == "--uart-in" || arg == "--probe";
    if (!takesValue) {
      error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
    // An option that needs a value and is last in the list is an error rather than a read past the
    // end.
    if (i + 1 == args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    // --cpu and --rom/--ram only pick a target and a bound here; the digit is parsed and checked
    // once, after the chain.
    std::optional<int>* choice = nullptr;
    int max = 1;
    if (arg == "--port") {
      result.Port = value;
    } else if (arg == "-e") {
      // -e commands are numbered in the order given, and script lines are appended in place, so -e
      // and --script run in command-line order.
      result.Commands.push_back({"-e " + std::to_string(++inlineCount), value});
    } else if (arg == "--script") {
      // ReadScript has already written the message into error.
      if (!ReadScript(value, result.Commands, error)) return std::nullopt;
    } else if (arg == "--clock") {
      const std::optional<uint64_t> hz = ParseClockHz(value);
      if (!hz) {
        error = "--clock takes a frequency in Hz from 1 to " + std::to_string(MaxClockHz) +
                ", not \"" + value + "\"";
        return std::nullopt;
      }
      result.ClockHz = *hz;
      // Only the last such option is remembered; it is named in the message if chip mode is never
      // turned on.
      chipOption = arg;
    } else if (arg == "--uart-out" || arg == "--uart-in") {
      (arg == "--uart-out" ? result.UartOut : result.UartIn) = value;
      chipOption = arg;
    } else if (arg == "--probe") {
      result.ProbeSignal = Probe::Parse(value);
      if (!result.ProbeSignal) {
        error = "--probe takes dac, out0, out1, out2 or a pin p0.0 to p3.7, not \"" + value + "\"";
        return std::nullopt;
      }
      // The probe needs the board, and the board needs chip mode, so both are turned on.
      result.Peripherals = result.Board = true;
    } else if (arg == "--cpu") {
      choice = &result.Cpu;
      max = 5;
    } else {
      // Only --rom or --ram can reach here, because every other value-taking option has a branch
      // of its own.
      choice = arg == "--rom" ? &result.Rom : &result.Ram;
    }
    if (choice) {
      *choice = SmallNumber(value, max);
      if (!*choice) {
        error = arg + " takes 0 to " + std::to_string(max) + ", not \"" + value + "\"";
        return std::nullopt;
      }
    }
  }
  // These checks come after the loop, so the order of options on the line does not matter.
  if (result.Peripherals && result.Port) {
    error = std::string(result.Board ? "--board" : "--peripherals") +
            " is for the built-in simulator, not with --port";
    return std::nullopt;
  }
  // --board and --probe also set Peripherals, so "--clock 1000 --board" passes without
  // --peripherals.
  if (!chipOption.empty() && !result.Peripherals) {
    error = chipOption + " needs --peripherals";
    return std::nullopt;
  }
  // --help alone is enough, and so is a FILE alone, which is loaded as the only command.
  if (result.Commands.empty() && !result.File && !result.Help) {
    error = "no commands: give FILE, -e COMMAND or --script FILE";
    return std::nullopt;
  }
  return result;
}

// The fixed text ends with "Commands:\n", after which the interpreter's summary and the board's
// summary follow.
std::string CliUsage() {
  return std::string(
             "Usage: workbench-cli [--port COMn|DEVICE] [--cpu 0-5] [--rom 0|1] [--ram 0|1]\n"
             "                     [--peripherals [--clock HZ] [--uart-out FILE]\n"
             "                     [--uart-in FILE]] [--board] [--probe SIGNAL]\n"
             "                     [-e COMMAND]... [--script FILE|-]... [[--] FILE]\n"
             "\n"
             "Drives the workbench's target from a terminal: the built-in simulator, or with\n"
             "--port the in-circuit emulator on that serial port (reset and monitor upload as\n"
             "the workbench does; --cpu, --rom and --ram choose the emulator mode for this\n"
             "run). Settings come from mcidem.dsk in the current directory, which is never\n"
             "written. A FILE is loaded first, its name taken as it stands (as \"load\" with\n"
             "the name in quotes). Commands (-e, and script lines; # starts a comment line;\n"
             "a word in double quotes keeps its blanks, \\\" is a quote inside it) run in order,\n"
             "each printing its result on standard output. Message-box texts go to standard\n"
             "error, and every Yes/No question is answered No. Ctrl+C stops a run or steps\n"
             "and the script goes on; a second Ctrl+C in the same command ends the program.\n"
             "\n"
             "--peripherals runs the simulator as a real 8051 (chip mode): machine cycles,\n"
             "timers 0-2, interrupts, the serial port, port pins and P2 paging MOVX @Ri.\n"
             "--clock sets its oscillator (default 12000000; 11.0592M is written so too).\n"
             "--uart-out receives the bytes the serial port sends; the bytes of --uart-in\n"
             "arrive one after another at the program's baud rate once it sets REN.\n"
             "--board (chip mode too) wires the lab board to the chip: its devices answer\n"
             "MOVX at 8000H-EFFFH and drive P3.2-P3.5 (docs/board.md has the map).\n"
             "--probe (the board too) serves Oscilla's sampling device on a new\n"
             "pseudo-terminal, named on standard error, sampling SIGNAL (dac, out0-out2 of\n"
             "the 8253, or a pin such as p1.0) at 445000 samples a second of simulated time.\n"
             "A request waits while the program is stopped and is answered as it runs.\n"
             "\n"
             "Exit status: 0 when every command succeeded, 1 at the first command that\n"
             "failed, 2 for a usage error.\n"
             "\n"
             "Commands:\n") +
         CommandInterpreter::Summary + "With --board:\n" + BoardCommands::Summary;
}
