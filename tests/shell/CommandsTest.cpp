/*
 * Drives the main form through the MainFormTest fixture: Start brings the form up, and commands
 * are triggered by shortcut, tool button, menu or action. A modal window that appears is handed to
 * the steps of a ModalScript, which answer it, and the test then waits for the script to finish.
 * The tests cover opening, saving and building source files, and the names a screen reader gets
 * for status panels and menus. They also check that the guide window is not modal and that Qt's
 * standard texts are translated.
 */
#include "MainFormFixture.h"
#include "ModalScript.h"
#include "QtTranslations.h"
#include "TDlgGuide.h"
#include "TMainFormCommands.h"
#include "TSourceTextEdit.h"
#include "TWinCompileLinkMsg.h"
#include "TWinSourceFile.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CRLF endings as they are, so saved bytes compare exactly.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a screen reader reads of a menu: each entry's name and whether it is shown and usable.
struct AccessibleEntry {
  QString Name;
  bool Invisible;
  bool Disabled;
};
// Walks the accessibility children of the menu and skips separators; a menu without an interface
// gives an empty list.
std::vector<AccessibleEntry> AccessibleEntries(QMenu* menu) {
  std::vector<AccessibleEntry> entries;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
  for (int i = 0; accessible && i < accessible->childCount(); ++i) {
    QAccessibleInterface* entry = accessible->child(i);
    if (entry->role() == QAccessible::Separator) continue;
    entries.push_back({entry->text(QAccessible::Name), bool(entry->state().invisible),
                       bool(entry->state().disabled)});
  }
  return entries;
}

class CommandsTest : public MainFormTest {
protected:
  // Being in the destructor, Finish also runs after a failed ASSERT has returned early.
  ~CommandsTest() override { Finish(); }
  TWinSourceFile* ActiveEditor() const {
    QMdiSubWindow* active = Form->MdiArea()->activeSubWindow();
    return active ? qobject_cast<TWinSourceFile*>(active->widget()) : nullptr;
  }
  // Qt fires window shortcuts only in the active window, so the form is activated before the
  // Ctrl+key is sent.
  void KeyToWindow(QWidget* target, int key) {
    Form->activateWindow();
    QApplication::setActiveWindow(Form.get());
    QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
  }
};

TEST_F(CommandsTest, EveryRowOfTheActionTableHasAnExecuteHandler) {
  Start();
  // An empty list means every row of the table has a handler.
  EXPECT_EQ(Form->UnhandledActions(), QStringList());
  // A handler for a name that is not in the table is a mistake nobody can miss. The window's
  // threads are running: the death test starts the program afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The process must abort, and its message must name the unknown action.
  EXPECT_DEATH(Form->OnExecute("AFileOpn", Form.get(), [] {}), "AFileOpn");
}

TEST_F(CommandsTest, OpenFromKeyToolButtonAndMenuShowsTheOpenDialogAndOpensTheChosenFile) {
  Start();
  // Each route writes its own file, so the name of the last editor shows which route opened it.
  const struct {
    const char* File;
    std::function<void()> Open;
  } routes[] = {
      {"key.asm", [this] { KeyToWindow(Form.get(), Qt::Key_O); }},
      {"button.asm",
       [this] { QTest::mouseClick(Form->findChild<QWidget*>("BtnAFileOpen"), Qt::LeftButton); }},
      {"menu.asm", [this] { Form->Menu("File")->actions()[1]->trigger(); }},
  };
  for (const auto& route : routes) {
    const QString path = QString::fromStdString(Dir.Write(route.File, "NOP\n").string());
    QStringList filters;
    ModalScript script;
    // Runs on the modal dialog: it records the filters, chooses the file and accepts.
    script.Then([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->objectName().toStdString();
      EXPECT_EQ(dialog->objectName(), "DlgSourceFile");
      filters = dialog->nameFilters();
      dialog->selectFile(path);
      QMetaObject::invokeMethod(dialog, "accept");
    });
    route.Open();
    // The dialog is modal, so the checks wait until the script has answered it, for at most 5000
    // ms.
    ASSERT_TRUE(WaitFor([&] { return script.Done(); }, 5000)) << route.File;
    // Lets events queued by the accepted dialog run before the editor list is read.
    QApplication::processEvents();
    ASSERT_FALSE(Form->SourceEditors().empty()) << route.File;
    EXPECT_EQ(Form->SourceEditors().back()->FileName(), path) << route.File;
    EXPECT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.first().startsWith("*.ASM")) << filters.join(";").toStdString();
  }
}

