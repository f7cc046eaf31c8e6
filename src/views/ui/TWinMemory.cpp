/*
 * A hex memory window. MemoryRows (Grid) holds the address space, the rows, the edit position and
 * the cell layout. This widget paints the cells Grid describes and turns keys, the wheel, clicks,
 * scroll bars and menu actions into Grid calls. After most changes, CaretMoved repaints the old
 * and new edit cells and recomputes the caret over the nibble being typed. The tag chooses the
 * workbench's Memory2 slot for 2 and Memory1 for any other value. Data is reloaded from the target
 * each time the window is shown.
 */
#include "TWinMemory.h"

#include "TViewStyle.h"
#include "TViewTarget.h"
#include "Workbench.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Bytes that Grid reports as changed are drawn in this colour, in both the hex cells and the ASCII
// column.
const QColor ChangedColor(0xFF, 0, 0);
const QColor DataLineColor(0xC0, 0xC0, 0xC0);
const QColor AsciiColor(0x80, 0x80, 0x80);
// Behind the byte being edited, so the student sees where typed digits go.
const QColor EditCellColor(0xC8, 0xE4, 0xFF);

} // namespace

TWinMemory::TWinMemory(TViewContext& context, int tag, QWidget* parent)
    : QWidget(parent), Context(context), WinTag(tag), VScroll(new QScrollBar(Qt::Vertical, this)),
      HScroll(new QScrollBar(Qt::Horizontal, this)), SpaceGroup(new QActionGroup(this)),
      EditMenu(new QMenu(QStringLiteral("编辑(&E)"), this)), PopupMenu(new QMenu(this)),
      Grid(TargetOf(context.WB), *this),
      Slot(tag == 2 ? context.WB.Views.Memory2 : context.WB.Views.Memory1, this) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  setFont(ViewFont());
  const QFontMetrics metrics(font());
  // The character size comes from the width of 'W' and the font's line height, and is set before
  // any layout is computed.
  Grid.SetCharSize(metrics.horizontalAdvance(QLatin1Char('W')), metrics.height());
  EditMenu->setAccessibleName(AccessibleText(EditMenu->title()));

  // Each table entry binds a member pointer by reference, so the loop fills ActionROM to
  // ActionReg. Their data values, 0 to 3 in table order, are the space indexes that SelectSpace
  // passes to Grid.
  const struct {
    QAction*& Action;
    const char* Name;
    const char* Caption;
  } spaces[] = {{ActionROM, "ActionROM", "程序存储区(&O)"},
                {ActionRAM, "ActionRAM", "数据存储区(&A)"},
                {ActionInCPU, "ActionInCPU", "CPU内部存储区(&I)"},
                {ActionReg, "ActionReg", "特殊寄存器区(&R)"}};
  int space = 0;
  for (const auto& s : spaces) {
    s.Action = NewViewAction(SpaceGroup, s.Name, s.Caption);
    s.Action->setCheckable(true);
    s.Action->setData(space++);
  }
  ActionROM->setChecked(true);
  connect(SpaceGroup, &QActionGroup::triggered, this, &TWinMemory::SelectSpace);
  ActionSetStartAddr = NewViewAction(this, "ActionSetStartAddr", "显示地址(&S)");
  connect(ActionSetStartAddr, &QAction::triggered, this, &TWinMemory::SetStartAddrExecute);
  ActionReload = NewViewAction(this, "ActionReload", "刷新(&R)");
  connect(ActionReload, &QAction::triggered, this, &TWinMemory::ReloadExecute);
  ActionShowAscii = NewViewAction(this, "ActionShowAscii", "显示ASCII");
  ActionShowAscii->setCheckable(true);
  // Connecting to toggled rather than triggered means a programmatic setChecked also reaches Grid.
  connect(ActionShowAscii, &QAction::toggled, this, [this](bool on) { Grid.SetShowAscii(on); });
  // Both menus get the same action objects, so the check states stay shared between them.
  FillMenu(EditMenu);
  FillMenu(PopupMenu);

  VScroll->setAccessibleName(QStringLiteral("垂直滚动条"));
  HScroll->setAccessibleName(QStringLiteral("水平滚动条"));
  VScroll->setFocusPolicy(Qt::NoFocus);
  HScroll->setFocusPolicy(Qt::NoFocus);
  // While the slider is dragged, valueChanged only updates the caption; the rows are scrolled
  // once, on release.
  connect(VScroll, &QScrollBar::valueChanged, this, &TWinMemory::VerticalScroll);
  connect(VScroll, &QScrollBar::sliderReleased, this, [this] { VerticalScroll(VScroll->value()); });
  connect(HScroll, &QScrollBar::valueChanged, this, [this](int col) {
    Grid.SetLeftCol(col);
    CaretMoved();
  });
  ScrollPositionsChanged();
  setWindowTitle(QString::fromStdString(Grid.Caption()));
  CaretMoved();
}

void TWinMemory::FillMenu(QMenu* menu) {
  menu->addActions(SpaceGroup->actions());
  menu->addSeparator();
  menu->addAction(ActionSetStartAddr);
  menu->addSeparator();
  menu->addAction(ActionReload);
  menu->addSeparator();
  menu->addAction(ActionShowAscii);
}

