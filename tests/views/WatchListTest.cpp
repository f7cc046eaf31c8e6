/*
 * Tests how WatchList resolves watched names and builds its lines, on a fixture of two modules,
 * MAIN and UTIL, whose memory the constructor fills. The PC chooses between a function's local and
 * a module global of the same name; names from other modules, labels, type 12 and unknown names
 * each get their own line form. Loaded C debug info takes precedence over the object's symbols and
 * may expand one watch into several rows, which WatchOfRow maps back to the watch index used by
 * Delete. The last test runs the project's sdcc-built example on the simulator and checks the
 * values its loop leaves.
 */
#include "WatchList.h"
#include "Sdcc.h"
#include "TCPUExecute.h"
#include "ViewsFixture.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

TSymbolRec Symbol(std::string name, uint8_t region, uint16_t address, uint8_t type) {
  TSymbolRec s;
  s.Name = std::move(name);
  s.Region = region;
  s.Addr = address;
  s.Type = type;
  return s;
}

// A module "MAIN" at 0000H-00FFH with a global Int count at 30H and a function at
// 0040H-005FH whose local Byte count lies at 40H; a second module "UTIL" holding limit.
struct WatchListTest : ViewsFixture {
  WatchList list{target, wb->DebugInfo};
  WatchListTest() {
    auto main = std::make_unique<TDefModuleInfo>();
    main->Name = "MAIN";
    main->Widen(0x0000, 0x00FF);
    main->Symbols.push_back(Symbol("count", 2, 0x30, 4));
    main->Symbols.push_back(Symbol("START", 0, 0x0012, 0));
    main->Symbols.push_back(Symbol("record", 1, 0x0200, 12));
    auto function = std::make_unique<TDefBlockInfo>();
    function->Name = "work";
    function->Widen(0x0040, 0x005F);
    function->Symbols.push_back(Symbol("count", 2, 0x40, 3));
    main->Blocks.push_back(std::move(function));
    auto util = std::make_unique<TDefModuleInfo>();
    util->Name = "UTIL";
    util->Widen(0x0100, 0x01FF);
    util->Symbols.push_back(Symbol("limit", 1, 0x0010, 3));
    wb->DebugInfo.Modules.push_back(std::move(main));
    wb->DebugInfo.Modules.push_back(std::move(util));
    // The global count is an Int read high byte first: FFH, FEH gives -2.
    cpu.IRam[0x30] = 0xFF;
    cpu.IRam[0x31] = 0xFE;
    // The local count is a Byte, so 80H reads 128.
    cpu.IRam[0x40] = 0x80;
    cpu.XData[0x10] = 0x07;
  }
};

TEST_F(WatchListTest, TheLocalVariableWinsInsideItsFunctionOnly) {
  list.Add("count");
  // 0050H lies inside work (0040H-005FH), so the local wins; 0010H is outside it, so the global is
  // shown.
  cpu.PC = 0x0050;
  EXPECT_EQ(list.BuildList(), std::vector<std::string>{"count: data, Byte::128, 80H"});
  cpu.PC = 0x0010;
  EXPECT_EQ(list.BuildList(), std::vector<std::string>{"count: data, Int::-2, FFFEH"});
}

TEST_F(WatchListTest, LinesForLabelsUserTypesOtherModulesAndUnknownNames) {
  // The empty name is still added and listed as ": not definition".
  for (const char* name : {"START", "record", "limit", "nothing", ""})
    list.Add(name);
  EXPECT_EQ(list.BuildList(), (std::vector<std::string>{
                                  "START: code, Label:0012H",
                                  "record: xdata, Self Define, Address(0200H)",
                                  "limit: xdata, Byte::7, 07H",
                                  "nothing: not definition",
                                  ": not definition",
                              }));
}

TEST_F(WatchListTest, TheSameWatchTwiceGivesTwoLinesAndDeletingTheSecondKeepsTheFirst) {
  list.Add("limit");
  list.Add("count");
  list.Add("limit");
  EXPECT_EQ(list.BuildList()[0], list.BuildList()[2]);
  list.Delete(2);
  EXPECT_EQ(list.Watches, (std::vector<std::string>{"limit", "count"}));
  // Indexes outside the list are ignored: the watch count stays at 2.
  list.Delete(5);
  list.Delete(-1);
  EXPECT_EQ(list.Watches.size(), 2u);
  list.Clear();
  EXPECT_TRUE(list.BuildList().empty());
}

TEST_F(WatchListTest, AVeryLongNameIsListedAsNotDefined) {
  // A 10000-character name matches no symbol and is listed in full.
  const std::string name(10000, 'x');
  list.Add(name);
  EXPECT_EQ(list.BuildList(), std::vector<std::string>{name + ": not definition"});
}

TEST_F(WatchListTest, WithoutAProgramEveryNameIsNotDefined) {
  // With the debug info cleared no name resolves, not even count.
  wb->DebugInfo.Clear();
  list.Add("count");
  EXPECT_EQ(list.BuildList(), std::vector<std::string>{"count: not definition"});
}

