#pragma once

#include "TMdiChild.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Workbench;

// The serial terminal of chip mode: what the program sent through the chip's
// serial port, as text and in hexadecimal, and a line whose bytes go into the
// chip's receive queue. It looks for new bytes a few times a second, so they
// appear while a run goes on.
class TWinSerial : public QWidget, public TMdiChild {
public:
  explicit TWinSerial(Workbench& workbench, QWidget* parent = nullptr);

  // Shows the bytes received since the last look, if any.
  void ShowReceived();
  // Sends the input line to the chip and empties it; a message for a hex line
  // that is not one, or when the simulator is not in chip mode.
  void SendInput();

  QPlainTextEdit* Text;
  QPlainTextEdit* Hex;
  QLineEdit* Input;
  QCheckBox* HexInput;
  QPushButton* Send;
  QPushButton* Clear;

private:
  Workbench& WB;
  uint64_t Shown = 0;
};
