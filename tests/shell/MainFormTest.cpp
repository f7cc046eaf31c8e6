/*
 * Exercises the main form through MainFormFixture. Each TEST_F calls Start to build the form over
 * a workbench and then drives it through its actions, menus, events and signals. Where a setting
 * must persist, the test calls Finish, reads the profile file back, and calls Start again. The
 * helper functions treat the separator tagged TMainForm::MarkerTag as the point after which the
 * form lists dynamic entries, such as history files or child windows. The chip-mode tests copy
 * machine code straight into WB->CPU.Code and run it through the simulator before they inspect the
 * status panel, the serial terminal and the port view.
 */
#include "MainFormFixture.h"
#include "ProfileFile.h"
#include "TCompileActions.h"
#include "TDebugActions.h"
#include "TFrameCommands.h"
#include "TMainFormActions.h"
#include "TMainFormCommands.h"
#include "TWinPorts.h"
#include "TWinSerial.h"
#include "TWorkbenchEvents.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <map>
#include <span>
#include <string>

// Returns the top-level menu bar captions in bar order, so menus merged in from the active child
// appear at their real position.
QStringList MainFormTest::MenuBarCaptions() const {
  QStringList captions;
  for (QAction* entry : Form->menuBar()->actions())
    captions << entry->text();
  return captions;
}

namespace {

// Collects the text of every action after the marker separator. The marker itself is left out
// because `behind` is set only after the current action has been checked. A menu without a marker
// gives an empty list.
QStringList EntriesBehindMarker(QMenu* menu) {
  QStringList entries;
  bool behind = false;
  for (QAction* action : menu->actions()) {
    if (behind) entries << action->text();
    if (action->isSeparator() && action->data().toInt() == TMainForm::MarkerTag) behind = true;
  }
  return entries;
}

// Returns the first marker separator, or nullptr if there is none. Callers dereference the result
// directly, so every menu passed in must hold a marker.
QAction* MarkerOf(QMenu* menu) {
  for (QAction* action : menu->actions())
    if (action->isSeparator() && action->data().toInt() == TMainForm::MarkerTag) return action;
  return nullptr;
}

// The frame's own top-level captions in bar order. Tests filter the bar against this list so that
// menus merged from a child do not affect the comparison.
const QStringList MainMenus{"文件(&F)", "编译(&C)", "调试(&D)", "工程(&P)",
                            "设置(&S)", "视图(&V)", "窗口(&W)", "帮助(&H)"};

// Counts the bindings of one part's action table by name; a binding without an execute member
// counts as missing.
template <class Owner>
void CountBindings(std::span<const TActionBinding<Owner>> rows, std::map<std::string, int>& count) {
  for (const TActionBinding<Owner>& row : rows)
    if (row.Execute) ++count[row.Name];
}

} // namespace

// Merges the counts from every table into one map. Each action of MainFormActions must have
// exactly one binding and is then erased. Whatever is left names a binding that no action row
// declares. count[row.Name] inserts a zero for an unbound name, and that entry is erased as well.
TEST(ActionTables, EveryActionIsBoundOnceAndEveryBindingNamesAnAction) {
  std::map<std::string, int> count;
  CountBindings(TFrameCommands::ActionRows(), count);
  CountBindings(TMainFormCommands::ActionRows(), count);
  CountBindings(TDebugActions::CommandRows(), count);
  CountBindings(TDebugActions::OwnRows(), count);
  CountBindings(TCompileActions::ActionRows(), count);
  for (const TActionRow& row : MainFormActions()) {
    EXPECT_EQ(count[row.Name], 1) << row.Name;
    count.erase(row.Name);
  }
  for (const auto& [name, times] : count)
    ADD_FAILURE() << name << " is bound but not in the action table";
}

