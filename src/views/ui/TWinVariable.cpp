/*
 * Keeps a WatchList of names and mirrors its BuildList text in a QListWidget, one row per line.
 * The add, delete, clear and reload actions are shared by the Edit menu and the context menu. Each
 * action that changes the watches calls BuildList, which refills the list and then refreshes the
 * actions' enabled states. Showing the window and reload both go through LoadFromTarget, which the
 * header defines as BuildList. RepaintView only redraws the viewport and rereads nothing.
 */
#include "TWinVariable.h"

#include "TViewStyle.h"
#include "TViewTarget.h"

#include <QCloseEvent>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

TWinVariable::TWinVariable(TViewContext& context, QWidget* parent)
    : QWidget(parent), LBVariabl(new QListWidget(this)),
      List(TargetOf(context.WB), context.WB.DebugInfo),
      EditMenu(new QMenu(QStringLiteral("编辑(&E)"), this)), PopupMenu(new QMenu(this)),
      Slot(context.WB.Views.Variable, this) {
  setWindowTitle(QStringLiteral("变量"));
  LBVariabl->setFont(ViewFont());
  LBVariabl->setUniformItemSizes(true);
  LBVariabl->setAccessibleName(QStringLiteral("变量"));
  LBVariabl->setContextMenuPolicy(Qt::CustomContextMenu);
  EditMenu->setAccessibleName(AccessibleText(EditMenu->title()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(LBVariabl);

  // Returns nullopt when the dialog is cancelled. When OK is pressed with nothing typed it returns
  // an empty string, and AddWatch passes that on to List.Add.
  AskName = [this]() -> std::optional<QString> {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("输入对话框"), QStringLiteral("输入变量:"),
                              QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return name;
  };
  // References to the action members, so the loop below stores each new action in its own member.
  const struct {
    QAction*& Action;
    const char* Name;
    const char* Caption;
  } actions[] = {{ActionAdd, "ActionAdd", "增加(&A)"},
                 {ActionDelete, "ActionDelete", "删除(&D)"},
                 {ActionClear, "ActionClear", "清除(&C)"},
                 {ActionReload, "ActionReload", "刷新(&R)"}};
  for (const auto& a : actions)
    a.Action = NewViewAction(this, a.Name, a.Caption);
  connect(ActionAdd, &QAction::triggered, this, &TWinVariable::AddWatch);
  connect(ActionDelete, &QAction::triggered, this, [this] {
    // The WatchList maps the current row of the list to its watch before deleting it; the list is
    // then rebuilt.
    List.Delete(List.WatchOfRow(LBVariabl->currentRow()));
    BuildList();
  });
  connect(ActionClear, &QAction::triggered, this, [this] {
    List.Clear();
    BuildList();
  });
  connect(ActionReload, &QAction::triggered, this, [this] { LoadFromTarget(); });
  for (QMenu* menu : {EditMenu, PopupMenu}) {
    menu->addActions({ActionAdd, ActionDelete, ActionClear});
    menu->addSeparator();
    menu->addAction(ActionReload);
    // Enabled states are refreshed each time either menu is about to open.
    connect(menu, &QMenu::aboutToShow, this, &TWinVariable::UpdateActions);
  }
  connect(LBVariabl, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->exec(LBVariabl->mapToGlobal(at)); });
  connect(LBVariabl, &QListWidget::currentRowChanged, this, &TWinVariable::UpdateActions);
  UpdateActions();
}

void TWinVariable::UpdateActions() {
  // Delete needs a current row, while clear and reload need at least one line in the list.
  ActionDelete->setEnabled(LBVariabl->currentRow() >= 0);
  ActionClear->setEnabled(LBVariabl->count() > 0);
  ActionReload->setEnabled(LBVariabl->count() > 0);
}

void TWinVariable::BuildList() {
  LBVariabl->clear();
  for (const std::string& line : List.BuildList())
    LBVariabl->addItem(QString::fromStdString(line));
  UpdateActions();
}

// Redraws the lines already built without asking the WatchList again; LoadFromTarget rebuilds
// them.
void TWinVariable::RepaintView() {
  LBVariabl->viewport()->update();
}

void TWinVariable::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  LoadFromTarget();
}

void TWinVariable::AddWatch() {
  const std::optional<QString> name = AskName();
  if (!name) return;
  List.Add(name->toStdString());
  BuildList();
}

void TWinVariable::closeEvent(QCloseEvent* event) {
  // The slot is released before the base close handling runs.
  Slot.Release();
  QWidget::closeEvent(event);
}
