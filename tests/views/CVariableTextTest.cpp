/*
 * Tests how CVariableLines turns C variables from a debug text into display lines, and how
 * CVariableRead picks the memory range an emulator would fetch for one. The fixture parses the
 * constant Debug into CdbSymbols. It then fills a fresh TCPU's memories at the addresses the L:
 * records give, so each expected line can be traced back to the bytes set in the constructor.
 * Lookups go through symbols.Find with a code address, and that address decides whether f's locals
 * (0100H-01FFH) are in scope.
 */
#include "CVariableText.h"
#include "CdbSymbols.h"
#include "TCPU.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

// One module with a function at 0100H-01FFH; the values lie least significant
// byte first, as the compiler keeps them.
constexpr const char* Debug =
    "M:m\n"
    "F:G$f$0_0$0({2}DF,SV:S),C,0,0,0,0,0\n"
    "T:Fm$rec[({0}S:S$total$0_0$0({2}SI:U),Z,0,0)({2}S:S$mode$0_0$0({1}SB2$3:U),Z,0,0)"
    "({3}S:S$pair$0_0$0({2}DA2d,SC:S),Z,0,0)]\n"
    "S:G$c$0_0$0({1}SC:S),E,0,0\n"
    "S:G$u$0_0$0({2}SI:U),E,0,0\n"
    "S:G$i$0_0$0({2}SI:S),G,0,0\n"
    "S:G$l$0_0$0({4}SL:S),F,0,0\n"
    "S:G$fl$0_0$0({4}SF:S),E,0,0\n"
    "S:G$gp$0_0$0({3}DG,SC:U),E,0,0\n"
    "S:G$cp$0_0$0({3}DG,SI:S),E,0,0\n"
    "S:G$xp$0_0$0({2}DX,SL:S),E,0,0\n"
    "S:G$dp$0_0$0({1}DD,SC:U),E,0,0\n"
    "S:G$arr$0_0$0({6}DA3d,SI:S),F,0,0\n"
    "S:G$big$0_0$0({100}DA100d,SC:U),F,0,0\n"
    "S:G$r$0_0$0({5}STrec:S),E,0,0\n"
    "S:G$recs$0_0$0({10}DA2d,STrec:S),F,0,0\n"
    "S:G$msg$0_0$0({3}DA3d,SC:U),D,0,0\n"
    "S:G$f$0_0$0({2}DF,SV:S),C,0,0\n"
    "S:G$P1$0_0$0({1}SC:U),I,0,0\n"
    "S:G$ready$0_0$0({1}SB0$1:U),H,0,0\n"
    "S:G$P1_2$0_0$0({1}SX:U),J,0,0\n"
    "S:G$nowhere$0_0$0({1}SB0$1:U),H,0,0\n"
    "S:Lm.f$n$1_0$1({2}SI:S),R,0,0,[r6,r7]\n"
    "S:Lm.f$acc$1_0$1({1}SC:U),R,0,0,[a]\n"
    "S:Lm.f$lost$1_0$1({4}SF:S),R,0,0,[]\n"
    "S:Lm.f$st$1_0$1({2}SI:S),B,1,-2\n"
    "L:G$c$0_0$0:30\nL:G$u$0_0$0:31\nL:G$i$0_0$0:90\nL:G$l$0_0$0:10\nL:G$fl$0_0$0:33\n"
    "L:G$gp$0_0$0:37\nL:G$cp$0_0$0:3A\nL:G$xp$0_0$0:3D\nL:G$dp$0_0$0:3F\nL:G$arr$0_0$0:20\n"
    "L:G$big$0_0$0:100\nL:G$r$0_0$0:40\nL:G$recs$0_0$0:40\nL:G$msg$0_0$0:800\n"
    "L:G$P1$0_0$0:90\nL:G$ready$0_0$0:A\nL:G$P1_2$0_0$0:92\nL:Lm.f$ov$1_0$1:50\n"
    "L:G$f$0$0:100\nL:XG$f$0$0:1FF\n";

// Each test gets its own CPU and its own parsed symbols, so setting FramePointer in one test does
// not leak into another.
struct CVariableTextTest : ::testing::Test {
  std::unique_ptr<TCPU> cpu = std::make_unique<TCPU>();
  CdbSymbols symbols = CdbSymbols::Read(Debug);

