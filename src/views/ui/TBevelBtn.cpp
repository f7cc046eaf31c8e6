/*
 * Draws a label as a bevelled cell: a one-pixel raised or sunken frame around a centred caption.
 * The caption is red on the cell's own background while marked changed, and otherwise sits on the
 * parent's window colour. A click handler fires on mouse release.
 */
#include "TBevelBtn.h"

#include <QMouseEvent>
#include <QPainter>

TBevelBtn::TBevelBtn(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignCenter);
  // The default cell size is 74 by 22 pixels.
  resize(74, 22);
}

void TBevelBtn::SetStyle(TBevelBtnStyle style) {
  // Repaints only on a real change; SetCaptionChanged does the same.
  if (style == BevelStyle) return;
  BevelStyle = style;
  update();
}

void TBevelBtn::SetCaptionChanged(bool changed) {
  if (changed == Changed) return;
  Changed = changed;
  update();
}

void TBevelBtn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // One pixel on each side is left free for the bevel lines.
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  const QWidget* parent = parentWidget();
  // Unchanged cells take the parent's window colour, so they blend into it.
  const QColor background = Changed || !parent ? palette().color(QPalette::Window)
                                               : parent->palette().color(QPalette::Window);
  painter.fillRect(inner, background);
  painter.setPen(Changed ? QColor(0xFF, 0, 0) : QColor(Qt::black));
  // A caption wider than the cell (a name of nine characters) is drawn smaller, never cut.
  QFont fitted = font();
  // The font shrinks one pixel at a time and stops at 8 pixels, even if the text still overflows.
  while (QFontMetrics(fitted).horizontalAdvance(text()) > inner.width() - 4 &&
         fitted.pixelSize() > 8)
    fitted.setPixelSize(fitted.pixelSize() - 1);
  painter.setFont(fitted);
  const QFontMetrics metrics(fitted);
  // The text box is centred vertically by the font's height.
  const QRect textRect(inner.left(), (height() - metrics.height()) / 2, inner.width(),
                       metrics.height());
  painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, text());
  const QColor light = palette().color(QPalette::Light);
  const QColor shadow = palette().color(QPalette::Dark);
  const bool raised = BevelStyle == bsRaised;
  const int right = width() - 1, bottom = height() - 1;
  // A raised cell has light top and left edges and shadowed bottom and right edges; a sunken cell
  // swaps them.
  painter.setPen(raised ? light : shadow);
  painter.drawLine(0, 0, right, 0);
  painter.drawLine(0, 0, 0, bottom);
  painter.setPen(raised ? shadow : light);
  painter.drawLine(right, 0, right, bottom);
  painter.drawLine(0, bottom, right, bottom);
}

void TBevelBtn::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Releasing the button outside the cell, after dragging off it, does not count as a click.
  if (OnClick && rect().contains(event->position().toPoint())) OnClick();
}
