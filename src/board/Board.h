#pragma once

#include "Adc0809.h"
#include "ChipDevice.h"
#include "Dac0832.h"
#include "KeyDisplay.h"
#include "Pit8253.h"
#include "Ppi8255.h"
#include "Printer.h"
#include "Probe.h"
#include "Stepper.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Chip;

// The lab board wired to a chip in chip mode (docs/board.md has the map).
// External data 8000H-EFFFH is the board's: a 74LS138 on A14-A12 (enabled by
// A15) selects one device per 4 KB block and A1 A0 (A2-A0 for the A/D
// inputs) its register, so each block mirrors its registers. Other addresses
// stay memory. The board attaches itself to the chip while it lives.
class Board : public ChipDevice {
public:
  // The board's oscillators: the timer's clock and its microsecond time base,
  // and the converter's clock.
  static constexpr uint64_t TimerClockHz = 1000000;
  static constexpr uint64_t AdcClockHz = 500000;
  // How long a press holds a key or a pulse button down, in microseconds.
  static constexpr uint64_t PressMicros = 20000;

  explicit Board(Chip& chip);
  // The chip is gone: the board forgets it without touching it, and is
  // dropped next.
  void Release() { Wired = false; }
  ~Board() override;
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  bool Decodes(uint16_t address) const override { return address >= 0x8000 && address < 0xF000; }
  uint8_t Read(uint16_t address) override;
  void Write(uint16_t address, uint8_t value) override;
  void Reset() override;
  void Advance(uint64_t cycles) override;
  Levels Drives() const override;
  uint64_t QuietCycles() const override;

  // Inputs a student works. Toggle switches K0-K7 (1 up, high) feed the
  // input buffer and the 8255's port A; each of P3.2-P3.5 has a toggle
  // switch and a pulse button in series.
  void SetSwitch(int k, bool up);
  bool Switch(int k) const { return Switches & (1u << k); }
  void SetPinSwitch(int bit, bool up);
  bool PinSwitch(int bit) const { return PinSwitches & (1u << bit); }
  void PressButton(int bit);
  void PressKey(int key);
  // The knob on the converter's IN0, as the code it converts to.
  void SetKnob(uint8_t code);
  uint8_t Knob() const { return Converter.Inputs[0]; }

  // What the board shows.
  uint8_t P1Leds() const;                           // P1's pin levels (lit on 0)
  uint8_t LatchLeds() const { return OutputLatch; } // lit on 1
  uint8_t PpiLeds() const;                          // the 8255's port B, lit on 1
  uint8_t TrafficPort() const { return PpiLeds(); }
  bool RelayOn() const { return ControlLatch & 0x10; } // the control latch's D4
  std::string Text() const;

  Ppi8255 Ppi;       // 8000H
  Pit8253 Timer;     // 9000H
  Adc0809 Converter; // A000H
  Dac0832 Dac;       // B000H
  Ppi8255 KeyPpi;    // D000H
  KeyDisplay Keys;
  Stepper Motor;
  Printer Paper;
  Probe Scope;

private:
  struct Hold {
    int Key; // 0-15 a keypad key, 16 + bit a pulse button on P3
    uint64_t Until;
  };
  // Board time in ticks of a clock, from the chip's cycles.
  uint64_t Ticks(uint64_t hz) const;
  uint64_t CyclesFor(uint64_t ticks, uint64_t hz) const;
  bool Idle() const;
  // Resting = Idle(), after whatever may have set a device going.
  void Settle() { Resting = Idle(); }
  void Sync();
  void AdvanceDevices(uint64_t cycles);
  // The probed signal now, in the probe's counts.
  uint8_t ProbeLevel() const;
  void FeedInputs();
  void Release(const Hold& hold);
  // Before and after a student acts: the chip catches up, then takes the pins.
  void Acted();

  Chip& TheChip;
  bool Wired = true;
  uint64_t CycleTotal = 0;
  bool Synced = true;
  bool Resting = true;
  uint64_t MicrosDone = 0;
  uint64_t AdcDone = 0;
  std::vector<Hold> Holds;
  uint8_t Switches = 0xFF;
  uint8_t PinSwitches = 0x3C;
  uint8_t Buttons = 0; // pulse buttons held down, by P3 bit
  uint8_t OutputLatch = 0;
  uint8_t ControlLatch = 0;
};
