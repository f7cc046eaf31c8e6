/*
 * A plain-text editor with a line-number margin that can highlight chosen lines and that refuses
 * any typing or paste that would push the text past MaxCharacters. TLineNumberMargin is only a
 * child widget: its size hint and its painting are both handed back to the editor. The editor
 * reserves the margin's width as a left viewport margin, keeps the margin's geometry in step on
 * resize, and scrolls or repaints it whenever the viewport asks for an update. keyPressEvent and
 * insertFromMimeData check Fits first and beep instead of inserting when the result would be too
 * long.
 */
#include "TSourceTextEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>

// The margin beside the text; the edit control paints it.
class TLineNumberMargin : public QWidget {
public:
  explicit TLineNumberMargin(TSourceTextEdit* editor) : QWidget(editor), Editor(editor) {}
  QSize sizeHint() const override { return {Editor->MarginWidth(), 0}; }

protected:
  void paintEvent(QPaintEvent* event) override { Editor->PaintMargin(event); }

private:
  TSourceTextEdit* Editor;
};

TSourceTextEdit::TSourceTextEdit(QWidget* parent)
    : QPlainTextEdit(parent), Margin(new TLineNumberMargin(this)) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(false);
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(MarginWidth(), 0, 0, 0); });
  connect(this, &QPlainTextEdit::updateRequest, this, &TSourceTextEdit::UpdateMargin);
  setViewportMargins(MarginWidth(), 0, 0, 0);
}

// The width has room for at least three digits plus 10 pixels of padding. For example, 1234 blocks
// gives 4 digits, so the width is 10 + 4 × the width of '9'. With 5 blocks the result is 1 digit,
// which is raised to 3, so every document up to 999 lines gets the same margin.
int TSourceTextEdit::MarginWidth() const {
  int digits = 1;
  for (int n = qMax(1, blockCount()); n >= 10; n /= 10)
    ++digits;
  return 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(3, digits);
}

// The set holds 1-based line numbers, because PaintMargin compares them against blockNumber() + 1.
void TSourceTextEdit::SetMarkedLines(const QSet<int>& lines) {
  Marked = lines;
  Margin->update();
}

void TSourceTextEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect r = contentsRect();
  // The margin covers the left strip of the contents rect, which is the space that
  // setViewportMargins keeps free.
  Margin->setGeometry(QRect(r.left(), r.top(), MarginWidth(), r.height()));
}

// A nonzero dy means the view scrolled, so the margin's pixels are shifted by the same amount.
// Otherwise only the strip beside the updated rect is repainted. An update that covers the whole
// viewport, such as after a font change, also recomputes the margin width.
void TSourceTextEdit::UpdateMargin(const QRect& rect, int dy) {
  if (dy)
    Margin->scroll(0, dy);
  else
    Margin->update(0, rect.y(), Margin->width(), rect.height());
  if (rect.contains(viewport()->rect())) setViewportMargins(MarginWidth(), 0, 0, 0);
}

// The loop walks the blocks from the first visible one. `top` is kept in viewport coordinates by
// adding each block's height, and the loop stops once it passes the bottom of the dirty rect. The
// highlight and the number both use the font's line height rather than the block's height.
void TSourceTextEdit::PaintMargin(QPaintEvent* event) {
  QPainter painter(Margin);
  painter.fillRect(event->rect(), QColor(0xF0, 0xF0, 0xF0));
  painter.setFont(font());
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  const int lineHeight = fontMetrics().height();
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= event->rect().top()) {
      const int line = block.blockNumber() + 1;
      if (Marked.contains(line)) {
        painter.fillRect(0, top, Margin->width(), lineHeight, QColor(0xFF, 0xC0, 0xC0));
        painter.setPen(Qt::red);
      } else {
        painter.setPen(Qt::darkGray);
      }
      painter.drawText(0, top, Margin->width() - 5, lineHeight, Qt::AlignRight,
                       QString::number(line));
    }
    block = block.next();
    top += height;
  }
}

// characterCount() counts the final paragraph separator, hence the -1. The selection is subtracted
// because typing replaces it. For example, 100 characters (count 101) with 10 selected and 1 typed
// gives 100 - 10 + 1 = 91.
bool TSourceTextEdit::Fits(int inserted) const {
  const QTextCursor cursor = textCursor();
  const int selected = cursor.selectionEnd() - cursor.selectionStart();
  return document()->characterCount() - 1 - selected + inserted <= MaxCharacters;
}

void TSourceTextEdit::keyPressEvent(QKeyEvent* event) {
  // Only keys that insert text are counted: printable text, Return or Tab. Keys with empty text
  // count as 0, as do control characters such as Backspace, so deletions and navigation are never
  // blocked.
  const int inserted = event->text().isEmpty() || event->text().at(0).isPrint() ||
                               event->key() == Qt::Key_Return || event->key() == Qt::Key_Tab
                           ? static_cast<int>(event->text().size())
                           : 0;
  if (inserted > 0 && !Fits(inserted)) {
    QApplication::beep();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TSourceTextEdit::insertFromMimeData(const QMimeData* source) {
  // An empty clipboard (as after login) offers no format at all; the base class
  // dereferences what is not there on some Qt versions.
  if (!source || source->formats().isEmpty()) return;
  // A paste is measured by its plain-text length; the check uses the same selection-replacing
  // arithmetic as typing.
  if (source->hasText() && !Fits(static_cast<int>(source->text().size()))) {
    QApplication::beep();
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}
