/*
 * Registers one factory per view kind with the action host. Each lambda captures this, so the
 * windows it creates read this object's stored Context. Every register window also receives the
 * single Manager dialog, which was created once with the main window as its parent.
 */
#include "TViewWindows.h"

#include "TActionHost.h"
#include "TDlgRegistorMange.h"
#include "TWinMemory.h"
#include "TWinRegist.h"
#include "TWinStack.h"
#include "TWinVariable.h"

TViewWindows::TViewWindows(TActionHost& host, const TViewContext& context, QWidget* mainWindow)
    : QObject(mainWindow), Context(context), MainWindow(mainWindow),
      Manager(new TDlgRegistorMange(mainWindow)) {
  host.SetViewFactory(ViewKind::Register,
                      [this] { return new TWinRegist(Context, *Manager, MainWindow); });
  host.SetViewFactory(ViewKind::Memory1, [this] { return new TWinMemory(Context, 1); });
  host.SetViewFactory(ViewKind::Memory2, [this] { return new TWinMemory(Context, 2); });
  host.SetViewFactory(ViewKind::Stack, [this] { return new TWinStack(Context); });
  host.SetViewFactory(ViewKind::Variable, [this] { return new TWinVariable(Context); });
}
