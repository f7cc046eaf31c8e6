/*
 * Connects the Debug-menu actions to the debug commands through two tables of action name, handler
 * and enable rule. Commands rows call the Debug member, and Own rows call this object. The host's
 * update handler copies workbench state into the check marks and the set-PC caption. A timer shows
 * the chip time while the CPU runs, because update handlers wait for the run to end. Click
 * handlers read the action's new check state and store it in the workbench option and the
 * simulator.
 */
#include "TDebugActions.h"

#include "TActionHost.h"
#include "TDlgBrowseBreakPoint.h"
#include "TWinDebug.h"
#include "Workbench.h"

#include <QAction>
#include <QTimer>

namespace {

// clang-format off
constexpr TActionBinding<DebugCommands> Commands[] = {
  {"ADebugRun", &DebugCommands::Run, Always},
  {"ADebugRunToAddress", &DebugCommands::RunToAddress, Always},
  {"ADebugRunToCursor", &DebugCommands::RunToCursor, &DebugCommands::CursorKnown},
  {"ADebugStep", &DebugCommands::Step, Always},
  {"ADebugStepOver", &DebugCommands::StepOver, &DebugCommands::StepOverOffered},
  {"ADebugAutoStep", &DebugCommands::AutoStep, Always},
  {"ADebugAutoStepOver", &DebugCommands::AutoStepOver, &DebugCommands::StepOverOffered},
  {"ADebugReset", &DebugCommands::Reset, Always},
  {"ADebugResetRun", &DebugCommands::ResetRun, Always},
  {"ADebugStop", &DebugCommands::Stop, &DebugCommands::StopEnabled},
  {"ADebugHalt", &DebugCommands::Halt, Always},
  {"ADebugSetPC", &DebugCommands::SetPC, Always},
  {"ADebugSetCurPC", &DebugCommands::SetCurPC, &DebugCommands::CursorKnown},
  {"ADebugClearAllBreakPoint", &DebugCommands::ClearAllBreakPoints,
   &DebugCommands::ClearAllBreakPointsEnabled},
};

// The board and real-time items are enabled only while chip mode is both offered and chosen; the
// peripherals item only needs it offered.
constexpr TActionBinding<TDebugActions> Own[] = {
  {"ADebugSetClearBreakPoint", &TDebugActions::ToggleBreakPoint, &TDebugActions::CursorKnown},
  {"ADebugBrowseBreakPoint", &TDebugActions::ADebugBrowseBreakPointExecute, Always},
  {"ADebugUseInterrupt", &TDebugActions::UseInterruptClick, Always},
  {"ADebugPeripherals", &TDebugActions::PeripheralsClick, &TDebugActions::ChipModeOffered},
  {"ADebugBoard", &TDebugActions::BoardClick, &TDebugActions::ChipModeOn},
  {"ADebugRealTime", &TDebugActions::RealTimeClick, &TDebugActions::ChipModeOn},
  {"AOptionReConnect", &TDebugActions::ReConnect, &TDebugActions::ReConnectOffered},
};
// clang-format on

} // namespace

TDebugActions::TDebugActions(TActionHost& host, TViewContext context, QWidget* dialogParent)
    : Debug(context.WB), DlgBrowseBreakPoint(new TDlgBrowseBreakPoint(context.WB.DebugInfo,
                                                                      context.WB.UI, dialogParent)),
      Host(host), Context(std::move(context)) {
  // Each table is bound against a different receiver: the command rows against Debug, the own rows
  // against this object.
  BindActions(Host, this, Debug, CommandRows());
  BindActions(Host, this, *this, OwnRows());
  Host.AddUpdateHandler([this] { Update(); });
  // The update handlers wait for the end of a run; the simulated time goes on meanwhile.
  auto* clock = new QTimer(this);
  // The timer is parented to this object and ticks every 200 ms for its lifetime; it shows the
  // time only while the CPU runs, and Update covers the other cases.
  connect(clock, &QTimer::timeout, this, [this] {
    if (Context.WB.CPU.Running) ShowChipTime();
  });
  clock->start(ChipTimeIntervalMs);
  // The factory captures a copy of Context, so each disassembly window gets its own context and
  // not a reference into this object.
  Host.SetViewFactory(ViewKind::Disassembly,
                      [context = Context] { return new TWinDebug(context); });
}

