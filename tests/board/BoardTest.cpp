// The board on a chip: MOVX decoding, the pins it drives and its time.
#include "Board.h"
#include "BoardCommands.h"
#include "BoardSocket.h"
#include "Chip.h"
#include "TBreakpointMap.h"
#include "TCPU.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

struct BoardFixture {
  std::unique_ptr<TCPU> Cpu = std::make_unique<TCPU>();
  Chip Model{*Cpu};

  explicit BoardFixture(const std::vector<uint8_t>& code) {
    std::copy(code.begin(), code.end(), &Cpu->Code[0]);
    Model.Reset(0);
  }
  // Steps until the PC is at address (at most limit steps); false if never.
  bool RunTo(uint16_t address, int limit = 1000000) {
    for (int i = 0; i < limit; ++i) {
      if (Cpu->PC == address) return true;
      Model.Step();
    }
    return false;
  }
};

// MOV DPTR,#address; MOV A,#value; MOVX @DPTR,A
std::vector<uint8_t> Store(uint16_t address, uint8_t value) {
  return {0x90, static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address), 0x74, value,
          0xF0};
}

TEST(BoardTest, MovxReachesTheDevicesThroughTheirMirrorsAndLeavesOtherAddressesMemory) {
  std::vector<uint8_t> code;
  for (const auto& [address, value] : std::vector<std::pair<uint16_t, uint8_t>>{
           {0x8003, 0x80}, // 8255: all outputs
           {0x8FF1, 0x0C}, // port B through a mirror
           {0x7FFF, 0x55}, // memory
           {0xF000, 0x66}, // memory
           {0xB000, 0x80}, // DAC
           {0xC7FC, 0xA5}, // output latch
       }) {
    const std::vector<uint8_t> store = Store(address, value);
    code.insert(code.end(), store.begin(), store.end());
  }
  // MOV P2,#0E0H; MOV R0,#0; MOV A,#1; MOVX @R0,A; MOV A,#3; MOVX @R0,A: the motor's phases
  // by a paged address. Then MOV DPTR,#0C123H; MOVX A,@DPTR; MOV 30H,A; SJMP $.
  for (uint8_t b : {0x75, 0xA0, 0xE0, 0x78, 0x00, 0x74, 0x01, 0xF2, 0x74, 0x03, 0xF2, 0x90, 0xC1,
                    0x23, 0xE0, 0xF5, 0x30, 0x80, 0xFE})
    code.push_back(b);
  const uint16_t end = static_cast<uint16_t>(code.size() - 2);

  BoardFixture bare(code);
  ASSERT_TRUE(bare.RunTo(end));
  EXPECT_EQ(bare.Cpu->XData[0x8FF1], 0x0C) << "without a board every address is memory";
  EXPECT_EQ(bare.Cpu->XData[0xB000], 0x80);

  BoardFixture f(code);
  Board board(f.Model);
  board.SetSwitch(6, false);
  f.Model.Reset(0);
  ASSERT_TRUE(f.RunTo(end));
  EXPECT_EQ(board.PpiLeds(), 0x0C);
  EXPECT_NE(board.Text().find("traffic    N-S green, E-W red\n"), std::string::npos);
  EXPECT_EQ(f.Cpu->XData[0x8FF1], 0x00);
  EXPECT_EQ(f.Cpu->XData[0x7FFF], 0x55);
  EXPECT_EQ(f.Cpu->XData[0xF000], 0x66);
  EXPECT_EQ(f.Cpu->XData[0xB000], 0x00);
  EXPECT_DOUBLE_EQ(board.Dac.Volts(), 2.5);
  EXPECT_EQ(board.LatchLeds(), 0xA5);
  EXPECT_EQ(board.Motor.Position(), 1);
  EXPECT_EQ(f.Cpu->IRam[0x30], 0xBF) << "the input buffer reads the switches";
}

TEST(BoardTest, EocOnP33FollowsTheConversionInTheChipsTime) {
  // MOV DPTR,#0A000H; MOVX @DPTR,A; here: JB P3.3,here; wait: JNB P3.3,wait; MOVX A,@DPTR; SJMP $
  BoardFixture f({0x90, 0xA0, 0x00, 0xF0, 0x20, 0xB3, 0xFD, 0x30, 0xB3, 0xFD, 0xE0, 0x80, 0xFE});
  Board board(f.Model);
  board.SetKnob(0xC3);
  ASSERT_TRUE(f.RunTo(0x0007));
  const uint64_t fell = f.Model.Cycles();
  ASSERT_TRUE(f.RunTo(0x000A));
  const uint64_t rose = f.Model.Cycles();
  ASSERT_TRUE(f.RunTo(0x000B));
  EXPECT_EQ(f.Cpu->SfrAt(SFR_ACC), 0xC3);
  // At 12 MHz a cycle is 1 us and the converter's clock 2 us: EOC falls 16 us after START
  // and rises 128 us after it; each poll takes 2 cycles.
  EXPECT_NEAR(static_cast<double>(fell), 4 + 16, 2);
  EXPECT_NEAR(static_cast<double>(rose), 4 + 128, 2);
}

