/*
 * Tests the variable window and its neighbours, each hosted in a TestFrame's MDI area on a
 * workbench whose debug info gains a module MAIN with an Int symbol count in data at 30H. Every
 * test first opens a view with frame.ShowView, then reaches it through win() or OpenView, which
 * look up the open window afresh each time. Answer swaps the window's name prompt for a fixed
 * reply so ActionAdd runs without a dialog, and Lines reads the list widget's rows back as text.
 * The stack window's change colouring and the two memory windows' tags and registration in
 * wb->Views are checked here too.
 */
#include "TWinVariable.h"
#include "TViewWindows.h"
#include "TWinMemory.h"
#include "TWinStack.h"
#include "TestFrame.h"
#include "ViewsFixture.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

struct TWinVariableTest : ViewsFixture {
  TViewContext context{*wb, {}, {}, {}};
  TestFrame frame;
  // Declared after context and frame, which it refers to, because members are built in declaration
  // order.
  TViewWindows views{frame, context, &frame};
  std::vector<std::optional<QString>> names;

  TWinVariableTest() {
    auto module = std::make_unique<TDefModuleInfo>();
    module->Name = "MAIN";
    module->Widen(0, 0xFF);
    TSymbolRec count;
    count.Name = "count";
    count.Region = 2;
    count.Addr = 0x30;
    count.Type = 4;
    module->Symbols.push_back(count);
    wb->DebugInfo.Modules.push_back(std::move(module));
    // An Int keeps its high byte first, so with 30H left at zero, 5 in 31H makes count read 5
    // (0005H).
    cpu.IRam[0x31] = 5;
    frame.show();
  }
  // Looked up on each call rather than kept, so it turns null once the window is closed; callers
  // must show the view first.
  TWinVariable* win() const { return frame.OpenView<TWinVariable>(ViewKind::Variable); }
  void Answer(std::optional<QString> name) {
    // The reply is captured by value; std::nullopt acts as a cancelled prompt, which adds no
    // watch, as the third add in the first test shows.
    win()->AskName = [name] { return name; };
  }
  QStringList Lines() const {
    QStringList lines;
    for (int i = 0; i < win()->LBVariabl->count(); ++i)
      lines << win()->LBVariabl->item(i)->text();
    return lines;
  }
};

TEST_F(TWinVariableTest, AddListsTheNewWatchAndReloadingReadsItAgain) {
  frame.ShowView(ViewKind::Variable);
  Answer(QStringLiteral("count"));
  // Found by object name as well as through the member, so the action must carry the name
  // ActionAdd.
  win()->findChild<QAction*>("ActionAdd")->trigger();
  EXPECT_EQ(win()->windowTitle(), QStringLiteral("变量"));
  EXPECT_EQ(Lines(), QStringList{"count: data, Int::5, 0005H"});
  // A name with no symbol is still added and listed, as "not definition".
  Answer(QStringLiteral("missing"));
  win()->ActionAdd->trigger();
  Answer(std::nullopt);
  win()->ActionAdd->trigger();
  EXPECT_EQ(Lines(), (QStringList{"count: data, Int::5, 0005H", "missing: not definition"}));
  // The snapshot comes before the write, as a step would take it; Refresh then rebuilds the list,
  // so 31H going from 5 to 6 turns the line into Int::6, 0006H.
  wb->TakeSnapshot();
  cpu.IRam[0x31] = 6;
  wb->Refresh();
  EXPECT_EQ(Lines().front(), "count: data, Int::6, 0006H");
  SavePicture(frame, "variable");
}

// With no watches only Add is enabled; Delete needs a selected row, and Clear and Reload need
// something listed.
TEST_F(TWinVariableTest, ActionsAreEnabledByTheListAndItsSelection) {
  frame.ShowView(ViewKind::Variable);
  EXPECT_TRUE(win()->ActionAdd->isEnabled());
  EXPECT_FALSE(win()->ActionDelete->isEnabled());
  EXPECT_FALSE(win()->ActionClear->isEnabled());
  EXPECT_FALSE(win()->ActionReload->isEnabled());
  for (const char* name : {"count", "x", "count"}) {
    // Added to the model directly, so BuildList is called to put them into the widget; the
    // duplicate count gives its own line.
    win()->Watches().Add(name);
  }
  win()->BuildList();
  EXPECT_TRUE(win()->ActionClear->isEnabled());
  // Row 2 is the second count, so the delete must remove that one and keep the first, leaving
  // count and x.
  win()->LBVariabl->setCurrentRow(2);
  EXPECT_TRUE(win()->ActionDelete->isEnabled());
  win()->ActionDelete->trigger();
  EXPECT_EQ(win()->Watches().Watches, (std::vector<std::string>{"count", "x"}));
  win()->ActionClear->trigger();
  EXPECT_TRUE(Lines().isEmpty());
  // The empty entry is the separator; the merged menu and the context menu must hold the same
  // entries in the same order.
  const QStringList expected = {"增加(&A)", "删除(&D)", "清除(&C)", "", "刷新(&R)"};
  for (QMenu* menu : {win()->MergedMenus().front(), win()->ContextMenu()})
    EXPECT_EQ(MenuTexts(menu), expected);
}

