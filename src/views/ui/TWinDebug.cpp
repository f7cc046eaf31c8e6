/*
 * The disassembly window shows two panes that it paints itself, a gutter (PBInfo) and a code pane
 * (PBDebug), plus two scroll bars, all driven by a DisassemblyRows model. Every input, whether a
 * key, click, wheel turn, scroll-bar action or menu action, changes the model and then calls
 * Refill. Refill has the model prepare its rows, copies the scroll range, caption and action
 * states, and schedules repaints. Painting happens in eventFilter for the panes and reads only
 * what the model prepared; each row's laid-out text is cached in Painted. The first show gives the
 * model its font metrics and row count before loading, and resizes before that are ignored.
 */
#include "TWinDebug.h"

#include "ExperimentMenu.h"
#include "Experiments.h"
#include "MenuAccessibility.h"
#include "TOmf.h"
#include "Workbench.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// This colour is used for rows that Model.Kind reports as MixedSource.
const QColor MixedSourceColour(0x40, 0x80, 0x80);
// Behind the PC's row, so the current line is seen at a glance.
const QColor PCRowShade(0xFF, 0xF4, 0xC0);

// Strips the '&' accelerator marker so it does not appear in a tool tip.
QString WithoutAccelerator(QString caption) {
  return caption.remove(QLatin1Char('&'));
}

// Font families are tried in the order listed, and the TypeWriter hint asks for a fixed-pitch
// fallback. A pixel size rather than a point size keeps the row height in pixels fixed.
QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei Mono"),
                    QStringLiteral("DejaVu Sans Mono")});
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(14);
  return font;
}

} // namespace

TWinDebug::TWinDebug(TViewContext context, QWidget* parent)
    : QWidget(parent), PBInfo(new QWidget(this)), PBDebug(new QWidget(this)),
      SBHScroll(new QScrollBar(Qt::Horizontal, this)),
      SBVScroll(new QScrollBar(Qt::Vertical, this)), Context(std::move(context)),
      Model(Context.WB.CPU, Context.WB.CodeValid, Context.WB.Device, Context.WB.DebugInfo,
            Context.WB.BreakPoints),
      Slot(Context.WB.Views.Disassembly, this) {
  // This must run before the loads below; otherwise the ":/debug/..." paths do not resolve to the
  // SVG glyphs.
  Q_INIT_RESOURCE(debugglyphs);
  BreakPointGlyph.load(":/debug/BMPBREAKPOINT", "SVG");
  CurrentPCGlyph.load(":/debug/BMPCURRENTPC", "SVG");
  RunLineGlyph.load(":/debug/BMPRUNLINE", "SVG");
  setObjectName("WinDebug");
  setFont(WindowFont());
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);

  PBInfo->setObjectName("PBInfo");
  // The gutter's width is fixed, and PaintGutter places its glyphs and the four-digit line number
  // inside it, starting from x = 40.
  PBInfo->setFixedWidth(GutterWidth);
  PBInfo->setCursor(Qt::PointingHandCursor);
  PBDebug->setObjectName("PBDebug");
  PBDebug->setCursor(Qt::IBeamCursor);
  SBHScroll->setObjectName("SBHScroll");
  SBVScroll->setObjectName("SBVScroll");
  // With WA_OpaquePaintEvent set, Qt does not clear the panes, so eventFilter fills them white
  // itself. The filter also sends each pane's mouse, wheel and context-menu events to this window.
  for (QWidget* pane : {PBInfo, PBDebug}) {
    pane->setAttribute(Qt::WA_OpaquePaintEvent);
    pane->setContextMenuPolicy(Qt::DefaultContextMenu);
    pane->installEventFilter(this);
  }
  // The scroll bars take no focus, so every key reaches the window.
  for (QScrollBar* bar : {SBHScroll, SBVScroll})
    bar->setFocusPolicy(Qt::NoFocus);
  // The horizontal bar counts characters cut off at the left, up to the model's MaxHOffset, and
  // pages by 10.
  SBHScroll->setRange(0, DisassemblyRows::MaxHOffset);
  SBHScroll->setPageStep(10);

  auto* panes = new QHBoxLayout;
  panes->setContentsMargins(0, 0, 0, 0);
  panes->setSpacing(0);
  panes->addWidget(PBInfo);
  // A stretch factor of 1 gives the code pane all spare width; the gutter keeps its fixed width.
  panes->addWidget(PBDebug, 1);
  panes->addWidget(SBVScroll);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(panes, 1);
  layout->addWidget(SBHScroll);

  // The handler is connected to actionTriggered rather than valueChanged so that the model decides
  // how far each step moves, counted in instructions.
  connect(SBVScroll, &QScrollBar::actionTriggered, this, &TWinDebug::VerticalAction);
  // When a drag ends, Scroll::End tells the model that tracking has finished.
  connect(SBVScroll, &QScrollBar::sliderReleased, this, [this] {
    Model.ScrollBar(DisassemblyRows::Scroll::End);
    Refill();
  });
  // Only the offset changes here, so only the code pane is repainted; TextOfRow lays out each row
  // again because its cached offset no longer matches.
  connect(SBHScroll, &QScrollBar::valueChanged, this, [this](int value) {
    Model.SetHOffset(value);
    PBDebug->update();
  });

  // Menus must exist before the first Refill, because UpdateActions touches every action and
  // submenu.
  BuildMenus();
  Model.ResetView();
  // The frame's child window takes its bounds from DebugBounds; a window on its own too.
  const TBounds& bounds = Context.WB.Option.DebugBounds;
  resize(bounds.Width, bounds.Height);
  Refill();
}

