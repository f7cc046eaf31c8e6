#pragma once

#include <cstdint>
#include <set>
#include <string>

// How ice-sim serves, and the faults it injects for tests.
struct IceSimOptions {
  std::string Device;           // serve this serial device; empty: a new pseudo-terminal
  std::string LogFile;          // one line per received frame, in hex; empty: no log
  std::set<uint64_t> NoReplyTo; // commands (counted from 1) whose reply is dropped
  uint64_t SilentAfter = 0;     // no reply at all after this many commands; 0: never
  bool BadHandshake = false;    // answer handshakes with 74H 8CH instead of 74H 8BH
  int DelayMs = 0;              // every reply this much late
  int TrailingBytes = 0;        // every reply followed by this many stray bytes
  uint8_t PendingVector = 0;    // reported once in the next state block
  // The pace of the user program; a 12 MHz 8051 manages about a million a second.
  uint64_t InstructionsPerSecond = 1000000; // 0: as fast as the host can
  std::string ExperimentsFile;              // program memory preloaded from it; empty: none
  // The target is the whole chip (timers, interrupts, serial port, pins) at
  // ClockHz, paced to its time unless InstructionsPerSecond is 0; with
  // CoreOnly the CPU core alone, its SFRs plain storage.
  bool CoreOnly = false;
  uint64_t ClockHz = 12000000;
  bool UartPty = false; // the chip's serial port on a second pseudo-terminal
  bool Board = false;   // the lab board wired to the chip, its commands on a pseudo-terminal

  static constexpr const char* Usage =
      "usage: ice-sim [--device PATH] [--log FILE] [--no-reply N]... [--silent-after N]\n"
      "               [--bad-handshake] [--delay MS] [--trailing N] [--pending-interrupt HEX]\n"
      "               [--ips N] [--experiments FILE] [--core-only | --clock HZ]\n"
      "               [--uart-pty] [--board]\n"
      "Serves the emulator protocol on a new pseudo-terminal (its path is the first line\n"
      "printed) or on the serial device PATH. --experiments puts an object or HEX file\n"
      "into program memory at start, as the lab's emulator holds its experiments.\n"
      "The target is a whole 8051 (timers, interrupts, serial port) at --clock (default\n"
      "12000000 Hz, also written 11.0592M), running at its real speed (--ips 0: as fast\n"
      "as the host can); --core-only runs the CPU core alone, its SFRs plain storage,\n"
      "at --ips instructions a second. --uart-pty serves the chip's serial port on a\n"
      "second pseudo-terminal, its path the second line printed, for a terminal program.\n"
      "--board wires the lab board to the chip (docs/board.md) and takes its commands\n"
      "(board, press KEY, switch N 0|1, knob VALUE) one a line on another pseudo-terminal,\n"
      "its path the last line printed; each answer ends with \"ok\" or \"error: ...\".\n";
};

// Fills options from the command line; false with a message for a bad one.
bool ParseIceSimOptions(int argc, char** argv, IceSimOptions& options, std::string& error);