TDebugActions::~TDebugActions() = default;

std::span<const TActionBinding<DebugCommands>> TDebugActions::CommandRows() {
  return Commands;
}

std::span<const TActionBinding<TDebugActions>> TDebugActions::OwnRows() {
  return Own;
}

void TDebugActions::ToggleBreakPoint() {
  if (DisassemblyView* view = Context.WB.Views.Disassembly) view->ToggleBreakpointAtCursor();
}

void TDebugActions::UseInterruptClick() {
  // The action has already toggled when this runs, so its check state becomes the workbench
  // setting.
  Context.WB.UseInterrupt = Host.Action("ADebugUseInterrupt")->isChecked();
}

void TDebugActions::PeripheralsClick() {
  Debug.SetChipMode(Host.Action("ADebugPeripherals")->isChecked());
}

// The board goes on and off with the chip left as it is; a reset is the student's choice.
void TDebugActions::BoardClick() {
  // Sync attaches or detaches the board on the simulator's current chip without a reset; Refresh
  // then reloads and repaints the views so the change shows.
  Context.WB.Option.Simulator.Board = Host.Action("ADebugBoard")->isChecked();
  Context.WB.LabBoard.Sync(Context.WB.Simulator.Simulator().ChipModel(),
                           Context.WB.Option.Simulator.Board);
  Context.WB.Refresh();
}

void TDebugActions::RealTimeClick() {
  Context.WB.Option.Simulator.RealTime = Host.Action("ADebugRealTime")->isChecked();
  // Both the option and the running simulator take the value, so it applies now and again whenever
  // the option is applied.
  Context.WB.Simulator.Simulator().RealTime = Context.WB.Option.Simulator.RealTime;
}

void TDebugActions::ReConnect() {
  Debug.ReConnect();
}

bool TDebugActions::CursorKnown() const {
  return Debug.CursorKnown();
}

bool TDebugActions::ChipModeOffered() const {
  return Debug.ChipModeOffered();
}

bool TDebugActions::ChipModeOn() const {
  // A chip mode that is chosen but not offered still leaves these items disabled.
  return Debug.ChipModeOffered() && Debug.ChipModeChosen();
}

bool TDebugActions::ReConnectOffered() const {
  // Reconnecting is enabled only while the port is closed.
  return !Context.WB.Port.IsOpen();
}

void TDebugActions::ADebugBrowseBreakPointExecute() {
  // The gutter is repainted only when Browse reports a change and a disassembly view is open.
  if (!DlgBrowseBreakPoint->Browse(Context.WB.BreakPoints)) return;
  if (DisassemblyView* view = Context.WB.Views.Disassembly) view->RepaintGutter();
}

void TDebugActions::Update() {
  // Each action is looked up by name and skipped when the host has none by that name.
  if (QAction* action = Host.Action("ADebugSetCurPC"))
    action->setText(QString::fromStdString(Debug.SetCurPCCaption()));
  if (QAction* action = Host.Action("ADebugUseInterrupt"))
    action->setChecked(Context.WB.UseInterrupt);
  if (QAction* action = Host.Action("ADebugPeripherals"))
    action->setChecked(Debug.ChipModeChosen());
  if (QAction* action = Host.Action("ADebugBoard"))
    action->setChecked(Context.WB.Option.Simulator.Board);
  if (QAction* action = Host.Action("ADebugRealTime"))
    action->setChecked(Context.WB.Option.Simulator.RealTime);
  // Ending with the chip time also refreshes the status panel after a run has stopped.
  ShowChipTime();
}

void TDebugActions::ShowChipTime() {
  // The panel text comes from DebugCommands.
  Host.SetStatusText(TActionHost::ChipStatusPanel, QString::fromStdString(Debug.ChipStatusText()));
}
