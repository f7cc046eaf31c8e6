/*
 * Paints the board's outputs from whatever Board the Source callback returns at paint time, or a
 * hint text when there is none. Small static helpers each draw one part (lamps, digits, crossing,
 * rotor, DAC trace) at fixed pixel positions inside the 640 x 330 hint size. The helpers only read
 * the board, so each repaint shows its current state.
 */
#include "BoardPicture.h"

#include "Board.h"
#include "TrafficLights.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor Dark(60, 60, 60);
const QColor Red(230, 40, 30), Yellow(240, 200, 20), Green(40, 200, 60);

// An unlit lamp keeps its colour but much darker, so the row still shows which colour it would
// light.
void Lamp(QPainter& p, QPointF centre, double radius, bool lit, const QColor& colour) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(lit ? colour : colour.darker(400));
  p.drawEllipse(centre, radius, radius);
}

// Eight lamps, bit 7 on the left, with a caption above.
void LampRow(QPainter& p, QPointF at, const QString& caption, uint8_t lit, const QColor& colour) {
  p.setPen(Qt::white);
  p.drawText(at + QPointF(0, -8), caption);
  // Bit 7 sits at x offset 8 and bit 0 at 7 * 18 + 8 = 134, so the row reads as a binary number.
  for (int bit = 7; bit >= 0; --bit)
    Lamp(p, at + QPointF((7 - bit) * 18 + 8, 6), 6, (lit >> bit) & 1, colour);
}

// One 7-segment digit in a 22 x 38 box, a in bit 0, dp in bit 7.
void Digit(QPainter& p, QPointF at, uint8_t segments) {
  // Each bar is 16 pixels long and 3 thick. The vertical bars start 2 pixels below a and g, so the
  // segments do not overlap at the corners.
  const double w = 16, h = 16, t = 3;
  const QRectF bars[7] = {
      {at.x() + 3, at.y(), w, t},             // a
      {at.x() + 3 + w, at.y() + 2, t, h},     // b
      {at.x() + 3 + w, at.y() + 4 + h, t, h}, // c
      {at.x() + 3, at.y() + 2 * h + 5, w, t}, // d
      {at.x(), at.y() + 4 + h, t, h},         // e
      {at.x(), at.y() + 2, t, h},             // f
      {at.x() + 3, at.y() + h + 2, w, t},     // g
  };
  p.setPen(Qt::NoPen);
  for (int s = 0; s < 7; ++s) {
    // Unlit segments are a dim red rather than background, as on a real display.
    p.setBrush((segments >> s) & 1 ? Red : QColor(70, 20, 20));
    p.drawRect(bars[s]);
  }
  // The decimal point is bit 7, drawn as a dot to the right of segment d.
  p.setBrush(segments & 0x80 ? Red : QColor(70, 20, 20));
  p.drawEllipse(QPointF(at.x() + w + 8, at.y() + 2 * h + 6), 2, 2);
}

// The crossing: two roads and a signal head for each road.
void Crossing(QPainter& p, QRectF area, uint8_t port) {
  const TrafficLights lights(port);
  p.fillRect(area, QColor(30, 90, 30));
  const QPointF c = area.center();
  p.fillRect(QRectF(c.x() - 14, area.top(), 28, area.height()), QColor(90, 90, 90));
  p.fillRect(QRectF(area.left(), c.y() - 14, area.width(), 28), QColor(90, 90, 90));
  // Lamp colours are indexed the way TrafficLights::Lit numbers its colours: 0 red, 1 yellow, 2
  // green.
  const QColor colours[3] = {Red, Yellow, Green};
  // North-south heads above and below, east-west left and right.
  const QPointF heads[4] = {{c.x() + 24, area.top() + 10},
                            {c.x() - 24, area.bottom() - 34},
                            {area.left() + 10, c.y() - 28},
                            {area.right() - 34, c.y() + 22}};
  for (int h = 0; h < 4; ++h) {
    // Heads 0 and 1 show road 0 (north-south) and heads 2 and 3 show road 1, so both approaches of
    // a road light alike.
    const int road = h < 2 ? 0 : 1;
    for (int colour = 0; colour < 3; ++colour) {
      // North-south heads stack their three lamps downwards and east-west heads lay them out to
      // the right, 11 pixels apart.
      const QPointF step = road == 0 ? QPointF(0, colour * 11) : QPointF(colour * 11, 0);
      Lamp(p, heads[h] + step, 4.5, lights.Lit(road, colour), colours[colour]);
    }
  }
}

