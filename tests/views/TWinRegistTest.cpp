/*
 * Drives the register window, opened through TViewWindows in a test frame. The window is built
 * from the CPU's register list as pairs of name and value cells, and values changed since the last
 * snapshot are drawn red. The register manager dialog and its properties dialog edit, add, remove
 * and reload registers, and accepting them rebuilds the window. Modal dialogs are handled by
 * scheduling code with WhenModal before the call that opens them; Settle flushes deferred
 * deletions so the rebuilt window can be found. Cell names are B for the name cell or R for the
 * value cell, then the register name and its index as two hex digits; the PC's cells are Msc51PC
 * and Msc51PCR.
 */
#include "TWinRegist.h"
#include "TBevelBtn.h"
#include "TDlgInputRegistor.h"
#include "TDlgRegistorMange.h"
#include "TViewWindows.h"
#include "TestFrame.h"
#include "ViewsFixture.h"
#include "WindowPictures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct TWinRegistTest : ViewsFixture {
  TViewContext context{*wb, {}, {}, {}};
  TestFrame frame;
  // Declared after frame and context, which it takes, so it is also destroyed before them.
  TViewWindows views{frame, context, &frame};

  TWinRegistTest() {
    frame.show();
    frame.ShowView(ViewKind::Register);
    frame.OpenFrame(ViewKind::Register)->resize(460, 200);
    QApplication::processEvents();
  }
  // The window is looked up on each call rather than kept, because the manager and reloading
  // replace it.
  TWinRegist* win() const { return frame.OpenView<TWinRegist>(ViewKind::Register); }
  TBevelBtn* cell(const char* name) const { return win()->Cell(QString::fromLatin1(name)); }
  // The instruction bytes are copied at PC, then the snapshot is taken, then one instruction runs.
  // That way the red values are exactly that instruction's changes.
  void Step(std::initializer_list<uint8_t> code) {
    std::copy(code.begin(), code.end(), cpu.Code.begin() + cpu.PC);
    wb->TakeSnapshot();
    cpu.ExecuteInstruction();
    wb->Refresh();
    QApplication::processEvents();
  }
  // Runs `inside` once the next modal dialog is up.
  static void WhenModal(std::function<void()> inside) {
    // A zero-delay single shot runs at the next event-loop pass, which is inside the modal loop
    // opened by the following call. Nesting WhenModal reaches a dialog opened from a dialog.
    QTimer::singleShot(0, [inside = std::move(inside)] { inside(); });
  }
  // Deferred deletions and events are flushed a few times, so a close and the rebuild after it are
  // both finished before the window is looked up.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
};

TEST_F(TWinRegistTest, ChangedValuesAreRedAfterAStepAndBlackAfterTheNext) {
  EXPECT_EQ(win()->windowTitle(), QStringLiteral("寄存器 (Corvel)"));
  EXPECT_EQ(wb->Views.Register, win());
  // MOV A,#01H (74H 01H) sets A to 01H, sets the parity bit P so PSW is 01H, and moves the PC.
  // These three value cells are the only red ones.
  Step({0x74, 0x01}); // MOV A,#01H changes the parity bit too
  const QImage image = SavePicture(frame, "register-step");
  for (TBevelBtn* b : win()->Buttons()) {
    const bool red =
        b->objectName() == "RACC00" || b->objectName() == "RPSW01" || b->objectName() == "Msc51PCR";
    EXPECT_EQ(b->CaptionChanged(), red) << b->objectName().toStdString();
    const QRect at(b->mapTo(&frame, QPoint()), b->size());
    EXPECT_EQ(CountPixels(image, at, IsRed) > 0, red) << b->objectName().toStdString();
  }
  EXPECT_EQ(cell("RACC00")->text(), "01");
  EXPECT_EQ(cell("RPSW01")->text(), "01");
  // NOP leaves A and PSW alone, so their cells turn black, but the PC still moves and stays red.
  Step({0x00});
  EXPECT_FALSE(cell("RACC00")->CaptionChanged());
  EXPECT_FALSE(cell("RPSW01")->CaptionChanged());
  EXPECT_TRUE(cell("Msc51PCR")->CaptionChanged());
}

