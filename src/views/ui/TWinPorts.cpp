/*
 * Builds the chip-mode port panel and keeps it current by polling. The constructor lays out a grid
 * with a heading row of bit numbers and then, for each of the four ports, a row of latch labels
 * and a row of pin buttons, and stores these widgets in Latches and Pins by [port][bit]. A
 * repeating timer calls ShowPorts, which reads each port from the workbench's active chip and
 * rewrites the texts. A click on a pin toggles its outside drive through PortBits::ToggleDrive and
 * redraws at once. Without an active chip every cell shows a dash and the pin buttons are
 * disabled.
 */
#include "TWinPorts.h"

#include "DialogControls.h"
#include "PortBits.h"
#include "TViewStyle.h"
#include "Workbench.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Poll period of the timer: 100 ms gives ten reads a second.
constexpr int LookIntervalMs = 100;

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  SetLabelText(label, text);
  return label;
}

QString BitName(int port, int bit) {
  return QStringLiteral("P%1.%2").arg(port).arg(bit);
}

} // namespace

TWinPorts::TWinPorts(Workbench& workbench, QWidget* parent) : QWidget(parent), WB(workbench) {
  setWindowTitle(QStringLiteral("端口"));
  setFont(ViewFont());
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(2);
  // Bit 7 goes in grid column 1 and bit 0 in column 8 (column 8 - bit), so each row reads most
  // significant bit first; column 0 holds the row headings.
  for (int bit = 7; bit >= 0; --bit)
    grid->addWidget(Heading(QString::number(bit), this), 0, 8 - bit, Qt::AlignCenter);
  for (int port = 0; port < 4; ++port) {
    // Each port takes two grid rows below the heading row: port 0 uses rows 1 and 2, port 3 uses
    // rows 7 and 8.
    const int row = 1 + 2 * port;
    grid->addWidget(Heading(QStringLiteral("P%1 锁存").arg(port), this), row, 0);
    grid->addWidget(Heading(QStringLiteral("P%1 引脚").arg(port), this), row + 1, 0);
    for (int bit = 7; bit >= 0; --bit) {
      // A reference into the array, so the new label is stored where ShowPorts looks for it.
      QLabel*& latch = Latches[size_t(port)][size_t(bit)];
      latch = new QLabel(this);
      latch->setAlignment(Qt::AlignCenter);
      grid->addWidget(latch, row, 8 - bit);
      QPushButton*& pin = Pins[size_t(port)][size_t(bit)];
      pin = new QPushButton(this);
      pin->setObjectName(BitName(port, bit));
      pin->setAccessibleName(BitName(port, bit) + QStringLiteral(" 引脚"));
      pin->setToolTip(
          QStringLiteral("单击：从外部把 %1 拉低，再单击：释放").arg(BitName(port, bit)));
      // The width is fixed to the pulled-low text plus 16 pixels, so a button does not change size
      // when its text changes.
      pin->setFixedWidth(pin->fontMetrics().horizontalAdvance(QStringLiteral("0↓")) + 16);
      grid->addWidget(pin, row + 1, 8 - bit);
      // port and bit are captured by value, so each button toggles only its own bit.
      connect(pin, &QPushButton::clicked, this, [this, port, bit] { PinClicked(port, bit); });
    }
  }
  // The stretch goes to the empty row 9 and column 9, which keeps the cells packed at the top left
  // when the window grows.
  grid->setRowStretch(9, 1);
  grid->setColumnStretch(9, 1);
  auto* look = new QTimer(this);
  connect(look, &QTimer::timeout, this, [this] { ShowPorts(); });
  look->start(LookIntervalMs);
  // Fills the cells now instead of leaving them empty for the first timer period.
  ShowPorts();
}

void TWinPorts::ShowPorts() {
  const Chip* chip = WB.ActiveChip();
  for (int port = 0; port < 4; ++port) {
    // Without a chip a default PortBits is used, but none of its values are shown, because each
    // text below falls back to a dash.
    const PortBits bits = chip ? PortBits::Read(*chip, WB.CPU, port) : PortBits{};
    for (int bit = 0; bit < 8; ++bit) {
      // Picks one bit of a port byte. For bit 3 and byte 0x08, (0x08 >> 3) & 1 is 1, because the
      // shift binds tighter than &.
      const auto one = [bit](uint8_t byte) { return (byte >> bit & 1) != 0; };
      SetLabelText(Latches[size_t(port)][size_t(bit)],
                   chip ? QString::number(one(bits.Latch)) : QStringLiteral("-"));
      QPushButton* pin = Pins[size_t(port)][size_t(bit)];
      // A pin the outside pulls low carries an arrow.
      const QString level = !chip                 ? QStringLiteral("-")
                            : one(bits.DrivenLow) ? QStringLiteral("0↓")
                                                  : QString::number(one(bits.Pin));
      // The text is set only when it differs, so a pin that has not changed does not get a new
      // text on every tick.
      if (pin->text() != level) pin->setText(level);
      pin->setAccessibleDescription(level);
      pin->setEnabled(chip != nullptr);
    }
  }
}

void TWinPorts::PinClicked(int port, int bit) {
  // Without an active chip the click changes nothing, but the redraw still runs.
  if (Chip* chip = WB.ActiveChip()) PortBits::ToggleDrive(*chip, port, bit);
  ShowPorts();
}
