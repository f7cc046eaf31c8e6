/*
 * An editor window for one source file. A TSourceTextEdit holds the text, and a TSourceHighlighter
 * colours it in the language that follows from the file name. Each edit action is made together
 * with its handler, and its shortcut works only inside this window. The file, edit and context
 * menus combine these actions with ones taken from the host. LoadFile reads through SourceFile and
 * refuses text longer than the editor's limit. Save, SaveAs and SaveTo write the text back, asking
 * before overwriting a file that changed on disk and before switching to UTF-8 when GBK cannot
 * hold the text. When the editor gains focus, the status bar, the actions and the disk copy are
 * checked again, and closing or refreshing first offers to save changes.
 */
#include "TWinSourceFile.h"

#include "MenuAccessibility.h"
#include "SourceTokens.h"
#include "TActionHost.h"
#include "TDlgFindText.h"
#include "TDlgInputLine.h"
#include "TOption.h"
#include "TSourceHighlighter.h"
#include "TSourceTextEdit.h"
#include "TWorkbenchEvents.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Data value put on the last separator of the file menu, so that separator can be found by this
// value.
constexpr int HistoryMarkTag = 12345;

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// Returns the button pressed; closing the box gives Cancel, because Cancel is one of the buttons.
QMessageBox::StandardButton AskYesNoCancel(QWidget* parent, const QString& text) {
  return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

} // namespace

TWinSourceFile::TWinSourceFile(TActionHost& host, TOption& option, TDlgFindText& findDialog,
                               TDlgInputLine& lineDialog, QWidget* parent)
    : QWidget(parent), Editor(new TSourceTextEdit(this)), Host(host), Option(option),
      FindDialog(findDialog), LineDialog(lineDialog) {
  setObjectName("WinSourceFile");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Editor);
  Editor->setObjectName("Editor");
  Editor->setAccessibleName(QStringLiteral("Editor"));
  // Starting font only; LoadFile replaces it with the font from the settings.
  QFont initial(QStringLiteral("System"));
  initial.setBold(true);
  initial.setPixelSize(14);
  Editor->setFont(initial);
  Highlighter = new TSourceHighlighter(Editor->document(), SourceLanguage::Assembler);

  // Every action is made with its handler, so none can be left without one.
  AEditUndo =
      MakeAction("AEditUndo", QStringLiteral("取消操作(&U)"), "Ctrl+Z", [this] { Editor->undo(); });
  AEditCut =
      MakeAction("AEditCut", QStringLiteral("剪切(&T)"), "Ctrl+X", [this] { Editor->cut(); });
  AEditCopy =
      MakeAction("AEditCopy", QStringLiteral("复制(&C)"), "Ctrl+C", [this] { Editor->copy(); });
  AEditPast =
      MakeAction("AEditPast", QStringLiteral("粘贴(&P)"), "Ctrl+V", [this] { Editor->paste(); });
  ASearchFind =
      MakeAction("ASearchFind", QStringLiteral("查找(&S)..."), "Ctrl+F", [this] { Find(); });
  ASearchFindNext =
      MakeAction("ASearchFindNext", QStringLiteral("查找下一个"), "Ctrl+L", [this] { FindNext(); });
  ASearchGoToLine = MakeAction("ASearchGoToLine", QStringLiteral("跳到行..."), "Ctrl+G",
                               [this] { AskGoToLine(); });
  AFileSave = MakeAction("AFileSave", QStringLiteral("存储(&S)"), "Ctrl+S", [this] { Save(); });
  AFileSaveAs =
      MakeAction("AFileSaveAs", QStringLiteral("另存为(&A)..."), "", [this] { SaveAs(); });
  AEditRrfresh = MakeAction("AEditRrfresh", QStringLiteral("刷新 (&R)"), "", [this] { Refresh(); });
  AEditFont = MakeAction("AEditFont", QStringLiteral("字体(&F)"), "", [this] { ChooseFont(); });
  BuildMenus();

  connect(Editor, &QPlainTextEdit::modificationChanged, this, &TWinSourceFile::ShowModified);
  connect(Editor, &QPlainTextEdit::cursorPositionChanged, this, &TWinSourceFile::ShowCursorPos);
  connect(Editor, &QPlainTextEdit::selectionChanged, this, &TWinSourceFile::ShowCursorPos);
  connect(Editor, &QPlainTextEdit::undoAvailable, this, &TWinSourceFile::UpdateActions);
  connect(Editor, &QPlainTextEdit::copyAvailable, this, &TWinSourceFile::UpdateActions);
  connect(Editor, &QPlainTextEdit::modificationChanged, this, &TWinSourceFile::UpdateActions);
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
          &TWinSourceFile::UpdateActions);
  Editor->installEventFilter(this);
  // Kept as a replaceable function. SaveAs calls it and treats an empty result as a cancel. The
  // dialog opens in the folder of the current file.
  ChooseSaveName = [this] {
    QFileDialog dialog(this, QString(), QFileInfo(CurrentName).absolutePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("asm"));
    dialog.setNameFilters({"*.asm (*.asm)", "*.plm (*.plm)", "*.c (*.c)", "*.* (*)"});
    // The editor asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The first file selected, or an empty string when the dialog is cancelled.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };
  UpdateActions();
}

