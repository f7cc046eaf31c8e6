/*
 * Connects the build menu commands to BuildDriver and gives the driver the window parts it uses:
 * the editors it checks and marks, the messages and disassembly views, and a blocking run of the
 * batch process. The constructor binds the action rows, registers the editor, messages-view and
 * module-loader factories with the host, and hooks caption updates. While ExecuteAndWait runs,
 * Building is true: the command entry points and the module loader return at once, the build
 * actions are disabled, and an application-wide event filter drops user input.
 */
#include "TCompileActions.h"

#include "BatchRunner.h"
#include "BuildMessages.h"
#include "Process.h"
#include "TActionBinding.h"
#include "TDlgFindText.h"
#include "TDlgInputLine.h"
#include "TWinCompileLinkMsg.h"
#include "TWinSourceFile.h"
#include "TWorkbenchEvents.h"
#include "UserInput.h"
#include "Workbench.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

#include <cstdlib>

namespace {

// Shown as the main window's title while the batch process runs; the old title is put back
// afterwards.
constexpr const char* BuildingCaption = "正在编译，请稍等";

// How long one wait for the batch process lasts before pending events are handled.
constexpr int WaitSliceMs = 15;

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// clang-format off
constexpr TActionBinding<TCompileActions> Rows[] = {
  {"ACompileLink", &TCompileActions::CompileLink, &TCompileActions::BuildOffered},
  {"ACompileLinkLoad", &TCompileActions::CompileLinkLoad, &TCompileActions::BuildOffered},
  {"ACompileLoadModule", &TCompileActions::LoadModule, Always},
};
// clang-format on

} // namespace

TCompileActions::TCompileActions(TActionHost& host, QWidget& mainWindow, Workbench& wb)
    : Driver(wb, *this), RunnerProgram(QCoreApplication::applicationFilePath()), Host(host),
      MainWindow(mainWindow), WB(wb), FindDialog(std::make_unique<TDlgFindText>(&mainWindow)),
      LineDialog(std::make_unique<TDlgInputLine>(&mainWindow)) {
  // Opens in the program's CurrentDir, not the process's working directory; an empty result means
  // the dialog was cancelled.
  ChooseModule = [this] {
    return QFileDialog::getOpenFileName(
        &MainWindow, QString(), QString::fromStdString(WB.Option.CurrentDir.string()),
        "*.OMF (*.OMF *.omf);;*.HEX;*.IHX (*.HEX *.hex *.IHX *.ihx);;"
        "*.BIN (*.BIN *.bin);;*.OBJ;*.O (*.OBJ *.O *.obj *.o);;"
        "*.* (*)");
  };
  BindActions(Host, this, *this, ActionRows());
  Host.SetEditorFactory([this]() -> TSourceEditor* { return NewEditor(); });
  Host.SetViewFactory(ViewKind::Messages, [this]() -> QWidget* {
    auto* window = new TWinCompileLinkMsg(WB.Views);
    // The map file is the main name with .m51, worked out each time the view asks, so it follows
    // the current build.
    window->MapName = [this] {
      return PathConventions::Native().ChangeExt(Driver.MainName(), ".m51");
    };
    window->GoToSource = [this](const MessageTarget& target) { GoToSource(target); };
    return window;
  });
  Host.SetModuleLoader([this](const QString& path) {
    // Modules handed over during a build are dropped; the others load with the quiet notice.
    if (!Building) Driver.LoadModule(path.toStdString(), BuildDriver::LoadNotice::Quiet);
  });
  Host.AddUpdateHandler([this] { UpdateCaptions(); });
}

TCompileActions::~TCompileActions() = default;

std::span<const TActionBinding<TCompileActions>> TCompileActions::ActionRows() {
  return Rows;
}

// A command given while a build runs (a shortcut queued before it) is dropped.
void TCompileActions::CompileLink() {
  if (!Building) Driver.ACompileLink();
}

void TCompileActions::CompileLinkLoad() {
  if (!Building) Driver.ACompileLinkLoad();
}

void TCompileActions::LoadModule() {
  // Checked before the dialog opens, so no file dialog appears during a build.
  if (Building) return;
  const QString chosen = ChooseModule();
  if (!chosen.isEmpty()) Driver.LoadModule(chosen.toStdString());
}

bool TCompileActions::BuildOffered() const {
  return Driver.RuleB().Enabled && !Building;
}

void TCompileActions::UpdateCaptions() {
  const BuildDriver::Availability rule = Driver.RuleB();
  // When building is not offered, the captions stay as they were last set.
  if (!rule.Enabled) return;
  if (QAction* link = Host.Action("ACompileLink")) link->setText(Text(rule.Link));
  if (QAction* load = Host.Action("ACompileLinkLoad")) load->setText(Text(rule.LinkLoad));
}

void TCompileActions::UpdateActions() {
  ApplyEnabled(Host, *this, ActionRows());
  UpdateCaptions();
}

TWinSourceFile* TCompileActions::NewEditor() {
  auto* editor = new TWinSourceFile(Host, WB.Option, *FindDialog, *LineDialog);
  // Kept as a QPointer, so Editors() leaves the editor out once it is destroyed.
  EditorList.append(editor);
  return editor;
}

QList<TWinSourceFile*> TCompileActions::Editors() const {
  QList<TWinSourceFile*> editors;
  for (const QPointer<TWinSourceFile>& editor : EditorList)
    if (editor) editors.append(editor.data());
  return editors;
}