  CVariableTextTest() {
    // Copies the listed bytes into any indexable image starting at at; the caller keeps at plus
    // the count within the image.
    const auto put = [](auto& image, uint32_t at, std::initializer_list<uint8_t> bytes) {
      std::memcpy(&image[at], bytes.begin(), bytes.size());
    };
    // c at 30H reads FEH, which shows as -2. u at 31H reads 34H then 12H, which gives 1234H = 4660
    // with the low byte first.
    put(cpu->IRam, 0x30, {0xFE, 0x34, 0x12});
    // i lives at idata 90H: bytes 00H, 80H give 8000H = -32768.
    put(cpu->IRam, 0x90, {0x00, 0x80});
    put(cpu->XData, 0x10, {0xFF, 0xFF, 0xFF, 0xFF});
    put(cpu->IRam, 0x33, {0x00, 0x00, 0x40, 0xC1}); // -12
    // gp at 37H is 34H 12H 80H and shows as code 1234H. cp at 3AH is 3EH 00H 40H and shows as
    // idata 3EH. xp at 3DH is 00H 20H and gives xdata 2000H. dp at 3FH is 99H.
    put(cpu->IRam, 0x37, {0x34, 0x12, 0x80, 0x3E, 0x00, 0x40, 0x00, 0x20, 0x99});
    // arr at xdata 20H holds three ints: 0001H, FFFFH and 8000H.
    put(cpu->XData, 0x20, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80});
    // r at data 40H: total is 005CH = 92. mode takes 3 bits from bit 2 of 14H, so (14H >> 2) & 7 =
    // 5. pair is 'A' then 'z'.
    put(cpu->IRam, 0x40, {0x5C, 0x00, 0x14, 0x41, 0x7A});
    // recs holds two 5-byte records at xdata 40H. The second starts at 45H with 03H 04H, which
    // gives total 0403H = 1027, followed by pair 'C','D'.
    put(cpu->XData, 0x40, {0x01, 0x02, 0xFF, 'A', 'B', 0x03, 0x04, 0x04, 'C', 'D'});
    put(cpu->Code, 0x800, {'h', 'i', 0});
    // P1 reads FBH = 251. P1_2 is bit 2 of FBH (1111 1011), which is 0.
    cpu->SfrAt(0x90) = 0xFB;
    // Bit 0AH lies in byte 20H + 0AH/8 = 21H at bit 0AH mod 8 = 2, so 04H sets it and ready shows
    // 1.
    cpu->IRam[0x21] = 0x04; // bit 0AH
    // PSW 08H selects bank 1. Its R6 (0EH) and R7 (0FH) give n = 012CH = 300, and bank 0's R6 and
    // R7 are set to FFH so that reading the wrong bank would show -1.
    cpu->IRam[0x0E] = 0x2C; // bank 1's R6 and R7
    cpu->IRam[0x0F] = 0x01;
    cpu->IRam[0x06] = 0xFF;
    cpu->IRam[0x07] = 0xFF;
    cpu->SfrAt(SFR_ACC) = 0x41;
    cpu->SfrAt(SFR_PSW) = 0x08;
  }

  // Looks the name up at a code address that defaults to 0150H, inside f. It returns a single "not
  // found" line when no symbol is in scope there.
  std::vector<std::string> Lines(const char* name, uint16_t at = 0x0150) {
    const CVariable* v = symbols.Find(name, at);
    if (!v) return {"not found"};
    return CVariableLines(name, *v, symbols, *cpu);
  }
};

TEST_F(CVariableTextTest, ScalarsPointersBitsAndRegisters) {
  struct Case {
    const char* Name;
    const char* Line;
  };
  const Case cases[] = {
      {"c", "c: data, char::-2, FEH"},
      {"u", "u: data, unsigned int::4660, 1234H"},
      // idata 90H is internal RAM above 80H, not the special register P1.
      {"i", "i: idata, int::-32768, 8000H"},
      {"l", "l: xdata, long::-1, FFFFFFFFH"},
      {"fl", "fl: data, float::-12, C1400000H"},
      {"gp", "gp: data, unsigned char *::code 1234H"},
      {"cp", "cp: data, int *::idata 3EH"},
      {"xp", "xp: data, long __xdata *::xdata 2000H"},
      {"dp", "dp: data, unsigned char __data *::data 99H"},
      {"f", "f: code, void ()::0100H"},
      {"P1", "P1: sfr, unsigned char::251, FBH"},
      {"ready", "ready: bit, bit::1"},
      {"P1_2", "P1_2: sbit, bit::0"},
      {"nowhere", "nowhere: bit, bit::no address in the debug file"},
      // Locals of f in registers of the bank the PSW selects.
      {"n", "n: register r6,r7, int::300, 012CH"},
      // A char shows its character only in an array, where it is likely text.
      {"acc", "acc: register a, unsigned char::65, 41H"},
      {"lost", "lost: register, float::not kept here"},
      {"st", "st: stack, int::on the stack, not shown"},
      {"ov", "ov: 0050H, type not in the debug file (compile with --nooverlay)"},
  };
  // SCOPED_TRACE labels any failure with the variable's name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Lines(c.Name), std::vector<std::string>{c.Line});
  }
  // With the frame pointer's address (from the linker's map) a stack local is read from the
  // frame the pointer holds.
  symbols.FramePointer = 0x60;
  cpu->IRam[0x60] = 0x70;
  cpu->IRam[0x6E] = 0x39;
  cpu->IRam[0x6F] = 0x05;
  EXPECT_EQ(Lines("st"), std::vector<std::string>{"st: stack, int::1337, 0539H"});
  // Outside f its locals are not in scope.
  EXPECT_EQ(Lines("n", 0x0050), std::vector<std::string>{"not found"});
}

