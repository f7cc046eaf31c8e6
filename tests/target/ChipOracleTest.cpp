// Chip mode against s51, an independent simulator run as a black box: random
// programs with both timers in random modes and interrupts at random
// priorities, and fixed programs for the serial port and for pins driven
// from outside, must end in the same internal RAM, timer and interrupt SFRs
// and machine cycles in both.
//
// Where s51 is wrong:
// - it charges the call to an interrupt vector one machine cycle, where the
//   data sheet's LCALL takes two. The chip runs with VectorCallCycles = 1
//   here to compare everything else cycle for cycle; the unit tests hold the
//   two-cycle call.
// - it takes an interrupt right after an instruction that writes IE or IP,
//   where one more instruction must run first. The programs write IE and IP
//   only before any timer runs; the unit tests hold the delay.
// - it takes INT0/INT1 edges and level requests made by the program's own
//   writes to P3 at the end of that instruction, a cycle before the pins are
//   sampled, and keeps a level request in IE0/IE1 once the pin is high again,
//   where the flag follows the pin. The programs leave P3.2-P3.5 alone and use
//   edge triggering; the pin tests drive pins from outside.
// - with timer 0 split (mode 3), a running timer 1 still sets TF1, which then
//   belongs to TH0 alone. The programs halt timer 1 whenever timer 0 is split.
#include "Chip.h"
#include "S51Oracle.h"
#include "TBreakpointMap.h"
#include "TCPU.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr uint8_t ComparedSfrs[] = {SFR_SP,   SFR_TCON,  SFR_TMOD, SFR_TL0, SFR_TL1,    SFR_TH0,
                                    SFR_TH1,  SFR_IE,    SFR_IP,   SFR_P3,  SFR_PSW,    SFR_ACC,
                                    SFR_SCON, SFR_T2CON, SFR_TL2,  SFR_TH2, SFR_RCAP2L, SFR_RCAP2H};

struct Program {
  std::vector<uint8_t> Code = std::vector<uint8_t>(0x800, 0x00);
  uint16_t End = 0;
  uint16_t Mark = 0; // a point of interest on the way
  uint16_t At = 0;
  void Emit(std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes)
      Code[At++] = b;
  }
};

// The chip's side: the program from reset to the end address.
struct ChipRun {
  std::unique_ptr<TCPU> Cpu = std::make_unique<TCPU>();
  Chip Model{*Cpu};
  std::string SerialOut;

  ChipRun(const std::vector<uint8_t>& code, uint64_t clockHz) {
    std::copy(code.begin(), code.end(), Cpu->Code.begin());
    Model.ClockHz = clockHz;
    Model.VectorCallCycles = 1; // as s51 counts it, see above
    Model.Reset(0);
    Model.Serial.Sent = [this](uint8_t byte) { SerialOut += static_cast<char>(byte); };
  }

  bool RunTo(uint16_t end, uint64_t cycleLimit = 50000000) {
    TLongIntList list;
    list.Add(end);
    TBreakpointMap breaks;
    breaks.Sync(list);
    while (Cpu->PC != end && Model.Cycles() < cycleLimit)
      Model.Run(breaks, 1u << 20, cycleLimit);
    return Cpu->PC == end;
  }
};

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2X", value);
  return text;
}

// Every difference between the chip's state and s51's, one per line.
std::string Differences(const ChipRun& chip, const S51State& oracle) {
  std::string text;
  for (unsigned a = 0; a < 256; ++a)
    if (chip.Cpu->IRam[a] != oracle.IRam[a])
      text +=
          "iram " + Hex(a) + ": " + Hex(chip.Cpu->IRam[a]) + " vs " + Hex(oracle.IRam[a]) + "\n";
  for (uint8_t sfr : ComparedSfrs)
    if (chip.Cpu->SfrAt(sfr) != oracle.Sfr[sfr - 0x80u])
      text += "sfr " + Hex(sfr) + ": " + Hex(chip.Cpu->SfrAt(sfr)) + " vs " +
              Hex(oracle.Sfr[sfr - 0x80u]) + "\n";
  if (chip.Model.Cycles() != oracle.Cycles)
    text += "cycles: " + std::to_string(chip.Model.Cycles()) + " vs " +
            std::to_string(oracle.Cycles) + "\n";
  if (chip.SerialOut != oracle.SerialOut)
    text += "serial: \"" + chip.SerialOut + "\" vs \"" + oracle.SerialOut + "\"\n";
  return text;
}

#define REQUIRE_S51()                                                                              \
  if (!S51Oracle::Available()) GTEST_SKIP() << "s51 (Debian sdcc-ucsim) is not installed"

