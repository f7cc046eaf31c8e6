/*
 * Builds the board window and routes every control through Current. Current re-syncs the lab board
 * with the simulator's chip model and options, and yields null while WB.Port is open, so input is
 * then ignored. A 100 ms timer calls ShowBoard, which repaints, enables or disables the controls,
 * and copies the board's switch, pin and knob state back into the widgets. Signals are blocked
 * during that copy, so it does not write the same values back to the board.
 */
#include "TWinBoard.h"

#include "Board.h"
#include "BoardMap.h"
#include "BoardPicture.h"
#include "TViewStyle.h"
#include "Workbench.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int LookIntervalMs = 100;

QPushButton* Button(const QString& caption, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAccessibleName(caption);
  return button;
}

QCheckBox* Toggle(const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(caption);
  box->setAccessibleName(caption);
  box->setChecked(true);
  box->setToolTip(QStringLiteral("选中：开关拨上（高电平）"));
  return box;
}

} // namespace

TWinBoard::TWinBoard(Workbench& workbench, QWidget* parent) : QWidget(parent), WB(workbench) {
  setWindowTitle(QStringLiteral("实验箱"));
  setFont(ViewFont());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  Picture = new BoardPicture(this);
  // The picture fetches the board through Current too, so each repaint also syncs it and draws
  // nothing while the port is open.
  Picture->Source = [this] { return Current(); };
  layout->addWidget(Picture, 1);

  auto* controls = new QHBoxLayout;
  layout->addLayout(controls);
  auto* switches = new QGridLayout;
  controls->addLayout(switches);
  // K7 goes in column 0, so the switches read left to right from the high bit to the low bit, like
  // the lamp rows.
  for (int k = 7; k >= 0; --k) {
    QCheckBox* box = Toggle(QStringLiteral("K%1").arg(k), this);
    Switches[size_t(k)] = box;
    switches->addWidget(box, 0, 7 - k);
    connect(box, &QCheckBox::toggled, this, [this, k](bool up) {
      if (Board* board = Current()) board->SetSwitch(k, up);
    });
  }
  for (int i = 0; i < 4; ++i) {
    // Index 0 to 3 maps to pins P3.2 to P3.5.
    const int bit = i + 2;
    const QString pin = QStringLiteral("P3.%1").arg(bit);
    QCheckBox* box = Toggle(pin, this);
    PinSwitches[size_t(i)] = box;
    // Each pin gets two columns in row 1: its switch in the even one and its pulse button in the
    // odd one.
    switches->addWidget(box, 1, 2 * i, 1, 1);
    connect(box, &QCheckBox::toggled, this, [this, bit](bool up) {
      if (Board* board = Current()) board->SetPinSwitch(bit, up);
    });
    QPushButton* pulse =
        Button(pin + QStringLiteral(" 单脉冲"), pin + QStringLiteral("Pulse"), this);
    Pulses[size_t(i)] = pulse;
    switches->addWidget(pulse, 1, 2 * i + 1);
    connect(pulse, &QPushButton::clicked, this, [this, bit] {
      if (Board* board = Current()) board->PressButton(bit);
    });
  }

  auto* keypad = new QGridLayout;
  keypad->setSpacing(1);
  controls->addLayout(keypad);
  for (int key = 0; key < 16; ++key) {
    // The caption is the key's hex digit: key 10 reads "A".
    const QString caption = QString::number(key, 16).toUpper();
    QPushButton* button = Button(caption, QStringLiteral("Key%1").arg(caption), this);
    button->setAccessibleName(QStringLiteral("键 ") + caption);
    // Every key is as wide as "WW" plus 8 pixels, so the keypad stays square whatever the digit's
    // width.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 8);
    Keys[size_t(key)] = button;
    // Four keys per row: key 6 lands in row 1, column 2.
    keypad->addWidget(button, key / 4, key % 4);
    connect(button, &QPushButton::clicked, this, [this, key] {
      if (Board* board = Current()) board->PressKey(key);
    });
  }

  auto* knob = new QVBoxLayout;
  controls->addLayout(knob);
  auto* knobLabel = new QLabel(QStringLiteral("旋钮 IN0"), this);
  knobLabel->setAccessibleName(knobLabel->text());
  knob->addWidget(knobLabel);
  Knob = new QDial(this);
  Knob->setObjectName("Knob");
  Knob->setAccessibleName(QStringLiteral("旋钮 IN0"));
  // The range matches the uint8_t the board takes, so the cast in the handler never truncates.
  Knob->setRange(0, 255);
  Knob->setNotchesVisible(true);
  Knob->setFixedSize(64, 64);
  knob->addWidget(Knob);
  connect(Knob, &QDial::valueChanged, this, [this](int value) {
    if (Board* board = Current()) board->SetKnob(static_cast<uint8_t>(value));
  });
  // "BtnHelp" is the name ShowBoard checks to leave help enabled while the board is off.
  QPushButton* help = Button(QStringLiteral("帮助"), "BtnHelp", this);
  knob->addWidget(help);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
  controls->addStretch(1);
  AddProbe(layout);

  auto* look = new QTimer(this);
  connect(look, &QTimer::timeout, this, [this] { ShowBoard(); });
  look->start(LookIntervalMs);
  // Called once here, so the state shows before the first tick.
  ShowBoard();
}

