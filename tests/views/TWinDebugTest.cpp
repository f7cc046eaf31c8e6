/*
 * Drives the disassembly debug window through a workbench loaded with a two-module program. It
 * checks that the window holds the workbench's Disassembly slot while it exists. It also covers
 * switching among source, mixed and disassembly modes, shading the PC's row, drawing breakpoints
 * in the gutter, and reacting to keys, the wheel, mouse clicks, the scroll box and the edit menu.
 * Rows exposes the layout the window paints from, so pixel and row positions are checked against
 * it. The soft and hard experiment numbers the window raises are collected in Soft and Hard.
 */
#include "TWinDebug.h"
#include "ScriptedUI.h"
#include "TwoModuleProgram.h"
#include "Workbench.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TWinDebugTest : public ::testing::Test {
protected:
  // The debug information and the window bounds are set before the window is constructed, so the
  // window starts from this program and a fixed 520 by 300 size.
  TWinDebugTest() {
    EXPECT_EQ(WB->DebugInfo.LoadFile(WriteTwoModuleProgram(Dir)), 0);
    WB->Option.DebugBounds = {0, 0, 520, 300};
    // The first callback answers every lookup with nullptr; the other two append each soft or hard
    // experiment number the window raises.
    Window = std::make_unique<TWinDebug>(TViewContext{*WB, [](const QString&) { return nullptr; },
                                                      [this](int e) { Soft.push_back(e); },
                                                      [this](int e) { Hard.push_back(e); }});
    Window->show();
    QApplication::processEvents();
  }
  const DisassemblyRows& Rows() const { return Window->Rows(); }
  // Centre of a row in pane coordinates: with a line height of 16, row 5 maps to y 88.
  QPoint RowPoint(int row, int x = 20) const {
    return {x, row * Rows().LineHeight + Rows().LineHeight / 2};
  }
  // The code pane as painted, saved for a look when a pictures folder is given.
  QImage Picture(const QString& name) {
    // Pending events are processed first so the grab shows the latest paint. mkpath creates the
    // pictures folder if it is absent.
    QApplication::processEvents();
    const QImage image = Window->grab().toImage();
    QDir().mkpath(PICTURES_DIR);
    image.save(QString(PICTURES_DIR) + "/" + name + ".png");
    return image;
  }

  TempDir Dir;
  ScriptedUI UI;
  // WB is declared after Dir and UI because members are built in declaration order and the
  // workbench takes both.
  std::unique_ptr<Workbench> WB = std::make_unique<Workbench>(UI, Dir.Path);
  std::vector<int> Soft, Hard;
  // Declared last so it is destroyed first, while the workbench whose slot it clears still exists.
  std::unique_ptr<TWinDebug> Window;
};

} // namespace

TEST_F(TWinDebugTest, TheWindowFillsItsSlotWhileItExistsAndFitsItsRows) {
  EXPECT_EQ(WB->Views.Disassembly, Window.get());
  EXPECT_EQ(Window->windowTitle(), "反汇编调试");
  EXPECT_GT(Rows().LastRow, 5);
  // LastRow is the index of the last whole row in the info pane. For a pane 300 high with 16-pixel
  // rows, (298) / 16 - 1 = 17.
  EXPECT_EQ(Rows().LastRow, (Window->PBInfo->height() - 2) / Rows().LineHeight - 1);
  // The vertical bar spans the whole 64K code space, one step per address.
  EXPECT_EQ(Window->SBVScroll->maximum(), 0xFFFF);
  Window.reset();
  EXPECT_EQ(WB->Views.Disassembly, nullptr);
}