TEST_F(MainFormTest, FirstStartOpensTheRegisterAndDisassemblyWindowsAndNoHistory) {
  Start();
  EXPECT_EQ(Form->windowTitle(), "Corvel仿真开发系统");
  EXPECT_NE(Form->ViewWindow(ViewKind::Register), nullptr);
  EXPECT_NE(Form->ViewWindow(ViewKind::Disassembly), nullptr);
  for (ViewKind kind : {ViewKind::Memory1, ViewKind::Memory2, ViewKind::Stack, ViewKind::Variable,
                        ViewKind::Messages})
    EXPECT_EQ(Form->ViewWindow(kind), nullptr) << Index(kind);
  // Exactly two children means the two default views are open and no editor has been created.
  EXPECT_EQ(Form->Children().size(), 2);
  EXPECT_TRUE(Form->History().Files.empty());
  QMenu* file = Form->Menu("File");
  // The form rebuilds the File menu when it is about to show. Emitting the signal by hand runs
  // that rebuild without opening the menu.
  emit file->aboutToShow();
  EXPECT_FALSE(MarkerOf(file)->isVisible());
  EXPECT_TRUE(EntriesBehindMarker(file).isEmpty());
  EXPECT_EQ(Form->StatusPanel(2)->text(), "等待状态");
  // The disassembly window, active, merges its own menus after File.
  QStringList frameMenus = MenuBarCaptions();
  // Drops every caption that is not one of the frame's own. The remaining list then checks both
  // the presence and the order of the frame menus, whatever the child merged in.
  frameMenus.removeIf([](const QString& caption) { return !MainMenus.contains(caption); });
  EXPECT_EQ(frameMenus, MainMenus);
  EXPECT_EQ(MenuBarCaptions().front(), "文件(&F)");
}

TEST_F(MainFormTest, EveryActionOfTheTableHasItsCaptionHintAndShortcut) {
  Start();
  // Each table row must match the built action on caption, status tip and shortcut. The shortcut
  // text is parsed into a QKeySequence so that sequences are compared, not strings.
  for (const TActionRow& row : MainFormActions()) {
    QAction* action = Form->Action(row.Name);
    ASSERT_NE(action, nullptr) << row.Name;
    // The debug commands rewrite this caption with the cursor's address.
    if (std::string_view(row.Name) != "ADebugSetCurPC") {
      EXPECT_EQ(action->text(), QString::fromUtf8(row.Caption)) << row.Name;
    }
    EXPECT_EQ(action->statusTip(), QString::fromUtf8(row.Hint)) << row.Name;
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromUtf8(row.Shortcut))) << row.Name;
  }
  EXPECT_EQ(Form->Action("ADebugStop")->shortcut(), QKeySequence(Qt::Key_Escape));
  EXPECT_EQ(Form->Action("AFileExit")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
  EXPECT_TRUE(Form->Action("ADebugUseInterrupt")->isCheckable());
  EXPECT_TRUE(Form->Action("AViewStack")->isVisible());
  EXPECT_FALSE(Form->Action("AHelpFile")->isVisible());
  EXPECT_EQ(Form->Action("AFileSaveRAM")->data().toInt(), 1);
  // An unknown name yields nullptr; Action does not create one on demand.
  EXPECT_EQ(Form->Action("ANothing"), nullptr);
}

TEST_F(MainFormTest, ToolBarHoldsTheCommandsInOrderWithAccessibleNames) {
  Start();
  QStringList names;
  for (QAction* action : Form->MainToolBar()->actions())
    names << (action->isSeparator() ? "-" : action->objectName());
  const QStringList expected{"AFileNew",
                             "AFileOpen",
                             "-",
                             "AProjectOpen",
                             "ACompileLinkLoad",
                             "-",
                             "ACompileLoadModule",
                             "ACompileBrowseModule",
                             "-",
                             "ADebugRun",
                             "ADebugStep",
                             "ADebugStepOver",
                             "ADebugSetClearBreakPoint",
                             "ADebugRunToCursor",
                             "ADebugResetRun",
                             "ADebugStop",
                             "ADebugReset",
                             "-",
                             "AOptionReConnect",
                             "-",
                             "AWindowCascad",
                             "AWindowTitleH",
                             "AWindowTitleV",
                             "-",
                             "AFileExit",
                             "-",
                             ""}; // the gauge's action has no name
  EXPECT_EQ(names, expected);
  QToolBar* bar = Form->MainToolBar();
  EXPECT_EQ(bar->widgetForAction(Form->Action("ADebugRun"))->accessibleName(), "连续运行(G)");
  EXPECT_EQ(bar->widgetForAction(Form->Action("ACompileBrowseModule"))->accessibleName(), "浏览");
  // The compile gauge counts to 10 steps.
  EXPECT_EQ(Form->GaugeCompile()->maximum(), 10);
  EXPECT_FALSE(Form->GaugeCompile()->isVisible()); // no port is open
  EXPECT_TRUE(Form->Action("AOptionReConnect")->isEnabled());
  EXPECT_FALSE(Form->Action("ACompileBrowseModule")->isEnabled()); // no module is loaded
}

