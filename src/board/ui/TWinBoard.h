#pragma once

#include "TMdiChild.h"

#include <QWidget>

#include <array>

class QBoxLayout;

class BoardPicture;
class Board;
class QCheckBox;
class QComboBox;
class QDial;
class QLabel;
class QPushButton;
class Workbench;

// The board window ("实验箱"): the board drawn, and the switches, pulse
// buttons, keypad and knob a student works. It looks at the board ten times a
// second, during a run as well, so drawing never costs a run more than that.
class TWinBoard : public QWidget, public TMdiChild {
public:
  explicit TWinBoard(Workbench& workbench, QWidget* parent = nullptr);

  // Looks at the board again and draws it.
  void ShowBoard();

  BoardPicture* Picture = nullptr;
  std::array<QCheckBox*, 8> Switches{};    // K0-K7
  std::array<QCheckBox*, 4> PinSwitches{}; // P3.2-P3.5
  std::array<QPushButton*, 4> Pulses{};    // P3.2-P3.5
  std::array<QPushButton*, 16> Keys{};     // 0-F
  QDial* Knob = nullptr;
  // The probe's signal and the pseudo-terminal Oscilla opens to see it.
  QComboBox* ProbeSignal = nullptr;
  QLabel* ProbePath = nullptr;

private:
  // The board while it is on, else null (the controls are then disabled).
  Board* Current();
  void ShowHelp();
  void AddProbe(QBoxLayout* layout);

  Workbench& WB;
};