TWinDebug::~TWinDebug() = default;

// The status tip is the hint, which may be empty. The tool tip is the hint, or the caption without
// '&' when there is no hint.
QAction* TWinDebug::MakeAction(const char* name, const QString& caption, const QString& hint) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  action->setStatusTip(hint);
  action->setToolTip(hint.isEmpty() ? WithoutAccelerator(caption) : hint);
  return action;
}

void TWinDebug::BuildMenus() {
  ACDebugSource = MakeAction("ACDebugSource", "源文件方式(&S)", "源文件方式调试");
  ACDebugMix = MakeAction("ACDebugMix", "混合方式(&M)", "混合方式调试");
  ACDebugASM = MakeAction("ACDebugASM", "反汇编方式(&A)", "反汇编方式调试");
  SetShowAddr = MakeAction("SetShowAddr", "设置显示地址(&D)", {});
  ShowFromPC = MakeAction("ShowFromPC", "从PC处开始显示(&P)", {});
  ActionReload = MakeAction("ActionReload", "刷新(&R)", {});
  // Adding the action to this widget makes the Space shortcut active whenever the window or one of
  // its children has focus, not only while a menu is open.
  ShowFromPC->setShortcut(Qt::Key_Space);
  ShowFromPC->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(ShowFromPC);
  // The tags are 0, 1 and 2 for source, mixed and disassembly, in the order of this list.
  // UpdateActions relies on the same order.
  int tag = 0;
  for (QAction* mode : {ACDebugSource, ACDebugMix, ACDebugASM}) {
    mode->setCheckable(true);
    connect(mode, &QAction::triggered, this, [this, tag] { SetMode(tag); });
    ++tag;
  }
  connect(SetShowAddr, &QAction::triggered, this, [this] {
    Workbench& wb = Context.WB;
    // The dialog starts from the current PC and returns nothing on cancel.
    const std::optional<uint16_t> address = wb.UI.AskAddress(wb.CPU.PC, true);
    if (!address) return;
    // The dialog pumped events: the window is still this one, its model still its own.
    Model.SetTopAddress(*address & 0xFFFF);
    Refill();
  });
  connect(ShowFromPC, &QAction::triggered, this, [this] {
    Model.SetTopAddress(Context.WB.CPU.PC);
    Refill();
  });
  connect(ActionReload, &QAction::triggered, this, &TWinDebug::LoadFromTarget);

  EditMenu = new QMenu("编辑(&E)", this);
  EditMenu->addActions({ACDebugSource, ACDebugMix, ACDebugASM});
  EditMenu->addSeparator();
  EditMenu->addActions({SetShowAddr, ShowFromPC});
  EditMenu->addSeparator();
  EditMenu->addAction(ActionReload);

  // Looks up actions owned by the shell. A name with no action, or a missing lookup function,
  // yields null and is skipped, so the popup lists only the actions that exist.
  auto shell = [this](const char* name) -> QAction* {
    return Context.ShellAction ? Context.ShellAction(QString::fromLatin1(name)) : nullptr;
  };
  auto addShell = [&](std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (QAction* action = shell(name)) PopupMenu->addAction(action);
  };
  PopupMenu = new QMenu(this);
  // A screen reader names the menu; its entries' tool tips carry their hints.
  PopupMenu->setObjectName("PopupMenu");
  PopupMenu->setTitle(QStringLiteral("反汇编调试"));
  PopupMenu->setAccessibleName(PopupMenu->title());
  PopupMenu->setToolTipsVisible(true);
  KeepEntriesAccessible(PopupMenu);
  addShell({"ADebugRun", "ADebugSetCurPC", "ACompileBrowseModule"});
  PopupMenu->addSeparator();
  PopupMenu->addActions({ACDebugSource, ACDebugMix, ACDebugASM});
  PopupMenu->addSeparator();
  PopupMenu->addActions({SetShowAddr, ShowFromPC});
  PopupMenu->addSeparator();
  addShell({"ADebugStep", "ADebugStepOver", "ADebugRunToCursor", "ADebugClearAllBreakPoint",
            "ADebugReset", "ADebugSetPC"});
  PopupMenu->addSeparator();
  // Both submenus are filled from the experiment tables below, so their entries follow the order
  // of those tables.
  SetPCSoftTest = PopupMenu->addMenu("设置PC（软件实验）");
  SetPCSoftTest->setObjectName("SetPCSoftTest");
  SetPCHardTest = PopupMenu->addMenu("设置PC（硬件实验）");
  SetPCHardTest->setObjectName("SetPCHardTest");
  PopupMenu->addSeparator();
  PopupMenu->addAction(ActionReload);
  FillExperiments(SetPCSoftTest, SoftTests, Context.SoftTestClick);
  FillExperiments(SetPCHardTest, HardTests, Context.HardTestClick);
}