QAction* TWinSourceFile::MakeAction(const char* name, const QString& caption,
                                    const QString& shortcut, std::function<void()> handler) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  // The handler is moved into the lambda, so the action owns its own copy.
  connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
  if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
  // Each editor's shortcuts reach only that editor.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // The action is added to this widget, so its shortcut works while focus is inside this window
  // even though no menu of this widget is open.
  addAction(action);
  return action;
}

void TWinSourceFile::BuildMenus() {
  EditorFileMenu = new QMenu(QStringLiteral("文件(&F)"), this);
  EditorFileMenu->setObjectName("FileMenu");
  // Host actions that do not exist are skipped, so the menu holds only the actions the host has.
  for (const char* name : {"AFileNew", "AFileOpen", "AFileClose"})
    if (QAction* a = Host.Action(name)) EditorFileMenu->addAction(a);
  EditorFileMenu->addAction(AFileSave);
  EditorFileMenu->addAction(AFileSaveAs);
  EditorFileMenu->addSeparator();
  for (const char* name : {"AFileOutList", "AFileSaveROM", "AFileSaveRAM"})
    if (QAction* a = Host.Action(name)) EditorFileMenu->addAction(a);
  EditorFileMenu->addSeparator();
  if (QAction* exit = Host.Action("AFileExit")) EditorFileMenu->addAction(exit);
  EditorFileMenu->addSeparator()->setData(HistoryMarkTag);
  connect(EditorFileMenu, &QMenu::aboutToShow, this, [this] { Host.F1Click(EditorFileMenu); });
  KeepEntriesAccessible(EditorFileMenu);

  EditMenu = new QMenu(QStringLiteral("编辑(&E)"), this);
  EditMenu->setObjectName("EditMenu");
  ContextMenu = new QMenu(this);
  // The edit menu and the context menu share the same action objects, so enabling or disabling one
  // entry changes it in both.
  for (QMenu* menu : {EditMenu, ContextMenu}) {
    menu->addAction(AEditUndo);
    menu->addSeparator();
    menu->addActions({AEditCut, AEditCopy, AEditPast});
    menu->addSeparator();
    menu->addActions({ASearchFind, ASearchFindNext});
    menu->addSeparator();
    menu->addAction(ASearchGoToLine);
    menu->addSeparator();
  }
  // The font entry is only in the edit menu; refresh is in both.
  EditMenu->addActions({AEditFont, AEditRrfresh});
  ContextMenu->addAction(AEditRrfresh);
  // With the custom policy the editor shows this window's context menu instead of its built-in
  // one, and the actions are updated just before it opens.
  Editor->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    UpdateActions();
    ContextMenu->popup(Editor->mapToGlobal(at));
  });
}

