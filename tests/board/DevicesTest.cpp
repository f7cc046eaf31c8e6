/*
 * Exercises each simulated lab-board device on its own, through public calls only: the 8255 port
 * chip, the 8253 counter, the ADC0809, the DAC0832, the key/display scanner, the stepper motor,
 * the printer and the traffic lights. Every test builds a fresh device, drives it with register
 * writes, outside input levels or clock advances, and compares read-backs, output traces or
 * rendered text with fixed expectations. Time moves only inside Advance calls, so every clock
 * count in the expectations is exact. Table cases carry a name or a SCOPED_TRACE so a failure
 * points at its row.
 */
#include "Adc0809.h"
#include "Dac0832.h"
#include "KeyDisplay.h"
#include "Pit8253.h"
#include "Ppi8255.h"
#include "Printer.h"
#include "Stepper.h"
#include "TrafficLights.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Indices for the first argument of Write, Read, SetInput and Output: ports A, B and C are 0 to 2
// and the control register is 3.
enum { PA, PB, PC, CTL };

TEST(Ppi8255Test, TheControlWordSetsDirectionsAndClearsTheLatches) {
  struct Case {
    uint8_t Control;
    bool AIn, BIn;
    uint8_t CReads; // PC with latch FFH written and 0FH driven from outside
  };
  // For 0x88 the upper half of PC is input and reads the outside's 0 there, while the lower output
  // half shows the latch's F, giving 0x0F.
  const Case cases[] = {
      {0x80, false, false, 0xFF}, // all outputs
      {0x9B, true, true, 0x0F},   // all inputs
      {0x81, false, false, 0xFF}, // PC lower in: the outside's 0F, the upper latch F0
      {0x88, false, false, 0x0F}, // PC upper in
      {0x90, true, false, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Control);
    Ppi8255 ppi;
    ppi.SetInput(PA, 0x5A);
    ppi.SetInput(PB, 0xA5);
    ppi.SetInput(PC, 0x0F);
    // Filling the A latch before the mode set lets the next check see the control word clear it
    // back to zero on an output port.
    ppi.Write(PA, 0x11);
    ppi.Write(CTL, c.Control);
    EXPECT_EQ(ppi.Read(PA), c.AIn ? 0x5A : 0x00) << "a mode set clears the output latches";
    ppi.Write(PA, 0x33);
    ppi.Write(PB, 0x44);
    ppi.Write(PC, 0xFF);
    EXPECT_EQ(ppi.Read(PA), c.AIn ? 0x5A : 0x33);
    EXPECT_EQ(ppi.Read(PB), c.BIn ? 0xA5 : 0x44);
    // Output is what the chip drives onto the pins; a port set to input drives nothing and reports
    // 0xFF here rather than its latch.
    EXPECT_EQ(ppi.Output(PA), c.AIn ? 0xFF : 0x33);
    EXPECT_EQ(ppi.Read(PC), c.CReads);
  }
}

// A control word with bit 7 clear is a bit set/reset: bits 3 to 1 pick the PC bit and bit 0 sets
// or clears it. For example, 0x0F picks bit 7 and sets it, so 0x01 becomes 0x81; 0x0E later clears
// it again, so 0x88 becomes 0x08.
TEST(Ppi8255Test, BitSetResetChangesOneBitOfPortC) {
  Ppi8255 ppi;
  ppi.Write(CTL, 0x80);
  const std::vector<std::pair<uint8_t, uint8_t>> steps = {{0x01, 0x01}, {0x0F, 0x81}, {0x07, 0x89},
                                                          {0x00, 0x88}, {0x0E, 0x08}, {0x05, 0x0C}};
  for (const auto& [word, pc] : steps) {
    ppi.Write(CTL, word);
    EXPECT_EQ(ppi.Read(PC), pc) << "after " << int(word);
    EXPECT_EQ(ppi.Control(), 0x80) << "bit set/reset keeps the modes";
  }
}

