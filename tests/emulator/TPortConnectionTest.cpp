/*
 * Checks what ResetTarget sends. On the first reset it sends a handshake and setup frames, uploads
 * three monitor images chosen by CPU family and ROM/RAM options, then sends the reset sequence and
 * a read of A0H. Later resets send only the reset sequence and that read. A wrong handshake answer
 * ends the attempt after its first frame, with no question asked.
 */
#include "MonitorImages.h"
#include "PortFixture.h"

#include <algorithm>

namespace {

using Connection = PortFixture;

// Builds a frame from the command byte followed by the payload unchanged.
Bytes Frame(uint8_t cmd, std::span<const uint8_t> payload) {
  Bytes frame(payload.size() + 1);
  frame[0] = cmd;
  std::copy(payload.begin(), payload.end(), frame.begin() + 1);
  return frame;
}

// Writes 1AH, the word count high byte first, then each byte pair swapped. An odd last byte is
// left out; for example, 5 bytes give a count of 3 but only two pairs, and the caller compares
// just this prefix.
Bytes SwappedWords(std::span<const uint8_t> image) {
  const size_t words = (image.size() + 1) / 2;
  Bytes frame{0x1A, static_cast<uint8_t>(words >> 8), static_cast<uint8_t>(words)};
  for (size_t i = 0; i + 1 < image.size(); i += 2) {
    frame.push_back(image[i + 1]);
    frame.push_back(image[i]);
  }
  return frame;
}

const std::vector<Bytes> ResetSequence = {Hex("1B 01"), Hex("1C"), Hex("0C 00"), Hex("1B 00"),
                                          Hex("1D")};

struct UploadCase {
  uint8_t Cpu, Rom, Ram;
  std::vector<TMonitorImages::Image> Images; // bytes, words, bytes
  int Variant;                               // of M3 when it is the third image
};

TEST_F(Connection, FirstResetUploadsTheMonitorOfTheChosenCpuAndOptions) {
  const TMonitorImages images;
  using I = TMonitorImages;
  // Family 0 uploads M1-M3, with the M3 variant picked by ROM and RAM: (0,0) gives 0, (1,0) gives
  // 1, (0,1) gives 2 and (3,1) gives 3. Family 4 uploads M4-M6 as stored.
  const UploadCase cases[] = {{0, 0, 0, {I::M1, I::M2, I::M3}, 0},
                              {0, 1, 0, {I::M1, I::M2, I::M3}, 1},
                              {0, 0, 1, {I::M1, I::M2, I::M3}, 2},
                              {0, 3, 1, {I::M1, I::M2, I::M3}, 3},
                              {4, 0, 1, {I::M4, I::M5, I::M6}, -1}};
  for (const UploadCase& c : cases) {
    // Traces the case as a single number, for example 401 for family 4, ROM 0, RAM 1.
    SCOPED_TRACE(static_cast<int>(c.Cpu) * 100 + c.Rom * 10 + c.Ram);
    Seen = 0;
    Connect();
    Option.EmlutorCPU = c.Cpu;
    Option.EmlutorROM = c.Rom;
    Option.EmlutorRAM = c.Ram;
    UI.Gauge.clear();
    // Everything is marked valid so the check below shows the reset clearing the top bytes.
    CodeValid.SetCodeValid(0, 0xFFFF, true);
    const bool reset = Port.ResetTarget();

    const auto third = c.Variant >= 0 ? images.M3Variant(c.Variant) : images.Get(c.Images[2]);
    std::vector<Bytes> expected{Hex("0E 00 6F"),
                                Hex("23"),
                                Hex("22 AA"),
                                Hex("0F"),
                                Hex("1B 01"),
                                Frame(0x19, images.Get(c.Images[0])),
                                SwappedWords(images.Get(c.Images[1])),
                                Frame(0x19, third)};
    expected.insert(expected.end(), ResetSequence.begin(), ResetSequence.end());
    expected.push_back(Hex("03 A0"));
    const std::vector<Bytes> frames = NewFrames();
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t i = 0; i < frames.size(); ++i) {
      // The odd-sized image's last word ends with a filler byte of our choosing.
      const size_t compared = expected[i][0] == 0x1A ? expected[i].size() : frames[i].size();
      ASSERT_GE(frames[i].size(), compared);
      EXPECT_EQ(Bytes(frames[i].begin(), frames[i].begin() + static_cast<long>(compared)),
                expected[i])
          << "frame " << i;
    }
    const std::vector<std::pair<int, int>> gauge{{5, 0}, {5, 1}, {5, 2}, {5, 3},
                                                 {5, 4}, {5, 5}, {5, 5}};
    EXPECT_EQ(UI.Gauge, gauge);
    EXPECT_FALSE(Port.FirstConnect);
    EXPECT_EQ(CPU.SfrAt(SFR_P2), 0xFF);
    // Although every address was marked valid, the 15 bytes from FFF0H are no longer valid after
    // the reset.
    EXPECT_FALSE(CodeValid.IsCodeValid(0xFFF0, 15));
    EXPECT_TRUE(reset) << "program memory is read anew";
  }
}

TEST_F(Connection, SecondResetSendsOnlyTheResetSequence) {
  Connect();
  Port.ResetTarget();
  NewFrames();
  // PC is moved away so the reset is seen setting it back to 0000H, with SP at 07H.
  CPU.PC = 0x1234;
  Port.ResetTarget();
  std::vector<Bytes> expected = ResetSequence;
  expected.push_back(Hex("03 A0"));
  EXPECT_EQ(NewFrames(), expected);
  EXPECT_EQ(CPU.PC, 0x0000);
  EXPECT_EQ(CPU.SfrAt(SFR_SP), 0x07);
}

TEST_F(Connection, WrongHandshakeAnswerStopsTheConnectionSilently) {
  Connect({"--bad-handshake"});
  // Only the first handshake frame goes out, FirstConnect stays set so a later reset retries, and
  // neither a question nor a gauge is shown.
  EXPECT_FALSE(Port.ResetTarget());
  EXPECT_EQ(NewFrames(), std::vector<Bytes>{Hex("0E 00 6F")});
  EXPECT_TRUE(Port.FirstConnect);
  EXPECT_TRUE(UI.Questions.empty());
  EXPECT_TRUE(UI.Gauge.empty());
}

} // namespace
