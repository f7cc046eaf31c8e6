/*
 * Tests the source editor window, TWinSourceFile, against a TestFrame whose Status and History
 * record what the editor reports. The tests cover GBK files with CR LF line ends and the UTF-8
 * fallback, the caret shown in the status bar, find next, the go-to-line dialog and posted
 * requests, saving under a new name, the prompts for modified and changed-on-disk files, menus and
 * pasting. BoxAnswers supplies the replies to message boxes in order and collects their texts.
 */
#include "ScriptedUI.h"
#include "TDlgFindText.h"
#include "TDlgInputLine.h"
#include "TSourceTextEdit.h"
#include "TWinSourceFile.h"
#include "TWorkbenchEvents.h"
#include "TempDir.h"
#include "TestFrame.h"
#include "TextEncoding.h"
#include "UiHelpers.h"
#include "Workbench.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>

#include <fstream>

#include <gtest/gtest.h>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the file as raw bytes, so line ends and encoding are compared exactly; a file that
  // cannot be opened reads as empty.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SourceEditorTest : public ::testing::Test {
protected:
  // Loads the file into a new editor that shares the fixture's dialogs. Adding it to the MDI area
  // hands ownership to that area.
  TWinSourceFile* Open(const std::filesystem::path& path) {
    auto* editor = new TWinSourceFile(Frame, WB.Option, FindDialog, LineDialog);
    EXPECT_TRUE(editor->LoadFile(QString::fromStdString(path.string())));
    Frame.Mdi->addSubWindow(editor)->show();
    return editor;
  }
  QString SelectedText(TWinSourceFile* editor) {
    return editor->Editor->textCursor().selectedText();
  }

  TempDir Dir;
  ScriptedUI UI;
  Workbench WB{UI, Dir.Path};
  TestFrame Frame;
  TDlgFindText FindDialog;
  TDlgInputLine LineDialog;
};

TEST_F(SourceEditorTest, GbkFileIsEditedAndSavedAsGbkWithItsLineEnds) {
  const auto path = Dir.Write("demo.asm", Utf8ToGbk("; 延时程序\r\n        NOP\r\n"));
  TWinSourceFile* editor = Open(path);
  EXPECT_EQ(editor->windowTitle().toStdString(), path.string());
  EXPECT_EQ(Frame.History.back().toStdString(), path.string());
  // CR LF is shown as "\n", and the save below writes it back as CR LF while the last line stays
  // without a line end.
  EXPECT_EQ(editor->Editor->toPlainText(), QStringLiteral("; 延时程序\n        NOP\n"));
  EXPECT_FALSE(editor->AFileSave->isEnabled());
  editor->Editor->moveCursor(QTextCursor::End);
  QTest::keyClicks(editor->Editor, "; ");
  editor->Editor->insertPlainText(QStringLiteral("完"));
  EXPECT_EQ(Frame.Status[1], QStringLiteral("已修改"));
  EXPECT_TRUE(editor->AFileSave->isEnabled());
  editor->AFileSave->trigger();
  EXPECT_EQ(Frame.Status[1], QString());
  EXPECT_EQ(ReadFile(path), Utf8ToGbk("; 延时程序\r\n        NOP\r\n; 完"));
}

TEST_F(SourceEditorTest, CaretPositionIsShownOneBased) {
  TWinSourceFile* editor = Open(Dir.Write("a.asm", "NOP\nMOV A,#1\n"));
  editor->GoToLine(2);
  EXPECT_EQ(SelectedText(editor), QStringLiteral("MOV A,#1"));
  // Both the line and the column are shown counting from 1.
  EXPECT_EQ(Frame.Status[0], QStringLiteral("行:  2，列:  1"));
  editor->Editor->moveCursor(QTextCursor::EndOfLine);
  EXPECT_EQ(Frame.Status[0], QStringLiteral("行:  2，列:  9"));
}

TEST_F(SourceEditorTest, FindNextWalksThroughTheMatchesAndStopsAtTheLast) {
  TWinSourceFile* editor = Open(Dir.Write("a.asm", "mov A,#1\nMOV B,#2\nMOVX @DPTR,A\n"));
  FindDialog.FindText->setText("mov");
  editor->Editor->moveCursor(QTextCursor::Start);
  std::vector<int> found;
  for (int i = 0; i < 4; ++i) {
    editor->ASearchFindNext->trigger();
    found.push_back(editor->Editor->textCursor().selectionStart());
  }
  // The matches start at 0, 9 and 18, and a fourth search finds none after 18, so the selection
  // stays there. Whole-word search then skips MOVX and stops at 9.
  EXPECT_EQ(found, (std::vector<int>{0, 9, 18, 18}));
  FindDialog.CBWholeWord->setChecked(true);
  editor->Editor->moveCursor(QTextCursor::Start);
  editor->ASearchFindNext->trigger();
  editor->ASearchFindNext->trigger();
  editor->ASearchFindNext->trigger();
  EXPECT_EQ(editor->Editor->textCursor().selectionStart(), 9);
  FindDialog.CBMatchCase->setChecked(true);
  editor->Editor->moveCursor(QTextCursor::Start);
  FindDialog.FindText->setText("MOV");
  editor->ASearchFindNext->trigger();
  // With case matching on, "MOV" skips the lowercase match at 0.
  EXPECT_EQ(editor->Editor->textCursor().selectionStart(), 9);
  FindDialog.CBWholeWord->setChecked(false);
  FindDialog.CBMatchCase->setChecked(false);
}