Board* TWinBoard::Current() {
  // Syncing on every call makes a chip-model or option change take effect at the next control
  // action or tick.
  WB.LabBoard.Sync(WB.Simulator.Simulator().ChipModel(), WB.Option.Simulator.Board);
  return WB.Port.IsOpen() ? nullptr : WB.LabBoard.Get();
}

void TWinBoard::ShowBoard() {
  Board* board = Current();
  Picture->update();
  // Everything but the picture, the labels and the help button follows the board's presence.
  for (QWidget* control : findChildren<QWidget*>())
    if (control != Picture && !qobject_cast<QLabel*>(control) &&
        control->objectName() != QLatin1String("BtnHelp"))
      control->setEnabled(board != nullptr);
  if (!board) return;
  // The controls follow the board, which a reset or a script may have changed.
  for (int k = 0; k < 8; ++k) {
    // Without the blocker, setChecked would emit toggled and call SetSwitch with the value just
    // read.
    const QSignalBlocker quiet(Switches[size_t(k)]);
    Switches[size_t(k)]->setChecked(board->Switch(k));
  }
  for (int i = 0; i < 4; ++i) {
    const QSignalBlocker quiet(PinSwitches[size_t(i)]);
    // The board numbers pins by bit, hence i + 2.
    PinSwitches[size_t(i)]->setChecked(board->PinSwitch(i + 2));
  }
  const QSignalBlocker quiet(Knob);
  Knob->setValue(board->Knob());
}

void TWinBoard::AddProbe(QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  const QString caption = QStringLiteral("探头");
  auto* label = new QLabel(caption, this);
  label->setAccessibleName(caption);
  row->addWidget(label);
  ProbeSignal = new QComboBox(this);
  ProbeSignal->setObjectName("ProbeSignal");
  ProbeSignal->setAccessibleName(caption);
  // Four analogue and timer signals come first, then P0.0 to P3.7, 36 names in all.
  QStringList signalNames = {"DAC", "OUT0", "OUT1", "OUT2"};
  for (int port = 0; port < 4; ++port)
    for (int bit = 0; bit < 8; ++bit)
      signalNames << QStringLiteral("P%1.%2").arg(port).arg(bit);
  ProbeSignal->addItems(signalNames);
  // The combo starts on the signal already watched, so reopening the window keeps the choice.
  ProbeSignal->setCurrentText(QString::fromStdString(Probe::Name(WB.LabBoard.Watched())));
  row->addWidget(ProbeSignal);
  connect(ProbeSignal, &QComboBox::currentTextChanged, this, [this](const QString& name) {
    // Names that Parse rejects are ignored and the watched signal stays.
    if (const auto signal = Probe::Parse(name.toStdString())) WB.LabBoard.Watch(*signal);
  });
  std::string error;
  // On failure the label shows the error text instead of a path.
  const ProbePort* port = WB.LabBoard.OpenProbe(error);
  ProbePath =
      new QLabel(port ? QStringLiteral("示波器串口: ") + QString::fromStdString(port->Path())
                      : QString::fromStdString(error),
                 this);
  ProbePath->setObjectName("ProbePath");
  ProbePath->setAccessibleName(ProbePath->text());
  // The path can be selected so it can be copied into the oscilloscope program.
  ProbePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(ProbePath, 1);
}

void TWinBoard::ShowHelp() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("实验箱"),
                  QString::fromUtf8(BoardMapText), QMessageBox::Ok, this);
  box.setAccessibleName(QStringLiteral("实验箱"));
  box.exec();
}
