// Chip mode's mechanisms as the 8051 data sheet describes them.
#include "Chip.h"
#include "CpuState.h"
#include "InstructionTables.h"
#include "TBreakpointMap.h"
#include "TCPU.h"

#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct ChipFixture {
  std::unique_ptr<TCPU> Cpu = std::make_unique<TCPU>();
  Chip Model{*Cpu};
  std::vector<uint8_t> Sent;

  explicit ChipFixture(std::initializer_list<uint8_t> code, const char* state = "") {
    LoadCode(*Cpu, 0, code);
    Model.Reset(0);
    ApplyState(*Cpu, state);
    Model.Serial.Sent = [this](uint8_t byte) { Sent.push_back(byte); };
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i)
      Model.Step();
  }
  // Steps until PC is at address; the cycle count then, or -1 past limit steps.
  int64_t CyclesAt(uint16_t address, int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
      Model.Step();
      if (Cpu->PC == address) return static_cast<int64_t>(Model.Cycles());
    }
    return -1;
  }
  uint8_t Sfr(uint8_t address) const { return Cpu->SfrAt(address); }
};

} // namespace

TEST(Chip, ResetSetsThePortsAndSpAndClearsTheOtherSfrsAndTheCycles) {
  ChipFixture f({0x00}, "s88=FF sA8=FF sC8=55 PC=1234");
  f.Steps(1);
  f.Model.SetPins(1, 0x00);
  f.Model.Reset(0x0040);
  for (unsigned a = 0x80; a <= 0xFF; ++a) {
    const bool port = a == 0x80 || a == 0x90 || a == 0xA0 || a == 0xB0;
    const uint8_t want = port ? 0xFF : a == SFR_SP ? 0x07 : 0x00;
    EXPECT_EQ(f.Sfr(static_cast<uint8_t>(a)), want) << std::hex << a;
  }
  EXPECT_EQ(f.Cpu->PC, 0x0040);
  EXPECT_EQ(f.Model.Cycles(), 0u);
  EXPECT_EQ(f.Model.Pins(1), 0xFF);
}

TEST(Chip, EachInstructionTakesItsMachineCyclesAndTimeFollowsTheClock) {
  struct Case {
    uint8_t Opcode;
    unsigned Cycles;
  };
  for (const Case c : {Case{0x00, 1},
                       {0x02, 2},
                       {0x12, 2},
                       {0x84, 4},
                       {0xA4, 4},
                       {0x75, 2},
                       {0xF5, 1},
                       {0x85, 2},
                       {0xE0, 2},
                       {0x92, 2},
                       {0xA2, 1},
                       {0xD8, 2}})
    EXPECT_EQ(InstrCycles[c.Opcode], c.Cycles) << std::hex << int{c.Opcode};
  ChipFixture f({0xA4, 0x00, 0x02, 0x00, 0x00}); // MUL AB; NOP; LJMP 0000H
  f.Steps(3 * 1000);
  EXPECT_EQ(f.Model.Cycles(), 7000u);
  EXPECT_DOUBLE_EQ(f.Model.Seconds(), 7000 * 12 / 12e6);
  f.Model.ClockHz = 11059200;
  EXPECT_DOUBLE_EQ(f.Model.Seconds(), 7000 * 12 / 11059200.0);
}