// A C program's debug file: its typed variables win over the object's symbols, and a row of
// an array's elements belongs to the array's watch.
TEST_F(WatchListTest, CVariablesComeFromTheDebugFileAndEachRowKnowsItsWatch) {
  // Debug info in CdbSymbols' text form; the expected lines show what it yields, an unsigned char
  // [2] count at 30H in place of the object's Int, and k, a local of work kept in register r2.
  wb->DebugInfo.CSymbols = CdbSymbols::Read("M:MAIN\nF:G$work$0_0$0({2}DF,SV:S),C,0,0,0,0,0\n"
                                            "S:G$count$0_0$0({2}DA2d,SC:U),E,0,0\n"
                                            "S:LMAIN.work$k$1_0$1({1}SC:U),R,0,0,[r2]\n"
                                            "L:G$count$0_0$0:30\nL:G$work$0$0:40\n"
                                            "L:XG$work$0$0:5F\n");
  // Register r2 reads from 02H here, so k shows 9.
  cpu.IRam[0x02] = 9;
  for (const char* name : {"limit", "count", "k"})
    list.Add(name);
  cpu.PC = 0x0050;
  EXPECT_EQ(list.BuildList(), (std::vector<std::string>{
                                  "limit: xdata, Byte::7, 07H",
                                  "count: data, unsigned char [2]",
                                  "  [0]: unsigned char::255, FFH",
                                  "  [1]: unsigned char::254, FEH",
                                  "k: register r2, unsigned char::9, 09H",
                              }));
  struct Case {
    int Row;
    int Watch;
  };
  // count spans rows 1-3, so row 3 ([1]) maps to watch 1 and k's row 4 to watch 2; rows 5 and -1
  // map to -1.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{5, -1}, Case{-1, -1}})
    EXPECT_EQ(list.WatchOfRow(c.Row), c.Watch) << c.Row;
  // Outside work its local is not defined, whatever the object's symbols say.
  cpu.PC = 0x0010;
  EXPECT_EQ(list.BuildList().back(), "k: not definition");
  // Row 3 maps to watch 1, so the whole count watch goes, leaving limit and k.
  list.Delete(list.WatchOfRow(3));
  EXPECT_EQ(list.Watches, (std::vector<std::string>{"limit", "k"}));
}

// The C example the project builds with sdcc, run on the simulator to a line inside its loop and
// then to its last line: a local in a register, a global struct's members, an xdata array.
TEST_F(WatchListTest, TheCExampleShowsItsVariablesWithTheirCTypes) {
  const std::filesystem::path object = std::filesystem::path(C_EXAMPLE_DIR) / "sum.omf";
  // The object is built beforehand; without it the test is skipped rather than failed.
  if (!std::filesystem::exists(object)) GTEST_SKIP() << Sdcc::Missing;
  ASSERT_EQ(wb->DebugInfo.LoadFile(object.string()), 0);
  const TDefModuleInfo& module = *wb->DebugInfo.Modules.at(0);
  // Source line numbers are 1-based, hence the +1; the ASSERT_GE checks below catch a text that
  // gives no address.
  const auto addressOf = [&module](std::string_view text) {
    const auto line = std::find(module.SourceLines.begin(), module.SourceLines.end(), text);
    return module.AddressOfLine(static_cast<int32_t>(line - module.SourceLines.begin()) + 1);
  };
  const int32_t body = addressOf("    readings[i] = (unsigned char)(i * 3 + 1);");
  const int32_t end = addressOf("  while (1)");
  ASSERT_GE(body, 0);
  ASSERT_GE(end, 0);
  // Executes at most 200000 instructions and succeeds only if the PC arrives at the address the
  // given number of times.
  const auto runTo = [this](int32_t address, int times) {
    for (int i = 0; i < 200000 && times > 0; ++i) {
      cpu.ExecuteInstruction();
      if (cpu.PC == address) --times;
    }
    return times == 0;
  };
  for (const char* name : {"i", "result", "readings", "largest"})
    list.Add(name);
  // The loop body is reached for the fourth time with i = 3.
  ASSERT_TRUE(runTo(body, 4));
  EXPECT_EQ(list.BuildList().at(0), "i: register r7, unsigned char::3, 03H");
  ASSERT_TRUE(runTo(end, 1));
  const std::vector<std::string> lines = list.BuildList();
  // 1 line for i, 4 for result, 9 for readings and its eight elements and 1 for largest give 15.
  ASSERT_EQ(lines.size(), 15u);
  // readings[i] = i*3+1 for i = 0..7 sums to 3*28+8 = 92, and its largest element is 7*3+1 = 22.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5),
            (std::vector<std::string>{
                "result: data, struct summary", "  .total: unsigned int::92, 005CH",
                "  .largest: unsigned char::22, 16H", "  .count: unsigned char::8, 08H"}));
  EXPECT_EQ(lines[5], "readings: xdata, unsigned char [8]");
  EXPECT_EQ(lines[13], "  [7]: unsigned char::22, 16H");
  EXPECT_EQ(lines[14], "largest: data, unsigned char::22, 16H");
}

} // namespace
