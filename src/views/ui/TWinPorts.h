#pragma once

#include "TMdiChild.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class Workbench;

// The ports of chip mode: P0-P3 bit by bit, the latch the program wrote and
// the level on each pin. A click on a pin pulls it low from outside, a second
// click releases it. It looks at the chip a few times a second, so it follows
// a run.
class TWinPorts : public QWidget, public TMdiChild {
public:
  explicit TWinPorts(Workbench& workbench, QWidget* parent = nullptr);

  // Reads the latches and pins again.
  void ShowPorts();

  // [port][bit]
  std::array<std::array<QLabel*, 8>, 4> Latches{};
  std::array<std::array<QPushButton*, 8>, 4> Pins{};

private:
  void PinClicked(int port, int bit);

  Workbench& WB;
};