// Interrupt routine n counts its calls in 30H+n and sums a timer register
// into 40H+n; the external ones release their pin's latch, so a level
// request ends.
void EmitRoutine(Program& p, int n, uint8_t timerRegister) {
  p.Emit({0xC0, 0xE0, 0xC0, 0xD0});               // PUSH ACC, PUSH PSW
  p.Emit({0xE5, timerRegister});                  // MOV A,timer
  p.Emit({0x25, static_cast<uint8_t>(0x40 + n)}); // ADD A,40H+n
  p.Emit({0xF5, static_cast<uint8_t>(0x40 + n)}); // MOV 40H+n,A
  p.Emit({0x05, static_cast<uint8_t>(0x30 + n)}); // INC 30H+n
  if (n == 0) p.Emit({0xD2, 0xB2});               // SETB P3.2
  if (n == 2) p.Emit({0xD2, 0xB3});               // SETB P3.3
  if (n == 5) p.Emit({0xC2, 0xCF, 0xC2, 0xCE});   // CLR TF2, CLR EXF2
  p.Emit({0xD0, 0xD0, 0xD0, 0xE0, 0x32});         // POP PSW, POP ACC, RETI
}

// A random TMOD. With timer 0 split (mode 3) timer 1 is halted (mode 3)
// too: s51 lets a running timer 1 set TF1, which then belongs to TH0.
uint8_t RandomTmod(std::mt19937& rng) {
  const auto tmod = static_cast<uint8_t>(rng());
  return (tmod & 3) == 3 ? tmod | 0x30 : tmod;
}

constexpr uint8_t TimerRegisters[] = {SFR_TL0, SFR_TH0, SFR_TL1, SFR_TH1, SFR_TL2, SFR_TH2};

// One instruction (or a short group) of the main loop.
void EmitRandomInstruction(Program& p, std::mt19937& rng) {
  const auto r = [&rng](unsigned n) { return static_cast<uint8_t>(rng() % n); };
  const uint8_t timer = TimerRegisters[r(6)];
  switch (r(20)) {
  case 0: p.Emit({0x00}); break; // NOP
  case 1: p.Emit({0x0A}); break; // INC R2
  case 2: p.Emit({0xE5, timer, 0xF5, static_cast<uint8_t>(0x50 + r(16))}); break;
  case 3: p.Emit({0x85, timer, static_cast<uint8_t>(0x50 + r(16))}); break;  // MOV dir,dir
  case 4: p.Emit({0x7B, static_cast<uint8_t>(1 + r(8)), 0xDB, 0xFE}); break; // delay loop
  case 5: p.Emit({0xE5, SFR_P3}); break;                                     // MOV A,P3
  case 6:
    p.Emit({r(2) ? uint8_t{0xC2} : uint8_t{0xD2}, r(2) ? uint8_t{0x8C} : uint8_t{0x8E}});
    break;                                                                       // CLR/SETB TR0/TR1
  case 7: p.Emit({0x75, timer, static_cast<uint8_t>(rng())}); break;             // MOV timer,#
  case 8: p.Emit({0xA4}); break;                                                 // MUL AB
  case 9: p.Emit({0x84}); break;                                                 // DIV AB
  case 10: p.Emit({0x05, timer}); break;                                         // INC timer
  case 11: p.Emit({0x10, static_cast<uint8_t>(0x8D), 0x00}); break;              // JBC TF0,$+3
  case 12: p.Emit({0x10, static_cast<uint8_t>(0x8B), 0x00}); break;              // JBC IE1,$+3
  case 13: p.Emit({0x85, SFR_P3, static_cast<uint8_t>(0x50 + r(16))}); break;    // MOV dir,P3
  case 14: p.Emit({0x43, SFR_P3, 0xC3}); break;                                  // ORL P3,#
  case 15: p.Emit({0x75, SFR_TMOD, RandomTmod(rng)}); break;                     // MOV TMOD,#
  case 16: p.Emit({0xB2, static_cast<uint8_t>(0xCA)}); break;                    // CPL TR2
  case 17: p.Emit({0x75, SFR_T2CON, static_cast<uint8_t>(rng() & 0x0D)}); break; // T2CON
  case 18: p.Emit({0xC5, timer}); break;                                         // XCH A,timer
  default: p.Emit({0x2A, 0xF5, static_cast<uint8_t>(0x50 + r(16))}); break;      // ADD A,R2; MOV
  }
}