// A run lets the chip's peripherals fall behind between MOVX to the board;
// stepping brings everything up to date after each instruction. Both must end
// in the same state, cycle for cycle.
TEST(BoardTest, ARunAndSingleStepsReachTheSameStateWithTheBoardsTiming) {
  const auto at = [](std::vector<uint8_t>& code, size_t address, std::vector<uint8_t> bytes) {
    if (code.size() < address + bytes.size()) code.resize(address + bytes.size());
    std::copy(bytes.begin(), bytes.end(), code.begin() + static_cast<long>(address));
  };
  std::vector<uint8_t> adc, dac;
  // EOC on P3.3 interrupts through INT1 (INC R6), timer 0 runs; the loop starts a
  // conversion, reads too early, then waits long enough and reads again into P1.
  at(adc, 0x00, {0x02, 0x00, 0x30});
  at(adc, 0x13, {0x0E, 0x32});
  at(adc, 0x30, {0x75, 0xA8, 0x84, 0xD2, 0x8A, 0x75, 0x89, 0x02, 0x75, 0x8C, 0xF0,
                 0xD2, 0x8C, 0x90, 0xA0, 0x00, 0xF0, 0x7D, 0x28, 0xDD, 0xFE, 0xE0,
                 0xF5, 0x90, 0x7D, 0x32, 0xDD, 0xFE, 0xE0, 0xF5, 0x90, 0x80, 0xEF});
  // The DAC's sawtooth while timer 0 interrupts every 100 cycles (INC R7).
  at(dac, 0x00, {0x02, 0x00, 0x30});
  at(dac, 0x0B, {0x0F, 0x32});
  at(dac, 0x30,
     {0x75, 0x89, 0x02, 0x75, 0x8C, 0x9C, 0x75, 0xA8, 0x82, 0xD2, 0x8C, 0x90, 0xB0, 0x00, 0xF0,
      0x04, 0x80, 0xFC});
  for (const auto& code : {adc, dac}) {
    struct Outcome {
      uint64_t Cycles;
      uint16_t Pc;
      std::vector<uint8_t> Registers;
      std::string Shown;
    };
    const auto outcome = [&code](bool stepped) {
      BoardFixture f(code);
      Board board(f.Model);
      board.SetKnob(0x5A);
      f.Model.Reset(0);
      const uint64_t limit = 20011;
      if (stepped)
        while (f.Model.Cycles() < limit)
          f.Model.Step();
      else
        f.Model.Run(TBreakpointMap(), 1u << 30, limit);
      std::vector<uint8_t> registers(f.Cpu->IRam.begin(), f.Cpu->IRam.begin() + 8);
      for (uint8_t sfr : {SFR_ACC, SFR_P1, SFR_TL0, SFR_TCON})
        registers.push_back(f.Cpu->SfrAt(sfr));
      return Outcome{f.Model.Cycles(), f.Cpu->PC, registers, board.Text()};
    };
    const Outcome stepped = outcome(true), run = outcome(false);
    EXPECT_EQ(run.Cycles, stepped.Cycles);
    EXPECT_EQ(run.Pc, stepped.Pc);
    EXPECT_EQ(run.Registers, stepped.Registers);
    EXPECT_EQ(run.Shown, stepped.Shown);
    EXPECT_GT(stepped.Registers[6] + stepped.Registers[7], 10) << "the interrupts came";
  }
}

TEST(BoardTest, APulseButtonHoldsItsPinLowForThePressThenReleasesIt) {
  // SETB IT0 (edge triggered); loop: SJMP loop
  BoardFixture f({0xD2, 0x88, 0x80, 0xFE});
  Board board(f.Model);
  f.Model.Step();
  board.PressButton(2);
  EXPECT_EQ(f.Model.PortLevels(3) & 0x04, 0);
  for (int i = 0; i < 100; ++i)
    f.Model.Step();
  EXPECT_TRUE(f.Cpu->SfrAt(SFR_TCON) & 0x02) << "INT0's edge was seen";
  const uint64_t start = f.Model.Cycles();
  while (!(f.Model.PortLevels(3) & 0x04) && f.Model.Cycles() < start + 100000)
    f.Model.Step();
  EXPECT_NEAR(static_cast<double>(f.Model.Cycles()), Board::PressMicros, 4)
      << "released after the press time, although the loop touches no SFR";
  board.SetPinSwitch(3, false);
  EXPECT_EQ(f.Model.PortLevels(3) & 0x3C, 0x34);
}