// Operand reads see latch AND pin; read-modify-write instructions read the latch.
TEST(Chip, PortOperandsReadThePinsAndReadModifyWriteReadsTheLatch) {
  struct Case {
    std::vector<uint8_t> Code;
    uint8_t WantA;
    uint8_t WantP1; // the latch after the instruction
  };
  // P1's latch is F0H (low nibble written 0); the outside pulls bits 7 and 0 low.
  const Case cases[] = {
      {{0xE5, 0x90}, 0x70, 0xF0},                   // MOV A,P1
      {{0x53, 0x90, 0xFF}, 0x00, 0xF0},             // ANL P1,#FFH
      {{0x43, 0x90, 0x01}, 0x00, 0xF1},             // ORL P1,#01H
      {{0x05, 0x90}, 0x00, 0xF1},                   // INC P1
      {{0xB2, 0x97}, 0x00, 0x70},                   // CPL P1.7
      {{0xD2, 0x90}, 0x00, 0xF1},                   // SETB P1.0
      {{0x85, 0x90, 0x90}, 0x00, 0x70},             // MOV P1,P1 reads the pins
      {{0xA2, 0x97, 0xE4, 0x33}, 0x00, 0xF0},       // MOV C,P1.7; CLR A; RLC A
      {{0x20, 0x97, 0x02, 0x74, 0x11}, 0x11, 0xF0}, // JB P1.7 sees the pin low
      {{0x10, 0x97, 0x02, 0x74, 0x11}, 0x00, 0x70}, // JBC P1.7 tests the latch
  };
  for (const Case& c : cases) {
    auto cpu = std::make_unique<TCPU>();
    std::copy(c.Code.begin(), c.Code.end(), cpu->Code.begin());
    Chip chip(*cpu);
    chip.Reset(0);
    cpu->SfrAt(SFR_P1) = 0xF0;
    chip.SetPins(1, 0x7E);
    chip.Step();
    if (cpu->PC < c.Code.size()) chip.Step();
    if (cpu->PC < c.Code.size()) chip.Step();
    EXPECT_EQ(cpu->SfrAt(SFR_ACC), c.WantA) << std::hex << int{c.Code[0]};
    EXPECT_EQ(cpu->SfrAt(SFR_P1), c.WantP1) << std::hex << int{c.Code[0]};
    EXPECT_EQ(chip.PortLevels(1), c.WantP1 & 0x7E) << std::hex << int{c.Code[0]};
  }
}

TEST(Chip, MovxThroughRiTakesTheHighAddressByteFromP2) {
  ChipFixture f({0xE2, 0xF3}, "R0=40 R1=41 A=00 x1240=5A");
  f.Cpu->SfrAt(SFR_P2) = 0x12;
  f.Steps(1);
  EXPECT_EQ(f.Sfr(SFR_ACC), 0x5A);
  f.Steps(1);
  EXPECT_EQ(f.Cpu->XData[0x1241], 0x5A);
  EXPECT_EQ(f.Cpu->XData[0x0041], 0x00);
}

// TMOD, TH0, TL0 and the cycles after which TF0 rises, with TR0 set by the
// first instruction (its own cycle is not counted) and NOPs after it.
TEST(Chip, TimerZeroOverflowsAfterItsModesCount) {
  struct Case {
    const char* Mode;
    uint8_t Tmod, Th, Tl;
    unsigned Counts; // increments up to the overflow
    uint8_t ThAfter, TlAfter;
  };
  const Case cases[] = {
      {"13-bit", 0x00, 0xFF, 0x1C, 4, 0x00, 0x00},
      {"13-bit keeps TL's upper bits till a carry", 0x00, 0x12, 0xE0, 0x20 * (0x100 - 0x12), 0x00,
       0x00},
      {"16-bit", 0x01, 0xFF, 0xF0, 16, 0x00, 0x00},
      {"8-bit reload", 0x02, 0xC0, 0xFE, 2, 0xC0, 0xC0},
      {"split, TL0 alone", 0x03, 0x00, 0xF8, 8, 0x00, 0x00},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> code{0xD2, 0x8C}; // SETB TR0, then NOPs
    auto cpu = std::make_unique<TCPU>();
    std::copy(code.begin(), code.end(), cpu->Code.begin());
    Chip chip(*cpu);
    chip.Reset(0);
    cpu->SfrAt(SFR_TMOD) = c.Tmod;
    cpu->SfrAt(SFR_TH0) = c.Th;
    cpu->SfrAt(SFR_TL0) = c.Tl;
    chip.Step();
    unsigned counts = 0;
    while (!(cpu->SfrAt(SFR_TCON) & 0x20) && counts < 0x20000) {
      cpu->PC = 2; // a NOP each time
      chip.Step();
      ++counts;
    }
    EXPECT_EQ(counts, c.Counts) << c.Mode;
    EXPECT_EQ(cpu->SfrAt(SFR_TH0), c.ThAfter) << c.Mode;
    EXPECT_EQ(cpu->SfrAt(SFR_TL0), c.TlAfter) << c.Mode;
  }
}

