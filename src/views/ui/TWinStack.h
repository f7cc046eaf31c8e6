#pragma once

#include "StackRows.h"
#include "TMdiChild.h"
#include "TViewContext.h"
#include "ViewSet.h"

#include <QWidget>

class QCloseEvent;
class QTreeWidget;

// The stack window: internal RAM from SP down to 08H, a byte a row, with the return addresses
// calls pushed and the bytes the last run or step changed in red, as the memory window shows
// them.
class TWinStack : public QWidget, public TargetView, public TMdiChild {
public:
  explicit TWinStack(TViewContext& context, QWidget* parent = nullptr);

  void LoadFromTarget() override;
  void RepaintView() override;

  QTreeWidget* List;

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  TViewContext& Context;
  StackRows Stack;
  ViewSlot<TargetView> Slot;
};