// A C struct lists its members on lines of their own; deleting on a member's line deletes the
// struct's watch, not the one whose index the row has.
TEST_F(TWinVariableTest, DeletingOnAMembersLineDeletesItsStructsWatch) {
  wb->DebugInfo.CSymbols = CdbSymbols::Read(
      "T:Fm$pair[({0}S:S$lo$0_0$0({1}SC:U),Z,0,0)({1}S:S$hi$0_0$0({1}SC:U),Z,0,0)]\n"
      "S:G$both$0_0$0({2}STpair:S),E,0,0\nL:G$both$0_0$0:40\n");
  cpu.IRam[0x40] = 1;
  cpu.IRam[0x41] = 2;
  frame.ShowView(ViewKind::Variable);
  for (const char* name : {"both", "count"})
    win()->Watches().Add(name);
  win()->BuildList();
  // The struct's watch spans three rows, so count's line sits at row 3 although its watch has
  // index 1.
  EXPECT_EQ(Lines(), (QStringList{"both: data, struct pair", "  .lo: unsigned char::1, 01H",
                                  "  .hi: unsigned char::2, 02H", "count: data, Int::5, 0005H"}));
  SavePicture(frame, "variable-c");
  // Row 2 is the .hi member line; deleting there removes the whole struct watch, leaving only
  // count.
  win()->LBVariabl->setCurrentRow(2);
  win()->ActionDelete->trigger();
  EXPECT_EQ(Lines(), QStringList{"count: data, Int::5, 0005H"});
}

TEST_F(TWinVariableTest, ClosingForgetsTheWatches) {
  frame.ShowView(ViewKind::Variable);
  win()->Watches().Add("count");
  // The frame has WA_DeleteOnClose, so close only posts the deletion; sending the DeferredDelete
  // events runs it before wb->Views.Variable is checked.
  frame.OpenFrame(ViewKind::Variable)->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(wb->Views.Variable, nullptr);
  frame.ShowView(ViewKind::Variable);
  // A reopened window starts with an empty watch list instead of the closed window's watches.
  EXPECT_TRUE(win()->Watches().Watches.empty());
}

TEST_F(TWinVariableTest, TheStackWindowShowsTheReturnAddressACallPushedInRed) {
  // With SP at 07H the call pushes its return address into 08H (low byte) and then 09H (high
  // byte).
  cpu.SfrAt(SFR_SP) = 0x07;
  frame.ShowView(ViewKind::Stack);
  auto* stack = frame.OpenView<TWinStack>(ViewKind::Stack);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->windowTitle(), QStringLiteral("堆栈"));
  EXPECT_EQ(wb->Views.Stack, stack);
  EXPECT_EQ(stack->List->topLevelItemCount(), 0);
  // LCALL is three bytes at 0000H, so the pushed return address is 0003H.
  cpu.Code[0] = 0x12; // LCALL 0123H
  cpu.Code[1] = 0x01;
  cpu.Code[2] = 0x23;
  // The snapshot before the step is what Refresh compares against to colour changed bytes red: 08H
  // goes from 00 to 03.
  wb->TakeSnapshot();
  cpu.ExecuteInstruction();
  wb->Refresh();
  // The topmost byte comes first, so row 0 is 09H and row 1 is 08H.
  ASSERT_EQ(stack->List->topLevelItemCount(), 2);
  const QTreeWidgetItem* high = stack->List->topLevelItem(0);
  EXPECT_EQ(QStringList({high->text(0), high->text(1), high->text(2)}),
            QStringList({"09H", "00", QStringLiteral("返回地址 0003H")}));
  // The high byte 00 was 00 before the call: not a change.
  EXPECT_NE(high->foreground(1).color(), QColor(0xFF, 0, 0));
  const QTreeWidgetItem* low = stack->List->topLevelItem(1);
  EXPECT_EQ(low->text(0), "08H");
  EXPECT_EQ(low->text(1), "03");
  EXPECT_EQ(low->foreground(1).color(), QColor(0xFF, 0, 0));
  SavePicture(frame, "stack");
}

TEST_F(TWinVariableTest, FactoriesMakeBothMemoryWindowsWithTheirTags) {
  frame.ShowView(ViewKind::Memory1);
  frame.ShowView(ViewKind::Memory2);
  auto* one = frame.OpenView<TWinMemory>(ViewKind::Memory1);
  auto* two = frame.OpenView<TWinMemory>(ViewKind::Memory2);
  ASSERT_TRUE(one && two);
  // Each memory window carries its own tag, 1 or 2, as made by its factory.
  EXPECT_EQ(one->Tag(), 1);
  EXPECT_EQ(two->Tag(), 2);
  EXPECT_EQ(wb->Views.Memory1, one);
  EXPECT_EQ(wb->Views.Memory2, two);
  // Closing only the second window must clear only its pointer, leaving Memory1 registered.
  frame.OpenFrame(ViewKind::Memory2)->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(wb->Views.Memory2, nullptr);
  EXPECT_EQ(wb->Views.Memory1, one);
}

} // namespace