// The enabled states follow the selection, the undo stack, the clipboard and the modified flag;
// the constructor connects this method to the signal of each.
void TWinSourceFile::UpdateActions() {
  const bool selected = Editor->textCursor().hasSelection();
  AEditUndo->setEnabled(Editor->document()->isUndoAvailable());
  AEditCut->setEnabled(selected);
  AEditCopy->setEnabled(selected);
  AEditPast->setEnabled(Editor->canPaste());
  // Save is enabled only while there are unsaved changes; SaveAs stays enabled.
  AFileSave->setEnabled(Editor->document()->isModified());
}

void TWinSourceFile::SetFileName(const QString& path) {
  CurrentName = path;
  setWindowTitle(path);
  // The language is chosen again each time the name changes, so saving under another name can
  // change the colouring.
  Highlighter->SetLanguage(LanguageOfFile(path.toStdString()));
  // A new file enters the history once it has been saved under its name.
  if (QFileInfo::exists(path)) Host.AddHistoryFile(path);
}

bool TWinSourceFile::LoadFile(const QString& path) {
  SourceFile file;
  std::string text;
  // When loading fails, the editor keeps its previous text and name.
  if (!file.Load(path.toStdString(), text)) {
    QMessageBox::warning(this, QApplication::applicationDisplayName(), Text(file.Error));
    return false;
  }
  const QString content = Text(text);
  // The edit control holds no more; a longer file is refused rather than cut.
  if (content.size() > TSourceTextEdit::MaxCharacters) {
    QMessageBox::warning(this, QApplication::applicationDisplayName(),
                         QStringLiteral("文件(%1)超过 %2 个字符，不能编辑")
                             .arg(path)
                             .arg(TSourceTextEdit::MaxCharacters));
    return false;
  }
  // The SourceFile, with its encoding and disk state, replaces the old one only after both checks
  // have passed.
  File = file;
  Editor->setPlainText(content);
  SetFileName(path);
  // Also clears the modified mark in the status bar.
  SetModified(false);
  ApplySettingsFont();
  return true;
}

// Large enough for 80 digit widths and 25 lines, plus the margin, a scroll bar and the frames.
// With an 8-pixel digit, 16-pixel line spacing, a 40-pixel margin, a 16-pixel bar and 10 pixels of
// frame, this gives 40+640+16+10 = 706 by 400+16+10 = 426.
QSize TWinSourceFile::sizeHint() const {
  const QFontMetrics metrics(Editor->font());
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int frame = 2 * Editor->frameWidth() + 2 * int(Editor->document()->documentMargin());
  return {Editor->MarginWidth() + 80 * metrics.horizontalAdvance(QLatin1Char('0')) + bar + frame,
          25 * metrics.lineSpacing() + bar + frame};
}

