/*
 * Runs the main window's own menu commands; one table binds each action name to a member and an
 * enable rule. Members act on the form's MDI area, its view and chip-view slots and its editor
 * factory. The workbench supplies the current directory and is handed to the chip windows built
 * here. The enable rules test the MDI area: an active child for closing, any child for the Window
 * menu.
 */
#include "TFrameCommands.h"

#include "TMainForm.h"
#include "TSourceEditor.h"
#include "TWinBoard.h"
#include "TWinPorts.h"
#include "TWinSerial.h"
#include "Workbench.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// clang-format off
constexpr TActionBinding<TFrameCommands> Rows[] = {
  {"AFileNew", &TFrameCommands::FileNew, Always},
  {"AFileOpen", &TFrameCommands::FileOpen, Always},
  {"AFileClose", &TFrameCommands::FileClose, &TFrameCommands::ChildActive},
  {"AFileExit", &TFrameCommands::FileExit, Always},
  {"AViewDebug", &TFrameCommands::ShowView<ViewKind::Disassembly>, Always},
  {"AViewRegist", &TFrameCommands::ShowView<ViewKind::Register>, Always},
  {"AViewMemory1", &TFrameCommands::ShowView<ViewKind::Memory1>, Always},
  {"AViewMemory2", &TFrameCommands::ShowView<ViewKind::Memory2>, Always},
  {"AViewVariable", &TFrameCommands::ShowView<ViewKind::Variable>, Always},
  {"AViewStack", &TFrameCommands::ShowView<ViewKind::Stack>, Always},
  {"AViewCLMsg", &TFrameCommands::ShowView<ViewKind::Messages>, Always},
  {"AViewSerial", &TFrameCommands::ViewSerial, Always},
  {"AViewPorts", &TFrameCommands::ViewPorts, Always},
  {"AViewBoard", &TFrameCommands::ViewBoard, Always},
  {"AWindowCascad", &TFrameCommands::WindowCascade, &TFrameCommands::AnyChild},
  {"AWindowTitleH", &TFrameCommands::WindowTileHorizontally, &TFrameCommands::AnyChild},
  {"AWindowTitleV", &TFrameCommands::WindowTileVertically, &TFrameCommands::AnyChild},
  {"AWindowPrevious", &TFrameCommands::WindowPrevious, &TFrameCommands::AnyChild},
  {"AWindowNext", &TFrameCommands::WindowNext, &TFrameCommands::AnyChild},
  {"AWindowCloseAll", &TFrameCommands::WindowCloseAll, &TFrameCommands::AnyChild},
  {"AHelpFile", &TFrameCommands::StartOscilla, Always},
  {"AHelpAboutCompile", &TFrameCommands::StartOscilla, Always},
  {"ADebugAddValue", &TFrameCommands::AddValue, Always},
};
// clang-format on

} // namespace

TFrameCommands::TFrameCommands(TMainForm& form, Workbench& wb)
    : QObject(&form), Form(form), WB(wb) {
  // The rows are bound on the form itself, which acts as the action host.
  BindActions(Form, this, *this, ActionRows());
}

std::span<const TActionBinding<TFrameCommands>> TFrameCommands::ActionRows() {
  return Rows;
}

void TFrameCommands::FileNew() {
  // Without an editor factory, New does nothing.
  if (!Form.EditorFactory) return;
  TSourceEditor* editor = Form.EditorFactory();
  // The new editor is named Untitled.asm in the option's current directory and marked unmodified,
  // as nothing has been typed into it.
  editor->SetFileName(QString::fromStdString((WB.Option.CurrentDir / "Untitled.asm").string()));
  editor->SetModified(false);
  // The editor becomes a child through its QWidget side, and the sub-window AddChild returns is
  // shown at once.
  Form.AddChild(dynamic_cast<QWidget*>(editor))->show();
}

void TFrameCommands::FileOpen() {
  const QString file = Form.ChooseSourceFile();
  // An empty name opens nothing.
  if (!file.isEmpty()) Form.OpenSourceFile(file);
}

void TFrameCommands::FileClose() {
  if (QMdiSubWindow* active = Form.Mdi->activeSubWindow()) active->close();
}

void TFrameCommands::FileExit() {
  Form.close();
}

void TFrameCommands::ViewSerial() {
  // The form gets the slot it keeps the serial window in, together with a factory that builds one
  // over the workbench.
  Form.ShowChipView(Form.SerialWindow, [this] { return new TWinSerial(WB); });
}

void TFrameCommands::ViewPorts() {
  Form.ShowChipView(Form.PortsWindow, [this] { return new TWinPorts(WB); });
}

void TFrameCommands::ViewBoard() {
  Form.ShowChipView(Form.BoardWindow, [this] { return new TWinBoard(WB); });
}

void TFrameCommands::WindowCascade() {
  Form.Cascade();
}

void TFrameCommands::WindowTileHorizontally() {
  // The orientation passed is crossed with the command's name: horizontal tiling passes
  // Qt::Vertical, and vertical tiling passes Qt::Horizontal.
  Form.Tile(Qt::Vertical);
}

void TFrameCommands::WindowTileVertically() {
  Form.Tile(Qt::Horizontal);
}

void TFrameCommands::WindowPrevious() {
  Form.Mdi->activatePreviousSubWindow();
}

void TFrameCommands::WindowNext() {
  Form.Mdi->activateNextSubWindow();
}

void TFrameCommands::WindowCloseAll() {
  Form.CloseAllChildren();
}

// Both Help rows in the table run this command.
void TFrameCommands::StartOscilla() {
  Form.StartOscilla();
}

void TFrameCommands::AddValue() {
  // ShowView brings the variable window up, so its add command exists before it is looked up.
  QWidget* variable = Form.ShowView(ViewKind::Variable);
  // The add action is found by its object name; when the window or the action is missing, nothing
  // happens.
  if (QAction* add = variable ? variable->findChild<QAction*>("ActionAdd") : nullptr)
    add->trigger();
}

bool TFrameCommands::ChildActive() const {
  // The window count alone is not enough here: closing needs an active sub-window.
  return Form.Mdi->activeSubWindow() != nullptr;
}

bool TFrameCommands::AnyChild() const {
  // Any child enables the Window commands, even when none of them is active.
  return !Form.Children().isEmpty();
}