// The callback is copied into each entry's lambda and tested only when the entry is triggered, so
// an empty std::function makes the items do nothing.
void TWinDebug::FillExperiments(QMenu* menu, std::span<const Experiment> entries,
                                const std::function<void(int)>& click) {
  // The tag is the entry's index in its table.
  for (size_t i = 0; i < entries.size(); ++i) {
    QAction* item = menu->addAction(QString::fromUtf8(entries[i].Caption));
    item->setData(static_cast<int>(i));
    connect(item, &QAction::triggered, this, [click, i] {
      if (click) click(static_cast<int>(i));
    });
  }
}

QList<QMenu*> TWinDebug::MergedMenus() const {
  return {EditMenu};
}

// This method and the view methods below change the model and then refill, because painting reads
// only rows that Refill has prepared.
void TWinDebug::SetMode(int mode) {
  Model.SelectMode(mode);
  Refill();
}

void TWinDebug::SetCurModule(const TDefModuleInfo* module) {
  Model.CurModule = module;
  Refill();
}

void TWinDebug::ShowAddress(uint16_t address) {
  Model.ShowAddress(address);
  Refill();
}

// Only the gutter is repainted, and only when the model reports that a breakpoint changed, because
// breakpoint marks appear only in the gutter.
void TWinDebug::ToggleBreakpointAtCursor() {
  if (Model.ToggleBreakpoint(Model.CursorRow)) RepaintGutter();
}

void TWinDebug::RepaintGutter() {
  PBInfo->update();
}

void TWinDebug::RepaintCodePane() {
  Refill();
}

void TWinDebug::ResetView() {
  Model.ResetView();
  Refill();
}

void TWinDebug::LoadFromTarget() {
  Model.LoadFromTarget();
  Refill();
}

void TWinDebug::Refill() {
  // The pane's size is passed in before Prepare, which lays the rows out to fit it.
  Model.PaneWidth = PBDebug->width();
  Model.PaneHeight = PBDebug->height();
  Model.Prepare(true);
  setWindowTitle(QString::fromStdString(Model.Caption()));
  setAccessibleName(windowTitle());
  // Signals from the bar are blocked while the model's values are copied in, so the copy is not
  // taken as a user move. The page step is LastRow, but never less than 1.
  const QSignalBlocker blocker(SBVScroll);
  SBVScroll->setRange(0, Model.ScrollMaximum());
  SBVScroll->setPageStep(std::max(Model.LastRow, 1));
  SBVScroll->setValue(Model.ScrollPosition);
  UpdateActions();
  PBInfo->update();
  PBDebug->update();
}

// Each mode action is checked when its index equals Model.Mode. The address, PC and reload actions
// are enabled only in disassembly mode, and the hard-test submenu is offered according to whether
// the device is an emulator.
void TWinDebug::UpdateActions() {
  int tag = 0;
  for (QAction* mode : {ACDebugSource, ACDebugMix, ACDebugASM})
    mode->setChecked(Model.Mode == tag++);
  const bool disassembly = Model.Mode == DisassemblyRows::DisassemblyMode;
  for (QAction* action : {SetShowAddr, ShowFromPC, ActionReload})
    action->setEnabled(disassembly);
  OfferHardTests(SetPCHardTest, Context.WB.Device.Kind() == TargetKind::Emulator);
}

