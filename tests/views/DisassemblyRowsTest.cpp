/*
 * Tests DisassemblyRows, the state behind the code pane. It covers how disassembly mode picks each
 * row's address and uses anchors to step up through instructions of different lengths, and how
 * source and mixed modes map lines to addresses. The fixture builds a Workbench in a temp folder
 * and a view over its CPU, code flags, device, debug info and breakpoints. Prepare(true)
 * recomputes the rows as a paint would, so tests call it after a change before reading Rows,
 * TopAddr or LastRow. Rows are 14 pixels high and columns 7 pixels wide, as the pane sizes and
 * clicks below use.
 */
#include "DisassemblyRows.h"
#include "TwoModuleProgram.h"
#include "Workbench.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Rows = DisassemblyRows;

class DisassemblyRowsTest : public ::testing::Test {
protected:
  DisassemblyRowsTest() {
    View.PaneWidth = 600;
    // Ten 14-pixel rows plus 2 pixels, which RowsWhenShown turns into LastRow 9.
    View.PaneHeight = 10 * 14 + 2;
    View.RowsWhenShown(View.PaneHeight); // rows 0 to 9
  }
  void LoadProgram() {
    ASSERT_EQ(WB->DebugInfo.LoadFile(WriteTwoModuleProgram(Dir)), 0);
    // Resetting after the load leaves address 0 as the only anchor, which every test below starts
    // from.
    View.ResetView();
  }
  const TDefModuleInfo* Module(size_t index) const { return WB->DebugInfo.Modules.at(index).get(); }
  // The addresses of rows 0 to LastRow after a paint.
  std::vector<int32_t> Addresses() {
    View.Prepare(true);
    std::vector<int32_t> addresses;
    for (int r = 0; r <= View.LastRow; ++r)
      addresses.push_back(View.Rows[static_cast<size_t>(r)].RowAddr);
    return addresses;
  }
  // Positive counts scroll down and negative counts scroll up, one line step each, then repaint so
  // TopAddr and Rows match.
  void ScrollBy(int lines) {
    for (; lines > 0; --lines)
      View.ScrollBar(Rows::Scroll::LineDown);
    for (; lines < 0; ++lines)
      View.ScrollBar(Rows::Scroll::LineUp);
    View.Prepare(true);
  }

  TempDir Dir;
  SilentUserInterface UI;
  std::unique_ptr<Workbench> WB = std::make_unique<Workbench>(UI, Dir.Path);
  Rows View{WB->CPU, WB->CodeValid, WB->Device, WB->DebugInfo, WB->BreakPoints};
};

} // namespace

TEST_F(DisassemblyRowsTest, AfterResetViewOnlyAddressZeroIsAnAnchorAndUpFromZeroStays) {
  LoadProgram();
  EXPECT_EQ(View.Anchors.Values(), std::vector<int32_t>{0});
  EXPECT_EQ(View.Mode, Rows::DisassemblyMode);
  EXPECT_EQ(View.Caption(), "反汇编调试");
  // Line up and two page ups at the top all leave the view at address 0.
  ScrollBy(-1);
  View.Press(Rows::Key::PageUp);
  View.Press(Rows::Key::PageUp);
  EXPECT_EQ(View.TopAddr, 0);
  EXPECT_EQ(View.AnchorOffset, 0);
}

TEST_F(DisassemblyRowsTest, ThePCWithinTheRowsStaysAndOneOutsideBecomesTheFirstRow) {
  LoadProgram();
  View.Prepare(true);
  // Each row from 0000H is a one-byte NOP, so row 9 is address 9.
  EXPECT_EQ(View.LastAddr, 9); // NOPs from 0000H
  View.ShowAddress(9);
  EXPECT_EQ(View.TopAddr, 0);
  // 0106H is below the shown rows, so it becomes the first row. The offset counts instructions
  // from anchor 0: 100H one-byte NOPs, then the instructions at 0100H and 0103H.
  View.ShowAddress(0x0106);
  EXPECT_EQ(View.TopAddr, 0x0106);
  EXPECT_EQ(View.AnchorAddr, 0);
  EXPECT_EQ(View.AnchorOffset, 0x100 + 2);
  // No anchor is added, because 0106H lies on the instruction stream decoded from 0.
  EXPECT_EQ(View.Anchors.Values(), std::vector<int32_t>{0}); // reached on the stream from 0
  EXPECT_EQ(Addresses()[1], 0x0109);
}