Program RandomTimerProgram(std::mt19937& rng) {
  const auto r = [&rng](unsigned n) { return static_cast<uint8_t>(rng() % n); };
  Program p;
  p.Emit({0x02, 0x01, 0x00}); // LJMP 0100H
  for (int n = 0; n < 6; ++n) {
    const auto routine = static_cast<uint16_t>(0x0400 + n * 0x40);
    p.At = static_cast<uint16_t>(0x03 + 8 * n);
    p.Emit({0x02, static_cast<uint8_t>(routine >> 8), static_cast<uint8_t>(routine)});
    p.At = routine;
    EmitRoutine(p, n, TimerRegisters[r(6)]);
  }
  p.At = 0x0100;
  p.Emit({0x75, SFR_SP, 0x60});
  p.Emit({0x75, SFR_TMOD, RandomTmod(rng)});
  for (uint8_t timer : TimerRegisters)
    p.Emit({0x75, timer, static_cast<uint8_t>(rng())});
  p.Emit({0x75, SFR_RCAP2L, static_cast<uint8_t>(rng())});
  p.Emit({0x75, SFR_RCAP2H, static_cast<uint8_t>(0xF0 | rng())});
  p.Emit({0x75, SFR_IP, r(64)});
  p.Emit({0x75, SFR_IE, static_cast<uint8_t>(0x80 | (rng() & 0x2F))}); // not the serial port
  p.Emit({0x75, SFR_T2CON, static_cast<uint8_t>(rng() & 0x0D)});       // no baud, no flags
  // Edge-triggered external interrupts only: s51 keeps a level request in
  // IE0/IE1 after the pin has gone high again, where the chip's flag follows
  // the pin, so a level request withdrawn before it is taken differs.
  p.Emit({0x75, SFR_TCON, static_cast<uint8_t>((rng() & 0x50) | 0x05)}); // TR1, TR0, IT1, IT0
  p.Emit({0x7F, static_cast<uint8_t>(20 + r(40))});                      // MOV R7,#loops
  const uint16_t loop = p.At;
  for (int i = 0, n = 4 + r(10); i < n; ++i)
    EmitRandomInstruction(p, rng);
  const auto back = static_cast<uint8_t>(loop - (p.At + 2));
  p.Emit({0xDF, back}); // DJNZ R7,loop
  p.Emit({0xC2, 0xAF}); // CLR EA
  p.End = p.At;
  p.Emit({0x80, 0xFE}); // SJMP $
  return p;
}

} // namespace

TEST(ChipOracle, RandomTimerAndInterruptProgramsEndAsInS51) {
  REQUIRE_S51();
  std::mt19937 rng(51);
  for (int i = 0; i < 100; ++i) {
    const Program p = RandomTimerProgram(rng);
    ChipRun chip(p.Code, 12000000);
    ASSERT_TRUE(chip.RunTo(p.End)) << "program " << i;
    const std::optional<S51State> oracle = S51Oracle::Run(p.Code, p.End, 12000000);
    ASSERT_TRUE(oracle) << "program " << i << ": s51 gave no state";
    EXPECT_EQ(Differences(chip, *oracle), "") << "program " << i << "\n" << IntelHexText(p.Code);
  }
}

namespace {

// Sends "HELLO" at 9600 baud (11.0592 MHz, timer 1 in mode 2, SMOD set),
// then echoes three received bytes into 30H-32H; Mark is where the echo
// begins. The baud rate comes with SMOD: s51 ignores a clear SMOD and sends
// at twice the rate the data sheet gives for it.
Program SerialHelloEcho() {
  Program p;
  p.Emit({0x75, SFR_PCON, 0x80, 0x75, SFR_TMOD, 0x20, 0x75, SFR_TH1, 0xFA, 0x75, SFR_TL1, 0xFA});
  p.Emit({0x75, SFR_SCON, 0x50, 0xD2, 0x8E, 0x90, 0x01, 0x00}); // SCON, SETB TR1, MOV DPTR
  const uint16_t next = p.At;
  p.Emit({0xE4, 0x93, 0x60, 0x0A});                             // CLR A, MOVC, JZ echo
  p.Emit({0xF5, SFR_SBUF, 0x30, 0x99, 0xFD, 0xC2, 0x99, 0xA3}); // send, wait TI, CLR TI
  p.Emit({0x80, static_cast<uint8_t>(next - (p.At + 2))});
  p.Mark = p.At;
  p.Emit({0x7F, 0x03, 0x78, 0x30}); // echo: R7 := 3, R0 := 30H
  const uint16_t echo = p.At;
  p.Emit({0x30, 0x98, 0xFD, 0xC2, 0x98, 0xE5, SFR_SBUF, 0xF6, 0x08}); // wait RI, @R0 := SBUF
  p.Emit({0xF5, SFR_SBUF, 0x30, 0x99, 0xFD, 0xC2, 0x99});
  p.Emit({0xDF, static_cast<uint8_t>(echo - (p.At + 2))});
  p.End = p.At;
  p.Emit({0x80, 0xFE});
  p.At = 0x0100;
  p.Emit({'H', 'E', 'L', 'L', 'O', 0});
  return p;
}

} // namespace

