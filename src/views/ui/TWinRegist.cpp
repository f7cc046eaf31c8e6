/*
 * Shows the target's registers as a grid of bevel buttons built from RegisterCells and lets the
 * user edit or reconfigure them. The constructor makes one button per cell on a sheet inside a
 * scroll area. LayOutCells asks RegisterCells for the positions at the current width and moves the
 * buttons there. UpdateCells and LoadFromTarget rewrite only the value cells' texts, changed marks
 * and tool tips. Btns[i] always shows Cells.Cells()[i]. A new register list or reloaded defaults
 * close the window, and its destructor posts RecreateRegistWindow so that a window built from the
 * new cells takes its place.
 */
#include "TWinRegist.h"

#include "TBevelBtn.h"
#include "TDlgRegistorMange.h"
#include "TViewStyle.h"
#include "TViewTarget.h"
#include "TWorkbenchEvents.h"
#include "Workbench.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

TWinRegist::TWinRegist(TViewContext& context, TDlgRegistorMange& manager, QObject* eventTarget,
                       QWidget* parent)
    : QWidget(parent), Context(context), Manager(manager), EventTarget(eventTarget),
      Cells(TargetOf(context.WB)), Scroll(new QScrollArea(this)), Sheet(new QWidget),
      EditMenu(new QMenu(QStringLiteral("编辑(&E)"), this)), PopupMenu(new QMenu(this)),
      Slot(context.WB.Views.Register, this) {
  setWindowTitle(QStringLiteral("寄存器 (Corvel)"));
  setMinimumWidth(120);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  setFont(ViewFont());
  EditMenu->setAccessibleName(AccessibleText(EditMenu->title()));
  // The cells lie on a sheet that scrolls when they do not fit the window's height.
  Scroll->setFrameShape(QFrame::NoFrame);
  Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Scroll->setBackgroundRole(QPalette::Button);
  Scroll->verticalScrollBar()->setAccessibleName(QStringLiteral("垂直滚动条"));
  Sheet->setBackgroundRole(QPalette::Button);
  Sheet->setAutoFillBackground(true);
  Scroll->setWidget(Sheet);

  // ShowCells and LayOutCells index Cells.Cells() with the indices of Btns, so they rely on the
  // cell list keeping the length it has here; a new list therefore goes through a rebuild.
  for (size_t i = 0; i < Cells.Cells().size(); ++i) {
    const RegisterCell& cell = Cells.Cells()[i];
    auto* btn = new TBevelBtn(Sheet);
    btn->setObjectName(QString::fromStdString(cell.ComponentName));
    btn->Tag = cell.Tag;
    btn->setText(QString::fromStdString(cell.Caption));
    btn->setAccessibleName(btn->text());
    // Name cells are raised and take clicks; value cells are lowered and only display.
    btn->SetStyle(cell.IsNameCell() ? bsRaised : bsLowered);
    btn->resize(RegisterCells::CellWidth, RegisterCells::CellHeight);
    // A name too wide for its cell is drawn smaller; the tool tip shows it whole.
    if (cell.IsNameCell()) {
      btn->setToolTip(btn->text());
      // The handler captures the index, not the cell, so it looks up the current cell when it is
      // clicked.
      btn->OnClick = [this, i] { EditCell(i); };
    }
    Btns.push_back(btn);
  }

  ActionRegistorMange = NewViewAction(this, "ActionRegistorMange", "寄存器设置(&R)");
  connect(ActionRegistorMange, &QAction::triggered, this, &TWinRegist::RegistorMangeExecute);
  ActionReLoadRegistor = NewViewAction(this, "ActionReLoadRegistor", "重新装入寄存器(&L)");
  connect(ActionReLoadRegistor, &QAction::triggered, this, &TWinRegist::ReLoadRegistorExecute);
  ActionRegRefresh = NewViewAction(this, "ActionRegRefresh", "刷新(&F)");
  connect(ActionRegRefresh, &QAction::triggered, this, [this] { LoadFromTarget(); });
  for (QMenu* menu : {EditMenu, PopupMenu}) {
    menu->addAction(ActionRegistorMange);
    menu->addAction(ActionReLoadRegistor);
    menu->addSeparator();
    menu->addAction(ActionRegRefresh);
  }
  // Places the buttons for the starting size; resizeEvent repeats this whenever the size changes.
  LayOutCells();
  UpdateCells();
}