TEST_F(DisassemblyRowsTest, AnAddressInsideAnInstructionBecomesAnAnchorTheRowsFollow) {
  LoadProgram();
  View.Prepare(true);
  // 0101H splits the 3-byte instruction at 0100H, so it becomes an anchor and the rows are decoded
  // from it.
  View.ShowAddress(0x0101); // inside MOV P1,#00H
  EXPECT_EQ(View.TopAddr, 0x0101);
  EXPECT_EQ(View.AnchorAddr, 0x0101);
  EXPECT_EQ(View.AnchorOffset, 0);
  EXPECT_EQ(View.Anchors.Values(), (std::vector<int32_t>{0, 0x0101}));
  // 0101 MOV DPTR,#0012H; 0104 LJMP 0075H; 0107 MOV DPTR,#0FF80H
  const std::vector<int32_t> rows = Addresses();
  EXPECT_EQ(std::vector<int32_t>(rows.begin(), rows.begin() + 3),
            (std::vector<int32_t>{0x0101, 0x0104, 0x0107}));
  // One row up counts from the anchor below it: 0100H starts the instruction before.
  ScrollBy(-1);
  EXPECT_EQ(View.TopAddr, 0x0100);
  ScrollBy(1);
  // One row down from 0100H follows the stream from 0, which gives 0103H rather than 0101H's
  // 0104H.
  EXPECT_EQ(View.TopAddr, 0x0103);
}

TEST_F(DisassemblyRowsTest, DownOneRowAndBackUpReturnsToTheSameTopAlsoAfterShowFromPC) {
  LoadProgram();
  struct Case {
    const char* Name;
    bool FromPC;
    int32_t Top;
  };
  // The Space key shows the PC, so both ways of reaching a top address are checked against the
  // same round trip.
  for (const Case c : {Case{"shown", false, 0x0106}, Case{"from PC", true, 0x0103}}) {
    SCOPED_TRACE(c.Name);
    View.ResetView();
    View.Prepare(true);
    WB->CPU.PC = static_cast<uint16_t>(c.Top);
    if (c.FromPC)
      View.Press(Rows::Key::Space);
    else
      View.ShowAddress(static_cast<uint16_t>(c.Top));
    View.Prepare(true);
    ASSERT_EQ(View.TopAddr, c.Top);
    // Going down n rows and back up n must land on the same top, including 12 rows, which is more
    // than the ten shown.
    for (int lines : {1, 3, 12}) {
      ScrollBy(lines);
      EXPECT_NE(View.TopAddr, c.Top);
      ScrollBy(-lines);
      EXPECT_EQ(View.TopAddr, c.Top) << lines;
    }
    ScrollBy(-1); // the instruction before, counted from address 0
    EXPECT_EQ(View.TopAddr, c.Top - 3);
    // ScrollPosition follows TopAddr.
    EXPECT_EQ(View.ScrollPosition, View.TopAddr);
  }
}

TEST_F(DisassemblyRowsTest, KeysMoveTheCursorRowFirstAndScrollAtTheEdges) {
  LoadProgram();
  View.Prepare(true);
  View.Press(Rows::Key::Down);
  EXPECT_EQ(View.CursorRow, 1);
  EXPECT_EQ(View.TopAddr, 0);
  // PageDown first moves the cursor to the last row (9) without scrolling. Down at that edge then
  // scrolls one NOP row, and the next PageDown moves the top by ten rows to 11.
  View.Press(Rows::Key::PageDown);
  EXPECT_EQ(View.CursorRow, 9);
  View.Press(Rows::Key::Down);
  EXPECT_EQ(View.TopAddr, 1);
  View.Press(Rows::Key::PageDown);
  EXPECT_EQ(View.TopAddr, 11);
  // PageUp first moves the cursor to row 0, and only the next PageUp scrolls a page back to 1.
  View.Press(Rows::Key::PageUp);
  EXPECT_EQ(View.CursorRow, 0);
  View.Press(Rows::Key::PageUp);
  EXPECT_EQ(View.TopAddr, 1);
  View.Press(Rows::Key::Up);
  EXPECT_EQ(View.TopAddr, 0);
  // Horizontal keys move the caret column, then the text.
  View.PaneWidth = 3 * 7;
  View.Press(Rows::Key::Right);
  View.Press(Rows::Key::Right);
  EXPECT_EQ(View.CursorCol, 2);
  EXPECT_TRUE(View.Press(Rows::Key::Right));
  EXPECT_EQ(View.HOffset, 1);
  EXPECT_TRUE(View.Press(Rows::Key::End));
  EXPECT_EQ(View.HOffset, 100);
  EXPECT_FALSE(View.Press(Rows::Key::Right)); // at most 99 by Right; End goes to 100
  View.Press(Rows::Key::Left);
  View.Press(Rows::Key::Left);
  View.Press(Rows::Key::Left);
  View.Press(Rows::Key::Left);
  EXPECT_EQ(View.CursorCol, 0);
  EXPECT_EQ(View.HOffset, 99);
  View.Press(Rows::Key::Home);
  EXPECT_EQ(View.HOffset, 0);
  // Esc stops a run even before Stop is reached.
  WB->CPU.Running = true;
  View.Press(Rows::Key::Escape);
  EXPECT_FALSE(WB->CPU.Running);
}

