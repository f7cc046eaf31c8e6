/*
 * Checks that CdbSymbols::Read turns a compiler debug text into variables, struct types and
 * function ranges. It also checks that Find resolves a name to the variable whose scope covers a
 * code address, preferring a function's local, then its module's static, then the global. The
 * shared Debug text mixes CR LF and LF endings and carries damaged records, so every test also
 * shows that those records are passed over. MapSymbolValue is checked on its own against a linker
 * map text.
 */
#include "CdbSymbols.h"
#include "LinkerMap.h"

#include <gtest/gtest.h>

namespace {

// Two modules: prog with main (0100H-013FH) and a static helper (0140H-014FH),
// util with work (0200H-022FH) whose locals the compiler overlaid.
constexpr const char* Debug = "M:prog\r\n"
                              "F:G$main$0_0$0({2}DF,SV:S),C,0,0,0,0,0\r\n"
                              "F:Fprog$helper$0_0$0({2}DF,SC:U),C,0,0,0,0,0\n"
                              "T:Fprog$point[({0}S:S$x$0_0$0({2}SI:S),Z,0,0)"
                              "({2}S:S$flags$0_0$0({1}SB3$2:U),Z,0,0)]\n"
                              "S:G$count$0_0$0({2}SI:U),E,0,0\n"
                              "S:Fprog$count$0_0$0({1}SC:S),E,0,0\n"
                              "S:Lprog.main$count$1_0$2({4}SL:S),R,0,0,[r4,r5,r6,r7]\n"
                              "S:Lprog.main$gone$1_0$2({4}SF:S),R,0,0,[]\n"
                              "S:Lprog.helper$p$1_0$3({3}DG,STpoint:S),E,0,0\n"
                              "S:G$table$0_0$0({20}DA5d,DX,SC:U),F,0,0\n"
                              "S:G$main$0_0$0({2}DF,SV:S),C,0,0\n"
                              "S:G$flag$0_0$0({1}SB0$1:U),H,0,0\n"
                              "S:Lprog.main$deep$1_0$2({2}SI:S),B,1,-3\n"
                              "M:util\n"
                              "F:G$work$0_0$0({2}DF,SI:S),C,0,0,0,0,0\n"
                              "S:Futil$count$0_0$0({2}SS:S),E,0,0\n"
                              "S:broken\n"
                              "T:Fbroken\n"
                              "L:G$count$0_0$0:30\n"
                              "L:Fprog$count$0_0$0:32\n"
                              "L:Futil$count$0_0$0:33\n"
                              "L:Lprog.helper$p$1_0$3:40\n"
                              "L:G$table$0_0$0:1000\n"
                              "L:Lutil.work$b$1_0$1:8\n"
                              "L:G$main$0$0:100\nL:XG$main$0$0:13F\n"
                              "L:Fprog$helper$0$0:140\nL:XFprog$helper$0$0:14F\n"
                              "L:G$work$0$0:200\nL:XG$work$0$0:22F\n"
                              "L:C$prog.c$3$1_0$2:104\nL:A$prog$90:100\nL:\nL:G$x:\n";

TEST(CdbSymbols, ReadsTypesSpacesRegistersAndTheLinkersAddresses) {
  const CdbSymbols symbols = CdbSymbols::Read(Debug);
  // 0x0110 lies in main's range 0100H-013FH, so main's register local wins over prog's static and
  // the global of the same name.
  const CVariable* local = symbols.Find("count", 0x0110);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->Scope, 'L');
  EXPECT_EQ(local->Space, 'R');
  EXPECT_EQ(local->Registers, (std::vector<std::string>{"r4", "r5", "r6", "r7"}));
  EXPECT_EQ(local->Type.Size, 4u);
  ASSERT_EQ(local->Type.Links.size(), 1u);
  EXPECT_EQ(local->Type.Links[0].Kind, CTypeLink::Long);
  EXPECT_FALSE(local->Type.Unsigned);

  const CVariable* table = symbols.Find("table", 0);
  ASSERT_NE(table, nullptr);
  // The address comes from the L: record's hex text, so 1000 reads as 0x1000.
  EXPECT_EQ(table->Address, 0x1000u);
  EXPECT_EQ(table->Space, 'F');
  // The links run outwards in: the array of 5 first, then the pointer in space X that each element
  // holds.
  ASSERT_EQ(table->Type.Links.size(), 3u);
  EXPECT_EQ(table->Type.Links[0].Kind, CTypeLink::Array);
  EXPECT_EQ(table->Type.Links[0].Count, 5u);
  EXPECT_EQ(table->Type.Links[1].Kind, CTypeLink::Pointer);
  EXPECT_EQ(table->Type.Links[1].PointerSpace, 'X');
  EXPECT_TRUE(table->Type.Unsigned);

  const CVariable* deep = symbols.Find("deep", 0x0100);
  ASSERT_NE(deep, nullptr);
  // A local kept on the stack has its signed offset from its record instead of an address.
  EXPECT_TRUE(deep->OnStack);
  EXPECT_EQ(deep->StackOffset, -3);

