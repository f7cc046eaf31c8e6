#include "MenuAccessibility.h"

#include <QAccessible>
#include <QMenu>

void KeepEntriesAccessible(QMenu* menu) {
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
    for (QAction* action : menu->actions()) {
      QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(action);
      const QAccessibleInterface* owner = entry ? entry->parent() : nullptr;
      // The menu asks for a new entry, its own, when it is read next.
      if (owner && owner->object() != menu)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(entry));
    }
  });
}