// A run leaves the timers behind while no instruction touches an SFR; one
// that starts a timer in a single cycle must still have it counted.
TEST(Chip, ARunCountsATimerStartedJustBeforeALoopThatTouchesNoSfr) {
  // LJMP 0030H; at 000BH: INC R7; RETI; at 0030H: MOV TMOD,#02H; MOV TH0,#9CH;
  // MOV IE,#82H; SETB TR0; SJMP $
  ChipFixture f({0x02, 0x00, 0x30});
  LoadCode(*f.Cpu, 0x0B, {0x0F, 0x32});
  LoadCode(*f.Cpu, 0x30,
           {0x75, 0x89, 0x02, 0x75, 0x8C, 0x9C, 0x75, 0xA8, 0x82, 0xD2, 0x8C, 0x80, 0xFE});
  f.Model.Run(TBreakpointMap(), 1u << 20, 10000);
  // The first overflow after 256 counts, then one every 100.
  EXPECT_NEAR(f.Cpu->IRam[7], (10000 - 256) / 100, 2);
}

TEST(Chip, SplitTimerZeroRunsTh0OnTr1AndTf1WhileTimerOneSetsNoFlag) {
  // TMOD 23H: timer 0 split, timer 1 8-bit reload. MOV TCON,#50H (TR1, TR0)
  // counts its second cycle, each NOP one.
  ChipFixture f({0x75, 0x88, 0x50, 0x00, 0x00}, "s89=23 s8C=FD s8B=FE s8D=FE");
  f.Steps(2);
  EXPECT_EQ(f.Sfr(SFR_TL1), 0xFE) << "timer 1 overflowed and reloaded";
  EXPECT_EQ(f.Sfr(SFR_TCON), 0x50) << "and set no TF1";
  f.Steps(1);
  EXPECT_EQ(f.Sfr(SFR_TH0), 0x00);
  EXPECT_EQ(f.Sfr(SFR_TCON), 0xD0) << "TH0's overflow sets TF1";
}

TEST(Chip, GateHoldsTheTimerWhileIntZeroIsLowAndCounterModeCountsFallingEdges) {
  ChipFixture f({0xD2, 0x8C}, "s89=0D"); // GATE, counter, 16-bit
  f.Steps(1);
  for (const uint8_t levels : {0xEF, 0xFF, 0xEF, 0xEF, 0xFF, 0xEF}) {
    f.Model.SetPins(3, levels);
    f.Cpu->PC = 2;
    f.Steps(1);
  }
  EXPECT_EQ(f.Sfr(SFR_TL0), 3) << "three 1-to-0 transitions at T0";
  f.Model.SetPins(3, 0xFB); // INT0 low: the gate closes
  f.Model.SetPins(3, 0xEB);
  f.Cpu->PC = 2;
  f.Steps(1);
  EXPECT_EQ(f.Sfr(SFR_TL0), 3);
  f.Cpu->SfrAt(SFR_TMOD) = 0x09; // gated timer: counts cycles while INT0 is high
  f.Model.SetPins(3, 0xFF);
  f.Cpu->PC = 2;
  f.Steps(1);
  EXPECT_EQ(f.Sfr(SFR_TL0), 4);
}

TEST(Chip, TimerTwoReloadsCapturesAndClocksTheSerialPort) {
  // Auto-reload: overflow loads RCAP2 and sets TF2.
  ChipFixture reload({0xD2, 0xCA, 0x00, 0x00}, "sCA=34 sCB=12 sCC=FE sCD=FF");
  reload.Steps(3);
  EXPECT_EQ(reload.Sfr(SFR_TH2) << 8 | reload.Sfr(SFR_TL2), 0x1234);
  EXPECT_EQ(reload.Sfr(SFR_T2CON), 0x84);
  // Capture on a falling T2EX edge with EXEN2.
  ChipFixture capture({0x75, 0xC8, 0x0D, 0x00, 0x00}, "sCC=10 sCD=20");
  capture.Steps(2);
  capture.Model.SetPins(1, 0xFD);
  capture.Steps(1);
  EXPECT_EQ(capture.Sfr(SFR_RCAP2H) << 8 | capture.Sfr(SFR_RCAP2L), 0x2012);
  EXPECT_EQ(capture.Sfr(SFR_T2CON), 0x4D);
  // Baud generator: 6 counts a machine cycle, reloads without TF2.
  ChipFixture baud({0x75, 0xC8, 0x34, 0x00}, "sCA=F4 sCB=FF sCC=F4 sCD=FF");
  baud.Steps(1); // its second cycle counts 6
  EXPECT_EQ(baud.Sfr(SFR_TL2), 0xFA);
  baud.Steps(1);
  EXPECT_EQ(baud.Sfr(SFR_TL2), 0xF4);
  EXPECT_EQ(baud.Sfr(SFR_T2CON), 0x34);
}