TEST_F(CVariableTextTest, ArraysAndStructsListTheirElementsAndMembers) {
  EXPECT_EQ(Lines("arr"),
            (std::vector<std::string>{"arr: xdata, int [3]", "  [0]: int::1, 0001H",
                                      "  [1]: int::-1, FFFFH", "  [2]: int::-32768, 8000H"}));
  EXPECT_EQ(Lines("r"), (std::vector<std::string>{
                            "r: data, struct rec", "  .total: unsigned int::92, 005CH",
                            "  .mode: unsigned :3::5", "  .pair: char [2]",
                            "    [0]: char::65, 41H 'A'", "    [1]: char::122, 7AH 'z'"}));
  const std::vector<std::string> recs = Lines("recs");
  // The 13 lines are the header plus 6 lines per record: the record line, total, mode, pair and
  // pair's two elements. That puts the second record's line at index 1 + 6 = 7.
  ASSERT_EQ(recs.size(), 13u);
  EXPECT_EQ(recs[0], "recs: xdata, struct rec [2]");
  EXPECT_EQ(recs[7], "  [1]: struct rec");
  EXPECT_EQ(recs[8], "    .total: unsigned int::1027, 0403H");
  EXPECT_EQ(recs[12], "      [1]: char::68, 44H 'D'");
  EXPECT_EQ(Lines("msg")[1], "  [0]: unsigned char::104, 68H 'h'");
  // A long array shows its first elements and how many more there are.
  const std::vector<std::string> big = Lines("big");
  // The 66 lines are the header, 64 elements and a count line, with 100 - 64 = 36 elements not
  // shown.
  ASSERT_EQ(big.size(), 66u);
  EXPECT_EQ(big.back(), "  ... 36 more");
}

TEST_F(CVariableTextTest, TheRangeToReadFromAnEmulator) {
  struct Case {
    const char* Name;
    std::optional<VariableRead> Read;
  };
  // n reads all of bank 1 (08H-0FH), which the PSW selects. ready reads its whole byte 21H, and
  // P1_2 reads its whole register 90H. st without a frame pointer and ov without a type give
  // nothing to read.
  const Case cases[] = {
      {"l", VariableRead{MemorySpace::XData, 0x10, 4}},
      {"big", VariableRead{MemorySpace::XData, 0x100, 100}},
      {"P1", VariableRead{MemorySpace::Sfr, 0x90, 1}},
      {"ready", VariableRead{MemorySpace::IRam, 0x21, 1}},
      {"P1_2", VariableRead{MemorySpace::Sfr, 0x90, 1}},
      {"n", VariableRead{MemorySpace::IRam, 0x08, 8}},
      {"st", std::nullopt},
      {"ov", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The pointer from Find is used without a check, so every name in the table must be in scope
    // at 0150H.
    const std::optional<VariableRead> read =
        CVariableRead(*symbols.Find(c.Name, 0x150), symbols, *cpu);
    ASSERT_EQ(read.has_value(), c.Read.has_value());
    if (!read) continue;
    EXPECT_EQ(read->Space, c.Read->Space);
    EXPECT_EQ(read->Address, c.Read->Address);
    EXPECT_EQ(read->Count, c.Read->Count);
  }
  symbols.FramePointer = 0x60;
  // With a frame pointer known, st's range is all of internal RAM, 256 bytes from 0, rather than a
  // single frame.
  const std::optional<VariableRead> frame =
      CVariableRead(*symbols.Find("st", 0x150), symbols, *cpu);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Space, MemorySpace::IRam);
  EXPECT_EQ(frame->Address, 0);
  EXPECT_EQ(frame->Count, 0x100);
}

} // namespace