TEST_F(TWinDebugTest, ThreeModesWithTwoBreakpointsAndThePCShadedRender) {
  WB->BreakPoints.Add(0x0103);
  WB->BreakPoints.Add(0x0202);
  WB->CPU.PC = 0x0106;
  Window->ACDebugSource->trigger();
  WB->ShowPC();
  EXPECT_EQ(Window->windowTitle(), "当前模块：MAIN");
  EXPECT_TRUE(Window->ACDebugSource->isChecked());
  // Show-from-PC applies only to disassembly; it is disabled in source mode and enabled again
  // below.
  EXPECT_FALSE(Window->ShowFromPC->isEnabled());
  const QImage source = Picture("source");
  // The PC's row (line 6, row 5) is shaded behind its text; the row above is white.
  const int y = 5 * Rows().LineHeight + 2 + 1;
  // y is five rows down, plus the 2-pixel margin also seen in the LastRow formula, plus one pixel
  // to land inside the shaded band.
  EXPECT_EQ(source.pixelColor(Window->PBDebug->x() + 300, y), QColor(0xFF, 0xF4, 0xC0));
  EXPECT_EQ(source.pixelColor(Window->PBDebug->x() + 300, y - Rows().LineHeight), Qt::white);

  Window->ACDebugMix->trigger();
  WB->ShowPC();
  EXPECT_TRUE(Window->ACDebugMix->isChecked());
  Picture("mixed");

  Window->ACDebugASM->trigger();
  WB->CPU.PC = 0x0200;
  WB->ShowPC();
  // In disassembly mode ShowPC puts the PC on the top row.
  EXPECT_EQ(Rows().TopAddr, 0x0200);
  EXPECT_TRUE(Window->ShowFromPC->isEnabled());
  Picture("disassembly");
  // In the gutter the breakpoint's red hand sits at x 4 of its row.
  const QImage gutter = Window->PBInfo->grab().toImage();
  // With 0200H on top, 0202H on row 1 means the first instruction there is two bytes long.
  const int row = 1; // 0202H
  bool red = false;
  // Any strongly red pixel in this block counts, so antialiasing or a small shift of the icon does
  // not matter.
  for (int x = 4; x < 20; ++x)
    for (int dy = 3; dy < 14; ++dy) {
      const QColor c = gutter.pixelColor(x, row * Rows().LineHeight + dy);
      red = red || (c.red() > 180 && c.green() < 80 && c.blue() < 80);
    }
  EXPECT_TRUE(red);
}

TEST_F(TWinDebugTest, KeysMoveTheCursorAndSpaceShowsFromThePC) {
  QTest::keyClick(Window.get(), Qt::Key_Down);
  QTest::keyClick(Window.get(), Qt::Key_Down);
  EXPECT_EQ(Rows().CursorRow, 2);
  EXPECT_EQ(Window->CursorAddress(), 2);
  // PageDown followed by one more Down scrolls the top down by one address.
  QTest::keyClick(Window.get(), Qt::Key_PageDown);
  QTest::keyClick(Window.get(), Qt::Key_Down);
  EXPECT_EQ(Rows().TopAddr, 1);
  WB->CPU.PC = 0x0103;
  QTest::keyClick(Window.get(), Qt::Key_Space);
  EXPECT_EQ(Rows().TopAddr, 0x0103);
  EXPECT_EQ(Window->SBVScroll->value(), 0x0103);
  // End sets the horizontal offset to 100 and the horizontal bar follows; Home returns both to 0.
  QTest::keyClick(Window.get(), Qt::Key_End);
  EXPECT_EQ(Rows().HOffset, 100);
  EXPECT_EQ(Window->SBHScroll->value(), 100);
  QTest::keyClick(Window.get(), Qt::Key_Home);
  EXPECT_EQ(Window->SBHScroll->value(), 0);
  // In source mode Space shows the PC's line.
  Window->ACDebugSource->trigger();
  WB->CPU.PC = 0x0200;
  // In source mode Space switches to the module holding the PC, so 0200H brings up DELAY.
  QTest::keyClick(Window.get(), Qt::Key_Space);
  EXPECT_EQ(Window->windowTitle(), "当前模块：DELAY");
}

TEST_F(TWinDebugTest, TheWheelScrollsTheRowsInDisassemblyAndSourceMode) {
  // 120 units make one wheel notch and a negative delta scrolls down. The event goes to the code
  // pane at a point inside it.
  const auto wheel = [this](int notches) {
    const QPointF at(50, 50);
    QWheelEvent event(at, Window->PBDebug->mapToGlobal(at), {}, QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Window->PBDebug, &event);
  };
  const int lines = QApplication::wheelScrollLines();
  for (QAction* mode : {Window->ACDebugASM, Window->ACDebugSource}) {
    mode->trigger();
    const auto before = Rows().Rows;
    wheel(-1);
    // One notch down moves the top by wheelScrollLines rows, so the new first row is the old row
    // at that index. Source rows are lines, so the line is compared as well as the address.
    EXPECT_EQ(Rows().Rows[0].RowAddr, before[size_t(lines)].RowAddr) << mode->text().toStdString();
    EXPECT_EQ(Rows().Rows[0].RowLine, before[size_t(lines)].RowLine);
    // The vertical bar's value follows the rows' ScrollPosition in both modes.
    EXPECT_EQ(Window->SBVScroll->value(), Rows().ScrollPosition);
    wheel(1);
    EXPECT_EQ(Rows().Rows[0].RowAddr, before[0].RowAddr);
    EXPECT_EQ(Rows().Rows[0].RowLine, before[0].RowLine);
  }
}

