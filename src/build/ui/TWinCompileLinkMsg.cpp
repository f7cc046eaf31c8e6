/*
 * Shows the last build's messages in a list, one row per line, with each row's full text kept as
 * item data and tooltip while the row shows what MessageForDisplay gives. A double click or the
 * go-to action turns the current row's full text, plus the map file name if one is supplied, into
 * a target and hands it to GoToSource. The window holds a slot in the view set from construction
 * and releases it when closed.
 */
#include "TWinCompileLinkMsg.h"

#include <QAction>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

TWinCompileLinkMsg::TWinCompileLinkMsg(ViewSet& views, QWidget* parent)
    : QWidget(parent), ListBox(new QListWidget(this)), Slot(views.Messages, this) {
  setObjectName("WinCompileLinkMsg");
  setWindowTitle(QString::fromUtf8(InitialCaption));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ListBox);
  ListBox->setObjectName("ListBox");
  ListBox->setAccessibleName(QStringLiteral("ListBox"));
  // Long messages stay whole: the list scrolls sideways instead of cutting them.
  ListBox->setTextElideMode(Qt::ElideNone);
  ListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ListBox->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  AEditToSource = new QAction(QStringLiteral("切换到源文件(&G)"), this);
  AEditToSource->setObjectName("AEditToSource");
  AEditClear = new QAction(QStringLiteral("清除(&C)"), this);
  AEditClear->setObjectName("AEditClear");
  connect(AEditToSource, &QAction::triggered, this, &TWinCompileLinkMsg::EditToSource);
  // Clearing empties the list directly, and MessageLine then returns empty for every row.
  connect(AEditClear, &QAction::triggered, ListBox, &QListWidget::clear);
  connect(ListBox, &QListWidget::itemDoubleClicked, this, &TWinCompileLinkMsg::EditToSource);
  EditMenu = new QMenu(QStringLiteral("编辑(&E)"), this);
  EditMenu->setObjectName("EditMenu");
  EditMenu->addActions({AEditToSource, AEditClear});
}

void TWinCompileLinkMsg::SetMessages(const std::vector<std::string>& lines) {
  ListBox->clear();
  for (const std::string& line : lines) {
    // The row shows the file by its name; the whole line stays for the tool tip and the jump.
    auto* item = new QListWidgetItem(QString::fromStdString(MessageForDisplay(line)), ListBox);
    const QString whole = QString::fromStdString(line);
    item->setData(Qt::UserRole, whole);
    item->setToolTip(whole);
  }
}

QString TWinCompileLinkMsg::MessageLine(int row) const {
  const QListWidgetItem* item = ListBox->item(row);
  // item returns null for a row out of range, including -1, which yields an empty string.
  return item ? item->data(Qt::UserRole).toString() : QString();
}

void TWinCompileLinkMsg::EditToSource() {
  // Does nothing with no current row or no GoToSource set; MapName is optional and gives an empty
  // name when unset.
  if (ListBox->currentRow() < 0 || !GoToSource) return;
  GoToSource(TargetOfMessage(MessageLine(ListBox->currentRow()).toStdString(),
                             MapName ? MapName() : std::string()));
}

void TWinCompileLinkMsg::closeEvent(QCloseEvent* event) {
  Slot.Release();
  QWidget::closeEvent(event);
}
