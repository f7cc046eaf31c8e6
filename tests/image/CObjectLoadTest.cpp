/*
 * Checks loading of C-compiled objects. Modules that carry line numbers but no source-name record
 * get their C source from the compiler's debug file or from the module name. A program compiled
 * with sdcc loads with line addresses that agree with its debug file and the same bytes as its
 * .ihx. The built C example runs on the simulator to its last line. Helpers build a synthetic
 * object with OmfBuilder and parse C line records out of a debug file.
 */
#include "CdbSources.h"
#include "LoaderFixture.h"
#include "OmfBuilder.h"
#include "Sdcc.h"
#include "SourceText.h"
#include "TCPUExecute.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

using B = OmfBuilder;

// An object as a C compiler with its own debug file writes it: modules with
// line numbers but no source-name record.
std::string ObjectWithoutSourceNames() {
  B b;
  b.BeginModule("Prog").Content(0x0100, {1, 2, 3});
  b.Lines(B::DebugItems, {{0x100, 2}, {0x102, 3}}).EndModule("Prog");
  b.BeginModule("STARTUP").Content(0x0000, {0x02, 0x01, 0x00}).EndModule("STARTUP");
  return b.Bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The address of every C line record in the compiler's debug file, by line.
std::map<int32_t, int32_t> CLineAddresses(const std::string& cdb, const std::string& file) {
  std::map<int32_t, int32_t> lines;
  // Parses records like L:C$prog.c$5$0_0$2:62. After the prefix, the number before the first '$'
  // is the line (5) and the text after the last ':' is the hex address (62H). A later record for
  // the same line overwrites an earlier one.
  const std::string prefix = "L:C$" + file + "$";
  for (std::string_view line : SplitLines(cdb)) {
    if (line.substr(0, prefix.size()) != prefix) continue;
    line.remove_prefix(prefix.size());
    const int32_t number = std::stoi(std::string(line.substr(0, line.find('$'))));
    lines[number] = std::stoi(std::string(line.substr(line.rfind(':') + 1)), nullptr, 16);
  }
  return lines;
}

} // namespace

using CObjectLoad = LoaderTest;

TEST(CdbSources, NamesEachFileOfTheCLineRecordsOnce) {
  // Lines end in CRLF or LF. prog.c appears twice but is named once; the record with an empty name
  // and the S: record are not counted.
  const std::string cdb = "M:prog\r\nL:A$prog$95:0\r\nL:C$prog.c$5$0_0$2:62\r\n"
                          "L:C$util.c$1$0_0$2:71\nL:C$prog.c$7$1_0$2:66\nL:C$$3:1\nS:C$x.c$1\n";
  const std::vector<std::string> files = CdbSourceFiles(cdb);
  EXPECT_EQ(files, (std::vector<std::string>{"prog.c", "util.c"}));
  EXPECT_EQ(SourceFileOfModule(files, "UTIL"), "util.c");
  // Matching ignores case and the directory; "pro" fails because it must equal the whole name
  // before the extension.
  EXPECT_EQ(SourceFileOfModule({"lab/Prog.C"}, "prog"), "lab/Prog.C");
  EXPECT_EQ(SourceFileOfModule(files, "pro"), "");
}

