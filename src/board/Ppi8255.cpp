#include "Ppi8255.h"

namespace {

constexpr uint8_t ModeSet = 0x80;
constexpr uint8_t AInput = 0x10, CUpperInput = 0x08, BInput = 0x02, CLowerInput = 0x01;

uint8_t Bit(int n) {
  return static_cast<uint8_t>(1u << n);
}

} // namespace

void Ppi8255::Reset() {
  ControlWord = 0x9B;
  Latch.fill(0);
  Groups = {};
}

bool Ppi8255::IsInput(int port) const {
  switch (port) {
  case 0: return ControlWord & AInput;
  case 1: return ControlWord & BInput;
  default: return false;
  }
}

Ppi8255::Lines Ppi8255::LinesOf(int group) const {
  if (group == 0)
    return IsInput(0) ? Lines{Bit(4), Bit(5), Bit(3), Bit(4)}  // /STBA IBFA INTRA
                      : Lines{Bit(6), Bit(7), Bit(3), Bit(6)}; // /ACKA /OBFA INTRA
  return {Bit(2), Bit(1), Bit(0), Bit(2)};                     // /STBB or /ACKB, IBFB or /OBFB
}

// The port C bits the mode-1 groups use for their handshake.
uint8_t Ppi8255::HandshakeMask() const {
  uint8_t mask = 0;
  for (int group = 0; group < 2; ++group) {
    if ((group == 0 ? ModeA() : ModeB()) == 0) continue;
    const Lines lines = LinesOf(group);
    mask |= lines.Strobe | lines.Full | lines.Intr;
  }
  return mask;
}

// Port C as read: output bits from the latch, input bits from outside, and
// in mode 1 the handshake flags in place of their lines.
uint8_t Ppi8255::PortC() const {
  uint8_t outputs = 0;
  if (!(ControlWord & CUpperInput)) outputs |= 0xF0;
  if (!(ControlWord & CLowerInput)) outputs |= 0x0F;
  uint8_t value = static_cast<uint8_t>((Latch[2] & outputs) | (Inputs[2] & ~outputs));
  for (int group = 0; group < 2; ++group) {
    if ((group == 0 ? ModeA() : ModeB()) == 0) continue;
    const Lines lines = LinesOf(group);
    const Handshake& h = Groups[static_cast<size_t>(group)];
    const bool input = IsInput(group);
    // An output's /OBF is active low; the strobe's bit reads INTE.
    const bool fullLine = input ? h.BufferFull : !h.BufferFull;
    value = static_cast<uint8_t>((value & ~(lines.Full | lines.Intr | lines.Strobe)) |
                                 (fullLine ? lines.Full : 0) | (h.Interrupt ? lines.Intr : 0) |
                                 (h.Enabled ? lines.Strobe : 0));
  }
  return value;
}

uint8_t Ppi8255::Read(int reg) {
  switch (reg & 3) {
  case 0:
  case 1: {
    const int port = reg & 3;
    const bool mode1 = (port == 0 ? ModeA() : ModeB()) == 1;
    if (!IsInput(port)) return Latch[static_cast<size_t>(port)];
    if (!mode1) return Inputs[static_cast<size_t>(port)];
    // Reading a strobed input empties the buffer and clears the interrupt.
    Handshake& h = Groups[static_cast<size_t>(port)];
    h.BufferFull = false;
    h.Interrupt = false;
    return h.Latched;
  }
  case 2: return PortC();
  default: return 0xFF; // the control register cannot be read
  }
}

void Ppi8255::Write(int reg, uint8_t value) {
  const int port = reg & 3;
  if (port == 3) {
    if (value & ModeSet) {
      ControlWord = value;
      Latch.fill(0);
      Groups = {};
    } else {
      SetBitC((value >> 1) & 7, value & 1);
    }
    return;
  }
  Latch[static_cast<size_t>(port)] = value;
  if (port < 2 && !IsInput(port) && (port == 0 ? ModeA() : ModeB()) == 1) {
    // Writing a strobed output fills the buffer and clears the interrupt.
    Handshake& h = Groups[static_cast<size_t>(port)];
    h.BufferFull = true;
    h.Interrupt = false;
  }
}

void Ppi8255::SetBitC(int bit, bool value) {
  const uint8_t mask = Bit(bit);
  for (int group = 0; group < 2; ++group) {
    if ((group == 0 ? ModeA() : ModeB()) == 1 && LinesOf(group).Inte == mask)
      Groups[static_cast<size_t>(group)].Enabled = value;
  }
  Latch[2] = static_cast<uint8_t>(value ? Latch[2] | mask : Latch[2] & ~mask);
}

void Ppi8255::SetInput(int port, uint8_t levels) {
  const size_t p = static_cast<size_t>(port);
  const uint8_t before = Inputs[p];
  Inputs[p] = levels;
  if (port == 2) StrobeEdges(before, levels);
}

void Ppi8255::StrobeEdges(uint8_t before, uint8_t after) {
  for (int group = 0; group < 2; ++group) {
    if ((group == 0 ? ModeA() : ModeB()) == 0) continue;
    const uint8_t line = LinesOf(group).Strobe;
    const bool fell = (before & line) && !(after & line);
    const bool rose = !(before & line) && (after & line);
    Handshake& h = Groups[static_cast<size_t>(group)];
    if (IsInput(group)) {
      // /STB low takes the byte in; its end raises INTR when enabled.
      if (fell) {
        h.Latched = Inputs[static_cast<size_t>(group)];
        h.BufferFull = true;
      }
      if (rose && h.BufferFull && h.Enabled) h.Interrupt = true;
    } else {
      // /ACK low says the byte was taken; its end raises INTR when enabled.
      if (fell) h.BufferFull = false;
      if (rose && h.Enabled) h.Interrupt = true;
    }
  }
}

uint8_t Ppi8255::Output(int port) const {
  if (port < 2) return IsInput(port) ? 0xFF : Latch[static_cast<size_t>(port)];
  uint8_t outputs = 0;
  if (!(ControlWord & CUpperInput)) outputs |= 0xF0;
  if (!(ControlWord & CLowerInput)) outputs |= 0x0F;
  const uint8_t handshake = HandshakeMask();
  const uint8_t plain = static_cast<uint8_t>((Latch[2] & outputs) | ~outputs);
  // The handshake outputs drive their lines; their strobe inputs float high.
  uint8_t lines = static_cast<uint8_t>((plain & ~handshake) | (PortC() & handshake));
  for (int group = 0; group < 2; ++group)
    if ((group == 0 ? ModeA() : ModeB()) == 1) lines |= LinesOf(group).Strobe;
  return lines;
}
