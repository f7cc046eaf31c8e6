/*
 * Shared Qt helpers for the windows: they convert colours between QColor and a packed integer with
 * red in the low byte, load icons from the compiled-in glyph resources, and style panels, headings
 * and field labels.
 */
#include "ScopeStyle.h"

#include <QFrame>
#include <QLabel>

QColor ToQColor(uint32_t bgr) {
  // Red is bits 0-7, green bits 8-15 and blue bits 16-23, so 00FF8000H gives red 0, green 80H and
  // blue FFH.
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

uint32_t FromQColor(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
         static_cast<uint32_t>(c.blue()) << 16;
}

QIcon Glyph(const char* name) {
  // The glyphs are compiled into this library; a program links only what it uses of it.
  Q_INIT_RESOURCE(glyphs);
  return QIcon(QStringLiteral(":/glyphs/%1.svg").arg(name));
}

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

void StylePanel(QFrame* panel) {
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setAutoFillBackground(true);
  QPalette p = panel->palette();
  // The panel's background takes the button colour of its own palette.
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  panel->setPalette(p);
}

QLabel* MakeHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setPointSize(10);
  f.setBold(true);
  f.setItalic(true);
  f.setUnderline(true);
  label->setFont(f);
  return label;
}

QFont FieldLabelFont() {
  QFont f;
  f.setPointSize(8);
  f.setBold(true);
  return f;
}