std::string TCompileActions::ActiveEditorFile() const {
  // Takes the first QMdiArea under the main window. No area, no active window, or a window that is
  // not an editor gives an empty name.
  const auto* area = MainWindow.findChild<QMdiArea*>();
  const QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
  const auto* editor = active ? qobject_cast<TWinSourceFile*>(active->widget()) : nullptr;
  return editor ? editor->FileName().toStdString() : std::string();
}

bool TCompileActions::CheckModified(const std::string& fileName) {
  for (TWinSourceFile* editor : Editors())
    if (editor->FileName().toStdString() == fileName && !editor->CheckModified()) return false;
  return true;
}

// The batch process runs while the window keeps painting; user input is held
// back except Esc, which ends the build's processes.
bool TCompileActions::ExecuteAndWait(const std::string& batchFile, int showMode,
                                     const std::string& folder) {
  const QString caption = MainWindow.windowTitle();
  MainWindow.setWindowTitle(QString::fromUtf8(BuildingCaption));
  const char* path = std::getenv("PATH");
  // The terminal comes from CORVEL_TERMINAL and a search of PATH; an unset PATH counts as empty.
  const std::string terminal = BuildTerminal(std::getenv("CORVEL_TERMINAL"), path ? path : "");
  ChildProcess child;
  child.WorkingDirectory = folder;
  // The batch runs through this program itself as its runner, in the build's folder.
  const bool started =
      child.Start(BatchRunnerCommand(RunnerProgram.toStdString(), batchFile, showMode, terminal),
                  nullptr, true);
  // When the process cannot start, nothing is disabled, only the title is restored, and false is
  // returned.
  if (started) {
    Building = true;
    Cancelled = false;
    UpdateActions();
    qApp->installEventFilter(this);
    while (!child.Wait(WaitSliceMs)) {
      // Between waits, pending events run for up to one slice, so the window keeps painting; input
      // reaches eventFilter and is dropped there.
      QCoreApplication::processEvents(QEventLoop::AllEvents, WaitSliceMs);
      if (Cancelled) child.Kill();
    }
    qApp->removeEventFilter(this);
    Building = false;
    UpdateActions();
  }
  MainWindow.setWindowTitle(caption);
  return started;
}

bool TCompileActions::eventFilter(QObject* watched, QEvent* event) {
  // IsUserInput decides which event types count as input; the others, such as paints, pass on.
  if (Building && IsUserInput(event->type())) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      Cancelled = true;
    // Returning true consumes the event, Esc included, so no widget receives it.
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

TWinCompileLinkMsg* TCompileActions::Messages() const {
  // Null when the messages view is not open or is of another type.
  return dynamic_cast<TWinCompileLinkMsg*>(WB.Views.Messages);
}

void TCompileActions::BeginCompileResult(const std::string& caption) {
  Host.ShowView(ViewKind::Messages);
  if (TWinCompileLinkMsg* window = Messages()) {
    // Emptied at once, so old messages do not show while the build runs.
    window->SetMessages({});
    window->setWindowTitle(Text(caption));
    if (QWidget* frame = window->parentWidget()) frame->setWindowTitle(Text(caption));
  }
}

// The editors of the files the messages name mark their lines until the next build.
void TCompileActions::ShowCompileResult(const std::vector<std::string>& lines) {
  if (TWinCompileLinkMsg* window = Messages()) window->SetMessages(lines);
  for (TWinSourceFile* editor : Editors()) {
    // Each editor's set is rebuilt, so an editor that no message names loses its marks.
    QSet<int> marked;
    for (const std::string& line : lines) {
      // A line whose target has no positive line number, or names another file, marks nothing;
      // file names must match exactly.
      const MessageTarget target = TargetOfMessage(line, std::string());
      if (target.Line > 0 && Text(target.FileName) == editor->FileName())
        marked.insert(target.Line);
    }
    editor->SetMarkedLines(marked);
  }
}

TSourceEditor* TCompileActions::EditorOf(const QString& fileName) const {
  for (TWinSourceFile* editor : Editors())
    if (editor->FileName() == fileName) return editor;
  return nullptr;
}

void TCompileActions::GoToSource(const MessageTarget& target) {
  // A target that could not be resolved carries an error, which is shown instead of opening
  // anything.
  if (!target.Error.empty()) {
    QMessageBox::warning(&MainWindow, QApplication::applicationDisplayName(), Text(target.Error));
    return;
  }
  if (target.FileName.empty()) return;
  const QString name = Text(target.FileName);
  Host.OpenSourceFile(name);
  // A line of -1 means the file is opened without moving to a line.
  if (target.Line == -1) return;
  if (auto* editor = dynamic_cast<QObject*>(EditorOf(name)))
    QCoreApplication::postEvent(editor, new TGoToLineRequest(target.Line));
}

void TCompileActions::CloseDisassembly() {
  auto* view = dynamic_cast<QWidget*>(WB.Views.Disassembly);
  if (!view) return;
  QWidget* frame = view->parentWidget();
  if (auto* child = qobject_cast<QMdiSubWindow*>(frame))
    child->close();
  else
    view->close();
}

void TCompileActions::OpenDisassembly(const TDefModuleInfo* module) {
  Host.ShowView(ViewKind::Disassembly);
  DisassemblyView* view = WB.Views.Disassembly;
  if (!view) return;
  // With no module, the view keeps its module and only the PC is brought into view.
  if (module) {
    view->SetCurModule(module);
    view->SetMode(0);
    view->RepaintCodePane();
  }
  // The new window starts at its module's first line or at 0000H: the PC's line comes into view.
  WB.ShowPC();
}