// "/lab/A.ASM" differs from "/lab/a.asm" only in case. The expected newest-first list is c, b, a
// rather than c, A, b. So a case-insensitive duplicate is dropped, and the existing entry keeps
// both its spelling and its place.
TEST_F(MainFormTest, HistoryIsListedNewestFirstBehindTheMarker) {
  Start();
  for (const char* path : {"/lab/a.asm", "/lab/b.asm", "/lab/A.ASM", "/lab/c.prj"})
    Form->AddHistoryFile(path);
  QMenu* file = Form->Menu("File");
  emit file->aboutToShow();
  EXPECT_TRUE(MarkerOf(file)->isVisible());
  EXPECT_EQ(EntriesBehindMarker(file), (QStringList{"/lab/c.prj", "/lab/b.asm", "/lab/a.asm"}));
  // Each rebuild removes the previous entries before listing them again, so a second show still
  // gives three.
  emit file->aboutToShow(); // opening again lists them once
  EXPECT_EQ(EntriesBehindMarker(file).size(), 3);
}

TEST_F(MainFormTest, OpenSourceFilesAndTheHistoryComeBackAtTheNextStart) {
  // A folder name with a space and non-ASCII characters checks that paths survive the profile
  // round trip.
  const auto one = Dir.Write("源 文件/one.asm", "");
  const auto two = Dir.Write("two.c", "");
  Start();
  Form->ShowView(ViewKind::Memory1);
  Form->OpenSourceFile(QString::fromStdString(one.string()));
  Form->OpenSourceFile(QString::fromStdString(two.string()));
  Form->OpenSourceFile(QString::fromStdString(one.string())); // brought forward, not opened twice
  EXPECT_EQ(Form->SourceEditors().size(), 2u);
  // Finish closes the form and writes the profile. The open editors go under CurrentFile as
  // CFCount plus CF0, CF1 in opening order.
  Finish();

  const ProfileFile profile(ProfileFilePath());
  EXPECT_EQ(profile.ReadInteger("CurrentFile", "CFCount"), 2);
  EXPECT_EQ(profile.ReadString("CurrentFile", "CF0"), one.string());
  EXPECT_EQ(profile.ReadString("CurrentFile", "CF1"), two.string());
  // Two history entries, because reopening `one` brought its editor forward instead of adding it
  // again.
  EXPECT_EQ(profile.ReadInteger("HistoryFile", "HFCount"), 2);

  // The second Start reads the profile back and reopens the editors in CF order.
  Start();
  ASSERT_EQ(Form->SourceEditors().size(), 2u);
  EXPECT_EQ(Form->SourceEditors()[0]->FileName().toStdString(), one.string());
  EXPECT_EQ(Form->SourceEditors()[1]->FileName().toStdString(), two.string());
  EXPECT_EQ(Form->History().Files.size(), 2u);
  // The memory window was open at exit, so it opens again with the other two.
  EXPECT_NE(Form->ViewWindow(ViewKind::Memory1), nullptr);
  EXPECT_NE(Form->ViewWindow(ViewKind::Register), nullptr);
  EXPECT_NE(Form->ViewWindow(ViewKind::Disassembly), nullptr);
}

TEST_F(MainFormTest, AnEditorThatIsNotAllowedToCloseKeepsTheProgramOpen) {
  Start();
  Form->Action("AFileNew")->trigger();
  ASSERT_EQ(Form->SourceEditors().size(), 1u);
  // The fixture's editor factory produces StandInEditor, so the cast is expected to succeed.
  auto* editor = dynamic_cast<StandInEditor*>(Form->SourceEditors()[0]);
  EXPECT_TRUE(editor->Name.endsWith("/Untitled.asm"));
  EXPECT_FALSE(editor->Modified);
  editor->AgreesToClose = false;
  // close() returns false and leaves the form open for as long as an editor refuses to close.
  EXPECT_FALSE(Form->close());
  editor->AgreesToClose = true;
  EXPECT_TRUE(Form->close());
}