// actionTriggered arrives before the bar applies its own step. Setting the slider position
// afterwards makes the bar land on the model's position instead. A drag passes the slider's
// current position for the model to track.
void TWinDebug::VerticalAction(int action) {
  using Scroll = DisassemblyRows::Scroll;
  switch (action) {
  case QAbstractSlider::SliderSingleStepSub: Model.ScrollBar(Scroll::LineUp); break;
  case QAbstractSlider::SliderSingleStepAdd: Model.ScrollBar(Scroll::LineDown); break;
  case QAbstractSlider::SliderPageStepSub: Model.ScrollBar(Scroll::PageUp); break;
  case QAbstractSlider::SliderPageStepAdd: Model.ScrollBar(Scroll::PageDown); break;
  case QAbstractSlider::SliderMove:
    Model.ScrollBar(Scroll::Track, SBVScroll->sliderPosition());
    break;
  default: return; // top and bottom do nothing
  }
  Refill();
  // The action moves by instructions, not by the bar's own steps.
  SBVScroll->setSliderPosition(Model.ScrollPosition);
}

// showEvent runs on every show, so the Shown flag limits this setup to the first one. Metrics are
// held to at least 1, which keeps the later division by LineHeight valid. The row count comes from
// the gutter's height, then the target's data is loaded and the workbench reloads its views.
void TWinDebug::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (Shown) return;
  Shown = true;
  const QFontMetrics metrics(font());
  Model.LineHeight = std::max(metrics.height(), 1);
  Model.CharWidth = std::max(metrics.horizontalAdvance(QLatin1Char('W')), 1);
  Model.RowsWhenShown(PBInfo->height());
  LoadFromTarget();
  Context.WB.ReloadViews();
}

// Before the first show the model has no metrics, so resizes are ignored until then.
void TWinDebug::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!Shown) return;
  Model.RowsWhenResized(PBInfo->height());
  Refill();
}

// Keys with no model meaning go to QWidget, which passes them on to the parent. When the model
// reports a change, its HOffset is copied into the bar with signals blocked, so the valueChanged
// handler does not set it a second time.
void TWinDebug::keyPressEvent(QKeyEvent* event) {
  using Key = DisassemblyRows::Key;
  Key key;
  switch (event->key()) {
  case Qt::Key_Escape: key = Key::Escape; break;
  case Qt::Key_Home: key = Key::Home; break;
  case Qt::Key_End: key = Key::End; break;
  case Qt::Key_Left: key = Key::Left; break;
  case Qt::Key_Right: key = Key::Right; break;
  case Qt::Key_Up: key = Key::Up; break;
  case Qt::Key_Down: key = Key::Down; break;
  case Qt::Key_PageUp: key = Key::PageUp; break;
  case Qt::Key_PageDown: key = Key::PageDown; break;
  case Qt::Key_Space: key = Key::Space; break;
  default: QWidget::keyPressEvent(event); return;
  }
  if (Model.Press(key)) {
    const QSignalBlocker blocker(SBHScroll);
    SBHScroll->setValue(Model.HOffset);
    Refill();
  }
  PBDebug->update(); // the caret
}

// The caret is drawn only while the window has focus, so it is repainted on each focus change.
void TWinDebug::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  CaretVisible = true;
  PBDebug->update();
}

void TWinDebug::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  CaretVisible = false;
  PBDebug->update();
}

// The filter is installed only on PBInfo and PBDebug, so `watched` is one of the two panes.
// Returning true for Paint means the pane's own paint handler does not run; this painter has
// already drawn the whole pane.
bool TWinDebug::eventFilter(QObject* watched, QEvent* event) {
  auto* pane = static_cast<QWidget*>(watched);
  switch (event->type()) {
  case QEvent::Paint: {
    QPainter painter(pane);
    painter.fillRect(pane->rect(), Qt::white);
    painter.setFont(font());
    if (pane == PBInfo)
      PaintGutter(painter);
    else
      PaintCode(painter);
    return true;
  }
  case QEvent::MouseButtonPress: MousePress(pane, static_cast<QMouseEvent*>(event)); return true;
  case QEvent::Wheel: Wheel(static_cast<QWheelEvent*>(event)); return true;
  case QEvent::ContextMenu:
    // The action states are refreshed before the popup opens, so the checks and enabled states
    // match the current mode and device.
    UpdateActions();
    PopupMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  default: return QWidget::eventFilter(watched, event);
  }
}

