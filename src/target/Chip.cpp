#include "Chip.h"

#include "InstructionTables.h"
#include "TBreakpointMap.h"
#include "TCPU.h"
#include "Timer2.h"
#include "Timers01.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t IdleBit = 0x01, PowerDownBit = 0x02;
constexpr uint8_t IT0 = 0x01, IE0 = 0x02, IT1 = 0x04, IE1 = 0x08, TR0 = 0x10, TR1 = 0x40;
constexpr uint8_t TR2 = 0x04, EXEN2 = 0x08;
constexpr uint8_t Int0Pin = 0x04, Int1Pin = 0x08, T0Pin = 0x10, T1Pin = 0x20; // P3
constexpr uint8_t T2Pin = 0x01, T2exPin = 0x02;                               // P1
constexpr uint8_t RetiOpcode = 0x32;

// Which operand bytes of an instruction are direct or bit addresses: 1 the
// first (b1), 2 the second (b2). An instruction whose addresses all lie below
// 80H touches no SFR, so the peripherals may advance by all its cycles at once.
constexpr std::array<uint8_t, 256> AddressOperands = [] {
  std::array<uint8_t, 256> table{};
  for (unsigned op = 0; op < 256; ++op) {
    const unsigned lo = op & 0x0F;
    if (lo == 5 && op != 0xA5) table[op] = 1;          // INC dir ... MOV dir,A
    if ((op & 0xF0) == 0x80 && lo >= 6) table[op] = 1; // MOV dir,@Ri/Rn
    if ((op & 0xF0) == 0xA0 && lo >= 6) table[op] = 1; // MOV @Ri/Rn,dir
  }
  for (unsigned op : {0x10u, 0x20u, 0x30u, 0x42u, 0x43u, 0x52u, 0x53u, 0x62u, 0x63u, 0x72u,
                      0x82u, 0x92u, 0xA0u, 0xA2u, 0xB0u, 0xB2u, 0xC0u, 0xC2u, 0xD0u, 0xD2u})
    table[op] = 1;
  table[0x85] = 3; // MOV dir,dir
  return table;
}();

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
  Behind = 0;
  Horizon = 0;
  DeviceAhead = 0;
  LastP1 = LastP3 = 0xFF;
  Serial.Reset();
  Interrupts.Reset();
  if (Bus.Device) Bus.Device->Reset();
  TakeDevicePins();
}

void Chip::Attach(ChipDevice* device) {
  CatchUp();
  Bus.Device = device;
  TakeDevicePins();
}

void Chip::DeviceChanged() {
  CatchUp();
  TakeDevicePins();
}

void Chip::TakeDevicePins() {
  Bus.Driven = Bus.Device ? Bus.Device->Drives() : ChipDevice::Levels{0xFF, 0xFF, 0xFF, 0xFF};
}