void TWinSourceFile::ApplySettingsFont() {
  QFont font(Text(Option.FontName));
  // A negative height is a pixel size. A positive point size is applied after it, so with height
  // -16 and size 12 the font ends up at 12 points.
  if (Option.FontHeight < 0) font.setPixelSize(-Option.FontHeight);
  if (Option.FontSize > 0) font.setPointSize(Option.FontSize);
  // The pitch is fixed only for the value 2, the value ChooseFont stores for a fixed-pitch font.
  font.setFixedPitch(Option.FontPitch == 2);
  // Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out, the same bits ChooseFont writes.
  font.setBold(Option.FontStyle & 1);
  font.setItalic(Option.FontStyle & 2);
  font.setUnderline(Option.FontStyle & 4);
  font.setStrikeOut(Option.FontStyle & 8);
  Editor->setFont(font);
  // The stored colour is 00BBGGRR.
  QPalette palette = Editor->palette();
  const uint32_t c = Option.FontColor;
  // For example, 0x000080FF gives red 0xFF, green 0x80 and blue 0x00.
  palette.setColor(QPalette::Text, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  Editor->setPalette(palette);
}

void TWinSourceFile::SetModified(bool modified) {
  // modificationChanged fires only when the flag changes, so the direct call also updates the
  // status bar when the flag stays the same.
  Editor->document()->setModified(modified);
  ShowModified(modified);
}

void TWinSourceFile::ShowModified(bool flag) {
  Host.SetStatusText(1, flag ? QStringLiteral("已修改") : QString());
}

void TWinSourceFile::ShowCursorPos() {
  const QTextCursor cursor = Editor->textCursor();
  // The position is taken from the start of the selection, and the column is 1-based: a cursor at
  // the start of a line shows column 1.
  const QTextBlock block = Editor->document()->findBlock(cursor.selectionStart());
  const int line = block.blockNumber() + 1;
  const int column = cursor.selectionStart() - block.position() + 1;
  Host.SetStatusText(0, QString::asprintf("行:%3d，列:%3d", line, column));
}

bool TWinSourceFile::CheckModified() {
  if (!Editor->document()->isModified()) return true;
  // Yes saves and returns whether the save worked. No keeps the changes unsaved and lets the
  // caller go on. Cancel, or closing the box, stops the caller.
  switch (AskYesNoCancel(this, QStringLiteral("文件(%1)已修改，要保存吗？").arg(CurrentName))) {
  case QMessageBox::Yes: return Save();
  case QMessageBox::No: return true;
  default: return false;
  }
}

bool TWinSourceFile::Save() {
  // A name that still contains the untitled marker goes through SaveAs to get a real name.
  if (CurrentName.contains(QLatin1String(UntitledName))) return SaveAs();
  return SaveTo(CurrentName);
}

bool TWinSourceFile::SaveAs() {
  const QString chosen = ChooseSaveName ? ChooseSaveName() : QString();
  if (chosen.isEmpty()) return false;
  // The overwrite question is asked here, because the dialog is told not to ask it.
  if (QFileInfo::exists(chosen) &&
      AskYesNoCancel(this, QStringLiteral("文件已存在，要覆盖(%1)吗？").arg(chosen)) !=
          QMessageBox::Yes)
    return false;
  if (!SaveTo(chosen)) return false;
  // The name and the history change only after the write has succeeded.
  SetFileName(chosen);
  return true;
}

// A failed save says why and keeps the text, the file name and the modified mark.
bool TWinSourceFile::SaveTo(const QString& path) {
  const std::string name = path.toStdString();
  // This check applies only when writing to the same path the file was loaded from.
  if (File.Path == name && File.ChangedOnDisk() &&
      AskYesNoCancel(this, QStringLiteral("文件(%1)已被其他程序修改，要覆盖吗？").arg(path)) !=
          QMessageBox::Yes)
    return false;
  const std::string text = Editor->toPlainText().toStdString();
  // A save that fails because GBK cannot hold some characters may be tried again in UTF-8, and the
  // file keeps UTF-8 for later saves. Any other failure goes straight to the error check.
  if (!File.Save(name, text) && File.NeedsUtf8) {
    if (AskYesNoCancel(this, QStringLiteral("文件(%1)中有 GBK 编码不能表示的字符，要以 UTF-8 "
                                            "编码存储吗？")
                                 .arg(path)) != QMessageBox::Yes)
      return false;
    File.Encoding = TextEncoding::Utf8;
    File.Save(name, text);
  }
  // The error text left by the last save decides the result.
  if (!File.Error.empty()) {
    QMessageBox::warning(this, QApplication::applicationDisplayName(), Text(File.Error));
    return false;
  }
  SetModified(false);
  return true;
}

void TWinSourceFile::Refresh() {
  // Reloads from disk after offering to save; Cancel keeps the text in the editor.
  if (!CheckModified()) return;
  LoadFile(CurrentName);
}

void TWinSourceFile::CheckChangedOnDisk() {
  // The flag stops a second question while the first box is open, since the box can move focus and
  // come back here through the focus filter.
  if (AskingAboutDisk || !File.ChangedOnDisk()) return;
  AskingAboutDisk = true;
  const QString text =
      Editor->document()->isModified()
          ? QStringLiteral("文件(%1)已被其他程序修改，要重新读入并放弃这里的修改吗？")
          : QStringLiteral("文件(%1)已被其他程序修改，要重新读入吗？");
  const bool reload = QMessageBox::question(this, QApplication::applicationDisplayName(),
                                            text.arg(CurrentName)) == QMessageBox::Yes;
  // Asked once per change; saving later still asks before overwriting it.
  if (!reload || !LoadFile(CurrentName)) File.AcceptDiskState();
  AskingAboutDisk = false;
}

void TWinSourceFile::ChooseFont() {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, Editor->currentCharFormat().font(), this);
  if (!ok) return;
  Editor->setFont(chosen);
  const QFontInfo info(chosen);
  // Stored as a negative pixel height plus a point size, the form ApplySettingsFont reads back.
  Option.FontHeight = -info.pixelSize();
  Option.FontSize = info.pointSize();
  // The family name is cut to 32 characters.
  Option.FontName = chosen.family().left(32).toStdString();
  Option.FontPitch = info.fixedPitch() ? 2 : 1;
  Option.FontStyle =
      static_cast<uint8_t>((chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) |
                           (chosen.underline() ? 4 : 0) | (chosen.strikeOut() ? 8 : 0));
}

