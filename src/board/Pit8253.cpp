#include "Pit8253.h"

namespace {

uint16_t ToBcd(uint32_t n) {
  return static_cast<uint16_t>((n / 1000 % 10) << 12 | (n / 100 % 10) << 8 | (n / 10 % 10) << 4 |
                               n % 10);
}

uint32_t FromBcd(uint16_t v) {
  return ((v >> 12) & 15) * 1000u + ((v >> 8) & 15) * 100u + ((v >> 4) & 15) * 10u + (v & 15);
}

} // namespace

void Pit8253::Reset() {
  Counters = {};
}

bool Pit8253::Active() const {
  for (const Counter& c : Counters)
    if (c.Loading || c.Counting) return true;
  return false;
}

std::optional<uint32_t> Pit8253::Count(int counter) const {
  const Counter& c = Counters[static_cast<size_t>(counter)];
  if (!c.HasCount) return std::nullopt;
  return c.Reload;
}

void Pit8253::Write(int reg, uint8_t value) {
  if ((reg & 3) != 3) {
    Counters[static_cast<size_t>(reg & 3)].WriteByte(value);
    return;
  }
  const int select = value >> 6;
  if (select == 3) return; // no read-back command on this part
  Counter& c = Counters[static_cast<size_t>(select)];
  if (((value >> 4) & 3) == 0) {
    if (!c.Latched) c.Latched = c.Reading();
    return;
  }
  c.Program(value);
}

uint8_t Pit8253::Read(int reg) {
  if ((reg & 3) == 3) return 0xFF;
  return Counters[static_cast<size_t>(reg & 3)].ReadByte();
}

void Pit8253::SetGate(int counter, bool level) {
  Counter& c = Counters[static_cast<size_t>(counter)];
  const bool rose = level && !c.Gate;
  c.Gate = level;
  if (c.Mode == 2 || c.Mode == 3) {
    // A low GATE stops the count with OUT high; its rise starts N again.
    if (!level) c.Out = true;
    if (rose && c.HasCount) c.Loading = true;
  }
  if (c.Mode == 1 && rose && c.HasCount) {
    c.Loading = true;
    c.Counting = false;
  }
}

void Pit8253::Advance(uint64_t clocks) {
  if (clocks == 0) return;
  for (Counter& c : Counters)
    if (c.Loading || c.Counting) c.Advance(clocks);
}

void Pit8253::Counter::Program(uint8_t control) {
  Access = (control >> 4) & 3;
  Mode = (control >> 1) & 7;
  if (Mode >= 6) Mode -= 4; // 110 and 111 are modes 2 and 3
  Bcd = control & 1;
  // A control word stops the counter until a count is written; OUT starts
  // low in mode 0 and high in the others.
  HasCount = Loading = Counting = false;
  WriteHigh = ReadHigh = false;
  Latched.reset();
  Out = Mode != 0;
  Value = Phase = 0;
}

void Pit8253::Counter::WriteByte(uint8_t value) {
  uint16_t raw = 0;
  if (Access == 1) {
    raw = value;
  } else if (Access == 2) {
    raw = static_cast<uint16_t>(value << 8);
  } else if (!WriteHigh) {
    // In mode 0 the first byte stops the count until the second arrives.
    LowByte = value;
    WriteHigh = true;
    if (Mode == 0) Counting = Loading = false;
    return;
  } else {
    raw = static_cast<uint16_t>(value << 8 | LowByte);
    WriteHigh = false;
  }
  const uint32_t n = Bcd ? FromBcd(raw) : raw;
  Loaded(n == 0 ? Modulus() : n);
}

void Pit8253::Counter::Loaded(uint32_t n) {
  Reload = n;
  const bool first = !HasCount;
  HasCount = true;
  if (Mode == 0) {
    Out = false;
    Loading = true;
    Counting = false;
  } else if ((Mode == 2 || Mode == 3) && (first || !Counting)) {
    // A new count in modes 2 and 3 waits for the end of the running period.
    Loading = true;
  }
}

uint16_t Pit8253::Counter::Reading() const {
  uint32_t v = Value;
  if (Mode == 2) v = Reload - Phase;
  if (Mode == 3) {
    // The count goes down by two, through each half of the period.
    const uint32_t high = (Reload + 1) / 2;
    const uint32_t into = Phase < high ? Phase : Phase - high;
    const uint32_t half = Phase < high ? high : Reload - high;
    v = 2 * (half - into);
  }
  v %= Modulus();
  return Bcd ? ToBcd(v) : static_cast<uint16_t>(v);
}

uint8_t Pit8253::Counter::ReadByte() {
  const uint16_t v = Latched ? *Latched : Reading();
  uint8_t byte = 0;
  if (Access == 1) {
    byte = static_cast<uint8_t>(v);
  } else if (Access == 2) {
    byte = static_cast<uint8_t>(v >> 8);
  } else {
    byte = static_cast<uint8_t>(ReadHigh ? v >> 8 : v);
    ReadHigh = !ReadHigh;
    if (ReadHigh) return byte;
  }
  Latched.reset();
  return byte;
}

void Pit8253::Counter::Advance(uint64_t clocks) {
  if (!Gate && Mode != 1) return; // modes 0, 2 and 3 count only while GATE is high
  if (Loading) {
    // The first clock after the count is written moves it into the counter.
    Loading = false;
    Counting = true;
    Value = Reload % Modulus();
    Phase = 0;
    if (Mode == 1) Out = false;
    --clocks;
  }
  if (Mode == 2 || Mode == 3) {
    Periodic(clocks);
    return;
  }
  // Modes 0 and 1: OUT rises when the count reaches zero; the counter wraps
  // around and goes on.
  const uint64_t toZero = Value == 0 ? Modulus() : Value;
  if (clocks >= toZero) Out = true;
  Value = static_cast<uint32_t>((Value + Modulus() - clocks % Modulus()) % Modulus());
}

void Pit8253::Counter::Periodic(uint64_t clocks) {
  Phase = static_cast<uint32_t>((Phase + clocks) % Reload);
  if (Mode == 2)
    Out = Phase != Reload - 1 || Reload == 1; // low for the clock at count 1
  else
    Out = Phase < (Reload + 1) / 2;
}