TEST_F(TWinRegistTest, CellsAreLaidOutInEvenRowsAtSeventyTwoPixelSteps) {
  // Cells are 64 wide at 72-pixel steps from x 8, and rows are 21 pixels apart from y 3. At 460
  // wide, PSW's value is the sixth cell, at 5 × 72 + 8 = 368, and DPTR starts the second row.
  EXPECT_EQ(cell("Msc51PC")->geometry(), QRect(8, 3, 64, 18));
  EXPECT_EQ(cell("RPSW01")->pos(), QPoint(5 * 72 + 8, 3));
  EXPECT_EQ(cell("BDPTR02")->pos(), QPoint(8, 24));
  // At 150 wide only two cells fit per row, so the PC's name and value share the first row and
  // ACC's name starts the next.
  win()->resize(150, 400);
  EXPECT_EQ(cell("Msc51PCR")->pos(), QPoint(80, 3));
  EXPECT_EQ(cell("BACC00")->pos(), QPoint(8, 24));
  EXPECT_EQ(cell("Msc51PC")->Style(), bsRaised);
  EXPECT_EQ(cell("Msc51PCR")->Style(), bsLowered);
}

TEST_F(TWinRegistTest, AClickOnANameCellEditsTheValueThroughTheAddressDialog) {
  // 1A5H is wider than a byte; only the low byte A5H lands in ACC.
  ui.Address = 0x1A5;
  QTest::mouseClick(cell("BACC00"), Qt::LeftButton);
  EXPECT_EQ(ui.Asked.back(), std::make_pair(uint16_t{0}, false));
  EXPECT_EQ(cpu.SfrAt(SFR_ACC), 0xA5);
  EXPECT_EQ(cell("RACC00")->text(), "A5");
  EXPECT_EQ(cell("BACC00")->Style(), bsRaised);
  ui.Address.reset();
  // With no dialog answer, the PC keeps its value 0.
  QTest::mouseClick(cell("Msc51PC"), Qt::LeftButton);
  EXPECT_EQ(cpu.PC, 0);
  ui.Address = 0x0123;
  QTest::mouseClick(cell("Msc51PC"), Qt::LeftButton);
  EXPECT_EQ(cpu.PC, 0x0123);
  EXPECT_EQ(cell("Msc51PCR")->text(), "0123");
}

TEST_F(TWinRegistTest, ValueCellsShowHexDecimalAndBinaryOnHover) {
  cpu.SfrAt(SFR_B) = 0x12;
  win()->UpdateCells();
  // The tool tip gives the value in hex, decimal and binary at the register's width: 8 binary
  // digits for B, 16 for the PC.
  EXPECT_EQ(cell("RB04")->toolTip(), "12H = 18 = 00010010B");
  EXPECT_EQ(cell("Msc51PCR")->toolTip(), "0000H = 0 = 0000000000000000B");
}

TEST_F(TWinRegistTest, BothMenusHoldTheManagerDefaultsAndRefresh) {
  const QStringList expected = {"寄存器设置(&R)", "重新装入寄存器(&L)", "", "刷新(&F)"};
  for (QMenu* menu : {win()->MergedMenus().front(), win()->ContextMenu()})
    EXPECT_EQ(MenuTexts(menu), expected);
}

TEST_F(TWinRegistTest, UncheckingARegisterInTheManagerRebuildsTheWindowWithoutIt) {
  TDlgRegistorMange& manager = *views.RegistorMange();
  WhenModal([&] {
    // The name is padded to ten columns, followed by the low and, for a pair, the high address.
    EXPECT_EQ(manager.CLBRegistor->item(0)->text(), "ACC       E0(L)");
    EXPECT_EQ(manager.CLBRegistor->item(2)->text(), "DPTR      82(L), 83(H)");
    manager.CLBRegistor->item(0)->setCheckState(Qt::Unchecked);
    manager.BtnOK->click();
  });
  // The old window is gone (its address may be reused by the new one).
  QPointer<TWinRegist> old = win();
  // QPointer becomes null when its object is deleted, so it shows the old window is gone even if
  // the new one reuses the address.
  old->ActionRegistorMange->trigger();
  Settle();
  ASSERT_NE(win(), nullptr);
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(wb->Views.Register, win());
  EXPECT_EQ(cell("BACC00"), nullptr);
  EXPECT_NE(cell("BPSW01"), nullptr);
  // The unchecked state reaches both the CPU's and the snapshot's register lists.
  EXPECT_EQ(cpu.Registers[0].Visible, 0);
  EXPECT_EQ(prev.Registers[0].Visible, 0);
}

TEST_F(TWinRegistTest, ManagerCancelDiscardsChecksAndAdditions) {
  TDlgRegistorMange& manager = *views.RegistorMange();
  WhenModal([&] {
    manager.CLBRegistor->item(0)->setCheckState(Qt::Unchecked);
    WhenModal([&] {
      manager.InputRegistor->EName->setText("T0");
      manager.InputRegistor->BtnOK->click();
    });
    manager.BtnAdd->click();
    // 29 default registers plus the added one make 30. After Cancel the CPU still has 29, with ACC
    // visible.
    EXPECT_EQ(manager.CLBRegistor->count(), 30);
    // The check mark set before the addition survives it.
    EXPECT_EQ(manager.CLBRegistor->item(0)->checkState(), Qt::Unchecked);
    manager.BtnCancel->click();
  });
  TWinRegist* old = win();
  old->ActionRegistorMange->trigger();
  Settle();
  EXPECT_EQ(win(), old);
  EXPECT_EQ(cpu.Registers.size(), 29u);
  EXPECT_EQ(cpu.Registers[0].Visible, 1);
}