TEST_F(SourceEditorTest, GoToLineDialogKeepsTheLastLineAndRequestsArePosted) {
  TWinSourceFile* editor = Open(Dir.Write("a.asm", "ONE\nTWO\nTHREE\n"));
  // Accepts the next dialog so the trigger below returns, and the dialog keeps 3 as its value.
  CloseNextDialog(true);
  LineDialog.EInputLine->setValue(3);
  editor->ASearchGoToLine->trigger();
  EXPECT_EQ(SelectedText(editor), QStringLiteral("THREE"));
  EXPECT_EQ(LineDialog.Position(), 3);
  // A posted request takes effect only once events are processed.
  QCoreApplication::postEvent(editor, new TGoToLineRequest(1));
  QCoreApplication::processEvents();
  EXPECT_EQ(SelectedText(editor), QStringLiteral("ONE"));
  editor->GoToLine(99);
  EXPECT_EQ(editor->Editor->textCursor().blockNumber(), 3);
}

TEST_F(SourceEditorTest, UntitledFileIsSavedUnderANewName) {
  auto* editor = new TWinSourceFile(Frame, WB.Option, FindDialog, LineDialog);
  Frame.Mdi->addSubWindow(editor)->show();
  editor->SetFileName(QString::fromStdString((Dir.Path / "Untitled.asm").string()));
  editor->SetModified(false);
  QTest::keyClicks(editor->Editor, "NOP");
  const auto target = Dir.Write("taken.asm", "old");
  // Replaces the file chooser so the save goes to a name that already exists.
  editor->ChooseSaveName = [&] { return QString::fromStdString(target.string()); };
  {
    BoxAnswers boxes({QMessageBox::No});
    editor->AFileSave->trigger();
    EXPECT_EQ(boxes.Texts,
              std::vector<std::string>{"文件已存在，要覆盖(" + target.string() + ")吗？"});
  }
  // Refusing to overwrite leaves the existing file as it was.
  EXPECT_EQ(ReadFile(target), "old");
  BoxAnswers boxes({QMessageBox::Yes});
  editor->AFileSave->trigger();
  EXPECT_EQ(ReadFile(target), "NOP");
  EXPECT_EQ(editor->FileName().toStdString(), target.string());
  EXPECT_FALSE(editor->Editor->document()->isModified());
}

TEST_F(SourceEditorTest, CheckModifiedAsksAndCancelStopsTheCaller) {
  const auto path = Dir.Write("a.asm", "NOP\n");
  TWinSourceFile* editor = Open(path);
  // An unmodified file asks nothing and lets the caller go on.
  EXPECT_TRUE(editor->CheckModified());
  QTest::keyClicks(editor->Editor, "X");
  {
    BoxAnswers boxes({QMessageBox::Cancel});
    // Cancel returns false so the caller stops, and nothing is saved.
    EXPECT_FALSE(editor->CheckModified());
    EXPECT_EQ(boxes.Texts,
              std::vector<std::string>{"文件(" + path.string() + ")已修改，要保存吗？"});
  }
  {
    BoxAnswers boxes({QMessageBox::No});
    // No lets the caller go on without saving, as the file check below shows.
    EXPECT_TRUE(editor->CheckModified());
  }
  EXPECT_EQ(ReadFile(path), "NOP\n");
  BoxAnswers boxes({QMessageBox::Yes});
  EXPECT_TRUE(editor->CheckModified());
  // The caret was at the start, so the typed X comes before NOP.
  EXPECT_EQ(ReadFile(path), "XNOP\n");
}

TEST_F(SourceEditorTest, FailedSaveKeepsTheTextAndTheModifiedMark) {
  const auto path = Dir.Write("sub/a.asm", "NOP\n");
  TWinSourceFile* editor = Open(path);
  QTest::keyClicks(editor->Editor, "X");
  std::filesystem::remove_all(Dir.Path / "sub");
  // The folder went away: overwriting what is (not) there is asked first.
  BoxAnswers boxes({QMessageBox::Yes, QMessageBox::Ok});
  editor->AFileSave->trigger();
  ASSERT_EQ(boxes.Texts.size(), 2u);
  EXPECT_EQ(boxes.Texts[1].rfind("无法写入文件：" + path.string(), 0), 0u) << boxes.Texts[1];
  // After the error the text and the modified state stay, so nothing typed is lost.
  EXPECT_EQ(editor->Editor->toPlainText(), QStringLiteral("XNOP\n"));
  EXPECT_TRUE(editor->Editor->document()->isModified());
  EXPECT_EQ(Frame.Status[1], QStringLiteral("已修改"));
}