TEST_F(DisassemblyRowsTest, TheScrollBoxShowsItsAddressWhileDraggedAndJumpsAtTheEnd) {
  LoadProgram();
  // Dragging the box shows the address in the caption only; End then jumps there, adds it as an
  // anchor and restores the caption.
  View.ScrollBar(Rows::Scroll::Track, 0x1234);
  EXPECT_EQ(View.Caption(), "当前地址：1234");
  EXPECT_EQ(View.TopAddr, 0);
  View.ScrollBar(Rows::Scroll::End);
  EXPECT_EQ(View.TopAddr, 0x1234);
  EXPECT_EQ(View.Caption(), "反汇编调试");
  EXPECT_EQ(View.Anchors.Values(), (std::vector<int32_t>{0, 0x1234}));
}

TEST_F(DisassemblyRowsTest, SourceRowsNumberEveryLineAndMarkOnlyThoseWithCode) {
  LoadProgram();
  // Entering source mode picks the first module, MAIN.
  View.SelectMode(Rows::SourceMode);
  EXPECT_EQ(View.CurModule, Module(0));
  WB->CPU.PC = 0x0100;
  View.Prepare(true);
  EXPECT_EQ(View.Caption(), "当前模块：MAIN");
  // MAIN has 8 lines and the top line may go up to index 7, so the last line can sit alone on top.
  EXPECT_EQ(View.ScrollMaximum(), 7);
  EXPECT_EQ(View.Text(3), "  P1 = 0;");
  const Rows::GutterRow noCode = View.Gutter(0);
  EXPECT_EQ(noCode.Number, 1);
  EXPECT_FALSE(noCode.RunLine);
  EXPECT_EQ(View.CursorAddress(), -1);
  EXPECT_FALSE(View.ToggleBreakpoint(0));
  EXPECT_TRUE(WB->BreakPoints.Empty());
  const Rows::GutterRow pc = View.Gutter(3);
  EXPECT_EQ(pc.Number, 4);
  EXPECT_TRUE(pc.RunLine && pc.CurrentPC && !pc.BreakPoint);
  EXPECT_EQ(View.Gutter(8).Number, 0); // past the last line
  // Toggling twice leaves the list as it was; only the first of two equal entries goes.
  EXPECT_TRUE(View.ToggleBreakpoint(3));
  EXPECT_TRUE(View.Gutter(3).BreakPoint);
  EXPECT_TRUE(View.ToggleBreakpoint(3));
  EXPECT_TRUE(WB->BreakPoints.Empty());
  for (int32_t address : {0x0100, 0x0200, 0x0100})
    WB->BreakPoints.Add(address);
  View.ToggleBreakpoint(3);
  // Only the first 0100H entry is removed, which leaves 0200H before the second 0100H.
  EXPECT_EQ(WB->BreakPoints.Values(), (std::vector<int32_t>{0x0200, 0x0100}));
  View.ClickPane(5 * 7 + 3, 4 * 14 + 5);
  EXPECT_EQ(View.CursorRow, 4);
  EXPECT_EQ(View.CursorCol, 5);
  EXPECT_EQ(View.CursorAddress(), 0x0103);
}

TEST_F(DisassemblyRowsTest, SourceModeShowsLineStartsAndFallsBackForOtherAddresses) {
  LoadProgram();
  View.SelectMode(Rows::SourceMode);
  View.Prepare(true);
  View.ShowAddress(0x0103); // on a row already
  EXPECT_EQ(View.TopLine, 0);
  // 0204H belongs to module 1, so the view switches modules and puts its line (index 3) on top.
  View.ShowAddress(0x0204);
  EXPECT_EQ(View.CurModule, Module(1));
  EXPECT_EQ(View.TopLine, 3);
  View.Prepare(true);
  // Source mode only shows addresses where a line starts, so the view falls back to disassembly.
  View.ShowAddress(0x0101); // no line starts there
  EXPECT_EQ(View.Mode, Rows::DisassemblyMode);
}