  // A function's symbol takes its address from the function's range.
  EXPECT_EQ(symbols.Find("main", 0)->Address, 0x0100u);
  // flag has no L: record, so its optional Address stays empty.
  EXPECT_FALSE(symbols.Find("flag", 0)->Address);

  // A struct is looked up by its name together with the module its T: record names.
  const CStruct* point = symbols.FindStruct("point", "prog");
  ASSERT_NE(point, nullptr);
  ASSERT_EQ(point->Members.size(), 2u);
  EXPECT_EQ(point->Members[1].Name, "flags");
  // Offset is the member's byte offset within the struct, and the bit field's start and width sit
  // in its first type link.
  EXPECT_EQ(point->Members[1].Offset, 2u);
  EXPECT_EQ(point->Members[1].Type.Links[0].Kind, CTypeLink::BitField);
  EXPECT_EQ(point->Members[1].Type.Links[0].BitOffset, 3);
  EXPECT_EQ(point->Members[1].Type.Links[0].BitWidth, 2);

  // FunctionAt treats a range's end as inclusive: 014FH still belongs to helper, while 0150H
  // belongs to no function.
  const CFunction* helper = symbols.FunctionAt(0x014F);
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->Name, "helper");
  EXPECT_TRUE(helper->Static);
  EXPECT_EQ(helper->Module, "prog");
  EXPECT_EQ(symbols.FunctionAt(0x0150), nullptr);
}

TEST(CdbSymbols, ANameResolvesInTheScopeOfTheAddress) {
  const CdbSymbols symbols = CdbSymbols::Read(Debug);
  // Scope is the letter expected on the variable found, and 0 means Find must return null.
  struct Case {
    const char* Name;
    uint16_t At;
    char Scope;         // 0: not found
    const char* Module; // of the one found
    std::optional<uint32_t> Address;
  };
  const Case cases[] = {
      {"count", 0x0100, 'L', "prog", std::nullopt}, // main's local, in registers
      {"count", 0x0145, 'F', "prog", 0x32},         // helper: its module's static
      {"count", 0x0210, 'F', "util", 0x33},         // work: util's static
      {"count", 0x0050, 'G', "", 0x30},             // outside any function: the global
      {"p", 0x0140, 'L', "prog", 0x40},
      {"p", 0x0100, 0, "", std::nullopt}, // a local of another function
      // The overlaid local has its address but no symbol record.
      {"b", 0x0200, 'L', "util", 0x08},
      {"b", 0x0100, 0, "", std::nullopt},
      {"nothing", 0x0100, 0, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(c.At));
    const CVariable* v = symbols.Find(c.Name, c.At);
    if (!c.Scope) {
      EXPECT_EQ(v, nullptr);
      continue;
    }
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Scope, c.Scope);
    EXPECT_EQ(v->Module, c.Module);
    EXPECT_EQ(v->Address, c.Address);
  }
  // Because b is known only through its L: record, it has an address but no type links.
  EXPECT_TRUE(symbols.Find("b", 0x0200)->Type.Links.empty());
}

TEST(CdbSymbols, DamagedRecordsAreSkippedAndNothingIsReadFromAnEmptyFile) {
  // Read must never fail. An empty text gives no symbols, and a cut-short text gives what precedes
  // the cut.
  EXPECT_TRUE(CdbSymbols::Read("").Empty());
  // Every prefix of a whole file, as a file cut short leaves it.
  const std::string text = Debug;
  // Each prefix is read only to show that no cut point breaks the reader, so the results are not
  // checked.
  for (size_t n = 0; n < text.size(); n += 7)
    CdbSymbols::Read(text.substr(0, n));
  const CdbSymbols odd = CdbSymbols::Read("S:G$x$0_0$0({}),\nS:G$y$0_0$0({2}DA,):\n"
                                          "T:Fm$s[({9}S:S$\nS:L$z$1_0$0({1}SC:U),R,0,0,[r9\n");
  // The damaged T: record adds no variable, so the three kept are x, y and z. x's empty size reads
  // as 0, and z's unclosed register list still yields r9.
  ASSERT_EQ(odd.Variables.size(), 3u);
  EXPECT_EQ(odd.Variables[0].Type.Size, 0u);
  EXPECT_EQ(odd.Variables[2].Registers, std::vector<std::string>{"r9"});
}

TEST(LinkerMap, TheValueOfASymbolByItsName) {
  const std::string map = "Area                                    Addr        Size\r\n"
                          "     00000008  _g                                 prog\r\n"
                          "     0000000A  _bp                                _bp\r\n"
                          "     zz  _bad\n"
                          "  _bp\n";
  struct Case {
    const char* Symbol;
    std::optional<uint32_t> Value;
  };
  // _bp takes its value from the line that has an address. _bad's address is not hex, _none is
  // absent and the header word Addr is no symbol, so these three give no value.
  for (const Case c : {Case{"_bp", 0x0A}, Case{"_g", 0x08}, Case{"_bad", std::nullopt},
                       Case{"_none", std::nullopt}, Case{"Addr", std::nullopt}})
    EXPECT_EQ(MapSymbolValue(map, c.Symbol), c.Value) << c.Symbol;
}

} // namespace
