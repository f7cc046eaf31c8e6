/*
 * A QMainWindow that plays the frame for tests by recording what it is given: named actions,
 * update handlers, view and editor factories, status texts per panel, history entries and a module
 * loader. ShowView and OpenSourceFile open children in the MDI area and reuse one that is already
 * open. Views drops a kind's entry when its subwindow is destroyed. Update handlers run only when
 * RunUpdates is called. The fields are public so a test can look at them directly.
 */
#pragma once

#include "TActionHost.h"
#include "TSourceEditor.h"

#include <QAction>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <map>

// A main window for the build's windows: the actions they look up by name, an
// MDI area, the status-bar panels and the file history, as the frame offers them.
class TestFrame : public QMainWindow, public TActionHost {
public:
  // Mdi is created first so setCentralWidget can take it over as the window's child.
  TestFrame() : Mdi(new QMdiArea) {
    setCentralWidget(Mdi);
    resize(900, 600);
    // Each name becomes both the action's text and its object name, so lookups by map key and by
    // object name agree.
    for (const char* name :
         {"ACompileLink", "ACompileLinkLoad", "ACompileLoadModule", "ACompileBrowseModule",
          "ADebugUseInterrupt", "AFileNew", "AFileOpen", "AFileClose", "AFileExit"}) {
      auto* action = new QAction(name, this);
      action->setObjectName(name);
      Actions[name] = action;
    }
    // ADebugUseInterrupt is the only checkable action; the others are plain triggers.
    Actions["ADebugUseInterrupt"]->setCheckable(true);
  }

  // The children go while the lists they clear themselves from still exist.
  ~TestFrame() override { delete Mdi; }

  // An unknown name gives nullptr, because QMap::value returns a default-constructed pointer.
  QAction* Action(const QString& name) const override { return Actions.value(name); }
  // Handlers are only stored here; RunUpdates calls them.
  void AddUpdateHandler(std::function<void()> handler) override { Updates.push_back(handler); }
  void SetViewFactory(ViewKind kind, std::function<QWidget*()> factory) override {
    Factories[kind] = factory;
  }
  // Keeps one subwindow per kind: a second ShowView for the same kind activates the open subwindow
  // and returns the same widget.
  QWidget* ShowView(ViewKind kind) override {
    if (QMdiSubWindow* open = Views.value(kind)) {
      Mdi->setActiveSubWindow(open);
      return open->widget();
    }
    // With no factory set for kind, nothing opens and the caller gets nullptr.
    if (!Factories.count(kind)) return nullptr;
    QMdiSubWindow* child = Mdi->addSubWindow(Factories[kind]());
    Views[kind] = child;
    // Without this, the next ShowView after the subwindow closed would return a dangling pointer
    // instead of building a new view.
    connect(child, &QObject::destroyed, this, [this, kind] { Views.remove(kind); });
    child->show();
    return child->widget();
  }
  void SetStatusText(int panel, const QString& text) override { Status[panel] = text; }
  void SetEditorFactory(std::function<TSourceEditor*()> factory) override {
    EditorFactory = factory;
  }
  // Compares FileName with path exactly; a match is only activated, not reloaded.
  void OpenSourceFile(const QString& path) override {
    for (QMdiSubWindow* child : Mdi->subWindowList())
      if (auto* editor = dynamic_cast<TSourceEditor*>(child->widget());
          editor && editor->FileName() == path) {
        Mdi->setActiveSubWindow(child);
        return;
      }
    // SetEditorFactory must have been called first, and the editor it makes must also be a
    // QWidget.
    TSourceEditor* editor = EditorFactory();
    auto* widget = dynamic_cast<QWidget*>(editor);
    // A failed load deletes the new editor and leaves the MDI area unchanged.
    if (!editor->LoadFile(path)) {
      delete widget;
      return;
    }
    Mdi->addSubWindow(widget)->show();
  }
  void AddHistoryFile(const QString& path) override { History.append(path); }
  void F1Click(QMenu*) override {}
  void SetModuleLoader(std::function<void(const QString&)> loader) override {
    ModuleLoader = loader;
  }

  void RunUpdates() {
    // Calls the handlers in the order they were added.
    for (auto& update : Updates)
      update();
  }

  QMdiArea* Mdi;
  QMap<QString, QAction*> Actions;
  std::vector<std::function<void()>> Updates;
  std::map<ViewKind, std::function<QWidget*()>> Factories;
  QMap<ViewKind, QMdiSubWindow*> Views;
  // Keyed by panel number; a later text for the same panel replaces the earlier one.
  QMap<int, QString> Status;
  // Keeps every path in call order, duplicates included.
  QStringList History;
  std::function<TSourceEditor*()> EditorFactory;
  std::function<void(const QString&)> ModuleLoader;
};