void TWinMemory::SelectSpace(QAction* action) {
  Grid.SelectSpace(action->data().toInt());
  setWindowTitle(QString::fromStdString(Grid.Caption()));
  CaretMoved();
}

void TWinMemory::SetStartAddrExecute() {
  const std::optional<uint16_t> address =
      Context.WB.UI.AskAddress(static_cast<uint16_t>(Grid.StartAddr()), false);
  if (!address) return;
  Grid.SetStartAddr(*address);
  CaretMoved();
}

void TWinMemory::ReloadExecute() {
  Grid.LoadFromTarget();
  update();
}

void TWinMemory::VerticalScroll(int position) {
  if (VScroll->isSliderDown()) {
    setWindowTitle(QString::fromStdString(MemoryRows::ScrollCaption(position)));
    return;
  }
  Grid.ScrollTo(position);
  setWindowTitle(QString::fromStdString(Grid.Caption()));
}

void TWinMemory::ScrollPositionsChanged() {
  const QSignalBlocker blockV(VScroll), blockH(HScroll);
  // Signals are blocked so that copying Grid's state does not call VerticalScroll or the
  // horizontal handler back. The page step is RowCount - 1 because row 0 is the header. Each row
  // holds 16 bytes, so StartAddr 0x0120 puts the bar at row 18.
  VScroll->setRange(0, Grid.SpaceRows() - 1);
  VScroll->setPageStep(Grid.RowCount() - 1);
  VScroll->setValue(Grid.StartAddr() / 16);
  // The horizontal range starts at 1 because column 0, the address column, is painted in every
  // position.
  HScroll->setRange(1, MemoryRows::ColCount - 1);
  HScroll->setValue(Grid.LeftCol());
}

QRect TWinMemory::CellRect(int col, int row) const {
  const int left = Grid.ColumnLeft(col);
  // A negative ColumnLeft means the column has been scrolled off. The empty rect that results is
  // skipped by both update() and PaintCell.
  if (left < 0) return {};
  return {left, Grid.RowTop(row), Grid.ColumnWidth(col), Grid.RowHeight()};
}

void TWinMemory::RepaintCell(int col, int row) {
  update(CellRect(col, row));
}

void TWinMemory::CaretMoved() {
  // The old edit cell is repainted before EditCell is replaced, so the highlight is removed from
  // it.
  update(EditCell);
  EditCell = CellRect(Grid.EditCol(), Grid.EditRow());
  update(EditCell);
  if (EditCell.isEmpty()) {
    CaretRect = {};
    return;
  }
  // The caret is a block over the digit of the nibble being edited, as the text is drawn.
  const QFontMetrics metrics(font());
  const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
  const QString text = QString::fromStdString(Grid.CellText(Grid.EditCol(), Grid.EditRow()));
  const int textWidth = text.isEmpty() ? 2 * digit : metrics.horizontalAdvance(text);
  // The text is centred exactly as PaintCell centres it. For example, a cell 40 wide holding "3F"
  // 16 wide, with digits 8 wide, puts the text at left + 12, and nibble 1 puts the caret at left +
  // 20. An empty cell is measured as two digits.
  const int left = EditCell.left() + (EditCell.width() - textWidth) / 2;
  CaretRect = QRect(left + Grid.EditNibble() * digit, EditCell.top() + 2, digit,
                    std::min(metrics.height() + 2, EditCell.height() - 2));
}

void TWinMemory::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int bar = HScroll->sizeHint().height();
  const int wide = VScroll->sizeHint().width();
  // Scroll bars take their default thickness along the right and bottom edges.
  const int fitted = Grid.FitRows(height(), bar);
  VScroll->setGeometry(width() - wide, 0, wide, height() - bar);
  HScroll->setGeometry(0, height() - bar, width() - wide, bar);
  CaretMoved();
  // Whole rows only: the child window takes the height that fits them.
  if (fitted == height()) return;
  // Inside an MDI frame that is neither maximized nor minimized, the frame is resized by the
  // difference. For example, a height of 310 with 300 fitted shrinks the frame by 10. A top-level
  // window resizes itself, and any other case keeps its height.
  QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (frame && !frame->isMaximized() && !frame->isMinimized())
    frame->resize(frame->width(), frame->height() + fitted - height());
  else if (!frame && isWindow())
    resize(width(), fitted);
}

void TWinMemory::paintEvent(QPaintEvent* event) {
  // Neither Qt nor auto-fill clears this widget, so the dirty rect is filled white first.
  QPainter painter(this);
  painter.setClipRect(event->rect());
  painter.fillRect(event->rect(), Qt::white);
  for (int row = 0; row < Grid.RowCount(); ++row) {
    // Column 0 is painted for every row, and the data columns are painted from LeftCol onward.
    PaintCell(painter, 0, row);
    for (int col = Grid.LeftCol(); col < MemoryRows::ColCount; ++col)
      PaintCell(painter, col, row);
  }
  if (hasFocus()) {
    // Filling with white in Difference mode inverts the pixels under the caret, so the digit stays
    // readable.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(CaretRect, Qt::white);
  }
}

