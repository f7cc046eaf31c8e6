#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The register properties: a name, one or two bytes, and their addresses in hexadecimal. A
// special register chosen from the offered ones fills them in.
class TDlgInputRegistor : public QDialog {
public:
  explicit TDlgInputRegistor(QWidget* parent = nullptr);

  // 0 "一字节", 1 "二字节".
  int LengthItem() const;
  void SetLengthItem(int item);

  QComboBox* CBKnown; // item 0 empty, then KnownRegisters() in order
  QLineEdit* EName;
  QGroupBox* RGRegistorLen;
  QRadioButton* OneByte;
  QRadioButton* TwoBytes;
  QLineEdit* EAddrL;
  QLineEdit* EAddrH;
  QPushButton* BtnCancel;
  QPushButton* BtnOK;

private:
  void TakeKnown(int item);
};
