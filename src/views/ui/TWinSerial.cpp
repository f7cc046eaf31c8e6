/*
 * Serial terminal for chip mode. Received data is kept in the workbench's ChipSerial. A 100 ms
 * timer calls ShowReceived, which redraws both read-only panes only when ChipSerial's Received
 * count differs from the last value shown. Typed input is turned into bytes by
 * SerialTerminal::Typed, as text or as hex, and appended to the active chip's serial Incoming
 * queue. Clear empties ChipSerial and both panes.
 */
#include "TWinSerial.h"

#include "TViewStyle.h"
#include "Workbench.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int LookIntervalMs = 100;

QPlainTextEdit* ReadOnlyPane(const QString& name, QWidget* parent) {
  auto* pane = new QPlainTextEdit(parent);
  pane->setObjectName(name);
  pane->setAccessibleName(name);
  pane->setReadOnly(true);
  pane->setLineWrapMode(QPlainTextEdit::NoWrap);
  return pane;
}

// The whole text is replaced and then scrolled to the end, so the newest bytes are in view.
void ShowAtEnd(QPlainTextEdit* pane, const std::string& text) {
  pane->setPlainText(QString::fromStdString(text));
  pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
}

} // namespace

TWinSerial::TWinSerial(Workbench& workbench, QWidget* parent)
    : QWidget(parent), Input(new QLineEdit(this)),
      HexInput(new QCheckBox(QStringLiteral("十六进制"), this)),
      Send(new QPushButton(QStringLiteral("发送"), this)),
      Clear(new QPushButton(QStringLiteral("清除"), this)), WB(workbench) {
  setWindowTitle(QStringLiteral("串口终端"));
  setFont(ViewFont());
  auto* panes = new QSplitter(Qt::Horizontal, this);
  Text = ReadOnlyPane(QStringLiteral("收到的文本"), panes);
  Hex = ReadOnlyPane(QStringLiteral("收到的十六进制"), panes);
  panes->addWidget(Text);
  panes->addWidget(Hex);
  Input->setObjectName("SerialInput");
  Input->setAccessibleName(QStringLiteral("发送内容"));
  Input->setPlaceholderText(QStringLiteral("发送内容"));
  // Each of these controls takes its visible caption as its accessible name.
  for (QAbstractButton* control : std::initializer_list<QAbstractButton*>{HexInput, Send, Clear})
    control->setAccessibleName(control->text());
  auto* row = new QHBoxLayout;
  row->addWidget(Input, 1);
  row->addWidget(HexInput);
  row->addWidget(Send);
  row->addWidget(Clear);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(panes, 1);
  layout->addLayout(row);

  connect(Input, &QLineEdit::returnPressed, this, [this] { SendInput(); });
  connect(Send, &QPushButton::clicked, this, [this] { SendInput(); });
  connect(Clear, &QPushButton::clicked, this, [this] {
    WB.ChipSerial.Clear();
    Text->clear();
    Hex->clear();
  });
  auto* look = new QTimer(this);
  connect(look, &QTimer::timeout, this, [this] { ShowReceived(); });
  look->start(LookIntervalMs);
  ShowReceived();
}

void TWinSerial::ShowReceived() {
  // Compares counters, not texts, so a tick with nothing new costs only one comparison.
  if (WB.ChipSerial.Received() == Shown) return;
  Shown = WB.ChipSerial.Received();
  ShowAtEnd(Text, WB.ChipSerial.Text());
  ShowAtEnd(Hex, WB.ChipSerial.Hex());
}

void TWinSerial::SendInput() {
  Chip* chip = WB.ActiveChip();
  if (!chip) {
    // Without an active chip the input line is kept, so it can be sent later.
    WB.UI.Message(
        "串口终端只在芯片模式下工作：请先选中“调试”菜单的“仿真外设（定时器、中断、串口）”");
    return;
  }
  const auto bytes = SerialTerminal::Typed(Input->text().toStdString(), HexInput->isChecked());
  // An empty optional means the hex line did not parse; the line is kept so it can be corrected.
  if (!bytes) {
    WB.UI.Message("十六进制的发送内容是用空格分开的字节，如 48 45 0D");
    return;
  }
  // The bytes are appended after any that are still waiting, so their order is kept.
  chip->Serial.Incoming.insert(chip->Serial.Incoming.end(), bytes->begin(), bytes->end());
  Input->clear();
}