TEST_F(MainFormTest, TheActiveChildsMenusMergeBetweenFileAndCompile) {
  Start();
  Form->Action("AFileNew")->trigger();
  // Activation of the new subwindow arrives as an event. Processing it lets the form merge the
  // editor's menus, which puts the editor's Edit caption at index 1, right after File.
  QApplication::processEvents();
  QStringList withEditor = MainMenus;
  withEditor.insert(1, "编辑(&E)");
  EXPECT_EQ(MenuBarCaptions(), withEditor);
  // The editor's File menu stands in for the frame's own.
  auto* editor = dynamic_cast<StandInEditor*>(Form->SourceEditors()[0]);
  EXPECT_EQ(Form->menuBar()->actions()[0], editor->FileMenuOfEditor->menuAction());
  Form->AddHistoryFile("/lab/x.asm");
  // The history includes the new file's name, added when the editor was created, and x.asm, added
  // later. Newest first, x.asm therefore comes before the editor's name.
  Form->F1Click(editor->FileMenuOfEditor);
  // A new file's name is in the history too.
  EXPECT_EQ(EntriesBehindMarker(editor->FileMenuOfEditor),
            (QStringList{"/lab/x.asm", editor->FileName()}));

  // A view has no File menu of its own: the frame's comes back.
  Form->ShowView(ViewKind::Register);
  // Showing the register view activates it; once the events run, the frame's File menu returns to
  // the front.
  QApplication::processEvents();
  EXPECT_EQ(Form->menuBar()->actions()[0], Form->Menu("File")->menuAction());
}

TEST_F(MainFormTest, TheWindowMenuListsEveryChildAndBringsItForward) {
  Start();
  Form->ShowView(ViewKind::Variable);
  QMenu* window = Form->Menu("Window");
  emit window->aboutToShow();
  // One entry per child, in creation order: the two default views, then the variable view just
  // shown.
  EXPECT_EQ(EntriesBehindMarker(window), (QStringList{"寄存器 (Corvel)", "反汇编调试", "变量"}));
  QList<QAction*> actions = window->actions();
  // The last entry is the variable view. actions.size() - 3 is the first of the three entries
  // after the marker, which is the register window.
  actions.last()->trigger();
  EXPECT_EQ(Form->MdiArea()->activeSubWindow(), Form->ViewWindow(ViewKind::Variable));
  actions[actions.size() - 3]->trigger();
  EXPECT_EQ(Form->MdiArea()->activeSubWindow(), Form->ViewWindow(ViewKind::Register));
  Form->Action("AWindowCloseAll")->trigger();
  EXPECT_TRUE(Form->Children().isEmpty());
  // Enabled and checked states are set by the update handlers, so they run before the checks.
  Form->RunUpdateHandlers();
  EXPECT_FALSE(Form->Action("AWindowCascad")->isEnabled());
  EXPECT_FALSE(Form->Action("AFileClose")->isEnabled());
  EXPECT_FALSE(Form->Action("AViewRegist")->isChecked());
  emit window->aboutToShow();
  EXPECT_FALSE(MarkerOf(window)->isVisible());
}

TEST_F(MainFormTest, ViewsTakeTheirBoundsFromTheSettingsAndKeepThemThere) {
  Start();
  WB->Option.VariableBounds = TBounds{10, 20, 300, 150};
  Form->Action("AViewVariable")->trigger();
  QMdiSubWindow* variable = Form->ViewWindow(ViewKind::Variable);
  EXPECT_EQ(variable->geometry(), QRect(10, 20, 300, 150));
  variable->setGeometry(30, 40, 200, 100);
  // Moving or resizing a view writes its new geometry back into the settings.
  EXPECT_EQ(WB->Option.VariableBounds, (TBounds{30, 40, 200, 100}));
  variable->showMaximized();
  // Maximizing leaves the stored bounds at the normal geometry, so the view can reopen at that
  // size.
  EXPECT_EQ(WB->Option.VariableBounds, (TBounds{30, 40, 200, 100}));
  Form->RunUpdateHandlers();
  EXPECT_TRUE(Form->Action("AViewVariable")->isChecked());
}