TEST_F(CommandsTest, TheFirstBuildOfANewFileTakesTheNameItWasSavedUnder) {
  Start(false);
  // Points at the real toolchain so that the build actually runs.
  WB->Option.BINPath = TOOLCHAIN_DIR;
  Form->Action("AFileNew")->trigger();
  TWinSourceFile* editor = ActiveEditor();
  ASSERT_NE(editor, nullptr);
  const fs::path first = Dir.Path / "start" / "FIRST.ASM";
  // Stands in for the save dialog and returns the chosen path.
  editor->ChooseSaveName = [&] { return QString::fromStdString(first.string()); };
  editor->Editor->insertPlainText("        CSEG    AT 0\n"
                                  "START:  MOV     A,#1\n"
                                  "        SJMP    START\n"
                                  "        END\n");
  // Refreshes the action states after the edit, before the build is triggered.
  Form->RunUpdateHandlers();
  QStringList questions;
  ModalScript script;
  // Building an unsaved file asks a question that names Untitled.asm; Yes saves the file under the
  // chosen name first.
  script.Then([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    questions << box->text();
    box->button(QMessageBox::Yes)->click();
  });
  Form->Action("ACompileLink")->trigger();
  // The question is asked while the trigger runs, so the script is already done when it returns.
  ASSERT_TRUE(script.Done());
  EXPECT_TRUE(questions.first().contains("Untitled.asm")) << questions.first().toStdString();

  const QString name = QString::fromStdString(first.string());
  EXPECT_EQ(editor->FileName(), name);
  auto* messages =
      dynamic_cast<TWinCompileLinkMsg*>(Form->ViewWindow(ViewKind::Messages)->widget());
  ASSERT_NE(messages, nullptr);
  // The title is the saved name followed by " : 编译结果".
  EXPECT_EQ(messages->windowTitle(), name + " : 编译结果");
  ASSERT_GT(messages->ListBox->count(), 0);
  EXPECT_EQ(messages->MessageLine(messages->ListBox->count() - 1),
            "LINK/LOCATE RUN COMPLETE.  0 WARNING(S),  0 ERROR(S)");
  // The build files are named after FIRST, and no file under the Untitled name is left in the
  // folder.
  EXPECT_TRUE(fs::exists(Dir.Path / "start" / "FIRST.BAT"));
  for (const char* untitled : {"Untitled.BAT", "Untitled.LST", "Untitled.M51", "Untitled.asm"})
    EXPECT_FALSE(fs::exists(Dir.Path / "start" / untitled)) << untitled;
  // The history holds only the name the file was saved under.
  EXPECT_EQ(Form->History().Files, std::vector<std::string>{first.string()});
}

TEST_F(CommandsTest, CtrlSSavesTheActiveSourceFile) {
  const fs::path file = Dir.Write("start/save.asm", "NOP\r\n");
  Start(false);
  Form->OpenSourceFile(QString::fromStdString(file.string()));
  TWinSourceFile* editor = ActiveEditor();
  ASSERT_NE(editor, nullptr);
  editor->Editor->moveCursor(QTextCursor::End);
  editor->Editor->insertPlainText("RET\r\n");
  editor->Editor->setFocus();
  // After Ctrl+S the file holds both lines with CRLF, and the document is no longer marked
  // modified.
  KeyToWindow(editor->Editor, Qt::Key_S);
  EXPECT_EQ(ReadFile(file), "NOP\r\nRET\r\n");
  EXPECT_FALSE(editor->Editor->document()->isModified());
}

TEST_F(CommandsTest, StatusPanelsAreReadByWhatTheyShow) {
  Start();
  // Reads the name the accessibility interface reports, which is what a screen reader speaks.
  const auto readName = [this](int panel) {
    return QAccessible::queryAccessibleInterface(Form->StatusPanel(panel))->text(QAccessible::Name);
  };
  EXPECT_EQ(readName(2), "等待状态");
  UI.RunningChanged(true);
  EXPECT_EQ(readName(2), "正在运行...");
  // The widget's own accessible name follows the running state as well.
  EXPECT_EQ(Form->StatusPanel(2)->accessibleName(), "正在运行...");
  UI.RunningChanged(false);
  EXPECT_EQ(readName(2), "等待状态");
  Form->SetStatusText(0, "3: 12");
  EXPECT_EQ(readName(0), "3: 12");
}

