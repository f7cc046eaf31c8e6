#pragma once

#include "DebugCommands.h"
#include "TActionBinding.h"
#include "TViewContext.h"

#include <QObject>

#include <span>

class TActionHost;
class TDlgBrowseBreakPoint;
class QWidget;

// Hooks the frame's Debug-menu actions to the debug commands: each row of its two action tables
// runs a command and gives its enable rule, one update handler keeps the check marks and the
// PC = cursor caption, and the disassembly window is the frame's view of that kind.
class TDebugActions : public QObject {
  Q_OBJECT
public:
  static constexpr int ChipTimeIntervalMs = 200;

  // dialogParent owns the breakpoint browser.
  TDebugActions(TActionHost& host, TViewContext context, QWidget* dialogParent);
  ~TDebugActions() override;

  DebugCommands Debug;
  TDlgBrowseBreakPoint* DlgBrowseBreakPoint;

  // The actions the debug commands implement, and those implemented here.
  static std::span<const TActionBinding<DebugCommands>> CommandRows();
  static std::span<const TActionBinding<TDebugActions>> OwnRows();

  void ADebugBrowseBreakPointExecute();
  void ToggleBreakPoint();
  // The check items take the state the click gave them.
  void UseInterruptClick();
  void PeripheralsClick();
  void BoardClick();
  void RealTimeClick();
  void ReConnect();
  bool CursorKnown() const;
  bool ChipModeOffered() const;
  bool ChipModeOn() const;
  // Reconnecting is offered while the port is closed.
  bool ReConnectOffered() const;
  // Check marks and captions of the actions hooked here.
  void Update();
  // "芯片模式" and the simulated time in the status bar while chip mode is on.
  void ShowChipTime();

private:
  TActionHost& Host;
  TViewContext Context;
};
