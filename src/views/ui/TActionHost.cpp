/*
 * Attaches a named action's execute handler to its triggered signal.
 */
#include "TActionHost.h"

#include <QAction>

void TActionHost::OnExecute(const QString& name, QObject* receiver, std::function<void()> handler) {
  QAction* action = Action(name);
  // qFatal ends the program, so the connect below never gets a null action.
  if (!action) qFatal("no action named %s to attach a handler to", qPrintable(name));
  // With receiver as the context, Qt drops the connection when receiver is destroyed.
  QObject::connect(action, &QAction::triggered, receiver,
                   [handler = std::move(handler)] { handler(); });
}