void Rotor(QPainter& p, QPointF centre, double radius, double degrees, uint8_t phases) {
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(QColor(50, 50, 70));
  p.drawEllipse(centre, radius, radius);
  for (int phase = 0; phase < 4; ++phase) {
    // Phase 0 sits at the top and each later phase 90 degrees further clockwise, since Qt's y axis
    // points down.
    const double a = phase * M_PI / 2 - M_PI / 2;
    Lamp(p, centre + QPointF(std::cos(a), std::sin(a)) * (radius + 7), 3.5, (phases >> phase) & 1,
         Yellow);
  }
  // The pointer turns clockwise from the top: 0 degrees points up and 90 points right. The angle
  // is not reduced, so whole turns just wrap around.
  const double a = degrees * M_PI / 180 - M_PI / 2;
  p.setPen(QPen(Qt::white, 3));
  p.drawLine(centre, centre + QPointF(std::cos(a), std::sin(a)) * (radius - 3));
}

void Trace(QPainter& p, QRectF area, const Board& board) {
  p.fillRect(area, Qt::black);
  p.setPen(QColor(0, 90, 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(area);
  const auto& codes = board.Dac.Trace();
  // At least two codes are needed, because x divides by size - 1.
  if (codes.size() < 2) return;
  QPainterPath path;
  for (size_t i = 0; i < codes.size(); ++i) {
    // Codes are spread evenly across the width, and code 0 maps to the bottom edge, 255 to the
    // top. With three codes, x falls at the left edge, the middle and the right edge.
    const QPointF point(area.left() + area.width() * double(i) / double(codes.size() - 1),
                        area.bottom() - area.height() * codes[i] / 255.0);
    i == 0 ? path.moveTo(point) : path.lineTo(point);
  }
  p.setPen(QPen(Green, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

} // namespace

BoardPicture::BoardPicture(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("实验箱"));
  setMinimumSize(sizeHint());
}

void BoardPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(20, 60, 100));
  // An unset Source is treated like a board that is off.
  const Board* shown = Source ? Source() : nullptr;
  if (!shown) {
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter,
               QStringLiteral("实验箱未接通：在“调试”菜单选中仿真外设和仿真实验箱"));
    return;
  }
  const Board& b = *shown;
  // The P1 row is drawn inverted, so a lamp lights where the bit from P1Leds is 0.
  LampRow(p, {12, 24}, QStringLiteral("P1"), static_cast<uint8_t>(~b.P1Leds()), Red);
  LampRow(p, {172, 24}, QStringLiteral("输出锁存器"), b.LatchLeds(), Green);
  LampRow(p, {332, 24}, QStringLiteral("8255 PB"), b.PpiLeds(), Yellow);

  p.fillRect(QRectF(12, 52, 6 * 28 + 8, 48), Qt::black);
  for (int d = 0; d < KeyDisplay::Digits; ++d)
    Digit(p, {18.0 + d * 28, 57}, b.Keys.Segments(d));

  Crossing(p, {196, 52, 130, 130}, b.TrafficPort());

  p.setPen(Qt::white);
  p.drawText(QPointF(352, 62), QStringLiteral("步进电机 %1°").arg(b.Motor.Degrees(), 0, 'f', 1));
  Rotor(p, {392, 110}, 30, b.Motor.Degrees(), b.Motor.Energised());

  p.setPen(Qt::white);
  p.drawText(QPointF(490, 62), QStringLiteral("继电器"));
  p.setBrush(QColor(40, 40, 40));
  p.drawRect(QRectF(490, 70, 40, 26));
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(QPointF(496, 90), b.RelayOn() ? QPointF(524, 90) : QPointF(522, 76));
  Lamp(p, {560, 83}, 11, b.RelayOn(), Yellow);

  p.setPen(Qt::white);
  p.drawText(QPointF(12, 122), QStringLiteral("8253 OUT0-2"));
  for (int c = 0; c < 3; ++c)
    Lamp(p, {20.0 + c * 22, 138}, 6, b.Timer.Out(c), Red);
  p.setPen(Qt::white);
  p.drawText(
      QPointF(12, 168),
      QStringLiteral("A/D %1H").arg(b.Converter.Result(), 2, 16, QLatin1Char('0')).toUpper());

  p.drawText(QPointF(12, 200), QStringLiteral("DAC %1 V").arg(b.Dac.Volts(), 0, 'f', 2));
  Trace(p, {12, 206, 300, 110}, b);

  p.setPen(Qt::white);
  p.drawText(QPointF(332, 200), QStringLiteral("打印机"));
  const QRectF paper(332, 206, 290, 110);
  p.fillRect(paper, QColor(250, 250, 240));
  p.setPen(Qt::black);
  const QStringList lines = QString::fromLatin1(b.Paper.Paper()).split(QLatin1Char('\n'));
  // Only the last six lines of the paper are shown. With 10 lines, indices 4 to 9 are drawn.
  const int count = std::min<int>(static_cast<int>(lines.size()), 6);
  for (int i = 0; i < count; ++i)
    p.drawText(QPointF(paper.left() + 4, paper.top() + 16 + i * 16),
               lines[lines.size() - count + i]);
}