TEST(Ppi8255Test, Mode1OutputHandshakesThroughObfAckAndIntr) {
  Ppi8255 ppi;
  ppi.Write(CTL, 0xA0); // group A mode 1 output
  ppi.Write(CTL, 0x0D); // INTE A (PC6) on
  EXPECT_TRUE(ppi.Output(PC) & 0x80) << "/OBF idle high";
  ppi.Write(PA, 0x42);
  EXPECT_FALSE(ppi.Output(PC) & 0x80) << "a write makes /OBF active";
  EXPECT_FALSE(ppi.Read(PC) & 0x08) << "and clears INTR";
  // 0xBF pulls only PC6 low. /OBF goes back high at once, but INTR waits for the rising edge that
  // follows.
  ppi.SetInput(PC, 0xBF); // /ACK low
  EXPECT_TRUE(ppi.Output(PC) & 0x80);
  EXPECT_FALSE(ppi.Read(PC) & 0x08);
  ppi.SetInput(PC, 0xFF); // /ACK ends
  EXPECT_TRUE(ppi.Read(PC) & 0x08) << "INTR at the end of /ACK";
  ppi.Write(PA, 0x43);
  EXPECT_FALSE(ppi.Read(PC) & 0x08);
}

TEST(Ppi8255Test, Mode1InputLatchesOnStrobeAndReadingEmptiesTheBuffer) {
  Ppi8255 ppi;
  ppi.Write(CTL, 0xB0); // group A mode 1 input
  ppi.SetInput(PA, 0x5C);
  ppi.SetInput(PC, 0xEF); // /STB low
  // The byte is taken on the falling strobe edge, so removing it afterwards must not change the
  // latch.
  ppi.SetInput(PA, 0x00); // the data may go away after the strobe
  EXPECT_TRUE(ppi.Read(PC) & 0x20) << "IBF";
  ppi.SetInput(PC, 0xFF);
  EXPECT_FALSE(ppi.Read(PC) & 0x08) << "no INTR while INTE is off";
  ppi.Write(CTL, 0x09); // INTE A (PC4) on
  ppi.SetInput(PC, 0xEF);
  ppi.SetInput(PC, 0xFF);
  EXPECT_TRUE(ppi.Read(PC) & 0x08);
  EXPECT_EQ(ppi.Read(PA), 0x00) << "the second strobe latched the later byte";
  // The mask 0x28 covers IBF (bit 5) and INTR (bit 3); a single Read of PA must drop both.
  EXPECT_FALSE(ppi.Read(PC) & 0x28) << "reading clears IBF and INTR";
}

// Out of counter 0 after each clock, from the control word on.
std::string OutTrace(uint8_t control, std::vector<uint8_t> count, int clocks) {
  // Writing to address 3 selects the counter and its mode; the count bytes follow in the order the
  // read/load bits ask for, low then high for the two-byte words. Character i of the trace is Out
  // after i+1 clocks; the first clock only loads the count.
  Pit8253 pit;
  pit.Write(3, control);
  for (uint8_t byte : count)
    pit.Write(0, byte);
  std::string trace;
  for (int i = 0; i < clocks; ++i) {
    pit.Advance(1);
    trace += pit.Out(0) ? '1' : '0';
  }
  return trace;
}

