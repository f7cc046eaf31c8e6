/*
 * Exercises the memory window inside a QMdiArea, on the fixture's CPU and workbench. It checks the
 * window's workbench slot, its menus, and height snapping to whole rows. It also checks red
 * marking of bytes changed since the last snapshot, the ASCII column, hex-digit editing with a
 * block caret, the start-address dialog, wheel scrolling, and two independent windows. Step mimics
 * a debugger step by taking a snapshot, changing bytes and then refreshing, so the window compares
 * current memory against the snapshot.
 */
#include "TWinMemory.h"
#include "ViewsFixture.h"
#include "WindowPictures.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order: context before the window that takes it, and the area
// before the window is added to it. The area is destroyed before the context, so the widgets it
// owns go first.
struct TWinMemoryTest : ViewsFixture {
  TViewContext context{*wb, {}, {}, {}};
  QMdiArea area;
  // The second argument picks the slot: 1 fills Memory1 and 2 fills Memory2.
  TWinMemory* win = new TWinMemory(context, 1);
  QMdiSubWindow* frame = area.addSubWindow(win);

  TWinMemoryTest() {
    area.resize(720, 420);
    // Closing the frame then deletes it together with the window, and that deletion clears the
    // slot.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->resize(600, 300);
    area.show();
    frame->show();
    QApplication::processEvents();
  }
  MemoryRows& rows() { return win->Rows(); }
  // A step as the views see it: the snapshot, then bytes changed by the target.
  void Step(const std::vector<int>& iramAddresses) {
    // The snapshot must come before the changes. Bytes that differ from it are the ones drawn red.
    wb->TakeSnapshot();
    for (int a : iramAddresses)
      ++cpu.IRam[a];
    wb->Refresh();
    QApplication::processEvents();
  }
};

TEST_F(TWinMemoryTest, FillsItsSlotWhileOpenAndShowsProgramMemoryFirst) {
  EXPECT_EQ(wb->Views.Memory1, win);
  EXPECT_EQ(win->windowTitle(), QStringLiteral("程序存储区"));
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("程序存储区"));
  EXPECT_TRUE(win->ActionROM->isChecked());
  frame->close();
  QApplication::processEvents();
  // Deletion after close is deferred. Sending the DeferredDelete events runs it before the slot is
  // checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(wb->Views.Memory1, nullptr);
}

TEST_F(TWinMemoryTest, BothMenusHoldTheSpacesAddressReloadAndAscii) {
  QStringList expected = {"程序存储区(&O)",
                          "数据存储区(&A)",
                          "CPU内部存储区(&I)",
                          "特殊寄存器区(&R)",
                          "",
                          "显示地址(&S)",
                          "",
                          "刷新(&R)",
                          "",
                          "显示ASCII"};
  // The Edit menu and the context menu hold the same entries; empty strings are separators.
  for (QMenu* menu : {win->MergedMenus().front(), win->ContextMenu()})
    EXPECT_EQ(MenuTexts(menu), expected);
  EXPECT_EQ(win->MergedMenus().front()->title(), QStringLiteral("编辑(&E)"));
}

TEST_F(TWinMemoryTest, TheHeightSnapsToWholeRows) {
  // Each row takes its height plus a 1-pixel grid line, and bar is the height outside the grid.
  // After growing by half a row, the window snaps back to whole rows.
  const int pitch = rows().RowHeight() + 1;
  const int bar = win->height() - rows().GridHeight();
  EXPECT_EQ(win->height(), rows().RowCount() * pitch + bar);
  frame->resize(600, frame->height() + pitch / 2);
  QApplication::processEvents();
  EXPECT_EQ(win->height(), rows().RowCount() * pitch + bar);
}