void Chip::SetPins(int port, uint8_t levels) {
  CatchUp();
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

[[gnu::always_inline]] inline void Chip::Foresee(uint8_t p3) {
  const bool quiet = !Serial.Busy() && !(CPU.SfrAt(SFR_T2CON) & (TR2 | EXEN2));
  Horizon = quiet ? Timers01::CyclesToOverflow(CPU, p3 & Int0Pin, p3 & Int1Pin) : 0;
  if (Bus.Device) Horizon = std::min(Horizon, Bus.Device->QuietCycles());
}

void Chip::Tick(unsigned cycles) {
  cycles += Behind;
  Behind = 0;
  // The device first, so an edge it drives now counts as a pin transition.
  if (Bus.Device) {
    Bus.Device->Advance(cycles - DeviceAhead);
    TakeDevicePins();
  }
  DeviceAhead = 0;
  const uint8_t p3 = PortLevels(3), p1 = PortLevels(1);
  const uint8_t fell3 = LastP3 & ~p3, fell1 = LastP1 & ~p1;
  LastP3 = p3;
  LastP1 = p1;
  uint8_t& tcon = CPU.SfrAt(SFR_TCON);
  ExternalRequest(tcon, IT0, IE0, fell3 & Int0Pin, p3 & Int0Pin);
  ExternalRequest(tcon, IT1, IE1, fell3 & Int1Pin, p3 & Int1Pin);
  const Timers01::Inputs timerPins{(fell3 & T0Pin) ? 1u : 0u, (fell3 & T1Pin) ? 1u : 0u,
                                   (p3 & Int0Pin) != 0, (p3 & Int1Pin) != 0};
  // A stopped timer and an idle serial port cost nothing.
  const unsigned t1 = (tcon & (TR0 | TR1)) ? Timers01::Advance(CPU, cycles, timerPins) : 0;
  const unsigned t2 =
      (CPU.SfrAt(SFR_T2CON) & (TR2 | EXEN2))
          ? Timer2::Advance(CPU, cycles, {(fell1 & T2Pin) ? 1u : 0u, (fell1 & T2exPin) ? 1u : 0u})
          : 0;
  if (Serial.Busy()) Serial.Advance(CPU, cycles, t1, t2);
  Foresee(p3);
}

bool Chip::Vector() {
  const std::optional<uint16_t> vector = Interrupts.Poll(CPU);
  if (!vector) return false;
  CPU.PC = Mcs51::Call(CPU, CPU.PC, *vector);
  Tick(VectorCallCycles);
  CycleCount += VectorCallCycles;
  return true;
}

[[gnu::always_inline]] inline void Chip::Boundary(uint8_t opcode) {
  if (opcode == RetiOpcode) {
    Interrupts.Return();
    Interrupts.Hold();
  }
  if (Interrupts.MayTake(CPU)) Vector();
}

bool Chip::DeviceAccess(unsigned cycles) {
  if (Behind + cycles >= Horizon) return false;
  // The access comes after the instruction's first cycle.
  const unsigned at = Behind + 1;
  Bus.Device->Advance(at - DeviceAhead);
  DeviceAhead = at;
  const uint8_t opcode = CPU.Code[CPU.PC];
  CPU.PC = Mcs51::ExecuteOn(CPU, CPU.PC, Bus);
  // Only a write may change what the device drives or how long it stays quiet.
  bool moved = false;
  if (opcode & 0x10) {
    const uint64_t quiet = Bus.Device->QuietCycles();
    if (quiet != ChipDevice::Never) Horizon = std::min(Horizon, at + quiet);
    moved = Bus.Device->Drives() != Bus.Driven;
  }
  if (moved || Behind + cycles >= Horizon)
    Tick(cycles);
  else
    Behind += cycles;
  return true;
}

[[gnu::always_inline]] inline void Chip::StepAhead() {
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
  const uint8_t operands = AddressOperands[opcode];
  // A device answers MOVX up to date.
  const bool movx = (opcode & 0xEC) == 0xE0 && (opcode & 3) != 1;
  if (movx && Bus.Device && DeviceAccess(cycles)) {
    CycleCount += cycles;
    Boundary(opcode);
    return;
  }
  if (!(movx && Bus.Device) &&
      !((operands & 1) && CPU.Code[static_cast<uint16_t>(CPU.PC + 1)] >= 0x80) &&
      !((operands & 2) && CPU.Code[static_cast<uint16_t>(CPU.PC + 2)] >= 0x80)) {
    CPU.PC = Mcs51::ExecuteOn(CPU, CPU.PC, Bus);
    if (Behind + cycles < Horizon)
      Behind += cycles;
    else
      Tick(cycles);
    CycleCount += cycles;
    Boundary(opcode);
    return;
  }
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
  // What the instruction wrote (TR0, a count, SCON, a P3 pin) counts from its
  // end; P0-P2 leave the horizon as it is.
  if (cycles > before)
    Tick(cycles - before);
  else if (Bus.Written != 0 && Bus.Written != SFR_P0 && Bus.Written != SFR_P1 &&
           Bus.Written != SFR_P2)
    Foresee(PortLevels(3));
  CycleCount += cycles;
  if (Bus.Written == SFR_IE || Bus.Written == SFR_IP) Interrupts.Hold();
  Boundary(opcode);
}

void Chip::Step() {
  StepAhead();
  CatchUp();
}

uint32_t Chip::Run(const TBreakpointMap& breaks, uint32_t maxCount, uint64_t cycleLimit) {
  uint32_t done = 0;
  while (done < maxCount && CycleCount < cycleLimit && !PoweredDown()) {
    StepAhead();
    ++done;
    if (breaks.Contains(CPU.PC)) break;
  }
  CatchUp();
  return done;
}