TEST_F(MainFormTest, RunStateShowsInThePanelAndTheUpdateHandlersRunAtOnce) {
  Start();
  int updates = 0;
  Form->AddUpdateHandler([&] { ++updates; });
  // RunningChanged sets status panel 2 and runs the update handlers at once, without waiting for
  // RunUpdateHandlers.
  UI.RunningChanged(true);
  EXPECT_EQ(Form->StatusPanel(2)->text(), "正在运行...");
  EXPECT_EQ(updates, 1);
  // Turning on auto stepping also runs the handlers immediately.
  WB->SetAutoStepping(true);
  EXPECT_EQ(updates, 2);
  UI.RunningChanged(false);
  EXPECT_EQ(Form->StatusPanel(2)->text(), "等待状态");
  WB->SetAutoStepping(false);
}

TEST_F(MainFormTest, NoRunStartsInsideARunButStopStaysUsable) {
  Start();
  // Only the CPU's running flag changes here and RunUpdateHandlers is never called. The enabled
  // states must therefore follow SetRunning directly.
  WB->CPU.SetRunning(true);
  for (const char* name : {"ADebugRun", "ADebugStep", "ADebugRunToAddress", "ADebugAutoStep"})
    EXPECT_FALSE(Form->Action(name)->isEnabled()) << name;
  for (const char* name : {"ADebugStop", "ADebugHalt", "ADebugUseInterrupt"})
    EXPECT_TRUE(Form->Action(name)->isEnabled()) << name;
  WB->CPU.SetRunning(false);
  EXPECT_TRUE(Form->Action("ADebugRun")->isEnabled());
}

TEST_F(MainFormTest, AnExperimentEntrySetsThePCWithoutRunning) {
  Start();
  // Finds a direct submenu of Debug by its objectName, or returns nullptr.
  const auto submenu = [this](const char* name) -> QMenu* {
    for (QAction* entry : Form->Menu("Debug")->actions())
      if (entry->menu() && entry->menu()->objectName() == name) return entry->menu();
    return nullptr;
  };
  QMenu* hard = submenu("SetPCHardTest");
  ASSERT_NE(hard, nullptr);
  // The submenu's entry is hidden from the menu, but its actions still work when triggered.
  EXPECT_FALSE(hard->menuAction()->isVisible());
  ASSERT_EQ(hard->actions().size(), 16);
  // The caption carries a trailing tab with no shortcut text after it.
  EXPECT_EQ(hard->actions()[8]->text(), "实验九 A/D转换\t");
  hard->actions()[8]->trigger();
  // Triggering an entry sets the PC to that experiment's address and leaves the CPU stopped.
  EXPECT_EQ(WB->CPU.PC, 0x05A0);
  EXPECT_FALSE(WB->CPU.Running);
  EXPECT_EQ(submenu("SetPCSoftTest")->actions().size(), 10);
}

TEST_F(MainFormTest, AMissingOscilloscopeProgramIsNamedInAMessageWithThePlacesTried) {
  Start();
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // PATH now names only the config folder, so the search through PATH finds nothing.
  setenv("PATH", (Dir.Path / "config").c_str(), 1);
  MessageBoxCatcher boxes;
  Form->Action("AHelpAboutCompile")->trigger();
  // The message box appears asynchronously, so the test waits for it for up to 5000 ms.
  ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }, 5000));
  setenv("PATH", savedPath.c_str(), 1);
  // The message lists the start folder, then the application folder, then the literal word PATH,
  // in the order they were searched.
  EXPECT_EQ(boxes.Texts[0], "不能打开文件：Oscilla\n找过：\n" +
                                QString::fromStdString((Dir.Path / "start" / "Oscilla").string()) +
                                "\n" + QCoreApplication::applicationDirPath() + "/Oscilla\nPATH");
}

TEST_F(MainFormTest, TheRegisterWindowsRequestRebuildsIt) {
  Start();
  QMdiSubWindow* old = Form->ViewWindow(ViewKind::Register);
  // Closing the register window removes it from the form's view table.
  old->close();
  ASSERT_EQ(Form->ViewWindow(ViewKind::Register), nullptr);
  // Posting RecreateRegistWindow and processing it builds a new register window rather than
  // bringing back the closed one.
  QApplication::postEvent(Form.get(), new QEvent(WorkbenchEvents::RecreateRegistWindow));
  QApplication::processEvents();
  EXPECT_NE(Form->ViewWindow(ViewKind::Register), nullptr);
  EXPECT_NE(Form->ViewWindow(ViewKind::Register), old);
}