TEST_F(TWinMemoryTest, ExactlyTheChangedBytesAreRedAfterAStepAndBlackAfterTheNext) {
  win->ActionInCPU->trigger();
  EXPECT_EQ(win->windowTitle(), QStringLiteral("CPU内部存储区"));
  // Row r holds offsets 16(r-1) to 16r-1 and column c holds offset c-1. So 03H is row 1 column 4,
  // and 14H and 15H are row 2 columns 5 and 6.
  Step({0x03, 0x14, 0x15});
  const QImage image = SavePicture(area, "memory-step");
  for (int r = 1; r < rows().RowCount(); ++r)
    for (int c = 1; c <= 16; ++c) {
      const bool changed = (r == 1 && c == 4) || (r == 2 && (c == 5 || c == 6));
      const QRect cell = win->CellRect(c, r).translated(win->mapTo(&area, QPoint()));
      EXPECT_EQ(CountPixels(image, cell, IsRed) > 0, changed) << r << "," << c;
      // Every data cell draws something, dark or red.
      EXPECT_GT(CountPixels(image, cell, IsDark) + CountPixels(image, cell, IsRed), 0);
    }
  // This step changes only 40H (row 5, column 1). 03H now matches the new snapshot and turns
  // black.
  Step({0x40});
  const QImage next = SavePicture(area, "memory-next-step");
  const QPoint at = win->mapTo(&area, QPoint());
  EXPECT_EQ(CountPixels(next, win->CellRect(4, 1).translated(at), IsRed), 0);
  EXPECT_GT(CountPixels(next, win->CellRect(1, 5).translated(at), IsRed), 0);
}

TEST_F(TWinMemoryTest, TheAsciiColumnShowsTheRowsTextWithChangedBytesInRed) {
  // The window is widened so that the ASCII column, column 17, fits.
  area.resize(920, 420);
  frame->resize(900, 300);
  win->ActionRAM->trigger();
  const char text[] = "Corvel 8051 lab!";
  // Sixteen characters without the terminating NUL fill exactly the first row of XDATA.
  std::copy(text, text + 16, cpu.XData.begin());
  win->ActionShowAscii->trigger();
  wb->TakeSnapshot();
  // Changing the first byte after the snapshot makes the row's ASCII text show K in red.
  cpu.XData[0] = 'K';
  wb->Refresh();
  QApplication::processEvents();
  EXPECT_EQ(rows().CellText(17, 1), "Korvel 8051 lab!");
  const QImage image = SavePicture(area, "memory-ascii");
  const QRect ascii = win->CellRect(17, 1).translated(win->mapTo(&area, QPoint()));
  EXPECT_GT(CountPixels(image, ascii, IsRed), 0);
}

TEST_F(TWinMemoryTest, KeysTypeDigitsAndMoveTheCursor) {
  win->ActionRAM->trigger();
  win->setFocus();
  // 1 and 2 write 12H to byte 0 and move on. G is not a hex digit and is ignored. A fills the high
  // digit of byte 1, Left steps back to that digit, and F overwrites it, giving F0H.
  QTest::keyClick(win, Qt::Key_1);
  QTest::keyClick(win, Qt::Key_2);
  QTest::keyClick(win, Qt::Key_G);
  QTest::keyClick(win, Qt::Key_A);
  QTest::keyClick(win, Qt::Key_Left);
  QTest::keyClick(win, Qt::Key_F);
  EXPECT_EQ(cpu.XData[0], 0x12);
  EXPECT_EQ(cpu.XData[1], 0xF0);
  QTest::keyClick(win, Qt::Key_Down);
  EXPECT_EQ(rows().EditRow(), 2);
  QTest::keyClick(win, Qt::Key_Up);
  // A second Up at row 1 does not go above it while the start address is 0.
  QTest::keyClick(win, Qt::Key_Up);
  EXPECT_EQ(rows().EditRow(), 1);
}