// WheelAngle keeps the remainder between events. For example, deltas of 60 and 60 give 0 notches
// and then 1 notch; with wheelScrollLines of 3, that is 3 LineUp steps. A delta of -120 gives -1
// notch and 3 LineDown steps. Integer division truncates toward zero, so the remainder keeps its
// sign.
void TWinDebug::Wheel(QWheelEvent* event) {
  // Each notch scrolls by rows as the scroll bar's arrows do, a few rows at a time.
  WheelAngle += event->angleDelta().y();
  const int notches = WheelAngle / 120;
  WheelAngle -= notches * 120;
  const int rows = std::abs(notches) * QApplication::wheelScrollLines();
  for (int i = 0; i < rows; ++i)
    Model.ScrollBar(notches > 0 ? DisassemblyRows::Scroll::LineUp
                                : DisassemblyRows::Scroll::LineDown);
  if (rows > 0) Refill();
  event->accept();
}

void TWinDebug::MousePress(QWidget* pane, QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint at = event->position().toPoint();
  // In the gutter, only a left click acts: it toggles the breakpoint on row y / LineHeight. Any
  // other button only takes focus.
  if (pane == PBInfo) {
    if (event->button() == Qt::LeftButton &&
        Model.ToggleBreakpoint(at.y() / std::max(Model.LineHeight, 1)))
      RepaintGutter();
    return;
  }
  // Any button: a right click moves the cursor row before the context menu opens.
  Model.ClickPane(at.x(), at.y());
  PBDebug->update();
}

// Each row keeps its QStaticText layout until the model's text or offset changes. The initial
// HOffset of -1 forces the first layout. For example, an 8-character row with HOffset 10 is not
// visible, while with HOffset 3 it is drawn from its fourth character. The row must be less than
// RowCount.
const TWinDebug::PaintedText& TWinDebug::TextOfRow(int row) {
  PaintedText& painted = Painted[static_cast<size_t>(row)];
  const std::string& source = Model.Text(row);
  if (painted.HOffset != Model.HOffset || painted.Source != source) {
    painted.Source = source;
    painted.HOffset = Model.HOffset;
    const QString text = QString::fromStdString(source);
    // A row's text is drawn only when it is longer than the part cut off at the left.
    painted.Visible = text.size() > Model.HOffset;
    painted.Text.setTextFormat(Qt::PlainText);
    painted.Text.setText(painted.Visible ? text.mid(Model.HOffset) : QString());
    painted.Text.prepare(QTransform(), font());
  }
  return painted;
}

// Rows 0 to LastRow are drawn 2 pixels down from the top. A RowAddr of -1 is excluded from the PC
// match, so only a row with an address can be shaded. The caret is a bar 2 pixels wide at
// CursorCol × CharWidth, which assumes every character has the same width.
void TWinDebug::PaintCode(QPainter& painter) {
  const int height = Model.LineHeight;
  const int width = PBDebug->width();
  for (int r = 0; r <= Model.LastRow; ++r) {
    const int y = r * height + 2;
    const int32_t address = Model.Rows[static_cast<size_t>(r)].RowAddr;
    if (address != -1 && address == Context.WB.CPU.PC)
      painter.fillRect(0, y, width, height, PCRowShade);
    const PaintedText& text = TextOfRow(r);
    if (!text.Visible) continue;
    painter.setPen(Model.Kind(r) == DisassemblyRows::TextKind::MixedSource ? MixedSourceColour
                                                                           : Qt::black);
    painter.drawStaticText(0, y, text.Text);
  }
  if (CaretVisible)
    painter.fillRect(Model.CursorCol * Model.CharWidth, Model.CursorRow * height + 2, 2, height,
                     Qt::black);
}

// Each gutter row places the run-line glyph at x = 1, the breakpoint glyph at x = 4 and the PC
// glyph at x = 22. It also draws the line number padded to four characters from x = 40; a Number
// of 0 or less draws no number.
void TWinDebug::PaintGutter(QPainter& painter) {
  const int height = Model.LineHeight;
  const QFontMetrics metrics(painter.font());
  painter.setPen(Qt::black);
  for (int r = 0; r <= Model.LastRow; ++r) {
    const DisassemblyRows::GutterRow g = Model.Gutter(r);
    const int y = r * height;
    if (g.RunLine) painter.drawPixmap(1, y + 6, RunLineGlyph);
    if (g.BreakPoint) painter.drawPixmap(4, y + 3, BreakPointGlyph);
    if (g.CurrentPC) painter.drawPixmap(22, y + 3, CurrentPCGlyph);
    if (g.Number > 0)
      painter.drawText(40, y + 2 + metrics.ascent(), QString::asprintf("%4d", g.Number));
  }
}

void TWinDebug::closeEvent(QCloseEvent* event) {
  // Releases the disassembly slot taken in the constructor before the window closes.
  Slot.Release();
  QWidget::closeEvent(event);
}