TEST(Pit8253Test, ModesDriveOutAsTheDataSheetShows) {
  struct Case {
    const char* Name;
    uint8_t Control;
    std::vector<uint8_t> Count;
    const char* Trace;
  };
  // Mode 0 with count 4 stays low for the load clock plus three decrements, then rises. An odd
  // mode 3 count splits unevenly: 5 gives three high clocks and two low. BCD 0x10 counts ten
  // clocks, so five high and five low. Mode 1 stays high because the gate never rises.
  const Case cases[] = {
      {"mode 0, count 4", 0x30, {4, 0}, "000011111111"},
      {"mode 0, low byte only", 0x10, {3}, "00011111"},
      {"mode 2, count 4", 0x34, {4, 0}, "111011101110"},
      {"mode 3, count 4", 0x36, {4, 0}, "110011001100"},
      {"mode 3, count 5", 0x36, {5, 0}, "1110011100111"},
      {"mode 3, BCD 10", 0x37, {0x10, 0x00}, "11111000001111100000"},
      {"mode 1 without a trigger", 0x32, {3, 0}, "11111111"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OutTrace(c.Control, c.Count, static_cast<int>(std::string(c.Trace).size())), c.Trace)
        << c.Name;
}

TEST(Pit8253Test, Mode1StartsOnARisingGate) {
  Pit8253 pit;
  // The gate is held low first so that the later SetGate(true) is a rising edge, which is the
  // trigger mode 1 needs.
  pit.SetGate(0, false);
  pit.Write(3, 0x12);
  pit.Write(0, 3);
  pit.Advance(5);
  EXPECT_TRUE(pit.Out(0));
  pit.SetGate(0, true);
  std::string trace;
  for (int i = 0; i < 6; ++i) {
    pit.Advance(1);
    trace += pit.Out(0) ? '1' : '0';
  }
  // After the trigger, OUT is low for the three counted clocks and then returns high.
  EXPECT_EQ(trace, "000111");
}

TEST(Pit8253Test, CountsReadBackLiveOrLatchedAndLongAdvancesAgreeWithSteps) {
  Pit8253 pit;
  pit.Write(3, 0x30);
  pit.Write(0, 0x00);
  pit.Write(0, 0x10); // 1000H
  // One clock loads 1000H and 20H decrements follow, so the count reads 1000H - 20H = 0FE0H.
  pit.Advance(1 + 0x20);
  const auto word = [&pit] {
    const uint8_t low = pit.Read(0);
    return low | pit.Read(0) << 8;
  };
  EXPECT_EQ(word(), 0x0FE0);
  // A control word whose read/load bits are 00 latches counter 0: the next two reads return 0FE0H
  // although 100H clocks have passed, and later reads are live again at 0FE0H - 100H = 0EE0H.
  pit.Write(3, 0x00); // latch counter 0
  pit.Advance(0x100);
  EXPECT_EQ(word(), 0x0FE0) << "the latched count";
  EXPECT_EQ(word(), 0x0EE0) << "then the live one";
  EXPECT_FALSE(pit.Out(0));
  // Exactly 0EE0H further clocks bring the count to zero, which is when mode 0 raises OUT.
  pit.Advance(0x0EE0);
  EXPECT_TRUE(pit.Out(0)) << "terminal count";

  // A million clocks at once leave a square wave where a million single clocks would.
  Pit8253 once, steps;
  for (Pit8253* p : {&once, &steps}) {
    // 0x76 means counter 1, both bytes, mode 3, binary; the two data bytes make 03E7H = 999.
    p->Write(3, 0x76); // counter 1, mode 3
    p->Write(1, 0xE7);
    p->Write(1, 0x03); // 999
  }
  // A single call of 1000001 clocks is compared with 1000001 single steps, for both the level and
  // the count read back.
  once.Advance(1000001);
  for (int i = 0; i < 1000001; ++i)
    steps.Advance(1);
  EXPECT_EQ(once.Out(1), steps.Out(1));
  EXPECT_EQ(once.Read(1), steps.Read(1));
}

TEST(Adc0809Test, EocFallsAfterStartAndRisesWithTheResult) {
  Adc0809 adc;
  adc.Inputs = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
  EXPECT_TRUE(adc.Eoc());
  // Channel 5 is selected, so the result expected later is Inputs[5] = 0x60.
  adc.Start(5);
  EXPECT_TRUE(adc.Eoc()) << "EOC falls only after a few clocks";
  EXPECT_EQ(adc.ClocksToEocChange(), Adc0809::EocDelay);
  adc.Advance(Adc0809::EocDelay);
  EXPECT_FALSE(adc.Eoc());
  EXPECT_EQ(adc.ClocksToEocChange(), Adc0809::ConversionClocks - Adc0809::EocDelay);
  adc.Advance(Adc0809::ConversionClocks - Adc0809::EocDelay - 1);
  EXPECT_FALSE(adc.Eoc());
  EXPECT_EQ(adc.Result(), 0x00) << "no result before the end";
  adc.Advance(1);
  EXPECT_TRUE(adc.Eoc());
  EXPECT_EQ(adc.Result(), 0x60);
  EXPECT_EQ(adc.ClocksToEocChange(), 0u);
  // A new START restarts the conversion.
  adc.Start(0);
  adc.Advance(40);
  adc.Start(7);
  adc.Advance(40);
  EXPECT_FALSE(adc.Eoc());
  adc.Advance(24);
  EXPECT_EQ(adc.Result(), 0x80);
}

TEST(Dac0832Test, TheOutputFollowsTheDacLatchNotTheInputLatch) {
  Dac0832 dac;
  // Volts follows only the DAC latch at 5 V * code / 256: 0x80 gives 2.5 V after the Transfer, and
  // 0xFF gives 5 * 255 / 256 V.
  dac.WriteInput(0x80);
  EXPECT_EQ(dac.Volts(), 0.0);
  dac.Transfer();
  EXPECT_DOUBLE_EQ(dac.Volts(), 2.5);
  dac.WriteInput(0xFF);
  EXPECT_DOUBLE_EQ(dac.Volts(), 2.5);
  dac.Transfer();
  EXPECT_DOUBLE_EQ(dac.Volts(), 5.0 * 255 / 256);
  // Each Transfer appends one code to Trace, which keeps only the last TraceLength codes, oldest
  // first; the casts wrap 1000 - TraceLength and 999 into a byte.
  for (int i = 0; i < 1000; ++i) {
    dac.WriteInput(static_cast<uint8_t>(i));
    dac.Transfer();
  }
  ASSERT_EQ(dac.Trace().size(), Dac0832::TraceLength);
  EXPECT_EQ(dac.Trace().front(), static_cast<uint8_t>(1000 - Dac0832::TraceLength));
  EXPECT_EQ(dac.Trace().back(), static_cast<uint8_t>(999));
}

TEST(KeyDisplayTest, ScannedDigitsHoldTheirSegmentsAndKeysPullTheirRows) {
  KeyDisplay kd;
  const uint8_t codes[] = {0x06, 0x5B, 0x4F, 0x66, 0x40, 0x3F | 0x80};
  for (int d = 0; d < 6; ++d) {
    // Each digit is blanked, then its segments are set with no digit selected, then its select bit
    // comes on; the digit keeps the segments it showed while it was selected. Bit 7 of a code adds
    // the decimal point, as 0x3F | 0x80 renders "0.".
    kd.Drive(0x00, 0x00); // blank between digits
    kd.Drive(codes[d], 0x00);
    kd.Drive(codes[d], static_cast<uint8_t>(1u << d));
  }
  kd.Drive(0x00, 0x00);
  EXPECT_EQ(kd.Text(), "1234-0.");
  // 0x49 has no character and shows as '?' on digit 0, while the other digits keep what they held.
  kd.Drive(0x49, 0x01);
  EXPECT_EQ(kd.Text(), "?234-0.");

  struct Case {
    int Key;
    uint8_t Columns, Rows;
  };
  // Rows returns the row lines, with a pressed key pulling its row bit low only when its column is
  // driven low. Key 0 with columns 0x0E gives rows 0x0E, but 0x0D leaves its column high, so rows
  // stay 0x0F.
  const Case cases[] = {
      {0x0, 0x0E, 0x0E}, {0x0, 0x0D, 0x0F}, {0x5, 0x0D, 0x0D},
      {0xF, 0x07, 0x07}, {0xF, 0x00, 0x07}, {0xA, 0x0F, 0x0F},
  };
  for (const Case& c : cases) {
    KeyDisplay keys;
    keys.SetKey(c.Key, true);
    EXPECT_EQ(keys.Rows(c.Columns), c.Rows) << "key " << c.Key << " columns " << int(c.Columns);
  }
}

TEST(StepperTest, TheRotorFollowsSingleDoubleAndHalfSteps) {
  struct Case {
    const char* Name;
    std::vector<uint8_t> Phases;
    int64_t HalfSteps;
  };
  // The rotor starts aligned with phase 0x1 at zero, and each single-phase step is two half-steps.
  // Backward, 0x8 is -2 and three more steps make -8; double phase 0x3 is +1 and four steps add 8,
  // making 9. A dark drive, or opposite phases together, leaves the rotor where it is.
  const Case cases[] = {
      {"single phase forward", {0x1, 0x2, 0x4, 0x8, 0x1, 0x2}, 10},
      {"single phase backward", {0x8, 0x4, 0x2, 0x1}, -8},
      {"double phase forward", {0x3, 0x6, 0xC, 0x9, 0x3}, 9},
      {"half steps", {0x1, 0x3, 0x2, 0x6, 0x4}, 4},
      {"off and opposite phases hold", {0x2, 0x0, 0x5, 0xF, 0x2}, 2},
      {"back and forth", {0x2, 0x4, 0x2, 0x1}, 0},
  };
  for (const Case& c : cases) {
    Stepper motor;
    for (uint8_t p : c.Phases)
      motor.Drive(p);
    EXPECT_EQ(motor.Position(), c.HalfSteps) << c.Name;
  }
  Stepper motor;
  // Phases 0x2, 0x4, 0x8, 0x1 repeating give 48 single steps, that is 96 half-steps, which Degrees
  // reports as a full turn.
  for (int i = 0; i < 48; ++i)
    motor.Drive(static_cast<uint8_t>(1u << ((i + 1) % 4)));
  EXPECT_DOUBLE_EQ(motor.Degrees(), 360.0);
}

TEST(PrinterTest, TheStrobePrintsOneCharacterAndBusyLosesTheNext) {
  Printer printer;
  // A character prints on the rising edge of the strobe line and starts BusyClocks of busy time; a
  // strobe during that time is dropped.
  const auto strobe = [&printer](uint8_t c) {
    printer.Strobe(false, c);
    printer.Strobe(true, c);
  };
  strobe('H');
  EXPECT_TRUE(printer.Busy());
  strobe('X'); // lost
  printer.Advance(Printer::BusyClocks);
  EXPECT_FALSE(printer.Busy());
  for (uint8_t c : {'i', '\r', '\n', '\x01', '!'}) {
    strobe(c);
    printer.Advance(Printer::BusyClocks);
  }
  printer.Strobe(true, 'Z'); // no edge
  // '\r' and '\x01' leave nothing on the paper, so 'H', 'i', '\n' and '!' remain.
  EXPECT_EQ(printer.Paper(), "Hi\n!");
}

TEST(TrafficLightsTest, EachRoadShowsItsLights) {
  EXPECT_EQ(TrafficLights(0x0C).Text(), "N-S green, E-W red");
  EXPECT_EQ(TrafficLights(0x0A).Text(), "N-S yellow, E-W red");
  EXPECT_EQ(TrafficLights(0x21).Text(), "N-S red, E-W green");
  EXPECT_EQ(TrafficLights(0x00).Text(), "N-S dark, E-W dark");
  // 0x3F lights every lamp, and each road lists its lit lamps joined by '+'.
  EXPECT_EQ(TrafficLights(0x3F).Text(), "N-S red+yellow+green, E-W red+yellow+green");
}

} // namespace