TEST_F(TWinMemoryTest, AClickPlacesTheCursorAndTheStartAddressComesFromTheAddressDialog) {
  win->ActionRAM->trigger();
  const QRect cell = win->CellRect(5, 2);
  // Six pixels right of the centre lands on the low digit, so the edit nibble is 1.
  QTest::mouseClick(win, Qt::LeftButton, {}, cell.center() + QPoint(6, 0));
  EXPECT_EQ(std::make_tuple(rows().EditCol(), rows().EditRow(), rows().EditNibble()),
            std::make_tuple(5, 2, 1));
  ui.Address = 0x1234;
  win->ActionSetStartAddr->trigger();
  EXPECT_EQ(ui.Asked.back(), std::make_pair(uint16_t{0}, false));
  // The start address is rounded down to a multiple of 16, so 1234H becomes 1230H. With no answer
  // the next time, it stays there.
  EXPECT_EQ(rows().StartAddr(), 0x1230);
  ui.Address.reset();
  win->ActionSetStartAddr->trigger();
  EXPECT_EQ(rows().StartAddr(), 0x1230);
  SavePicture(area, "memory-xdata-1230");
}

TEST_F(TWinMemoryTest, TheEditedByteIsHighlightedWithABlockOnItsDigit) {
  win->ActionRAM->trigger();
  win->setFocus();
  const QRect cell = win->CellRect(3, 1);
  // A click on the right half of the text lands on the low digit, and the block shows it.
  QTest::mouseClick(win, Qt::LeftButton, {}, cell.center() + QPoint(4, 0));
  EXPECT_EQ(rows().EditNibble(), 1);
  EXPECT_GT(win->Caret().center().x(), cell.center().x());
  QTest::keyClick(win, Qt::Key_Left);
  EXPECT_LT(win->Caret().center().x(), cell.center().x());
  EXPECT_TRUE(cell.contains(win->Caret()));
  const QImage image = SavePicture(*win, "memory-edit-cell");
  // The edited cell's background is light blue, while the next cell stays white.
  EXPECT_EQ(image.pixelColor(cell.right() - 1, cell.bottom() - 1), QColor(0xC8, 0xE4, 0xFF));
  EXPECT_EQ(image.pixelColor(win->CellRect(4, 1).right() - 1, cell.bottom() - 1), Qt::white);
  // The caret block is mostly dark: it has more dark pixels than four rows of its width.
  EXPECT_GT(CountPixels(image, win->Caret(), IsDark), win->Caret().width() * 4);
  // Two digits complete byte 2 at 05H, and the cursor moves on to column 4.
  QTest::keyClick(win, Qt::Key_0);
  QTest::keyClick(win, Qt::Key_5);
  EXPECT_EQ(cpu.XData[2], 0x05);
  EXPECT_EQ(rows().EditCol(), 4);
}

TEST_F(TWinMemoryTest, TheWheelScrollsByRows) {
  win->ActionRAM->trigger();
  const auto wheel = [this](int notches) {
    const QPointF at(100, 100);
    QWheelEvent event(at, win->mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(win, &event);
  };
  const int lines = QApplication::wheelScrollLines();
  wheel(-1);
  // Each notch scrolls wheelScrollLines rows of 16 bytes. Five notches up from 2 × lines rows stop
  // at address 0.
  EXPECT_EQ(rows().StartAddr(), 16 * lines);
  wheel(-2);
  EXPECT_EQ(rows().StartAddr(), 16 * 3 * lines);
  wheel(1);
  EXPECT_EQ(rows().StartAddr(), 16 * 2 * lines);
  wheel(5);
  EXPECT_EQ(rows().StartAddr(), 0);
}

TEST_F(TWinMemoryTest, TwoWindowsAreIndependent) {
  // Each window keeps its own space: index 0 is program memory and 3 is the special registers. The
  // special registers' first row is addressed 0080H in column 0.
  auto* second = new TWinMemory(context, 2);
  area.addSubWindow(second)->show();
  EXPECT_EQ(wb->Views.Memory2, second);
  second->ActionReg->trigger();
  EXPECT_EQ(win->Space(), 0);
  EXPECT_EQ(second->Space(), 3);
  EXPECT_EQ(second->Rows().CellText(0, 1), "0080");
}

} // namespace
