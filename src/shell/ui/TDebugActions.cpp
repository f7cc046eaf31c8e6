#include "TDebugActions.h"

#include "TActionHost.h"
#include "TDlgBrowseBreakPoint.h"
#include "TWinDebug.h"
#include "Workbench.h"

#include <QAction>
#include <QTimer>

TDebugActions::TDebugActions(TActionHost& host, TViewContext context, QWidget* dialogParent)
    : Debug(context.WB), DlgBrowseBreakPoint(new TDlgBrowseBreakPoint(context.WB.DebugInfo,
                                                                      context.WB.UI, dialogParent)),
      Host(host), Context(std::move(context)) {
  On("ADebugRun", &DebugCommands::Run);
  On("ADebugRunToAddress", &DebugCommands::RunToAddress);
  On("ADebugRunToCursor", &DebugCommands::RunToCursor);
  On("ADebugStep", &DebugCommands::Step);
  On("ADebugStepOver", &DebugCommands::StepOver);
  On("ADebugAutoStep", &DebugCommands::AutoStep);
  On("ADebugAutoStepOver", &DebugCommands::AutoStepOver);
  On("ADebugReset", &DebugCommands::Reset);
  On("ADebugResetRun", &DebugCommands::ResetRun);
  On("ADebugStop", &DebugCommands::Stop);
  On("ADebugHalt", &DebugCommands::Halt);
  On("ADebugSetPC", &DebugCommands::SetPC);
  On("ADebugSetCurPC", &DebugCommands::SetCurPC);
  On("ADebugClearAllBreakPoint", &DebugCommands::ClearAllBreakPoints);
  On("AOptionReConnect", &DebugCommands::ReConnect);
  On("ADebugSetClearBreakPoint", [this] {
    if (DisassemblyView* view = Context.WB.Views.Disassembly) view->ToggleBreakpointAtCursor();
  });
  On("ADebugBrowseBreakPoint", [this] { ADebugBrowseBreakPointExecute(); });
  On("ADebugUseInterrupt",
     [this] { Context.WB.UseInterrupt = Host.Action("ADebugUseInterrupt")->isChecked(); });
  On("ADebugPeripherals",
     [this] { Debug.SetChipMode(Host.Action("ADebugPeripherals")->isChecked()); });
  // The board goes on and off with the chip left as it is; a reset is the student's choice.
  On("ADebugBoard", [this] {
    Context.WB.Option.Simulator.Board = Host.Action("ADebugBoard")->isChecked();
    Context.WB.LabBoard.Sync(Context.WB.Port.BuiltInSimulator().ChipModel(),
                             Context.WB.Option.Simulator.Board);
    Context.WB.Refresh();
  });
  Host.AddUpdateHandler([this] { Update(); });
  // The update handlers wait for the end of a run; the simulated time goes on meanwhile.
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, [this] {
    if (Context.WB.CPU.Running) ShowChipTime();
  });
  clock->start(ChipTimeIntervalMs);
  Host.SetViewFactory(DisassemblyKind, [context = Context] { return new TWinDebug(context); });
}

TDebugActions::~TDebugActions() = default;

void TDebugActions::On(const char* name, void (DebugCommands::*command)()) {
  On(name, [this, command] { (Debug.*command)(); });
}

void TDebugActions::On(const char* name, std::function<void()> handler) {
  Host.OnExecute(name, this, std::move(handler));
}

void TDebugActions::ADebugBrowseBreakPointExecute() {
  if (!DlgBrowseBreakPoint->Browse(Context.WB.BreakPoints)) return;
  if (DisassemblyView* view = Context.WB.Views.Disassembly) view->RepaintGutter();
}

void TDebugActions::Update() {
  auto set = [this](const char* name, bool enabled) {
    if (QAction* action = Host.Action(name)) action->setEnabled(enabled);
  };
  const bool cursor = Debug.CursorKnown();
  for (const char* name : {"ADebugRunToCursor", "ADebugSetCurPC", "ADebugSetClearBreakPoint"})
    set(name, cursor);
  if (QAction* action = Host.Action("ADebugSetCurPC"))
    action->setText(QString::fromStdString(Debug.SetCurPCCaption()));
  const bool stepOver = Debug.StepOverOffered();
  set("ADebugStepOver", stepOver);
  set("ADebugAutoStepOver", stepOver);
  set("ADebugStop", Debug.StopEnabled());
  set("ADebugClearAllBreakPoint", Debug.ClearAllBreakPointsEnabled());
  if (QAction* action = Host.Action("ADebugUseInterrupt"))
    action->setChecked(Context.WB.UseInterrupt);
  set("ADebugPeripherals", Debug.ChipModeOffered());
  if (QAction* action = Host.Action("ADebugPeripherals"))
    action->setChecked(Debug.ChipModeChosen());
  set("ADebugBoard", Debug.ChipModeOffered() && Debug.ChipModeChosen());
  if (QAction* action = Host.Action("ADebugBoard"))
    action->setChecked(Context.WB.Option.Simulator.Board);
  ShowChipTime();
}

void TDebugActions::ShowChipTime() {
  Host.SetStatusText(TActionHost::ChipStatusPanel, QString::fromStdString(Debug.ChipStatusText()));
}
