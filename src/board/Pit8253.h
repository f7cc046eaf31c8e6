#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// A programmable interval timer: three 16-bit down counters (registers 0-2)
// and a control register (3), all clocked by the board's oscillator. Each
// counter counts in binary or BCD, in mode 0 (OUT rises at terminal count),
// 1 (one-shot started by a rising GATE), 2 (OUT low for one clock every N
// clocks) or 3 (square wave: high for the larger half of N clocks). Counts
// are written low byte, high byte or both in turn, as the control word says;
// access 00 latches the count for reading. Advancing by many clocks costs
// the same as by one.
class Pit8253 {
public:
  Pit8253() { Reset(); }

  void Reset();
  uint8_t Read(int reg);
  void Write(int reg, uint8_t value);
  void Advance(uint64_t clocks);

  // GATE of a counter; the board ties each one high.
  void SetGate(int counter, bool level);

  // Some counter counts or waits for its first clock.
  bool Active() const;
  bool Out(int counter) const { return Counters[static_cast<size_t>(counter)].Out; }
  int Mode(int counter) const { return Counters[static_cast<size_t>(counter)].Mode; }
  // The count written (N; 0 stands for 65536, or 10000 in BCD), or nothing
  // while no count has been written since the control word.
  std::optional<uint32_t> Count(int counter) const;

private:
  struct Counter {
    int Mode = 0;
    int Access = 3; // 1 low byte, 2 high byte, 3 low then high
    bool Bcd = false;
    uint32_t Reload = 0;   // N as a number of clocks, 1..Modulus
    bool HasCount = false; // a complete count was written
    bool Loading = false;  // the count enters the counter at the next clock
    bool Counting = false;
    uint32_t Value = 0; // the counting element, 0..Modulus-1
    uint32_t Phase = 0; // modes 2 and 3: clocks into the period
    bool Out = true;
    bool Gate = true;
    bool WriteHigh = false; // the next byte written is the high byte
    bool ReadHigh = false;
    uint8_t LowByte = 0;
    std::optional<uint16_t> Latched;

    uint32_t Modulus() const { return Bcd ? 10000u : 65536u; }
    void Program(uint8_t control);
    void WriteByte(uint8_t value);
    void Loaded(uint32_t n);
    uint8_t ReadByte();
    uint16_t Reading() const;
    void Advance(uint64_t clocks);
    void Periodic(uint64_t clocks);
  };

  std::array<Counter, 3> Counters{};
};