TEST_F(CObjectLoad, ModulesWithoutSourceNamesFindTheirCSource) {
  struct Case {
    const char* What;
    std::vector<std::pair<std::string, std::string>> Files; // besides the object
    std::string SourceName;                                 // "" for no source
    std::vector<std::string> Missing;
  };
  const Case cases[] = {
      {"the debug file names it, found ignoring case",
       {{"prog.cdb", "L:C$Prog.c$2$0_0$1:100\n"}, {"PROG.C", "int x;\nvoid f(){\n}\n"}},
       "Prog.c",
       {}},
      {"no debug file: the module name + .c", {{"prog.c", "int x;\nvoid f(){\n}\n"}}, "Prog.c", {}},
      {"the debug file names a source that is not there",
       {{"prog.cdb", "L:C$Prog.c$2$0_0$1:100\n"}},
       "Prog.c",
       {"Prog.c"}},
      {"neither: a module without source, as before", {}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir dir;
    for (const auto& [name, text] : c.Files)
      dir.Write(name, text);
    UI.Messages.clear();
    // The load returns 0 even when the named source is missing; each missing source adds one
    // message.
    ASSERT_EQ(Omf.LoadFile(dir.Write("prog.omf", ObjectWithoutSourceNames()).string()), 0);
    ASSERT_EQ(Omf.Modules.size(), 2u);
    const TDefModuleInfo& prog = Module(0);
    EXPECT_EQ(prog.SourceName, c.SourceName);
    EXPECT_EQ(prog.SourceKind, c.SourceName.empty() ? stNone : stC);
    // A C module without a source-name record is SDCC's.
    EXPECT_EQ(Omf.CompiledBySdcc, !c.SourceName.empty());
    EXPECT_EQ(Omf.MissingSources, c.Missing);
    EXPECT_EQ(UI.Messages.size(), c.Missing.size());
    if (c.SourceName.empty() || !c.Missing.empty()) {
      EXPECT_TRUE(prog.SourceLines.empty());
    } else {
      EXPECT_EQ(prog.SourceLines, (std::vector<std::string>{"int x;", "void f(){", "}"}));
    }
    EXPECT_EQ(prog.AddressOfLine(3), 0x102);
    EXPECT_EQ(Module(1).SourceKind, stNone); // no line numbers: no source looked for
  }
}

TEST_F(CObjectLoad, ACompiledCProgramLoadsWithItsSourceLinesAtTheirAddresses) {
  const auto sdcc = Sdcc::Program();
  if (!sdcc) GTEST_SKIP() << Sdcc::Missing;
  const std::string source = "__xdata int table[4];\n"
                             "int twice(int a)\n"
                             "{\n"
                             "  int b = a + a;\n"
                             "  return b;\n"
                             "}\n"
                             "void main(void)\n"
                             "{\n"
                             "  int i;\n"
                             "  for (i = 0; i < 4; i++)\n"
                             "    table[i] = twice(i);\n"
                             "  while (1);\n"
                             "}\n";
  const auto c = Dir.Write("Sum.c", source);
  // --debug makes sdcc write Sum.cdb beside Sum.omf and Sum.ihx in Dir.
  ASSERT_EQ(Sdcc::Run(*sdcc, {"-mmcs51", "--debug", "-o", Dir.Path.string() + "/", c.string()}), 0);

  ASSERT_EQ(Omf.LoadFile((Dir.Path / "Sum.omf").string()), 0);
  EXPECT_TRUE(UI.Messages.empty());
  const auto sum = std::find_if(Omf.Modules.begin(), Omf.Modules.end(),
                                [](const auto& m) { return m->Name == "Sum"; });
  ASSERT_NE(sum, Omf.Modules.end());
  const TDefModuleInfo& module = **sum;
  EXPECT_EQ(module.SourceKind, stC);
  EXPECT_EQ(module.SourceLines.size(), 13u);
  EXPECT_EQ(module.SourceLines.at(3), "  int b = a + a;");

  // The object's line numbers agree with the debug file's; of lines that start
  // at one address only the last keeps it.
  const std::map<int32_t, int32_t> expected =
      CLineAddresses(ReadFile(Dir.Path / "Sum.cdb"), "Sum.c");
  ASSERT_TRUE(expected.count(4) && expected.count(11));
  for (const auto& [line, address] : expected) {
    SCOPED_TRACE(line);
    const int32_t found = module.AddressOfLine(line);
    // -1 is allowed for a line that lost its address to a later line starting at the same address.
    EXPECT_TRUE(found == address || found == -1) << found;
  }
  for (int32_t line : {4, 11}) {
    EXPECT_EQ(module.AddressOfLine(line), expected.at(line));
    EXPECT_EQ(module.LineOfAddress(expected.at(line)), line);
  }
  // The body's lines lie in their functions.
  const auto scope = Omf.FindByAddress(static_cast<uint16_t>(module.AddressOfLine(4)));
  ASSERT_NE(scope.Block, nullptr);
  EXPECT_EQ(scope.Block->Name, "twice");
  EXPECT_EQ(Omf.FindByAddress(static_cast<uint16_t>(module.AddressOfLine(11))).Block->Name, "main");

  // Its .ihx holds the same program.
  const std::vector<uint8_t> code(CPU->Code.begin() + Omf.StartAddr,
                                  CPU->Code.begin() + Omf.EndAddr + 1);
  CPU->Code.fill(0);
  ASSERT_EQ(Omf.LoadFile((Dir.Path / "Sum.ihx").string()), 0);
  EXPECT_EQ(
      std::vector<uint8_t>(CPU->Code.begin() + Omf.StartAddr, CPU->Code.begin() + Omf.EndAddr + 1),
      code);
}

// The C example the project builds with sdcc, loaded and run to its last line
// on the simulator: its record holds the sum of its readings.
TEST_F(CObjectLoad, TheCExampleRunsToItsLastLineWithTheSumInItsRecord) {
  const std::filesystem::path object = std::filesystem::path(C_EXAMPLE_DIR) / "sum.omf";
  if (!std::filesystem::exists(object)) GTEST_SKIP() << Sdcc::Missing;
  ASSERT_EQ(Omf.LoadFile(object.string()), 0);
  EXPECT_TRUE(UI.Messages.empty());
  const TDefModuleInfo& module = Module(0);
  ASSERT_EQ(module.SourceKind, stC);
  const auto last = std::find(module.SourceLines.begin(), module.SourceLines.end(), "  while (1)");
  ASSERT_NE(last, module.SourceLines.end());
  // SourceLines is indexed from 0 and lines are numbered from 1, hence the + 1.
  const int32_t end =
      module.AddressOfLine(static_cast<int32_t>(last - module.SourceLines.begin()) + 1);
  ASSERT_GE(end, 0);

  CPU->ResetSimulated(Omf.StartAddr);
  // The loop is capped at 100000 instructions so a program that never reaches the line fails
  // instead of hanging.
  for (int i = 0; i < 100000 && CPU->PC != end; ++i)
    CPU->ExecuteInstruction();
  ASSERT_EQ(CPU->PC, end);
  const TSymbolRec* result = Omf.FindSymbol("result", CPU->PC);
  const TSymbolRec* readings = Omf.FindSymbol("readings", CPU->PC);
  ASSERT_TRUE(result && readings);
  const uint8_t* record = &CPU->IRam[result->Addr];
  EXPECT_EQ(record[0] | record[1] << 8, 92); // 1 + 4 + ... + 22
  // 92 is the sum of eight terms from 1 to 22 in steps of 3. Byte 3 holds 8, their count, and byte
  // 2 holds 22, the last term, which also sits in readings at index 7.
  EXPECT_EQ(record[2], 22);
  EXPECT_EQ(record[3], 8);
  EXPECT_EQ(CPU->XData[readings->Addr + 7u], 22);
}
