/*
 * Shows a StackRows model as a three-column tree list of address, value and note. The constructor
 * sets up the list and fills it once; showEvent reloads from the target and then repaints;
 * closeEvent releases the window's view slot. RepaintView throws away every item and rebuilds the
 * list from Stack.Rows(), so no item outlives a repaint. Stack reads the workbench's CPU, previous
 * CPU and debug info, and each row's Changed flag decides whether its value is painted red.
 */
#include "TWinStack.h"

#include "TViewStyle.h"
#include "Workbench.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The foreground for the value column of rows whose Changed flag is set.
const QColor ChangedColor(0xFF, 0, 0);

} // namespace

// Slot takes the workbench's stack view entry and this window, and closeEvent releases it.
TWinStack::TWinStack(TViewContext& context, QWidget* parent)
    : QWidget(parent), List(new QTreeWidget(this)), Context(context),
      Stack(context.WB.CPU, context.WB.PrevCPU, context.WB.DebugInfo),
      Slot(context.WB.Views.Stack, this) {
  setWindowTitle(QStringLiteral("堆栈"));
  setFont(ViewFont());
  List->setObjectName("StackList");
  List->setAccessibleName(QStringLiteral("堆栈"));
  List->setHeaderLabels({QStringLiteral("地址"), QStringLiteral("值"), QStringLiteral("说明")});
  List->setRootIsDecorated(false);
  List->setSelectionMode(QAbstractItemView::NoSelection);
  List->setFocusPolicy(Qt::NoFocus);
  List->header()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(List);
  // Wide enough for the header and the widest address or value, before any row exists.
  const QFontMetrics metrics(List->font());
  List->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("地址FF")) + 12);
  List->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("值FF")) + 12);
  RepaintView();
}

// Only reloads the target's state; the list is unchanged until RepaintView runs, which is why
// showEvent calls both.
void TWinStack::LoadFromTarget() {
  StackRows::LoadFromTarget(Context.WB.CPU, Context.WB.Device);
}

void TWinStack::RepaintView() {
  // The rows are taken before the list is cleared, and each repaint rebuilds every item.
  const std::vector<StackRow> rows = Stack.Rows();
  List->clear();
  for (const StackRow& row : rows) {
    // Address and value are two uppercase hex digits, the address with an H suffix: address 0x07
    // holding 0x3A shows as "07H" and "3A".
    auto* item = new QTreeWidgetItem(List, {QString::asprintf("%.2XH", row.Address),
                                            QString::asprintf("%.2X", row.Value),
                                            QString::fromStdString(row.Note)});
    if (row.Changed) item->setForeground(1, ChangedColor);
    // The window may be narrow: the note is read whole from its tool tip.
    item->setToolTip(2, item->text(2));
  }
}

void TWinStack::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  LoadFromTarget();
  RepaintView();
}

void TWinStack::closeEvent(QCloseEvent* event) {
  Slot.Release();
  QWidget::closeEvent(event);
}
