/*
 * Tests that a program linked from two assembled modules loads into the workbench and runs in the
 * simulator. Each test copies both sources into a fresh BuildDir, assembles each one, and links
 * the two objects into PRJ.OMF. It then loads the result through TOmf with a ScriptedUI that
 * collects every message. It checks the modules, symbols and line-to-address ties, then runs to a
 * breakpoint on DONE and checks memory. The second test loads from a separate folder that holds
 * only UTIL's listing, and expects the load to succeed and report only MAIN.LST as absent.
 */
#include "ToolTestSupport.h"

#include "ScriptedUI.h"
#include "TCPU.h"
#include "TOmf.h"
#include "TSimulator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns the first module whose name matches exactly, or null when none does; the pointer stays
// owned by info.Modules.
const TDefModuleInfo* ModuleNamed(const TOmf& info, const std::string& name) {
  for (const auto& m : info.Modules)
    if (m->Name == name) return m.get();
  return nullptr;
}

// rfind(prefix, 0) only tests a match at position 0. The result is 1-based, so a match at index 4
// gives 5, and 0 means no line matched; callers can therefore test for a found line with a check
// above zero.
int32_t LineStartingWith(const TDefModuleInfo& module, const std::string& prefix) {
  for (size_t i = 0; i < module.SourceLines.size(); ++i)
    if (module.SourceLines[i].rfind(prefix, 0) == 0) return static_cast<int32_t>(i + 1);
  return 0;
}

} // namespace

// What a student does: build two modules with the tool chain, load the linked
// object into the workbench, and run it to its last label.
TEST(ToolChainLoad, TwoModuleProgramLoadsWithSourcesAndRunsToItsResult) {
  const BuildDir dir({"main.asm", "util.asm"});
  ASSERT_EQ(dir.Assemble("main.asm"), 0);
  ASSERT_EQ(dir.Assemble("util.asm"), 0);
  // Each argument is quoted on its own by BuildDir::Run, so ramsize(256) reaches the linker
  // without shell parsing.
  ASSERT_EQ(dir.Run(L51_PROGRAM, {"MAIN.o,UTIL.o", "to", "PRJ.OMF", "ramsize(256)"}), 0);

  ScriptedUI ui;
  auto cpu = std::make_unique<TCPU>();
  TOmf info(*cpu, ui);
  // The failure text shows the first collected message only when one exists, because front() needs
  // a non-empty vector.
  ASSERT_EQ(info.LoadFile((dir.Path / "PRJ.omf").string()), 0)
      << (ui.Messages.empty() ? "" : ui.Messages.front());
  EXPECT_TRUE(ui.Messages.empty()) << ui.Messages.front();
  EXPECT_EQ(info.FileKind, fkOmf);
  EXPECT_EQ(info.StartAddr, 0);
  // The loader sets the PC to the start address it read.
  EXPECT_EQ(cpu->PC, 0);

  const TDefModuleInfo* main = ModuleNamed(info, "MAIN");
  const TDefModuleInfo* util = ModuleNamed(info, "UTIL");
  ASSERT_TRUE(main && util);
  EXPECT_EQ(main->SourceKind, stASM);
  const TSymbolRec* done = info.FindSymbol("DONE", 0);
  const TSymbolRec* copy = info.FindSymbol("COPYBLOCK", 0);
  const TSymbolRec* result = info.FindSymbol("RESULT", 0);
  ASSERT_TRUE(done && copy && result);
  // COPYBLOCK is defined in UTIL's source, so its address must fall inside UTIL's code.
  EXPECT_TRUE(util->Contains(copy->Addr));
  // The source rebuilt from the listing ties each line to its code.
  const int32_t doneLine = LineStartingWith(*main, "DONE:");
  ASSERT_GT(doneLine, 0);
  // The two lookups must agree in both directions for DONE's line.
  EXPECT_EQ(main->AddressOfLine(doneLine), done->Addr);
  EXPECT_EQ(main->LineOfAddress(done->Addr), doneLine);
  EXPECT_GT(LineStartingWith(*util, "COPYBLOCK:"), 0);

  // The breakpoint makes Run stop with the PC on DONE, so the memory checks below see the
  // program's finished state.
  cpu->ActiveBreakpoints.Add(done->Addr);
  TSimulator simulator(*cpu, ui);
  simulator.Run();
  EXPECT_EQ(cpu->PC, done->Addr);
  EXPECT_EQ(cpu->IRam[0x40], 0x24);
  EXPECT_EQ(cpu->IRam[result->Addr], 0x24);
  // The eight bytes from XData 0100H must hold 1 to 8 after the run.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(cpu->XData[0x0100 + i], i + 1);
}

// A grader's copy of the object, away from the build folder: only one listing
// lies beside it. The whole program loads and runs; the module without its
// listing keeps its symbols and line addresses.
TEST(ToolChainLoad, AnObjectMovedAwayFromItsSourcesLoadsWholeAndNamesWhatIsMissing) {
  const BuildDir dir({"main.asm", "util.asm"});
  ASSERT_EQ(dir.Assemble("main.asm"), 0);
  ASSERT_EQ(dir.Assemble("util.asm"), 0);
  ASSERT_EQ(dir.Run(L51_PROGRAM, {"MAIN.o,UTIL.o", "to", "PRJ.OMF", "ramsize(256)"}), 0);
  const TempDir grading;
  // Only the object and UTIL.LST go to the grading folder, and MAIN.LST is also deleted from the
  // build folder, so no search can find it.
  std::filesystem::copy_file(dir.Path / "PRJ.OMF", grading.Path / "PRJ.OMF");
  std::filesystem::copy_file(dir.Path / "UTIL.LST", grading.Path / "UTIL.LST");
  std::filesystem::remove(dir.Path / "MAIN.LST");

  ScriptedUI ui;
  auto cpu = std::make_unique<TCPU>();
  TOmf info(*cpu, ui);
  ASSERT_EQ(info.LoadFile((grading.Path / "PRJ.OMF").string()), 0);
  // Exactly one message is expected, and it must name MAIN.LST and not UTIL.LST.
  ASSERT_EQ(ui.Messages.size(), 1u);
  EXPECT_NE(ui.Messages[0].find("MAIN.LST"), std::string::npos) << ui.Messages[0];
  EXPECT_EQ(ui.Messages[0].find("UTIL.LST"), std::string::npos) << ui.Messages[0];
  ASSERT_EQ(info.MissingSources.size(), 1u);
  EXPECT_EQ(cpu->PC, info.StartAddr);

  const TDefModuleInfo* main = ModuleNamed(info, "MAIN");
  const TDefModuleInfo* util = ModuleNamed(info, "UTIL");
  ASSERT_TRUE(main && util);
  // MAIN has no text, yet DONE still maps to a line number and LineAddrs still holds its address,
  // so stepping by lines keeps working.
  EXPECT_TRUE(main->SourceLines.empty());
  EXPECT_GT(LineStartingWith(*util, "COPYBLOCK:"), 0);
  const TSymbolRec* done = info.FindSymbol("DONE", 0);
  const TSymbolRec* result = info.FindSymbol("RESULT", 0);
  ASSERT_TRUE(done && result);
  EXPECT_GT(main->LineOfAddress(done->Addr), 0);
  EXPECT_GE(info.LineAddrs.IndexOf(done->Addr), 0);

  cpu->ActiveBreakpoints.Add(done->Addr);
  TSimulator simulator(*cpu, ui);
  simulator.Run();
  EXPECT_EQ(cpu->PC, done->Addr);
  EXPECT_EQ(cpu->IRam[result->Addr], 0x24);
}
