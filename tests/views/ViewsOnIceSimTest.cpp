/*
 * Runs the view models against an ice-sim process reached over a pseudo-terminal that the
 * workbench opens as COM1. Most tests follow one pattern: put a value into the emulator, clear the
 * local copy in cpu, then make the model read and check that the value came back over the line.
 * They cover memory rows fetching only visible rows and clipping at the space's end, the register
 * cells reading visible registers, watches being fetched before display, and Store and Fetch in
 * each memory space.
 */
#include "IceSimProcess.h"
#include "MemoryRows.h"
#include "RegisterCells.h"
#include "ViewsFixture.h"
#include "WatchList.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Ignores every repaint request, so MemoryRows can run without a widget.
class QuietSurface : public MemoryGridSurface {
  void RepaintCell(int, int) override {}
  void RepaintGrid() override {}
  void ScrollPositionsChanged() override {}
};

// The views with ice-sim on the other end of COM1.
struct ViewsOnIceSim : ViewsFixture {
  std::unique_ptr<IceSimProcess> Sim;
  void SetUp() override {
    Sim = std::make_unique<IceSimProcess>(std::vector<std::string>{}, dir.Path / "frames.log");
    ASSERT_FALSE(Sim->DevicePath.empty());
    // Must be set before Port.Open; with SelectPort 0 the port then opens the simulator's
    // pseudo-terminal.
    setenv("CORVEL_COM1", Sim->DevicePath.c_str(), 1);
    wb->Option.SelectPort = 0;
    wb->Port.Open();
    ASSERT_TRUE(wb->Port.IsOpen());
  }
};

TEST_F(ViewsOnIceSim, AMemoryWindowWritesEditsThroughAndReadsOnlyItsVisibleRows) {
  QuietSurface surface;
  MemoryRows rows(target, surface);
  rows.FitRows(5 * 21, 0); // four data rows: 0000H-003FH
  rows.SelectSpace(1);
  rows.MoveRow(2);
  rows.MoveCol(3);
  // The two typed nibbles form ABH, which is written through to the emulator at 12H.
  rows.TypeDigit(0xA);
  rows.TypeDigit(0xB);
  EXPECT_EQ(cpu.XData[0x12], 0xAB);
  // Clearing the local byte means the reload below can only restore it from the emulator.
  cpu.XData[0x12] = 0;
  cpu.XData[0x40] = 0x55; // below the last row: not read back
  rows.LoadFromTarget();
  EXPECT_EQ(cpu.XData[0x12], 0xAB);
  EXPECT_EQ(cpu.XData[0x40], 0x55);

  rows.SelectSpace(2);
  // Internal RAM ends at FFH, so only the row F0H-FFH is fetched; F5H gets the emulator's 00H back
  // over the local 66H.
  rows.SetStartAddr(0xF0); // one row inside the space, three beyond it
  cpu.IRam[0xF5] = 0x66;
  rows.LoadFromTarget();
  EXPECT_EQ(cpu.IRam[0xF5], 0x00);
}

TEST_F(ViewsOnIceSim, TheRegisterWindowReadsVisibleRegistersTheStateBlockDoesNotCarry) {
  const int tmod = cpu.FindRegisterIndex("TMOD");
  ASSERT_GE(tmod, 0);
  cpu.Registers[static_cast<size_t>(tmod)].Visible = 1;
  // Pushes 21H into the emulator's TMOD, at SFR 89H, while the local copy is cleared next.
  wb->Device.SetRegister(tmod, 0x21);
  cpu.SfrAt(0x89) = 0;
  RegisterCells cells(target);
  cells.LoadFromTarget();
  EXPECT_EQ(cpu.SfrAt(0x89), 0x21);
  for (const RegisterCell& cell : cells.Cells())
    if (cell.ComponentName == "RTMOD13") {
      EXPECT_EQ(cell.Caption, "21");
    }
}

TEST_F(ViewsOnIceSim, AWatchIsReadFromTheEmulatorBeforeItIsShown) {
  auto module = std::make_unique<TDefModuleInfo>();
  TSymbolRec limit;
  limit.Name = "limit";
  limit.Region = 1;
  limit.Addr = 0x0010;
  limit.Type = 3;
  module->Symbols.push_back(limit);
  wb->DebugInfo.Modules.push_back(std::move(module));
  cpu.XData[0x10] = 7;
  // Sends the local 07H to the emulator before the local byte is cleared, so the 7 shown must have
  // been read back.
  wb->Port.WriteXData(0x10, 1);
  cpu.XData[0x10] = 0;
  WatchList list(target, wb->DebugInfo);
  list.Add("limit");
  EXPECT_EQ(list.BuildList(), std::vector<std::string>{"limit: xdata, Byte::7, 07H"});
}

TEST_F(ViewsOnIceSim, EditsGoOutToEachSpaceAndReadsAreCutAtItsEnd) {
  Target& memory = wb->Device;
  const uint8_t bytes[] = {0x5A, 0xA5};
  for (const MemorySpace space :
       {MemorySpace::Code, MemorySpace::XData, MemorySpace::IRam, MemorySpace::Sfr}) {
    const MemorySpaceInfo& info = SpaceInfo(space);
    const std::span<uint8_t> image = SpaceImage(cpu, space);
    // Stores at the last two addresses of each space, so the Fetch of 16 below runs past the end
    // and must be cut there.
    memory.Store(space, info.First + info.Size - 2, bytes);
    EXPECT_EQ(image[info.Size - 2], 0x5A) << info.Name;
    image[info.Size - 2] = image[info.Size - 1] = 0;
    memory.Fetch(space, info.First + info.Size - 2, 16);
    EXPECT_EQ(image[info.Size - 2], 0x5A) << info.Name;
    EXPECT_EQ(image[info.Size - 1], 0xA5) << info.Name;
  }
  // An empty list of lost transfers means no request in the loop failed on the line.
  EXPECT_TRUE(wb->Port.LostTransfers.empty());
}

} // namespace