TEST_F(MainFormTest, ATransferLetsTheWindowPaintButNoInputThroughAndNotesEsc) {
  Start();
  int stops = 0;
  // Counts Stop triggers, because Escape is Stop's shortcut. A key that slipped through would show
  // up here.
  QObject::connect(Form->Action("ADebugStop"), &QAction::triggered, [&] { ++stops; });
  bool painted = false;
  QTimer::singleShot(0, [&] { painted = true; }); // stands for the window's own work
  // Keys go to the focused widget, or to the form if nothing has focus.
  QWidget* target = Form->focusWidget() ? Form->focusWidget() : Form.get();
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  // PumpDuringTransfer runs pending events, so the timer fires, but it swallows the key press. It
  // returns true only when an Escape was among the swallowed keys.
  EXPECT_FALSE(UI.PumpDuringTransfer());
  EXPECT_TRUE(painted);
  QCoreApplication::postEvent(target,
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  EXPECT_TRUE(UI.PumpDuringTransfer());
  EXPECT_FALSE(UI.PumpDuringTransfer()) << "each Esc is taken once";
  EXPECT_EQ(stops, 0) << "the keys reached no command";
}

TEST_F(MainFormTest, ChipModeIsADebugCheckItemShownInTheStatusBarAndKeptInTheProfile) {
  Start();
  QAction* item = Form->Action("ADebugPeripherals");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_TRUE(Form->Menu("Debug")->actions().contains(item));
  QLabel* panel = Form->StatusPanel(TActionHost::ChipStatusPanel);
  EXPECT_TRUE(panel->isHidden());

  // Switching chip mode on creates the chip model with a 12 MHz clock and applies the chip's reset
  // to the SFRs.
  item->trigger();
  Chip* chip = WB->Simulator.Simulator().ChipModel();
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->ClockHz, 12000000u);
  EXPECT_EQ(WB->CPU.SfrAt(SFR_P1), 0xFF); // the chip's reset
  WB->CPU.Code[0] = 0x00;                 // NOP: one machine cycle, 1 us at 12 MHz
  Form->Action("ADebugStep")->trigger();
  Form->RunUpdateHandlers();
  EXPECT_FALSE(panel->isHidden());
  // After one step the panel shows the chip's elapsed time in seconds, and its accessible name
  // repeats that text.
  EXPECT_EQ(panel->text(), "芯片模式 0.000001 s");
  EXPECT_EQ(panel->accessibleName(), panel->text());

  // No switching under a run: the run is using the chip.
  WB->CPU.SetRunning(true);
  EXPECT_FALSE(item->isEnabled());
  WB->CPU.SetRunning(false);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(item->isChecked());
  Finish();

  const ProfileFile profile(ProfileFilePath());
  // Finish stores chip mode and the clock under the Simulator section of the profile.
  EXPECT_EQ(profile.ReadInteger("Simulator", "Peripherals"), 1);
  EXPECT_EQ(profile.ReadString("Simulator", "ClockHz"), "12000000");

  // The next start restores chip mode from the profile. Triggering the item again removes the
  // model and hides the panel.
  Start();
  Form->RunUpdateHandlers();
  EXPECT_TRUE(Form->Action("ADebugPeripherals")->isChecked());
  ASSERT_NE(WB->Simulator.Simulator().ChipModel(), nullptr);
  Form->Action("ADebugPeripherals")->trigger();
  Form->RunUpdateHandlers();
  EXPECT_EQ(WB->Simulator.Simulator().ChipModel(), nullptr);
  EXPECT_TRUE(Form->StatusPanel(TActionHost::ChipStatusPanel)->isHidden());
}

