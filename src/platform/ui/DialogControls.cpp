/*
 * Factory functions that create Qt dialog widgets owned by the given parent, each with an
 * accessible name taken from its caption through WithoutAmpersand. RadioGroup also registers its
 * buttons in a button group the caller supplies. OkCancelButtons connects its two buttons to the
 * dialog's accept and reject slots.
 */
#include "DialogControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Every "&" is dropped, so "&Open" reads "Open". The caption is taken by value, so remove edits a
// copy and leaves the caller's string as it was.
QString WithoutAmpersand(QString caption) {
  return caption.remove('&');
}

QLabel* Label(const QString& caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setAccessibleName(WithoutAmpersand(caption));
  if (buddy) {
    label->setBuddy(buddy);
    // A buddy that already has an accessible name keeps it; only an unnamed buddy borrows the
    // label's caption.
    if (buddy->accessibleName().isEmpty()) buddy->setAccessibleName(WithoutAmpersand(caption));
  }
  return label;
}

void SetLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  label->setAccessibleName(WithoutAmpersand(text));
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAccessibleName(WithoutAmpersand(caption));
  // With auto-default off, Enter triggers only a button that is explicitly made the default, as
  // OkCancelButtons does for BtnOK.
  button->setAutoDefault(false);
  return button;
}

QCheckBox* CheckBox(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setAccessibleName(WithoutAmpersand(caption));
  return box;
}

QGroupBox* RadioGroup(const char* name, const QString& caption, std::span<const char* const> items,
                      QButtonGroup* group, QWidget* parent, int columns) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  box->setAccessibleName(WithoutAmpersand(caption).trimmed());
  auto* layout = new QGridLayout(box);
  // Items fill each column top to bottom, and rows is the ceiling of items over columns. For
  // example, 5 items in 2 columns give 3 rows, and item 3 goes to row 0 of column 1.
  const int rows = (int(items.size()) + columns - 1) / columns;
  for (size_t i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(items[i]), box);
    // An object name is the group's name plus the index, e.g. "Mode_2", and that index is also the
    // button's id in the group.
    radio->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
    radio->setAccessibleName(WithoutAmpersand(radio->text()).trimmed());
    group->addButton(radio, int(i));
    layout->addWidget(radio, int(i) % rows, int(i) / rows);
  }
  return box;
}

QBoxLayout* OkCancelButtons(const QString& ok, const QString& cancel, QDialog* dialog) {
  QPushButton* okButton = Button("BtnOK", ok, dialog);
  okButton->setDefault(true);
  QPushButton* cancelButton = Button("BtnCancel", cancel, dialog);
  QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(okButton);
  row->addWidget(cancelButton);
  return row;
}

QString FileDialogFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList entries;
  // Parts are read as text/patterns pairs, so a trailing text without patterns is dropped:
  // "Hex|*.hex|Bin" yields one entry.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      patterns << pattern;
      // The spelling as given comes first, then its lower and upper case forms only where they
      // differ. So "*.Hex" gives "*.Hex *.hex *.HEX" and "*.hex" gives "*.hex *.HEX".
      for (const QString& other : {pattern.toLower(), pattern.toUpper()})
        if (!patterns.contains(other)) patterns << other;
    }
    // Each entry takes Qt's "text (patterns)" form, and the entries are joined with ";;".
    entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(' '));
  }
  return entries.join(";;");
}
