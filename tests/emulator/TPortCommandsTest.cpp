/*
 * Checks the frames TPort sends to ice-sim and what it does with the replies. Each test covers one
 * command family: internal RAM, code and external data transfers, long transfers with pumping and
 * Esc, single SFRs, breakpoints, the step and run context, and state reads after a pending
 * interrupt, a lost reply or without register entries. Each test calls Connect, drives Port, then
 * compares NewFrames with hex frames built by Frames.
 */
#include "PortFixture.h"

#include <chrono>
#include <thread>

namespace {

using Commands = PortFixture;

// Builds one frame per hex text, in order, so the result can be compared directly with NewFrames.
std::vector<Bytes> Frames(std::initializer_list<const char*> texts) {
  std::vector<Bytes> frames;
  for (const char* t : texts)
    frames.push_back(Hex(t));
  return frames;
}

TEST_F(Commands, InternalRamTravelsByteByByteFrom30HOnly) {
  Connect();
  for (int a = 0x30; a < 0x40; ++a)
    CPU.IRam[a] = static_cast<uint8_t>(a + 1);
  // The request covers 20H-3FH, yet only 30H-3FH go out, one frame each, giving 16. Each frame is
  // 0A 0A, the address, then the value; 30H holds 31H, so the first frame is 0A 0A 30 31.
  Port.WriteIRam(0x20, 0x20);
  std::vector<Bytes> writes = NewFrames();
  ASSERT_EQ(writes.size(), 16u);
  EXPECT_EQ(writes.front(), Hex("0A 0A 30 31"));
  EXPECT_EQ(writes.back(), Hex("0A 0A 3F 40"));

  CPU.IRam.fill(0);
  EXPECT_TRUE(Port.ReadIRam(0x20, 0x20));
  const std::vector<Bytes> reads = NewFrames();
  ASSERT_EQ(reads.size(), 16u);
  EXPECT_EQ(reads.front(), Hex("09 09 30"));
  EXPECT_EQ(CPU.IRam[0x3F], 0x40);
  // 2FH was inside the requested range but was not read, so it keeps the zero from the fill.
  EXPECT_EQ(CPU.IRam[0x2F], 0x00);

  // 10H-1FH lies wholly below 30H and adds no frame, yet it returns true. The wrapped read of
  // FEH-00H below sends all three frames, 00H included.
  EXPECT_TRUE(Port.ReadIRam(0x10, 0x10));
  EXPECT_TRUE(Port.ReadIRam(0xFE, 3)); // addresses wrap at 256
  EXPECT_EQ(NewFrames(), Frames({"09 09 FE", "09 09 FF", "09 09 00"}));
}

TEST_F(Commands, ProgramMemoryMovesIn128ByteBlocksWithTheGauge) {
  Connect();
  for (int i = 0; i < 300; ++i)
    CPU.Code[0x0100 + i] = static_cast<uint8_t>(i * 7);
  const auto written = CPU.Code;
  // 300 bytes go as 128 + 128 + 44. The last frame carries address 0200H and length 2CH, followed
  // by its 44 data bytes, hence a size of 5 + 44.
  Port.WriteCode(0x0100, 300);
  const std::vector<Bytes> writes = NewFrames();
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(Bytes(writes[2].begin(), writes[2].begin() + 5), Hex("08 02 00 00 2C"));
  EXPECT_EQ(writes[2].size(), 5u + 44);

  CPU.Code.fill(0);
  UI.Gauge.clear();
  EXPECT_TRUE(Port.ReadCode(0x0100, 300));
  // Each read frame is 07, the address high and low, then a 16-bit length: 0100H, 0180H and 0200H
  // with 80H, 80H and 2CH.
  EXPECT_EQ(NewFrames(), Frames({"07 01 00 00 80", "07 01 80 00 80", "07 02 00 00 2C"}));
  EXPECT_EQ(CPU.Code, written);
  // A new maximum keeps the position the write left.
  const std::vector<std::pair<int, int>> gauge{{3, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 3}};
  EXPECT_EQ(UI.Gauge, gauge);

  // 100H bytes from FF80H give a single 80H-byte frame: code reads stop at the top of the 64K
  // space instead of wrapping as internal RAM does.
  EXPECT_TRUE(Port.ReadCode(0xFF80, 0x100));
  EXPECT_EQ(NewFrames(), Frames({"07 FF 80 00 80"}));

  UI.Gauge.clear();
  CPU.XData[0x1234] = 0x5A;
  EXPECT_TRUE(Port.WriteXData(0x1234, 1));
  CPU.XData[0x1234] = 0;
  EXPECT_TRUE(Port.ReadXData(0x1234, 1));
  EXPECT_EQ(CPU.XData[0x1234], 0x5A);
  EXPECT_EQ(NewFrames(), Frames({"06 12 34 00 01 5A", "05 12 34 00 01"}));
  EXPECT_EQ(UI.Gauge.size(), 4u) << "only the write moves the gauge";
}

TEST_F(Commands, LongTransfersLetTheWindowPaintAndReadsStopWhenCancelled) {
  Connect();
  struct Case {
    int Count;
    bool Write;
    int CancelAt; // the pump at which the user presses Esc; 0: never
    size_t Frames;
    int Pumps;
  };
  // The first read is exactly PumpedBlocks blocks and gets no pump, so its Esc never fires and all
  // 8 blocks travel. 10000H is cancelled at the third pump after 2 frames. 1001H takes 33 blocks
  // (32 full plus 1 byte) with one pump each. The 800H write ignores Esc and sends all 16 blocks.
  for (const Case& c :
       {Case{TPort::PumpedBlocks * TPort::BlockSize, false, 1, 8, 0}, Case{0x10000, false, 3, 2, 3},
        Case{0x1001, false, 0, 33, 33}, Case{0x800, true, 1, 16, 16}}) {
    SCOPED_TRACE(c.Count);
    UI.TransferPumps = 0;
    UI.CancelAfterPumps = c.CancelAt;
    CPU.Code.fill(0x11);
    // WriteCode yields no result here, so the comma expression counts every write as done.
    const bool done = c.Write ? (Port.WriteCode(0, c.Count), true) : Port.ReadCode(0, c.Count);
    // Only a read whose pump count reaches CancelAt is cancelled; for example, 10000H has 3 pumps
    // against a CancelAt of 3.
    const bool cancelled = !c.Write && c.CancelAt > 0 && c.Pumps >= c.CancelAt;
    EXPECT_EQ(done, !cancelled);
    EXPECT_EQ(Port.TransferCancelled, cancelled);
    EXPECT_EQ(NewFrames().size(), c.Frames);
    EXPECT_EQ(UI.TransferPumps, c.Pumps);
  }
  UI.CancelAfterPumps = 0;
}

TEST_F(Commands, SingleSfrCommandsSkipContextCarriedRegisters) {
  Connect();
  CPU.SfrAt(SFR_P1) = 0x3C;
  // ACC produces no frame, so only P1's 04 90 3C appears below.
  Port.WriteSfr(SFR_ACC);
  Port.WriteSfr(0x10); // P1 by its low seven bits
  std::bitset<128> set;
  // Bits are indexed by the SFR's low seven bits, so these are 80H, 81H and 90H. 81H adds no
  // frame, so only 03 80 and 03 90 are sent.
  set.set(0x00).set(0x01).set(0x10);
  CPU.SfrAt(SFR_P1) = 0;
  EXPECT_TRUE(Port.ReadSfrs(set));
  EXPECT_EQ(NewFrames(), Frames({"04 90 3C", "03 80", "03 90"}));
  EXPECT_EQ(CPU.SfrAt(SFR_P1), 0x3C);
  // P0 is written from ice-sim's reply, FFH here.
  EXPECT_EQ(CPU.SfrAt(SFR_P0), 0xFF);
}

TEST_F(Commands, BreakpointsAreClearedThenSetAndAnUnchangedListSendsNothing) {
  Connect();
  TLongIntList first, second;
  first.Add(0x0100);
  first.Add(0x0200);
  second.Add(0x0300);
  Port.SetBreakpoints(&first);
  // Passing the same list again sends nothing, so only the two set frames (last byte 02) appear.
  Port.SetBreakpoints(&first);
  EXPECT_EQ(NewFrames(), Frames({"1E 01 00 02", "1E 02 00 02"}));
  UI.Gauge.clear();
  // Each old address is first cleared with last byte 00, then each new one is set. The gauge
  // counts 2 steps for the clears, then 1 for the set.
  Port.SetBreakpoints(&second);
  EXPECT_EQ(NewFrames(), Frames({"1E 01 00 00", "1E 02 00 00", "1E 03 00 02"}));
  const std::vector<std::pair<int, int>> gauge{{2, 0}, {2, 0}, {2, 1}, {2, 2},
                                               {1, 0}, {1, 0}, {1, 1}};
  EXPECT_EQ(UI.Gauge, gauge);
  // Null clears every breakpoint still set and empties ActiveBreakpoints.
  Port.SetBreakpoints(nullptr);
  EXPECT_EQ(NewFrames(), Frames({"1E 03 00 00"}));
  EXPECT_TRUE(CPU.ActiveBreakpoints.Empty());
}

// The routine after internal RAM, as the monitor expects it; the registers
// are filled in by the test.
Bytes ExpectedContext(bool withP2) {
  // The first 30H bytes are internal RAM 00H-2FH as the test fills it (C0H + i); the routine bytes
  // follow.
  Bytes block;
  for (int i = 0; i < 0x30; ++i)
    block.push_back(static_cast<uint8_t>(0xC0 + i));
  const Bytes routine =
      withP2 ? Hex("79 02 78 2E 90 08 02 E0 F7 09 A3 D8 FA 90 08 00 E0 F8 A3 E0 F9 90 C0 20 E0"
                   " 75 A0 7E 75 81 21 75 D0 08 75 F0 0B 75 88 50 75 82 80 E0 74 A5 90 12 34"
                   " 75 A8 81 02 04 56")
             : Hex("90 7F 0C 79 02 78 0E 83 E4 93 F7 09 A3 D8 F9 90 7F 0A E4 93 F8 A3 E4 93 F9"
                   " 83 90 80 40 E4 93 75 81 21 75 D0 08 75 F0 0B 75 88 50 75 82 00 E4 93 74 A5"
                   " 90 12 34 75 A8 81 02 04 56");
  block.insert(block.end(), routine.begin(), routine.end());
  return block;
}

TEST_F(Commands, StepAndRunSendTheContextOfTheCpuFamily) {
  struct Case {
    uint8_t Cpu;
    bool WithP2;
    const char* Header;
  };
  Connect();
  // Family 1 expects the routine variant with P2, family 3 the one without; their headers differ
  // in two bytes.
  for (const Case& c :
       {Case{1, true, "01 01 00 67 00 00 00"}, Case{3, false, "01 01 00 6B 02 00 00"}}) {
    Option.EmlutorCPU = c.Cpu;
    for (int i = 0; i < 0x30; ++i)
      CPU.IRam[i] = static_cast<uint8_t>(0xC0 + i);
    CPU.SfrAt(SFR_SP) = 0x21;
    CPU.SfrAt(SFR_PSW) = 0x08;
    CPU.SfrAt(SFR_B) = 0x0B;
    CPU.SfrAt(SFR_TCON) = 0x50;
    CPU.SfrAt(SFR_ACC) = 0xA5;
    CPU.SetDPTR(0x1234);
    CPU.SfrAt(SFR_IE) = 0x81;
    CPU.SfrAt(SFR_P2) = 0x7E;
    CPU.PC = 0x0456;
    Bytes context = Hex(c.Header);
    const Bytes block = ExpectedContext(c.WithP2);
    context.insert(context.end(), block.begin(), block.end());
    if (c.WithP2) {
      Port.Step();
      EXPECT_EQ(NewFrames(), (std::vector<Bytes>{context, Hex("02"), Hex("0D")}));
    } else {
      // A run on program memory full of NOPs goes on until Stop; the run's
      // own wait then breaks the target once more. Stop comes once the first
      // poll's answer is in, as it does when a person presses it.
      bool stopped = false;
      UI.OnPump = [&] {
        if (stopped) return;
        stopped = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Port.Stop();
      };
      Port.Run();
      UI.OnPump = nullptr;
      EXPECT_EQ(NewFrames(), (std::vector<Bytes>{context, Hex("02"), Hex("0D"), Hex("0C 01"),
                                                 Hex("0D"), Hex("0C 01")}));
    }
    // Step and Run alike leave the state to be read again and the CPU no longer running.
    EXPECT_TRUE(Port.StateStale);
    EXPECT_FALSE(CPU.Running);
  }
}

TEST_F(Commands, StateReadCompletesAPendingInterrupt) {
  // ice-sim holds an interrupt to vector 0BH. Stepping the NOP at 0122H pushes 0123H to 08H/09H,
  // raising SP from 07H to 09H.
  Connect({"--pending-interrupt", "0B"});
  CPU.SfrAt(SFR_SP) = 0x07;
  CPU.SfrAt(SFR_P2) = 0x5A;
  CPU.PC = 0x0122; // a NOP
  Port.Step();
  // P2 is cleared so the read below shows 5AH, the value the step's context carried, coming back.
  CPU.SfrAt(SFR_P2) = 0;
  NewFrames();
  Port.ReadState();
  EXPECT_EQ(CPU.IRam[0x08], 0x23);
  EXPECT_EQ(CPU.IRam[0x09], 0x01);
  EXPECT_EQ(CPU.SfrAt(SFR_SP), 0x09);
  EXPECT_EQ(CPU.PC, 0x000B);
  EXPECT_EQ(CPU.SfrAt(SFR_P2), 0x5A);
  // The pushed bytes lie below 30H: they go with the next context, not alone.
  EXPECT_EQ(NewFrames(), std::vector<Bytes>{Hex("00 00 00 3C")});
  // The state is read only once per run, so a second read sends nothing.
  Port.ReadState();
  EXPECT_TRUE(NewFrames().empty()) << "read once per run";
}

TEST_F(Commands, ALostStateBlockIsReadOnceMoreThenTheStateStaysAsItWas) {
  struct Case {
    std::vector<std::string> Faults;
    uint16_t PC;
    std::vector<std::string> Lost;
  };
  const Bytes read = Hex("00 00 00 3C"), handshake = Hex("0E 8B");
  for (const Case& c :
       {Case{{"--no-reply", "1"}, 0x0000, {}},
        Case{{"--no-reply", "1", "--no-reply", "3"}, 0x0123, {"the read of the CPU state"}}}) {
    // Each Connect starts a new simulator with its own log, so Seen must restart.
    Seen = 0;
    Connect(c.Faults);
    Port.LostTransfers.clear();
    CPU.PC = 0x0123;
    Port.StateStale = true;
    Port.ReadState();
    // One lost reply is followed by the frame named handshake and a second read that succeeds,
    // giving PC 0000H. When that read is lost too, another handshake follows, PC keeps 0123H and
    // the read is listed as lost.
    std::vector<Bytes> frames{read, handshake, read};
    if (!c.Lost.empty()) frames.push_back(handshake);
    EXPECT_EQ(NewFrames(), frames);
    EXPECT_EQ(CPU.PC, c.PC);
    EXPECT_EQ(Port.LostTransfers, c.Lost);
    EXPECT_FALSE(Port.StateStale);
  }
}

TEST_F(Commands, StateReadWithoutRegisterEntriesWritesNoneOfTheirSfrs) {
  Connect();
  // With no register entries, the state read must leave IE at 11H and SP at 07H.
  CPU.ClearRegisters();
  CPU.SfrAt(SFR_IE) = 0x11;
  Port.StateStale = true;
  Port.ReadState();
  EXPECT_EQ(CPU.SfrAt(SFR_IE), 0x11);
  EXPECT_EQ(CPU.SfrAt(SFR_SP), 0x07);
}

} // namespace
