#include "StackRows.h"
#include "TwoModuleProgram.h"
#include "ViewsFixture.h"

#include <gtest/gtest.h>

namespace {

struct StackRowsTest : ViewsFixture {
  StackRows stack{cpu, prev, wb->DebugInfo};
  StackRowsTest() { cpu.SfrAt(SFR_SP) = 0x07; } // as after reset
  void Step() {
    wb->TakeSnapshot();
    cpu.ExecuteInstruction();
  }
};

TEST_F(StackRowsTest, EmptyUntilSomethingIsPushedAboveTheResetStack) {
  EXPECT_TRUE(stack.Rows().empty());
  cpu.SfrAt(SFR_SP) = 0x00;
  EXPECT_TRUE(stack.Rows().empty());
}

TEST_F(StackRowsTest, AnLCallsPairIsAReturnAddressIntoItsFunctionAPushIsAByte) {
  ASSERT_EQ(wb->DebugInfo.LoadFile(WriteTwoModuleProgram(dir)), 0);
  ASSERT_EQ(cpu.PC, 0x0100);
  Step(); // MOV P1,#0
  Step(); // LCALL 0200H: pushes 06H, then 01H
  ASSERT_EQ(cpu.PC, 0x0200);
  cpu.IRam[0x30] = 0x5A;
  cpu.Code[0x0200] = 0xC0; // PUSH 30H
  cpu.Code[0x0201] = 0x30;
  Step();

  const std::vector<StackRow> rows = stack.Rows();
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    uint8_t Address, Value;
    bool Changed;
    std::string Note;
  } expected[] = {
      {0x0A, 0x5A, true, ""},
      {0x09, 0x01, false, "返回地址 0106H main"}, // pushed a step ago: black again
      {0x08, 0x06, false, "（返回地址低字节）"},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Address, expected[i].Address) << i;
    EXPECT_EQ(rows[i].Value, expected[i].Value) << i;
    EXPECT_EQ(rows[i].Changed, expected[i].Changed) << i;
    EXPECT_EQ(rows[i].Note, expected[i].Note) << i;
  }
}

TEST_F(StackRowsTest, PairsNotAfterACallAreBytesAndLabelsNameAssemblerReturns) {
  // ACALL 0010H at 0020H returns to 0022H; no function, so no name without debug information.
  cpu.Code[0x0020] = 0x11;
  cpu.Code[0x0021] = 0x10;
  cpu.PC = 0x0020;
  Step();
  cpu.SfrAt(SFR_SP) = 0x0B;
  cpu.IRam[0x0A] = 0x12; // 1234H: no call before it
  cpu.IRam[0x0B] = 0x34;
  const std::vector<StackRow> rows = stack.Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Note, "");
  EXPECT_EQ(rows[1].Note, "");
  EXPECT_EQ(rows[2].Note, "返回地址 0022H");
  EXPECT_EQ(rows[2].Address, 0x09);
}

} // namespace