TWinRegist::~TWinRegist() {
  // Posted only now, so that the new window is made after this one is gone.
  if (RebuildPending && EventTarget)
    QCoreApplication::postEvent(EventTarget, new QEvent(WorkbenchEvents::RecreateRegistWindow));
}

TBevelBtn* TWinRegist::Cell(const QString& componentName) const {
  // A linear search by object name, which each button takes from its cell's ComponentName; the
  // first match wins.
  for (TBevelBtn* btn : Btns)
    if (btn->objectName() == componentName) return btn;
  return nullptr;
}

void TWinRegist::UpdateCells() {
  Cells.UpdateCells();
  ShowCells();
}

void TWinRegist::ShowCells() {
  for (size_t i = 0; i < Btns.size(); ++i) {
    RegisterCell& cell = Cells.Cells()[i];
    // Name cells keep the captions set in the constructor; only value cells follow the target.
    if (cell.IsNameCell()) continue;
    Btns[i]->setText(QString::fromStdString(cell.Caption));
    Btns[i]->SetCaptionChanged(cell.CaptionChanged);
    Btns[i]->setToolTip(QString::fromStdString(Cells.ValueToolTip(cell)));
  }
}

void TWinRegist::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutCells();
}

// The layout may run in two passes. The cells are first laid out at the full width. If they are
// then taller than the window, the vertical scroll bar will take room, so they are laid out again
// at the width minus the bar. For example, a 200-pixel window with a 16-pixel bar lays out
// too-tall cells at 184 pixels.
void TWinRegist::LayOutCells() {
  Scroll->setGeometry(rect());
  int sheetWidth = width();
  Cells.Layout(sheetWidth);
  if (Cells.Height() > height()) {
    sheetWidth -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Scroll);
    Cells.Layout(sheetWidth);
  }
  // The sheet is at least as tall as the window, so its background also fills the area below short
  // content.
  Sheet->resize(sheetWidth, std::max(Cells.Height(), height()));
  for (size_t i = 0; i < Btns.size(); ++i)
    Btns[i]->move(Cells.Cells()[i].Left, Cells.Cells()[i].Top);
}

void TWinRegist::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Values are read from the target before the cells are updated and shown.
  LoadFromTarget();
  UpdateCells();
}

void TWinRegist::contextMenuEvent(QContextMenuEvent* event) {
  PopupMenu->exec(event->globalPos());
}

void TWinRegist::EditCell(size_t index) {
  TBevelBtn* btn = Btns[index];
  const RegisterCell& cell = Cells.Cells()[index];
  // The name cell looks pressed while the dialog is open, and it is raised again whether or not a
  // value was entered.
  btn->SetStyle(bsLowered);
  const std::optional<uint16_t> value = Context.WB.UI.AskAddress(Cells.CurrentValue(cell), false);
  // When the dialog is cancelled the optional is empty and the register keeps its value.
  if (value) Cells.EditValue(cell, *value);
  btn->SetStyle(bsRaised);
  UpdateCells();
}

void TWinRegist::RegistorMangeExecute() {
  // The dialog starts from a copy of the current list; unless it is accepted, nothing changes.
  Manager.List.Records = Context.WB.CPU.Registers;
  if (Manager.exec() != QDialog::Accepted) return;
  Workbench& wb = Context.WB;
  // The CPU and PrevCPU are cleared and then given the same list, so the two stay aligned.
  wb.CPU.ClearRegisters();
  wb.PrevCPU.ClearRegisters();
  wb.CPU.Registers = Manager.List.Records;
  wb.PrevCPU.Registers = Manager.List.Records;
  // The buttons were built from the old list, so the window is replaced rather than updated.
  CloseForRebuild();
}

void TWinRegist::ReLoadRegistorExecute() {
  Context.WB.CPU.LoadDefaultRegisters();
  Context.WB.PrevCPU.LoadDefaultRegisters();
  CloseForRebuild();
}

void TWinRegist::CloseForRebuild() {
  RebuildPending = true;
  // Inside an MDI area the sub-window frame is closed; otherwise this widget itself is closed.
  // WA_DeleteOnClose makes the close destroy it, and that runs the destructor that posts the
  // rebuild request.
  QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!frame) frame = this;
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->close();
}

void TWinRegist::closeEvent(QCloseEvent* event) {
  // The view slot is released as soon as the window closes, before any deletion.
  Slot.Release();
  QWidget::closeEvent(event);
}
