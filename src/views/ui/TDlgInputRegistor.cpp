/*
 * Builds the register properties dialog and fills its fields from a chosen known register. The
 * combo's activated signal runs TakeKnown, which writes the name, the length and both addresses.
 * The TwoBytes radio button enables the high address field. The caller reads the fields back after
 * exec.
 */
#include "TDlgInputRegistor.h"

#include "KnownRegisters.h"
#include "TViewStyle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The label and its buddy share one accessible name, so a screen reader announces the field by its
// caption, and the caption's mnemonic moves focus to the buddy.
QLabel* BuddyLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(buddy);
  label->setAccessibleName(AccessibleText(caption));
  buddy->setAccessibleName(label->accessibleName());
  return label;
}

} // namespace

TDlgInputRegistor::TDlgInputRegistor(QWidget* parent)
    : QDialog(parent), CBKnown(new QComboBox(this)), EName(new QLineEdit(this)),
      RGRegistorLen(new QGroupBox(QStringLiteral("长度(&L)"), this)),
      OneByte(new QRadioButton(QStringLiteral("一字节"), RGRegistorLen)),
      TwoBytes(new QRadioButton(QStringLiteral("二字节"), RGRegistorLen)),
      EAddrL(new QLineEdit(QStringLiteral("0"), this)),
      EAddrH(new QLineEdit(QStringLiteral("0"), this)),
      BtnCancel(new QPushButton(QStringLiteral("取消(&C)"), this)),
      BtnOK(new QPushButton(QStringLiteral("确认(&O)"), this)) {
  setWindowTitle(QStringLiteral("寄存器属性 "));
  // Names are held to nine characters.
  EName->setMaxLength(9);
  // The high address starts disabled to match the one-byte default; the toggled connection below
  // keeps the two in step.
  EAddrH->setEnabled(false);
  OneByte->setChecked(true);
  RGRegistorLen->setAccessibleName(AccessibleText(RGRegistorLen->title()));
  for (QPushButton* b : {BtnCancel, BtnOK})
    b->setAccessibleName(AccessibleText(b->text()));
  for (QRadioButton* b : {OneByte, TwoBytes})
    b->setAccessibleName(b->text());
  CBKnown->setFont(ViewFont());
  // The empty first entry stands for no known register, so each known register sits one index
  // higher than in KnownRegisters().
  CBKnown->addItem(QString());
  for (const KnownRegister& known : KnownRegisters())
    CBKnown->addItem(QString::fromStdString(KnownRegisterText(known)));
  // activated fires only on a user's choice, not on setCurrentIndex, so resetting the combo in
  // code leaves the fields alone.
  connect(CBKnown, &QComboBox::activated, this, &TDlgInputRegistor::TakeKnown);
  BtnOK->setDefault(true);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(TwoBytes, &QRadioButton::toggled, EAddrH, &QWidget::setEnabled);

  auto* lengthLayout = new QVBoxLayout(RGRegistorLen);
  lengthLayout->addWidget(OneByte);
  lengthLayout->addWidget(TwoBytes);
  auto* fields = new QGridLayout;
  fields->addWidget(BuddyLabel(QStringLiteral("特殊功能寄存器(&S)："), CBKnown, this), 0, 0);
  fields->addWidget(CBKnown, 0, 1);
  fields->addWidget(BuddyLabel(QStringLiteral("名字(&N)："), EName, this), 1, 0);
  fields->addWidget(EName, 1, 1);
  fields->addWidget(RGRegistorLen, 2, 0, 1, 2);
  fields->addWidget(BuddyLabel(QStringLiteral("低位地址(&L):"), EAddrL, this), 3, 0);
  fields->addWidget(EAddrL, 3, 1);
  fields->addWidget(BuddyLabel(QStringLiteral("高位地址(&H):"), EAddrH, this), 4, 0);
  fields->addWidget(EAddrH, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnCancel);
  buttons->addWidget(BtnOK);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
}

int TDlgInputRegistor::LengthItem() const {
  // Returns 1 for two bytes and 0 for one.
  return TwoBytes->isChecked() ? 1 : 0;
}

void TDlgInputRegistor::SetLengthItem(int item) {
  (item == 1 ? TwoBytes : OneByte)->setChecked(true);
}

void TDlgInputRegistor::TakeKnown(int item) {
  const std::span<const KnownRegister> known = KnownRegisters();
  // Item 0, the empty entry, and any index past the list leave the fields as they are.
  if (item < 1 || static_cast<size_t>(item) > known.size()) return;
  const KnownRegister& chosen = known[static_cast<size_t>(item) - 1];
  EName->setText(QString::fromUtf8(chosen.Name.data(), static_cast<qsizetype>(chosen.Name.size())));
  SetLengthItem(chosen.IsPair ? 1 : 0);
  const auto hex = [](uint8_t byte) {
    // Two uppercase hex digits, zero-padded: 8 gives "08" and D0H gives "D0".
    return QStringLiteral("%1").arg(int{byte}, 2, 16, QLatin1Char('0')).toUpper();
  };
  EAddrL->setText(hex(chosen.Addr));
  // The high address is written for a single-byte register too; the field just stays disabled
  // then.
  EAddrH->setText(hex(chosen.AddrHigh));
}