TEST_F(TWinDebugTest, GutterClicksToggleBreakpointsAndARightClickMovesTheCursorFirst) {
  Window->ACDebugSource->trigger();
  QTest::mouseClick(Window->PBInfo, Qt::LeftButton, {}, RowPoint(0)); // line 1: no code
  EXPECT_TRUE(WB->BreakPoints.Empty());
  // Row 4 is the source line whose code starts at 0103H, so a left click there adds that address
  // and a second left click removes it.
  QTest::mouseClick(Window->PBInfo, Qt::LeftButton, {}, RowPoint(4));
  EXPECT_EQ(WB->BreakPoints.Values(), std::vector<int32_t>{0x0103});
  // A right click in the gutter leaves the breakpoints unchanged.
  QTest::mouseClick(Window->PBInfo, Qt::RightButton, {}, RowPoint(4));
  EXPECT_EQ(WB->BreakPoints.Values(), std::vector<int32_t>{0x0103});
  QTest::mouseClick(Window->PBInfo, Qt::LeftButton, {}, RowPoint(4));
  EXPECT_TRUE(WB->BreakPoints.Empty());

  // A right click in the code pane moves the cursor before anything else, so
  // ToggleBreakpointAtCursor then acts on row 5 at 0106H.
  QTest::mouseClick(Window->PBDebug, Qt::RightButton, {}, RowPoint(5, 30));
  EXPECT_EQ(Rows().CursorRow, 5);
  EXPECT_EQ(Window->CursorAddress(), 0x0106);
  Window->ToggleBreakpointAtCursor();
  EXPECT_EQ(WB->BreakPoints.Values(), std::vector<int32_t>{0x0106});
}

TEST_F(TWinDebugTest, TheScrollBoxCaptionAndTheEditMenuAndExperimentSubmenus) {
  // While the slider is held, the title shows its address. Releasing the slider scrolls the top to
  // that address and restores the title.
  Window->SBVScroll->setSliderDown(true);
  Window->SBVScroll->setSliderPosition(0x1234);
  EXPECT_EQ(Window->windowTitle(), "当前地址：1234");
  Window->SBVScroll->setSliderDown(false);
  EXPECT_EQ(Rows().TopAddr, 0x1234);
  EXPECT_EQ(Window->windowTitle(), "反汇编调试");

  ASSERT_EQ(Window->MergedMenus().size(), 1);
  EXPECT_EQ(Window->EditMenu->title(), "编辑(&E)");
  QStringList items;
  for (QAction* action : Window->EditMenu->actions())
    items << action->text();
  // Empty strings are separators.
  EXPECT_EQ(items, (QStringList{"源文件方式(&S)", "混合方式(&M)", "反汇编方式(&A)", "",
                                "设置显示地址(&D)", "从PC处开始显示(&P)", "", "刷新(&R)"}));
  EXPECT_EQ(Window->SetPCSoftTest->actions().size(), 10);
  EXPECT_EQ(Window->SetPCHardTest->actions().size(), 16);
  // Entry index 3 of the soft menu and 15 of the hard menu report exactly those numbers through
  // the callbacks.
  Window->SetPCSoftTest->actions().at(3)->trigger();
  Window->SetPCHardTest->actions().at(15)->trigger();
  EXPECT_EQ(Soft, std::vector<int>{3});
  EXPECT_EQ(Hard, std::vector<int>{15});

  // UI.Address is the scripted answer to the address dialog. With no answer, the top address stays
  // at 0200H.
  UI.Address = 0x0200;
  Window->SetShowAddr->trigger();
  EXPECT_EQ(Rows().TopAddr, 0x0200);
  UI.Address.reset();
  Window->SetShowAddr->trigger();
  EXPECT_EQ(Rows().TopAddr, 0x0200);
}