TEST(BoardTest, TheKeypadIsReadThroughTheSecondPpiWhileAKeyIsHeld) {
  // 8255 at D000H: 81H (PC lower in); PC upper := 0 (all columns); MOVX A,@DPTR (PC); MOV 30H,A
  std::vector<uint8_t> code = Store(0xD003, 0x81);
  for (uint8_t b : {0x90, 0xD0, 0x02, 0x74, 0x00, 0xF0, 0xE0, 0xF5, 0x30, 0x80, 0xFE})
    code.push_back(b);
  BoardFixture f(code);
  Board board(f.Model);
  board.PressKey(0x9); // row 2, column 1
  ASSERT_TRUE(f.RunTo(static_cast<uint16_t>(code.size() - 2)));
  EXPECT_EQ(f.Cpu->IRam[0x30] & 0x0F, 0x0B);
}

TEST(BoardTest, CommandsActOnTheBoardAndRejectBadWords) {
  BoardFixture f({0x80, 0xFE});
  Board board(f.Model);
  std::ostringstream out;
  BoardCommands commands(&board, out);
  EXPECT_FALSE(commands.Execute({"pc"}));
  EXPECT_TRUE(commands.Execute({"switch", "3", "0"}));
  EXPECT_TRUE(commands.Execute({"switch", "p3.5", "0"}));
  EXPECT_TRUE(commands.Execute({"knob", "9a"}));
  EXPECT_TRUE(commands.Execute({"press", "e"}));
  EXPECT_FALSE(board.Switch(3));
  EXPECT_FALSE(board.PinSwitch(5));
  EXPECT_EQ(board.Knob(), 0x9A);
  EXPECT_TRUE(board.Keys.KeyDown(0xE));
  EXPECT_TRUE(commands.Execute({"board"}));
  EXPECT_NE(out.str().find("switches   K7-K0 11110111  P3.2-P3.5 1110\n"), std::string::npos)
      << out.str();

  const std::vector<std::vector<std::string>> bad = {
      {"press", "G"},       {"press", "P3.6"},       {"press"},       {"switch", "8", "0"},
      {"switch", "1", "2"}, {"switch", "P1.0", "1"}, {"knob", "100"}, {"knob", "x"},
      {"knob", ""},         {"board", "now"},
  };
  for (const auto& words : bad)
    EXPECT_THROW(commands.Execute(words), std::invalid_argument) << words[0];

  BoardCommands off(nullptr, out);
  EXPECT_THROW(off.Execute({"board"}), std::invalid_argument);
  EXPECT_FALSE(off.Execute({"load", "x"}));
}

TEST(BoardSocketTest, TheBoardFollowsTheChoiceAndNeverOutlivesItsChip) {
  auto cpu = std::make_unique<TCPU>();
  auto chip = std::make_unique<Chip>(*cpu);
  BoardSocket socket;
  socket.Sync(chip.get(), false);
  EXPECT_EQ(socket.Get(), nullptr);
  socket.Sync(chip.get(), true);
  ASSERT_NE(socket.Get(), nullptr);
  EXPECT_EQ(chip->Device(), socket.Get());
  Board* first = socket.Get();
  socket.Sync(chip.get(), true);
  EXPECT_EQ(socket.Get(), first) << "kept while wanted";
  socket.Sync(chip.get(), false);
  EXPECT_EQ(socket.Get(), nullptr);
  EXPECT_EQ(chip->Device(), nullptr) << "unplugged from the chip";

  // Chip mode off and on again: the old chip is gone before the socket hears of it.
  socket.Sync(chip.get(), true);
  chip.reset();
  chip = std::make_unique<Chip>(*cpu);
  socket.Sync(chip.get(), true);
  ASSERT_NE(socket.Get(), nullptr);
  EXPECT_EQ(chip->Device(), socket.Get()) << "a board on the new chip";
  chip.reset();
  socket.Sync(nullptr, true);
  EXPECT_EQ(socket.Get(), nullptr);
}

} // namespace
