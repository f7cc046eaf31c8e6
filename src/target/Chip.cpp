#include "Chip.h"

#include "InstructionTables.h"
#include "TBreakpointMap.h"
#include "TCPU.h"
#include "Timer2.h"
#include "Timers01.h"

namespace {

constexpr uint8_t IdleBit = 0x01, PowerDownBit = 0x02;
constexpr uint8_t IT0 = 0x01, IE0 = 0x02, IT1 = 0x04, IE1 = 0x08;
constexpr uint8_t Int0Pin = 0x04, Int1Pin = 0x08, T0Pin = 0x10, T1Pin = 0x20; // P3
constexpr uint8_t T2Pin = 0x01, T2exPin = 0x02;                               // P1
constexpr uint8_t RetiOpcode = 0x32;

// An external interrupt's request flag: set by a 1-to-0 transition when edge
// triggered, else the inverted pin itself.
void ExternalRequest(uint8_t& tcon, uint8_t it, uint8_t ie, bool fell, bool high) {
  if (tcon & it) {
    if (fell) tcon |= ie;
  } else {
    tcon = static_cast<uint8_t>(high ? tcon & ~ie : tcon | ie);
  }
}

} // namespace

Chip::Chip(TCPU& cpu) : CPU(cpu) {}

void Chip::Reset(uint16_t start) {
  CPU.ResetSimulated(start);
  for (uint8_t port : {SFR_P0, SFR_P1, SFR_P2, SFR_P3})
    CPU.SfrAt(port) = 0xFF;
  Bus.Outside.fill(0xFF);
  Bus.Written = 0;
  CycleCount = 0;
  LastP1 = LastP3 = 0xFF;
  Serial.Reset();
  Interrupts.Reset();
}

void Chip::SetPins(int port, uint8_t levels) {
  Bus.Outside[static_cast<size_t>(port & 3)] = levels;
}

uint8_t Chip::PortLevels(int port) const {
  return Bus.PinLevels(CPU, static_cast<uint8_t>(SFR_P0 + 0x10 * (port & 3)));
}

double Chip::Seconds() const {
  return static_cast<double>(CycleCount) * 12.0 / static_cast<double>(ClockHz);
}

bool Chip::PoweredDown() const {
  return CPU.SfrAt(SFR_PCON) & PowerDownBit;
}

void Chip::Tick(unsigned cycles) {
  const uint8_t p3 = PortLevels(3), p1 = PortLevels(1);
  const uint8_t fell3 = LastP3 & ~p3, fell1 = LastP1 & ~p1;
  LastP3 = p3;
  LastP1 = p1;
  uint8_t& tcon = CPU.SfrAt(SFR_TCON);
  ExternalRequest(tcon, IT0, IE0, fell3 & Int0Pin, p3 & Int0Pin);
  ExternalRequest(tcon, IT1, IE1, fell3 & Int1Pin, p3 & Int1Pin);
  const Timers01::Inputs timerPins{(fell3 & T0Pin) ? 1u : 0u, (fell3 & T1Pin) ? 1u : 0u,
                                   (p3 & Int0Pin) != 0, (p3 & Int1Pin) != 0};
  const unsigned t1 = Timers01::Advance(CPU, cycles, timerPins);
  const unsigned t2 =
      Timer2::Advance(CPU, cycles, {(fell1 & T2Pin) ? 1u : 0u, (fell1 & T2exPin) ? 1u : 0u});
  Serial.Advance(CPU, cycles, t1, t2);
}

bool Chip::Vector() {
  const std::optional<uint16_t> vector = Interrupts.Poll(CPU);
  if (!vector) return false;
  CPU.PC = Mcs51::Call(CPU, CPU.PC, *vector);
  Tick(VectorCallCycles);
  CycleCount += VectorCallCycles;
  return true;
}

void Chip::Step() {
  if (PoweredDown()) return;
  uint8_t& pcon = CPU.SfrAt(SFR_PCON);
  if (pcon & IdleBit) {
    Tick(1);
    ++CycleCount;
    // An interrupt ends idle; its RETI returns after the instruction that set it.
    if (Vector()) pcon &= ~IdleBit;
    return;
  }
  const uint8_t opcode = CPU.Code[CPU.PC];
  const unsigned cycles = InstrCycles[opcode];
  // JB, JNB and JBC test their bit in their last cycle; every other
  // instruction takes effect after its first.
  const unsigned before = opcode == 0x10 || opcode == 0x20 || opcode == 0x30 ? cycles : 1;
  Tick(before);
  // SBUF reads as the receive buffer; a write goes to the transmitter.
  const uint8_t received = CPU.SfrAt(SFR_SBUF);
  Bus.Written = 0;
  CPU.PC = Mcs51::ExecuteOn(CPU, CPU.PC, Bus);
  if (Bus.Written == SFR_SBUF) {
    Serial.StartTransmit(CPU, CPU.SfrAt(SFR_SBUF));
    CPU.SfrAt(SFR_SBUF) = received;
  }
  if (cycles > before) Tick(cycles - before);
  CycleCount += cycles;
  if (opcode == RetiOpcode) {
    Interrupts.Return();
    Interrupts.Hold();
  } else if (Bus.Written == SFR_IE || Bus.Written == SFR_IP) {
    Interrupts.Hold();
  }
  Vector();
}

uint32_t Chip::Run(const TBreakpointMap& breaks, uint32_t maxCount, uint64_t cycleLimit) {
  uint32_t done = 0;
  while (done < maxCount && CycleCount < cycleLimit && !PoweredDown()) {
    Step();
    ++done;
    if (breaks.Contains(CPU.PC)) break;
  }
  return done;
}