TEST_F(TWinRegistTest, AUserPairAddedInTheManagerShowsFourDigitsHighByteFirst) {
  TDlgRegistorMange& manager = *views.RegistorMange();
  // The pair takes 8AH as its low byte and 8CH as its high byte, so the value cell shows 12H then
  // 34H as 1234.
  cpu.SfrAt(0x8A) = 0x34;
  cpu.SfrAt(0x8C) = 0x12;
  WhenModal([&] {
    WhenModal([&] {
      TDlgInputRegistor& input = *manager.InputRegistor;
      // Length item 0 is one byte and the high address stays disabled until the two-byte choice is
      // made; item 1, the pair, enables it.
      EXPECT_EQ(input.LengthItem(), 0);
      EXPECT_FALSE(input.EAddrH->isEnabled());
      input.EName->setText("定时器零");
      input.TwoBytes->click();
      EXPECT_TRUE(input.EAddrH->isEnabled());
      input.EAddrL->setText("8A");
      input.EAddrH->setText("8C");
      SavePicture(input, "register-properties");
      input.BtnOK->click();
    });
    manager.BtnAdd->click();
    SavePicture(manager, "register-manager");
    manager.BtnOK->click();
  });
  win()->ActionRegistorMange->trigger();
  Settle();
  const std::vector<TBevelBtn*>& cells = win()->Buttons();
  // New registers are appended at the end, each as a name cell followed by its value cell.
  EXPECT_EQ(cells[cells.size() - 2]->text(), QStringLiteral("定时器零"));
  EXPECT_EQ(cells.back()->text(), "1234");
  frame.OpenFrame(ViewKind::Register)->resize(460, 200);
  SavePicture(frame, "register-user-pair");
}

// The properties dialog offers the special registers: a timer's count as a pair, a byte with
// the names of its bits.
TEST_F(TWinRegistTest, AnOfferedTimerAndAnOfferedByteFillTheProperties) {
  // T1 is offered as a pair with high 8DH and low 8BH, so its value is 5678. TCON is one byte,
  // with the high address left at 00.
  TDlgRegistorMange& manager = *views.RegistorMange();
  cpu.SfrAt(0x8B) = 0x78;
  cpu.SfrAt(0x8D) = 0x56;
  cpu.SfrAt(0x88) = 0x10;
  struct Case {
    const char* Offered;
    QString Name;
    int Length;
    QString Low, High;
  };
  const Case cases[] = {
      {"T1       8DH:8BH", "T1", 1, "8B", "8D"},
      {"TCON     88H  TF1 TR1 TF0 TR0 IE1 IT1 IE0 IT0", "TCON", 0, "88", "00"},
  };
  WhenModal([&] {
    for (const Case& c : cases) {
      WhenModal([&] {
        TDlgInputRegistor& input = *manager.InputRegistor;
        EXPECT_EQ(input.CBKnown->currentIndex(), 0);
        const int item = input.CBKnown->findText(c.Offered);
        ASSERT_GT(item, 0) << c.Offered;
        input.CBKnown->setCurrentIndex(item);
        // setCurrentIndex does not emit activated, the signal for a user's pick, so it is emitted
        // by hand.
        emit input.CBKnown->activated(item);
        EXPECT_EQ(input.EName->text(), c.Name);
        EXPECT_EQ(input.LengthItem(), c.Length);
        EXPECT_EQ(input.EAddrL->text(), c.Low);
        EXPECT_EQ(input.EAddrH->text(), c.High);
        if (c.Length == 1) SavePicture(input, "register-offered");
        input.BtnOK->click();
      });
      manager.BtnAdd->click();
    }
    manager.BtnOK->click();
  });
  win()->ActionRegistorMange->trigger();
  Settle();
  const std::vector<TBevelBtn*>& cells = win()->Buttons();
  ASSERT_GE(cells.size(), 4u);
  EXPECT_EQ(cells[cells.size() - 4]->text(), "T1");
  EXPECT_EQ(cells[cells.size() - 3]->text(), "5678");
  EXPECT_EQ(cells[cells.size() - 2]->text(), "TCON");
  EXPECT_EQ(cells.back()->text(), "10");
}