void TWinSourceFile::Find() {
  // Only an accepted dialog starts a search; the dialog keeps its fields, which FindNext reads.
  if (FindDialog.exec() == QDialog::Accepted) FindNext();
}

// Forward from the end of the selection, without wrapping round and without a
// message when nothing more is found.
void TWinSourceFile::FindNext() {
  const QString text = FindDialog.FindText->text();
  if (text.isEmpty()) return;
  QTextDocument::FindFlags flags;
  if (FindDialog.CBWholeWord->isChecked()) flags |= QTextDocument::FindWholeWords;
  if (FindDialog.CBMatchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  const QTextCursor cursor = Editor->textCursor();
  // The search starts at the end of the selection, so calling FindNext again moves past the
  // current match.
  const QTextCursor found = Editor->document()->find(text, cursor.selectionEnd(), flags);
  if (!found.isNull()) Editor->setTextCursor(found);
}

void TWinSourceFile::AskGoToLine() {
  // The dialog gives a 1-based line, while SelectLine takes a 0-based block index.
  if (LineDialog.exec() == QDialog::Accepted) SelectLine(LineDialog.Position() - 1);
}

void TWinSourceFile::GoToLine(int line) {
  SelectLine(line - 1);
}

void TWinSourceFile::SelectLine(int index) {
  QTextBlock block = Editor->document()->findBlockByNumber(index);
  // A line outside the document selects the last line.
  if (!block.isValid()) block = Editor->document()->lastBlock();
  QTextCursor cursor(block);
  // Selects the whole line from its start to its end; the editor then scrolls so the line is in
  // the middle.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  Editor->setTextCursor(cursor);
  Editor->centerCursor();
}

void TWinSourceFile::SetMarkedLines(const QSet<int>& lines) {
  Editor->SetMarkedLines(lines);
}

bool TWinSourceFile::event(QEvent* event) {
  // A GoToLine event carries its line number in a TGoToLineRequest; it is handled here and not
  // passed on.
  if (event->type() == WorkbenchEvents::GoToLine) {
    GoToLine(static_cast<TGoToLineRequest*>(event)->Line);
    return true;
  }
  return QWidget::event(event);
}

bool TWinSourceFile::eventFilter(QObject* watched, QEvent* event) {
  // The status texts belong to the host, so the editor writes them again whenever it gains focus,
  // and it also checks the file on disk at that moment.
  if (watched == Editor && event->type() == QEvent::FocusIn) {
    ShowCursorPos();
    ShowModified(Editor->document()->isModified());
    UpdateActions();
    CheckChangedOnDisk();
  }
  // The event is passed on, so the editor still receives its focus.
  return QWidget::eventFilter(watched, event);
}

void TWinSourceFile::closeEvent(QCloseEvent* event) {
  // Cancel, or a failed save, keeps the window open.
  if (CheckModified())
    event->accept();
  else
    event->ignore();
}
