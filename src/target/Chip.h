#pragma once

#include "ChipBus.h"
#include "ChipSerialPort.h"
#include "InterruptUnit.h"

#include <cstdint>

class TBreakpointMap;
class TCPU;

// The simulator as a real 8051 ("chip mode") on a TCPU's images: machine
// cycles and the time at the clock, port latches and pins, MOVX @Ri paged by
// P2, timers 0-2, interrupts, the serial port and PCON's idle and power-down.
// The peripherals advance by each instruction's machine cycles: one before the
// instruction takes effect and the rest after, so a timer started or loaded by
// an instruction counts from its second cycle on.
class Chip {
public:
  explicit Chip(TCPU& cpu);

  static constexpr uint64_t DefaultClockHz = 12000000;

  // The chip's reset: PC := start, P0-P3 := FFH, SP := 07H, every other SFR
  // 0, the pins released and the cycle count 0. Memories keep their contents.
  void Reset(uint16_t start);

  // The levels the outside drives on a port's pins (0-3); a 0 bit pulls the
  // pin low, a 1 leaves it to the latch.
  void SetPins(int port, uint8_t levels);
  uint8_t Pins(int port) const { return Bus.Outside[port & 3]; }
  // A port's pin levels as the program reads them: latch AND outside.
  uint8_t PortLevels(int port) const;

  // Wires hardware to the chip (null: none). The device is not owned; it
  // resets with the chip and advances with its cycles.
  void Attach(ChipDevice* device);
  ChipDevice* Device() const { return Bus.Device; }
  // The device's inputs changed from outside the program (a switch, a key):
  // the chip catches up and takes the pin levels it drives now.
  void DeviceChanged();

  uint64_t Cycles() const { return CycleCount; }
  uint64_t ClockHz = DefaultClockHz;
  // Time since reset in seconds at ClockHz (12 oscillator periods a cycle).
  double Seconds() const;

  // One instruction and, when an interrupt is accepted at the boundary after
  // it, the call to its vector. In idle mode one machine cycle passes instead;
  // after power-down nothing happens.
  void Step();
  // Steps until the PC is on a breakpoint, maxCount steps have run, the cycle
  // count reaches cycleLimit or the chip powers down; returns the steps run.
  uint32_t Run(const TBreakpointMap& breaks, uint32_t maxCount, uint64_t cycleLimit);

  bool PoweredDown() const;

  // Machine cycles of the call to an interrupt vector (an LCALL).
  unsigned VectorCallCycles = 2;

  ChipSerialPort Serial;
  InterruptUnit Interrupts;

private:
  // A step that may leave the peripherals behind the cycle count (see
  // Behind); Run's steps, caught up when the run ends.
  void StepAhead();
  void TakeDevicePins();
  // Advances the peripherals by the cycles they are behind.
  void CatchUp() {
    if (Behind != 0) Tick(0);
    Horizon = 0;
  }
  // Advances the peripherals by cycles and the cycles they are behind; pin
  // transitions since the last call count within them. Then works out how
  // far they may fall behind.
  void Tick(unsigned cycles);
  // Works out how far the peripherals may fall behind from now; p3 is P3's
  // pin levels.
  void Foresee(uint8_t p3);
  // A MOVX while the peripherals may stay behind: the device alone catches up
  // to the access. False when the instruction must take the full path.
  bool DeviceAccess(unsigned cycles);
  // After an instruction: RETI's end of a level, then the poll.
  void Boundary(uint8_t opcode);
  // Calls the vector of an interrupt accepted now; false when none is.
  bool Vector();

  TCPU& CPU;
  ChipBus Bus;
  uint64_t CycleCount = 0;
  // Instructions that touch no SFR leave the peripherals behind by their
  // cycles while that changes nothing they would see: no timer overflows
  // within Horizon cycles, the serial port and timer 2 are idle, and the pins
  // have not changed. Every other instruction, a vector call and the end of a
  // step or run bring them up to date first.
  unsigned Behind = 0;
  uint64_t Horizon = 0;
  // A MOVX within the horizon brings only the device up to the access: it is
  // then this many of the Behind cycles ahead of the rest.
  unsigned DeviceAhead = 0;
  uint8_t LastP1 = 0xFF;
  uint8_t LastP3 = 0xFF;
};