TEST_F(TWinRegistTest, EditingAManagerLineKeepsItsPlace) {
  TDlgRegistorMange& manager = *views.RegistorMange();
  WhenModal([&] {
    // Row 3 is SP. Editing it keeps its place, and deleting row 4 (B) leaves 28 rows with R0 moved
    // up to index 4.
    manager.CLBRegistor->setCurrentRow(3);
    WhenModal([&] {
      TDlgInputRegistor& input = *manager.InputRegistor;
      EXPECT_EQ(input.EName->text(), "SP");
      EXPECT_EQ(input.EAddrL->text(), "81");
      EXPECT_EQ(input.EAddrH->text(), "00");
      input.EName->setText("STACK");
      input.BtnOK->click();
    });
    manager.BtnEdit->click();
    EXPECT_EQ(manager.CLBRegistor->item(3)->text(), "STACK     81(L)");
    manager.CLBRegistor->setCurrentRow(4);
    manager.BtnDelete->click();
    EXPECT_EQ(manager.CLBRegistor->count(), 28);
    manager.BtnOK->click();
  });
  win()->ActionRegistorMange->trigger();
  Settle();
  EXPECT_EQ(cpu.Registers[3].GetName(), "STACK");
  EXPECT_EQ(cpu.Registers[4].GetName(), "R0");
  // The renamed register's cells use the new name with the same index 03.
  EXPECT_NE(cell("BSTACK03"), nullptr);
}

TEST_F(TWinRegistTest, ReloadingTheDefaultsRebuildsTheWindow) {
  // Reloading replaces the one-register lists of both the CPU and the snapshot with the 29
  // defaults, and rebuilds the window.
  cpu.ClearRegisters();
  prev.ClearRegisters();
  cpu.AddRegister("X", false, true, 0, 0x90);
  prev.AddRegister("X", false, true, 0, 0x90);
  win()->ActionReLoadRegistor->trigger();
  Settle();
  ASSERT_NE(win(), nullptr);
  EXPECT_NE(cell("BACC00"), nullptr);
  EXPECT_EQ(cpu.Registers.size(), 29u);
  EXPECT_EQ(prev.Registers.size(), 29u);
}

TEST_F(TWinRegistTest, ClosingClearsTheSlot) {
  frame.OpenFrame(ViewKind::Register)->close();
  Settle();
  EXPECT_EQ(wb->Views.Register, nullptr);
}

TEST_F(TWinRegistTest, CellsThatDoNotFitScrollWithTheSameCellsPerRow) {
  QScrollBar* bar = win()->CellArea()->verticalScrollBar();
  // At 168 wide two cells fit per row. A height of 400 shows every row, while 120 needs the scroll
  // bar, and the cell layout stays the same.
  win()->resize(168, 400);
  EXPECT_FALSE(bar->isVisible());
  win()->resize(168, 120);
  QApplication::processEvents();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(cell("Msc51PCR")->pos(), QPoint(80, 3));
  // R7 is reached by scrolling, inside the window.
  bar->setValue(bar->maximum());
  // R7 has index 0CH, the thirteenth register.
  TBevelBtn* r7 = cell("RR70C");
  const QRect at(r7->mapTo(win(), QPoint()), r7->size());
  EXPECT_TRUE(win()->rect().contains(at)) << at.y();
}

TEST_F(TWinRegistTest, PswToolTipNamesTheFlagsAndLongNamesAreDrawnWhole) {
  cpu.SfrAt(SFR_PSW) = 0x81;
  win()->UpdateCells();
  // PSW 81H has CY and P set, so both flags read 1 below the value line.
  EXPECT_EQ(cell("RPSW01")->toolTip(),
            "81H = 129 = 10000001B\nCY=1 AC=0 F0=0 RS1=0 RS0=0 OV=0 P=1");

  // A register added after the window is built shows only once the view is closed and opened
  // again; its index is 29, 1DH.
  cpu.AddRegister("COUNTER12", false, true, 0, 0x30);
  frame.OpenFrame(ViewKind::Register)->close();
  Settle();
  frame.ShowView(ViewKind::Register);
  frame.OpenFrame(ViewKind::Register)->resize(460, 200);
  QApplication::processEvents();
  TBevelBtn* name = cell("BCOUNTER121D");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->toolTip(), "COUNTER12");
  // Nothing of the text is drawn over the cell's side edges.
  const QImage image = name->grab().toImage();
  // Columns 1 and 2 and the two before the right edge hold no dark pixels, so the long name stays
  // inside the cell's edges.
  for (int x : {1, 2, name->width() - 3, name->width() - 2})
    EXPECT_EQ(CountPixels(image, QRect(x, 2, 1, name->height() - 4), IsDark), 0) << x;
}

} // namespace