TEST(ChipOracle, SerialHelloAt9600BaudTakesTheCyclesOfS51) {
  REQUIRE_S51();
  const Program p = SerialHelloEcho();
  ChipRun chip(p.Code, 11059200);
  ASSERT_TRUE(chip.RunTo(p.Mark));
  EXPECT_EQ(chip.SerialOut, "HELLO");
  const std::optional<S51State> oracle = S51Oracle::Run(p.Code, p.Mark, 11059200);
  ASSERT_TRUE(oracle);
  EXPECT_EQ(Differences(chip, *oracle), "");
}

// s51 takes received bytes from its input file about every half second of
// simulated time, not at the baud rate, and leaves RB8 clear in mode 1 where
// it receives the stop bit: only the bytes and memory are compared.
TEST(ChipOracle, SerialEchoReceivesAndSendsTheBytesOfS51) {
  REQUIRE_S51();
  const Program p = SerialHelloEcho();
  ChipRun chip(p.Code, 11059200);
  for (char c : std::string("a\xFF\n"))
    chip.Model.Serial.Incoming.push_back(static_cast<uint8_t>(c));
  ASSERT_TRUE(chip.RunTo(p.End));
  EXPECT_EQ(chip.SerialOut, "HELLOa\xFF\n");
  EXPECT_TRUE(chip.Cpu->SfrAt(SFR_SCON) & 0x04) << "RB8 holds the stop bit";
  const std::optional<S51State> oracle = S51Oracle::Run(p.Code, p.End, 11059200, {}, "a\xFF\n");
  ASSERT_TRUE(oracle);
  EXPECT_EQ(oracle->SerialOut, chip.SerialOut);
  EXPECT_EQ(oracle->IRam, chip.Cpu->IRam);
}

// Where s51 is wrong: its counter counts T0's 0-to-1 transitions. The
// program waits for T0 to be high again before it ends, so both have counted
// every pulse by then.
TEST(ChipOracle, EdgesDrivenOnPinsAreCountedAsInS51) {
  REQUIRE_S51();
  // Timer 0 counts T0 (P3.4) edges; the loop counts INT0 (P3.2) edges in
  // 30H through the flag until it has seen ten, then waits for T0 high.
  Program p;
  p.Emit({0x75, SFR_TMOD, 0x05, 0xD2, 0x8C, 0xD2, 0x88}); // counter mode 1, TR0, IT0
  const uint16_t loop = p.At;
  p.Emit({0x10, 0x89, 0x02, 0x80, 0x02, 0x05, 0x30}); // JBC IE0,+2; SJMP +2; INC 30H
  p.Emit({0xE5, 0x30, 0xB4, 0x0A});                   // MOV A,30H; CJNE A,#10,loop
  p.Emit({static_cast<uint8_t>(loop - (p.At + 1))});
  p.Emit({0x30, 0xB4, 0xFD}); // JNB P3.4,$
  p.End = p.At;
  p.Emit({0x80, 0xFE});

  ChipRun chip(p.Code, 12000000);
  // The pulses begin once the counter runs.
  std::vector<std::string> commands{"step 3"};
  for (int i = 0; i < 3; ++i)
    chip.Model.Step();
  const auto drive = [&](uint8_t levels, int steps) {
    chip.Model.SetPins(3, levels);
    commands.push_back("set hw port[3] 0x" + Hex(levels));
    for (int i = 0; i < steps; ++i)
      chip.Model.Step();
    if (steps != 0) commands.push_back("step " + std::to_string(steps));
  };
  for (int pulse = 0; pulse < 10; ++pulse) {
    drive(0xEB, 3 + pulse % 3);
    drive(0xFF, pulse < 9 ? 3 + pulse % 3 : 0);
  }
  ASSERT_TRUE(chip.RunTo(p.End));
  EXPECT_EQ(chip.Cpu->IRam[0x30], 10);
  EXPECT_EQ(chip.Cpu->SfrAt(SFR_TL0), 10);
  const std::optional<S51State> oracle = S51Oracle::Run(p.Code, p.End, 12000000, commands);
  ASSERT_TRUE(oracle);
  EXPECT_EQ(Differences(chip, *oracle), "");
}