TEST_F(SourceEditorTest, TextGbkCannotHoldIsSavedAsUtf8OnlyAfterAsking) {
  const auto path = Dir.Write("a.asm", Utf8ToGbk("; 注释\n"));
  TWinSourceFile* editor = Open(path);
  editor->Editor->moveCursor(QTextCursor::End);
  // This character has no GBK form, so the save asks before writing UTF-8.
  editor->Editor->insertPlainText(QStringLiteral("; ☃\n"));
  {
    BoxAnswers boxes({QMessageBox::No});
    editor->AFileSave->trigger();
    EXPECT_EQ(boxes.Texts.size(), 1u);
  }
  EXPECT_EQ(ReadFile(path), Utf8ToGbk("; 注释\n"));
  BoxAnswers boxes({QMessageBox::Yes});
  editor->AFileSave->trigger();
  // Yes writes the whole text as UTF-8, including the comment that was GBK before.
  EXPECT_EQ(ReadFile(path), "; 注释\n; ☃\n");
}

TEST_F(SourceEditorTest, FileChangedOnDiskIsReloadedWhenTheUserAgrees) {
  const auto path = Dir.Write("a.asm", "NOP\n");
  TWinSourceFile* editor = Open(path);
  Dir.Write("a.asm", "RET\n");
  {
    BoxAnswers boxes({QMessageBox::No});
    editor->CheckChangedOnDisk();
    editor->CheckChangedOnDisk();
    // After a No, the second check does not ask again about the same change.
    EXPECT_EQ(boxes.Texts.size(), 1u);
  }
  EXPECT_EQ(editor->Editor->toPlainText(), QStringLiteral("NOP\n"));
  Dir.Write("a.asm", "SJMP $\n");
  BoxAnswers boxes({QMessageBox::Yes});
  // A new change on disk asks again, and Yes reloads the text.
  editor->CheckChangedOnDisk();
  EXPECT_EQ(editor->Editor->toPlainText(), QStringLiteral("SJMP $\n"));
}

TEST_F(SourceEditorTest, ActionsAndMenusCarryTheirCaptions) {
  TWinSourceFile* editor = Open(Dir.Write("a.asm", "NOP\n"));
  EXPECT_EQ(editor->FileMenu()->title(), QStringLiteral("文件(&F)"));
  ASSERT_EQ(editor->MergedMenus().size(), 1);
  QStringList edit;
  for (QAction* a : editor->MergedMenus()[0]->actions())
    edit << (a->isSeparator() ? "-" : a->objectName());
  // The merged edit menu lists the actions by object name, with "-" for each separator.
  EXPECT_EQ(edit.join(' ').toStdString(),
            "AEditUndo - AEditCut AEditCopy AEditPast - ASearchFind ASearchFindNext - "
            "ASearchGoToLine - AEditFont AEditRrfresh");
  EXPECT_EQ(editor->ASearchFindNext->shortcut(), QKeySequence("Ctrl+L"));
  EXPECT_EQ(editor->AEditRrfresh->text(), QStringLiteral("刷新 (&R)"));
  // Cut is off until something is selected.
  EXPECT_FALSE(editor->AEditCut->isEnabled());
  editor->Editor->selectAll();
  EXPECT_TRUE(editor->AEditCut->isEnabled());
}

TEST_F(SourceEditorTest, PastingFromAnEmptyClipboardLeavesTheTextAsItWas) {
  TWinSourceFile* editor = Open(Dir.Write("a.asm", "NOP\n"));
  QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
  QGuiApplication::clipboard()->clear(QClipboard::Selection);
  editor->Editor->moveCursor(QTextCursor::End);
  QTest::keyClick(editor->Editor, Qt::Key_V, Qt::ControlModifier);
  editor->AEditPast->trigger();
  // Ctrl+V, the paste action, a middle click and an empty MIME object all leave the text
  // unchanged.
  QTest::mouseClick(editor->Editor->viewport(), Qt::MiddleButton);
  auto* empty = new QMimeData;
  QGuiApplication::clipboard()->setMimeData(empty);
  editor->Editor->paste();
  EXPECT_EQ(editor->Editor->toPlainText(), QStringLiteral("NOP\n"));
  QGuiApplication::clipboard()->setText(QStringLiteral("RET"));
  // Once the clipboard holds text, pasting inserts it at the end.
  editor->Editor->paste();
  EXPECT_EQ(editor->Editor->toPlainText(), QStringLiteral("NOP\nRET"));
}

} // namespace