void TWinMemory::PaintCell(QPainter& painter, int col, int row) {
  const QRect cell = CellRect(col, row);
  const QRect withLines = cell.adjusted(0, 0, 1, 1);
  // Grid lines reach one pixel past the cell, so clipping is tested on the enlarged rect.
  if (cell.isEmpty() || !painter.clipRegion().intersects(withLines)) return;
  // The header row and the address column are drawn raised, with light top and left edges and dark
  // bottom and right edges.
  const bool fixed = col == 0 || row == 0;
  if (fixed) {
    painter.fillRect(cell, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.drawLine(cell.topLeft(), cell.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
  } else {
    const bool editing = col == Grid.EditCol() && row == Grid.EditRow();
    painter.fillRect(cell, editing ? EditCellColor : QColor(Qt::white));
  }
  painter.setPen(fixed ? QColor(Qt::black) : DataLineColor);
  painter.drawLine(withLines.bottomLeft(), withLines.bottomRight());
  painter.drawLine(withLines.topRight(), withLines.bottomRight());
  // The last column of each data row holds the ASCII text.
  if (col == MemoryRows::ColCount - 1 && row > 0) {
    PaintAscii(painter, cell, row);
    return;
  }
  const QString text = QString::fromStdString(Grid.CellText(col, row));
  if (text.isEmpty()) return;
  const QFontMetrics metrics(font());
  painter.setPen(Grid.CellChanged(col, row) ? ChangedColor : QColor(Qt::black));
  const int x = cell.left() + (cell.width() - metrics.horizontalAdvance(text)) / 2;
  painter.drawText(x, cell.top() + 3 + metrics.ascent(), text);
}

// Character i is coloured by the changed state of byte column i + 1. Each character is drawn on
// its own, and x advances by that character's width.
void TWinMemory::PaintAscii(QPainter& painter, const QRect& cell, int row) {
  const QString text = QString::fromStdString(Grid.CellText(MemoryRows::ColCount - 1, row));
  if (text.isEmpty()) return;
  const QFontMetrics metrics(font());
  int x = cell.left() + (cell.width() - metrics.horizontalAdvance(text)) / 2;
  for (int i = 0; i < text.size(); ++i) {
    painter.setPen(Grid.CellChanged(i + 1, row) ? ChangedColor : AsciiColor);
    painter.drawText(x, cell.top() + 3 + metrics.ascent(), text.mid(i, 1));
    x += metrics.horizontalAdvance(text.mid(i, 1));
  }
}

void TWinMemory::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  switch (key) {
  // Arrow keys move the nibble or the row.
  case Qt::Key_Left: Grid.MoveNibble(Grid.EditNibble() - 1); break;
  case Qt::Key_Right: Grid.MoveNibble(Grid.EditNibble() + 1); break;
  case Qt::Key_Up: Grid.MoveRow(Grid.EditRow() - 1); break;
  case Qt::Key_Down: Grid.MoveRow(Grid.EditRow() + 1); break;
  default: {
    const int digit = MemoryRows::DigitOfKey(key);
    // A key that is not a digit, or any key with Ctrl or Alt, goes to QWidget, so shortcuts still
    // reach the menus.
    if (digit < 0 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      QWidget::keyPressEvent(event);
      return;
    }
    Grid.TypeDigit(digit);
  }
  }
  // After any handled key, Grid may scroll so that the edit cell stays within the width left of
  // the vertical bar.
  Grid.KeepEditCellVisible(width() - VScroll->width());
  CaretMoved();
}

// This uses the same accumulation as the disassembly window. A positive notch count scrolls up.
// For example, StartAddr 0x200 is row 32, so one notch up with 3 lines per notch goes to row 29.
void TWinMemory::wheelEvent(QWheelEvent* event) {
  // Each notch scrolls the rows as the scroll bar's arrows do, a few rows at a time.
  WheelAngle += event->angleDelta().y();
  const int notches = WheelAngle / 120;
  WheelAngle -= notches * 120;
  if (notches != 0) {
    Grid.ScrollTo(Grid.StartAddr() / 16 - notches * QApplication::wheelScrollLines());
    CaretMoved();
  }
  event->accept();
}

void TWinMemory::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  // The caret is recomputed only when Click reports that the edit position moved.
  if (Grid.Click(event->position().toPoint().x(), event->position().toPoint().y())) CaretMoved();
}

void TWinMemory::contextMenuEvent(QContextMenuEvent* event) {
  // exec opens the popup and does not return until the menu closes.
  PopupMenu->exec(event->globalPos());
}

void TWinMemory::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Grid.LoadFromTarget();
}

void TWinMemory::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The caret is painted only while the window has focus, so its rect is repainted on each focus
  // change.
  update(CaretRect);
}

void TWinMemory::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update(CaretRect);
}

void TWinMemory::closeEvent(QCloseEvent* event) {
  // Releases the Memory1 or Memory2 slot taken in the constructor before the window closes.
  Slot.Release();
  QWidget::closeEvent(event);
}