namespace {

// Each vector holds INC 30H+n; RETI. Main: interrupt sources set by the state.
ChipFixture InterruptProgram(const char* state, std::initializer_list<uint8_t> main) {
  ChipFixture f({0x02, 0x01, 0x00}, state);
  for (int n = 0; n < 6; ++n)
    LoadCode(*f.Cpu, static_cast<uint16_t>(3 + 8 * n),
             {0x05, static_cast<uint8_t>(0x30 + n), 0x32});
  std::copy(main.begin(), main.end(), f.Cpu->Code.begin() + 0x100);
  return f;
}

} // namespace

TEST(Chip, PendingInterruptsAreTakenByPriorityThenPollingOrder) {
  struct Case {
    const char* What;
    uint8_t Ip;
    uint16_t First, Second;
  };
  // TF0, IE1 (edge triggered) and TI pending, all enabled.
  const Case cases[] = {
      {"one level: polling order", 0x00, 0x000B, 0x0013},
      {"INT1 high", 0x04, 0x0013, 0x000B},
      {"serial high, TI stays set", 0x10, 0x0023, 0x0023},
  };
  for (const Case& c : cases) {
    ChipFixture f = InterruptProgram("sA8=9E s88=2C s98=02", {0x00, 0x00, 0x00, 0x00});
    f.Cpu->SfrAt(SFR_IP) = c.Ip;
    f.Steps(1); // LJMP, then the first vector
    EXPECT_EQ(f.Cpu->PC, c.First) << c.What;
    f.Steps(1); // INC; a same-level request waits, a higher one would not
    f.Steps(1); // RETI; one more instruction runs before the next vector
    EXPECT_EQ(f.Cpu->PC, 0x0100) << c.What;
    f.Steps(1);
    EXPECT_EQ(f.Cpu->PC, c.Second) << c.What;
  }
}

TEST(Chip, AHighPriorityRequestInterruptsALowRoutineButNotTheReverse) {
  // Low TF0's routine runs; IE1 (high) arrives during it and is taken at once.
  ChipFixture f = InterruptProgram("sA8=86 sB8=04 s88=24", {0x00});
  f.Steps(1);
  ASSERT_EQ(f.Cpu->PC, 0x000B);
  f.Cpu->SfrAt(SFR_TCON) |= 0x08;
  f.Steps(1);
  EXPECT_EQ(f.Cpu->PC, 0x0013);
  // Inside the high routine a new low request waits for both RETIs.
  f.Cpu->SfrAt(SFR_TCON) |= 0x20;
  f.Steps(2); // INC 32H, RETI: back in the low routine
  EXPECT_EQ(f.Cpu->PC, 0x000D);
  f.Steps(1); // RETI of the low routine
  EXPECT_EQ(f.Cpu->PC, 0x0100);
  f.Steps(1); // the one instruction after RETI, then the waiting TF0
  EXPECT_EQ(f.Cpu->PC, 0x000B);
  EXPECT_EQ(f.Cpu->IRam[0x09] << 8 | f.Cpu->IRam[0x08], 0x0101);
  EXPECT_EQ(f.Cpu->IRam[0x31], 1);
  EXPECT_EQ(f.Cpu->IRam[0x32], 1);
}

TEST(Chip, RetEndsNoPriorityLevelButRetiDoes) {
  // The routine at 000BH ends with RET: the level stays, so a second TF0 waits.
  ChipFixture f = InterruptProgram("sA8=82 s88=20", {0x00, 0x00, 0x00});
  f.Cpu->Code[0x0D] = 0x22;
  f.Steps(3); // LJMP+vector, INC, RET
  EXPECT_EQ(f.Cpu->PC, 0x0100);
  EXPECT_EQ(f.Model.Interrupts.Level(), 1);
  f.Cpu->SfrAt(SFR_TCON) |= 0x20;
  f.Steps(2);
  EXPECT_EQ(f.Cpu->PC, 0x0102);
}