TEST_F(MainFormTest, TheSerialTerminalShowsWhatTheChipSendsAndSendsWhatIsTyped) {
  Start();
  EXPECT_FALSE(Form->Action("AViewSerial")->isVisible()); // offered in chip mode only
  Form->Action("ADebugPeripherals")->trigger();
  Form->RunUpdateHandlers();
  EXPECT_TRUE(Form->Action("AViewSerial")->isVisible());
  // Mode 1 at 9600 baud from timer 1: sends "HI" and stops.
  const uint8_t program[] = {0x75, 0x89, 0x20, 0x75, 0x8D, 0xFD, 0xD2, 0x8E, 0x75,
                             0x98, 0x40, 0x75, 0x99, 0x48, 0x30, 0x99, 0xFD, 0xC2,
                             0x99, 0x75, 0x99, 0x49, 0x30, 0x99, 0xFD, 0x80, 0xFE};
  std::copy(std::begin(program), std::end(program), WB->CPU.Code.begin());
  // Runs the program long enough for both bytes to be sent before the terminal exists. The
  // terminal, once opened, shows what the chip sent earlier.
  WB->Simulator.Simulator().Run(20000);

  Form->Action("AViewSerial")->trigger();
  auto* terminal = dynamic_cast<TWinSerial*>(Form->MdiArea()->activeSubWindow()->widget());
  ASSERT_NE(terminal, nullptr);
  EXPECT_EQ(terminal->Text->toPlainText(), "HI");
  // The hex pane shows the same bytes as two-digit pairs separated by spaces.
  EXPECT_EQ(terminal->Hex->toPlainText(), "48 49");
  Form->RunUpdateHandlers();
  EXPECT_TRUE(Form->Action("AViewSerial")->isChecked());
  // Every control of the terminal must carry an accessible name.
  for (QWidget* control :
       std::initializer_list<QWidget*>{terminal->Text, terminal->Hex, terminal->Input,
                                       terminal->HexInput, terminal->Send, terminal->Clear})
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();

  Chip* chip = WB->Simulator.Simulator().ChipModel();
  // Without HexInput checked, the text is sent as its characters. With it checked, "0D 0a" is read
  // as hex bytes in either case. Return sends just as the button does, and the input is cleared
  // afterwards.
  terminal->Input->setText("ok");
  terminal->Send->click();
  terminal->HexInput->setChecked(true);
  terminal->Input->setText("0D 0a");
  QTest::keyClick(terminal->Input, Qt::Key_Return);
  EXPECT_EQ(std::vector<uint8_t>(chip->Serial.Incoming.begin(), chip->Serial.Incoming.end()),
            (std::vector<uint8_t>{'o', 'k', 0x0D, 0x0A}));
  EXPECT_TRUE(terminal->Input->text().isEmpty());
}

TEST_F(MainFormTest, ThePortViewShowsLatchesAndPinsAndAClickDrivesAPin) {
  Start();
  Form->Action("ADebugPeripherals")->trigger();
  const uint8_t program[] = {0x75, 0x90, 0xA5}; // MOV P1,#0A5H
  std::copy(std::begin(program), std::end(program), WB->CPU.Code.begin());
  Form->Action("ADebugStep")->trigger();
  Form->RunUpdateHandlers();
  ASSERT_TRUE(Form->Action("AViewPorts")->isVisible());
  Form->Action("AViewPorts")->trigger();
  auto* ports = dynamic_cast<TWinPorts*>(Form->MdiArea()->activeSubWindow()->widget());
  ASSERT_NE(ports, nullptr);
  QString latch;
  // Latches[1] is indexed by bit. Reading from bit 7 down to bit 0 gives the most significant bit
  // first, so 0A5H reads "10100101".
  for (int bit = 7; bit >= 0; --bit)
    latch += ports->Latches[1][size_t(bit)]->text();
  EXPECT_EQ(latch, "10100101");
  EXPECT_EQ(ports->Latches[1][0]->accessibleName(), "1");

  Chip* chip = WB->Simulator.Simulator().ChipModel();
  QPushButton* int0 = ports->Pins[3][2];
  EXPECT_EQ(int0->accessibleName(), "P3.2 引脚");
  EXPECT_EQ(int0->text(), "1");
  int0->click();
  // A click drives P3.2 low: the port reads 0xFF with bit 2 cleared, which is 0xFB. The "↓" marks
  // a pin driven from the view.
  EXPECT_EQ(chip->PortLevels(3), 0xFB);
  EXPECT_EQ(int0->text(), "0↓");
  int0->click();
  EXPECT_EQ(chip->PortLevels(3), 0xFF);
  EXPECT_EQ(int0->text(), "1");

  // Out of chip mode there is nothing to show or drive.
  Form->Action("ADebugPeripherals")->trigger();
  ports->ShowPorts();
  EXPECT_FALSE(int0->isEnabled());
  EXPECT_EQ(int0->text(), "-");
}
