#pragma once

#include "TActionHost.h"

#include <QAction>
#include <QObject>

#include <cstddef>
#include <span>

// A command with no enable rule of its own: the frame leaves its enabled state alone.
inline constexpr std::nullptr_t Always = nullptr;

// One row of a part's action table: the frame action it implements, the member that executes
// it and the member that says whether it is enabled now. Every row names both (Always for a
// command that is always available), so a row cannot leave one out.
template <class Owner> struct TActionBinding {
  const char* Name;
  void (Owner::*Execute)();
  bool (Owner::*Enabled)() const;
};

// Sets the enabled state of every row with a rule from owner.
template <class Owner>
void ApplyEnabled(const TActionHost& host, const Owner& owner,
                  std::span<const TActionBinding<Owner>> rows) {
  for (const TActionBinding<Owner>& row : rows)
    if (row.Enabled)
      if (QAction* action = host.Action(row.Name)) action->setEnabled((owner.*row.Enabled)());
}

// Connects every row's action to its execute member, for as long as receiver lives, and keeps
// the enabled states with one update handler.
template <class Owner>
void BindActions(TActionHost& host, QObject* receiver, Owner& owner,
                 std::span<const TActionBinding<Owner>> rows) {
  for (const TActionBinding<Owner>& row : rows)
    host.OnExecute(row.Name, receiver, [&owner, execute = row.Execute] { (owner.*execute)(); });
  host.AddUpdateHandler([&host, &owner, rows] { ApplyEnabled(host, owner, rows); });
}