TEST(Chip, AWriteToIeOrIpDelaysTheNextInterruptByOneInstruction) {
  struct Case {
    const char* What;
    const char* State; // TF0 pending
    std::initializer_list<uint8_t> Main;
    uint16_t Return; // pushed by the vector call
  };
  const Case cases[] = {
      {"no write: taken at once", "sA8=82 s88=20", {0x00, 0x00}, 0x0100},
      {"SETB EA", "sA8=02 s88=20", {0xD2, 0xAF, 0x00, 0x00}, 0x0103},
      {"MOV IP,#0", "sA8=82", {0x75, 0xB8, 0x00, 0x00, 0x00}, 0x0104},
  };
  for (const Case& c : cases) {
    ChipFixture f = InterruptProgram(c.State, c.Main);
    f.Steps(1); // LJMP 0100H
    if (c.Return != 0x0100) {
      f.Cpu->SfrAt(SFR_TCON) = 0x20;
      f.Steps(1);
      EXPECT_NE(f.Cpu->PC, 0x000B) << c.What;
      f.Steps(1);
    }
    EXPECT_EQ(f.Cpu->PC, 0x000B) << c.What;
    EXPECT_EQ(f.Cpu->IRam[0x09] << 8 | f.Cpu->IRam[0x08], c.Return) << c.What;
  }
}

TEST(Chip, TheVectorCallTakesTwoCyclesAndClearsOnlyEdgeAndTimerFlags) {
  // IT0 edge request and TF1 and TI pending, all enabled.
  ChipFixture f = InterruptProgram("sA8=99 s88=83 s98=02", {0x00});
  f.Steps(1); // LJMP (2) + vector (2)
  EXPECT_EQ(f.Model.Cycles(), 4u);
  EXPECT_EQ(f.Cpu->PC, 0x0003);
  EXPECT_EQ(f.Sfr(SFR_TCON), 0x81) << "IE0 cleared";
  EXPECT_EQ(f.Cpu->IRam[0x09] << 8 | f.Cpu->IRam[0x08], 0x0100) << "return address pushed";
  f.Steps(3); // INC, RETI, NOP; then TF1
  EXPECT_EQ(f.Cpu->PC, 0x001B);
  EXPECT_EQ(f.Sfr(SFR_TCON), 0x01);
  f.Steps(3);
  EXPECT_EQ(f.Cpu->PC, 0x0023);
  EXPECT_EQ(f.Sfr(SFR_SCON), 0x02) << "TI stays for the routine";
}

TEST(Chip, ALevelTriggeredRequestFollowsThePin) {
  ChipFixture f = InterruptProgram("s88=00", {0x00, 0x00, 0x00});
  f.Steps(1);
  f.Model.SetPins(3, 0xFB);
  f.Steps(1);
  EXPECT_EQ(f.Sfr(SFR_TCON), 0x02);
  f.Model.SetPins(3, 0xFF);
  f.Steps(1);
  EXPECT_EQ(f.Sfr(SFR_TCON), 0x00);
}

TEST(Chip, TiRisesWhenTheLastBitHasLeft) {
  struct Case {
    const char* Mode;
    const char* State;
    uint64_t Cycles; // from the write to SBUF to TI; timer 1's first overflow comes 2 later
  };
  const Case cases[] = {
      {"mode 0: 8 bits, one a cycle", "s98=00", 8},
      {"mode 1, timer 1 every 3 cycles, SMOD clear", "s98=40 s89=20 s8D=FD s8B=FD s88=40",
       2 + 3 * 319},
      {"mode 1, SMOD set", "s98=40 s89=20 s8D=FD s8B=FD s88=40 s87=80", 2 + 3 * 159},
      {"mode 2: 11 bits of 64 oscillator periods", "s98=80", 11 * 64 / 12 + 1},
      {"mode 3, timer 2 every cycle", "s98=C0 sC8=14 sCA=FA sCB=FF sCC=FA sCD=FF", 11 * 16},
  };
  for (const Case& c : cases) {
    ChipFixture f({0xF5, 0x99, 0x80, 0xFE}, c.State); // MOV SBUF,A; SJMP $
    f.Cpu->SfrAt(SFR_ACC) = 0x41;
    f.Steps(1);
    const uint64_t start = f.Model.Cycles();
    while (!(f.Sfr(SFR_SCON) & 0x02) && f.Model.Cycles() < 5000) {
      f.Cpu->PC = 2;
      f.Cpu->Code[2] = 0x00; // NOPs: one cycle at a time
      f.Steps(1);
    }
    EXPECT_EQ(f.Model.Cycles() - start, c.Cycles) << c.Mode;
    EXPECT_EQ(f.Sent, std::vector<uint8_t>{0x41}) << c.Mode;
    EXPECT_EQ(f.Sfr(SFR_SBUF), 0x00) << c.Mode << ": SBUF reads the receive buffer";
  }
}