TEST_F(DisassemblyRowsTest, MixedRowsRunUpToTheNextLineAndThroughTheModulesLastByte) {
  LoadProgram();
  // A 30-row pane leaves room for all of MAIN plus the row past its end.
  View.RowsWhenResized(30 * 14);
  View.SelectMode(Rows::MixedMode);
  View.Prepare(true);
  std::vector<std::pair<int32_t, int32_t>> rows;
  for (int r = 0; r < 13; ++r)
    rows.emplace_back(View.Rows[static_cast<size_t>(r)].RowLine,
                      View.Rows[static_cast<size_t>(r)].RowAddr);
  // Each source row has address -1 and each code row has line -1. A line's code rows run up to the
  // address where the next line starts, and the last row, past MAIN's end, has neither.
  EXPECT_EQ(rows, (std::vector<std::pair<int32_t, int32_t>>{{1, -1},
                                                            {2, -1},
                                                            {3, -1},
                                                            {4, -1},
                                                            {-1, 0x0100},
                                                            {5, -1},
                                                            {-1, 0x0103},
                                                            {6, -1},
                                                            {-1, 0x0106},
                                                            {7, -1},
                                                            {-1, 0x0109},
                                                            {8, -1},
                                                            {-1, -1}}));
  EXPECT_EQ(View.Kind(3), Rows::TextKind::MixedSource);
  EXPECT_EQ(View.Kind(4), Rows::TextKind::MixedCode);
  // Only source rows carry a line number in the gutter.
  EXPECT_EQ(View.Gutter(4).Number, 0);
  EXPECT_EQ(View.Gutter(5).Number, 5);
  // DELAY's last line is its RET, the module's last byte.
  View.ShowAddress(0x0202);
  EXPECT_EQ(View.CurModule, Module(1));
  EXPECT_EQ(View.TopLine, 2);
  View.Prepare(true);
  EXPECT_EQ(View.Rows[1].RowAddr, 0x0200);
  EXPECT_EQ(View.Rows[2].RowAddr, 0x0202);
  EXPECT_EQ(View.Rows[3].RowLine, 4);
  EXPECT_EQ(View.Rows[4].RowAddr, 0x0204);
  View.ShowAddress(0x0204); // on a row
  EXPECT_EQ(View.Mode, Rows::MixedMode);
  // No later line bounds the code of MAIN's last line, so mixed mode falls back to disassembly.
  View.ShowAddress(0x0109); // in the code of MAIN's last line: no later line
  EXPECT_EQ(View.Mode, Rows::DisassemblyMode);
}

TEST_F(DisassemblyRowsTest, SourceScrollingStopsWithTheLastLineOnTop) {
  LoadProgram();
  View.SelectMode(Rows::SourceMode);
  View.Prepare(true);
  View.ScrollBar(Rows::Scroll::PageDown);
  // A page down stops at index 7, with the last line on top.
  EXPECT_EQ(View.TopLine, 7);
  View.ScrollBar(Rows::Scroll::LineUp);
  EXPECT_EQ(View.TopLine, 6);
  View.ScrollBar(Rows::Scroll::Track, 5);
  EXPECT_EQ(View.TopLine, 5);
  View.Prepare(true);
  View.Press(Rows::Key::Space); // the PC's line, 0100H, is not shown
  View.Prepare(true);
  EXPECT_EQ(View.Rows[0].RowAddr, 0x0100);
}

TEST_F(DisassemblyRowsTest, WithoutAModuleWithSourceTextTheNextPaintFallsBack) {
  View.SelectMode(Rows::SourceMode); // nothing loaded
  EXPECT_EQ(View.CurModule, nullptr);
  View.Prepare(true);
  EXPECT_EQ(View.Mode, Rows::DisassemblyMode);
  LoadProgram();
  View.SelectMode(Rows::MixedMode);
  // Gutter, like Prepare, falls back to disassembly when no module is selected.
  View.CurModule = nullptr;
  EXPECT_EQ(View.Gutter(0).Number, 0);
  EXPECT_EQ(View.Mode, Rows::DisassemblyMode);
}

TEST_F(DisassemblyRowsTest, TheCaretStaysInsideTheWindowAndRowsInsideTheTable) {
  View.CursorRow = 9;
  View.CursorCol = 80;
  View.PaneWidth = 10 * 7;
  View.PaneHeight = 4 * 14 + 2;
  View.Prepare(true);
  // Prepare pulls the caret into the 4-row, 10-column pane: row 9 becomes 3 and column 80 becomes
  // 9.
  EXPECT_EQ(View.CursorRow, 3);
  EXPECT_EQ(View.CursorCol, 9);
  View.RowsWhenResized(5000 * 14);
  // The row table caps LastRow at 200 however tall the pane is, and even a 3-pixel pane keeps row
  // 0.
  EXPECT_EQ(View.LastRow, 200);
  View.RowsWhenShown(3);
  EXPECT_EQ(View.LastRow, 0);
  View.ClickPane(10, 5000 * 14);
  // A click below the table lands on row 200, and rows outside 0 to 200 refuse breakpoints.
  EXPECT_EQ(View.CursorRow, 200);
  EXPECT_FALSE(View.ToggleBreakpoint(-1));
  EXPECT_FALSE(View.ToggleBreakpoint(201));
}