TEST_F(CommandsTest, TheDisassemblyMenuIsReadableAndOffersHardwareExperimentsOnlyOnTheEmulator) {
  Start();
  ASSERT_NE(Form->ViewWindow(ViewKind::Disassembly), nullptr);
  QWidget* view = Form->ViewWindow(ViewKind::Disassembly)->widget();
  auto* popup = view->findChild<QMenu*>("PopupMenu");
  ASSERT_NE(popup, nullptr);
  // A screen reader met the shared entries in the frame's menu first.
  AccessibleEntries(Form->Menu("Debug"));
  QWidget* pane = view->findChild<QWidget*>("PBDebug");
  // A mouse context-menu event at (5,5) of the pane, with its global point mapped, opens the popup
  // as a right click would.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), pane->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(pane, &event);
  ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }, 2000));

  EXPECT_EQ(QAccessible::queryAccessibleInterface(popup)->text(QAccessible::Name), "反汇编调试");
  const std::vector<AccessibleEntry> entries = AccessibleEntries(popup);
  ASSERT_FALSE(entries.empty());
  // Every entry has a visible name with no & mnemonic marker left in it.
  for (const AccessibleEntry& entry : entries) {
    EXPECT_FALSE(entry.Name.isEmpty());
    EXPECT_FALSE(entry.Invisible) << entry.Name.toStdString();
    EXPECT_FALSE(entry.Name.contains('&')) << entry.Name.toStdString();
  }
  // For a missing name this records a failure and returns a value-initialized entry, whose
  // Disabled is false.
  const auto entry = [&](const QString& name) {
    for (const AccessibleEntry& e : entries)
      if (e.Name == name) return e;
    ADD_FAILURE() << name.toStdString();
    return AccessibleEntry{};
  };
  // On the simulator the software-experiment entry is usable and the hardware one is not; the
  // hardware entry's status tip mentions the emulator, and its tool tip is the same text.
  EXPECT_FALSE(entry("设置PC（软件实验）").Disabled);
  EXPECT_TRUE(entry("设置PC（硬件实验）").Disabled);
  QAction* hard = view->findChild<QMenu*>("SetPCHardTest")->menuAction();
  EXPECT_TRUE(hard->statusTip().contains("仿真器")) << hard->statusTip().toStdString();
  EXPECT_EQ(hard->toolTip(), hard->statusTip());
  popup->close();
}

TEST_F(CommandsTest, TheEditorsFileMenuShowsTheSharedEntriesToAScreenReader) {
  const fs::path file = Dir.Write("start/menu.asm", "NOP\r\n");
  Start(false);
  Form->OpenSourceFile(QString::fromStdString(file.string()));
  ASSERT_NE(ActiveEditor(), nullptr);
  // A screen reader met the shared entries in the frame's File menu first.
  AccessibleEntries(Form->Menu("File"));
  // The editor's own File menu, read after the frame's.
  QMenu* menu = ActiveEditor()->FileMenu();
  menu->popup(QPoint(10, 10));
  ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }, 2000));
  QStringList names;
  for (const AccessibleEntry& entry : AccessibleEntries(menu)) {
    names << entry.Name;
    EXPECT_FALSE(entry.Invisible) << entry.Name.toStdString();
  }
  // The shared entries keep their names with the bracketed accelerator letters.
  for (const char* shared : {"新文件(N)", "打开文件(O)", "关闭(C)", "存储(S)", "退出(E)"})
    EXPECT_TRUE(names.contains(QString::fromUtf8(shared)))
        << shared << " in " << names.join("|").toStdString();
  menu->close();
}

TEST_F(CommandsTest, TheGuideStaysOpenBesideTheWorkbench) {
  Start();
  Form->Action("AHelpAbout")->trigger();
  // The guide opens visible with no active modal widget, and other actions still run meanwhile.
  TDlgGuide* guide = Form->Commands().DlgGuide;
  ASSERT_TRUE(WaitFor([&] { return guide->isVisible(); }, 2000));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The window still takes commands while the guide is open.
  Form->Action("AViewMemory1")->trigger();
  EXPECT_NE(Form->ViewWindow(ViewKind::Memory1), nullptr);
  EXPECT_TRUE(guide->isVisible());
}

// The C locale picks zh_CN for Qt's texts, and any other locale keeps its own name.
TEST(QtTranslations, StandardTextsAreChineseUnderTheCLocale) {
  EXPECT_EQ(QtTextLocale(QLocale::c()).name(), "zh_CN");
  EXPECT_EQ(QtTextLocale(QLocale(QLocale::German, QLocale::Germany)).name(), "de_DE");
  QTranslator* translator = InstallQtTranslations(*qApp, QtTextLocale(QLocale::c()));
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
  // Removes and frees the translator so that later tests in the process see untranslated texts.
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

} // namespace