TEST(Chip, BytesArriveFromTheQueueOnceRenIsSetAndRiIsClear) {
  // Mode 1 at timer 1 every cycle (SMOD set): 160 cycles a byte.
  ChipFixture f({0x00}, "s98=40 s89=20 s8D=FF s8B=FF s88=40 s87=80");
  f.Model.Serial.Incoming = {0x31, 0x32};
  const auto run = [&f](int cycles) {
    for (int i = 0; i < cycles; ++i) {
      f.Cpu->PC = 0;
      f.Steps(1);
    }
  };
  run(400);
  EXPECT_EQ(f.Sfr(SFR_SCON) & 0x01, 0) << "nothing before REN";
  f.Cpu->SfrAt(SFR_SCON) |= 0x10;
  run(162);
  EXPECT_EQ(f.Sfr(SFR_SCON), 0x55);
  EXPECT_EQ(f.Sfr(SFR_SBUF), 0x31);
  run(400);
  EXPECT_EQ(f.Sfr(SFR_SBUF), 0x31) << "the next byte waits for RI to be cleared";
  f.Cpu->SfrAt(SFR_SCON) &= ~0x01;
  run(162);
  EXPECT_EQ(f.Sfr(SFR_SBUF), 0x32);
  EXPECT_TRUE(f.Model.Serial.Incoming.empty());
}

TEST(Chip, IdleWaitsForAnInterruptAndPowerDownStopsTheChip) {
  ChipFixture f = InterruptProgram("sA8=82 s89=02 s8C=F0 s8A=F0 s88=10",
                                   {0x75, 0x87, 0x01, 0x04, 0x75, 0x87, 0x02, 0x04});
  // Timer 0 overflows after 16 cycles: LJMP, MOV PCON and 12 idle cycles.
  EXPECT_EQ(f.CyclesAt(0x000B), 16 + 2);
  EXPECT_EQ(f.Sfr(SFR_PCON), 0x00) << "the interrupt ends idle";
  EXPECT_EQ(f.CyclesAt(0x0104), 16 + 2 + 1 + 2 + 1) << "RETI returns after the idle write";
  f.Steps(1); // MOV PCON,#02H
  EXPECT_TRUE(f.Model.PoweredDown());
  const uint64_t cycles = f.Model.Cycles();
  f.Steps(10);
  EXPECT_EQ(f.Model.Cycles(), cycles);
  TBreakpointMap none;
  EXPECT_EQ(f.Model.Run(none, 100, UINT64_MAX), 0u);
}

// Any code, any SFR value and pins changed between any two instructions: the
// chip neither crashes nor stops counting time.
TEST(Chip, RandomCodeSfrsAndPinsNeverBreakTheChip) {
  std::mt19937 rng(8051);
  for (int round = 0; round < 20; ++round) {
    auto cpu = std::make_unique<TCPU>();
    for (auto& b : cpu->Code)
      b = static_cast<uint8_t>(rng());
    Chip chip(*cpu);
    chip.Reset(0);
    chip.Serial.Incoming.assign(100, 0x55);
    for (auto& b : cpu->Sfr)
      b = static_cast<uint8_t>(rng());
    cpu->SfrAt(SFR_PCON) &= 0x7C; // no power-down here, that ends it
    for (int i = 0; i < 20000; ++i) {
      if (i % 7 == 0) chip.SetPins(static_cast<int>(rng() % 4), static_cast<uint8_t>(rng()));
      if (i % 101 == 0) cpu->Sfr[rng() % 128] = static_cast<uint8_t>(rng());
      cpu->SfrAt(SFR_PCON) &= 0xFD;
      const uint64_t before = chip.Cycles();
      chip.Step();
      ASSERT_GT(chip.Cycles(), before);
    }
  }
}
