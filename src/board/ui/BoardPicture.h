#pragma once

#include <QWidget>

#include <functional>

class Board;

// The board's outputs drawn as a student sees them on the box: the LED rows,
// the 7-segment display, the crossing, the stepper's rotor, the relay and its
// lamp, the 8253's outputs, the DAC's trace and the printer's paper.
class BoardPicture : public QWidget {
public:
  explicit BoardPicture(QWidget* parent = nullptr);

  // Where the board comes from when it is drawn; null draws it switched off.
  std::function<const Board*()> Source;
  QSize sizeHint() const override { return {640, 330}; }

protected:
  void paintEvent(QPaintEvent* event) override;
};
