#pragma once

#include "FileHistory.h"
#include "TActionHost.h"
#include "TViewContext.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QToolBar;
class QtUserInterface;
class TMainFormCommands;
class TMdiChild;
class TSourceEditor;
class Workbench;
struct TBounds;

// The workbench's main window: the MDI frame with its menus, tool bar and status bar. It
// offers the parts (debug commands, views, editor and build) the actions they implement and
// the child windows they fill.
class TMainForm : public QMainWindow, public TActionHost {
  Q_OBJECT
  // The frame's own commands work its child windows.
  friend class TFrameCommands;

public:
  static constexpr const char* Caption = "Corvel仿真开发系统";
  // The separators after which the File menu lists the history and the Window menu the
  // child windows.
  static constexpr int MarkerTag = 12345;

  // Builds the frame over wb, whose user interface is ui.
  TMainForm(Workbench& wb, QtUserInterface& ui);
  ~TMainForm() override;

  // Where each part hooks itself in, once the frame exists.
  void AttachParts();

  QAction* Action(const QString& name) const override;
  void OnExecute(const QString& name, QObject* receiver, std::function<void()> handler) override;
  // The rows of the action table that no part has attached an execute handler to.
  QStringList UnhandledActions() const;
  void AddUpdateHandler(std::function<void()> handler) override;
  void SetViewFactory(ViewKind kind, std::function<QWidget*()> factory) override;
  QWidget* ShowView(ViewKind kind) override;
  // Opens a view of chip mode (the serial terminal, the ports) that create makes, or brings it
  // forward.
  QWidget* ShowChipView(QPointer<QMdiSubWindow>& window, const std::function<QWidget*()>& create);
  void SetStatusText(int panel, const QString& text) override;
  void SetEditorFactory(std::function<TSourceEditor*()> factory) override;
  void OpenSourceFile(const QString& path) override;
  void AddHistoryFile(const QString& path) override;
  void F1Click(QMenu* menu) override;
  void SetModuleLoader(std::function<void(const QString& path)> loader) override;

  // Loads the program file named on the command line, as the Compile menu's load command does.
  void LoadProgram(const QString& path);
  // The open dialog DlgSourceFile of File/Open; empty when cancelled.
  std::function<QString()> ChooseSourceFile;
  TMainFormCommands& Commands() const { return *OwnCommands; }

  // What the view windows get from the frame.
  TViewContext ViewContext();
  void SoftTestClick(int entry);
  void HardTestClick(int entry);
  void HistoryMenuClick(int index);
  void W1Click();

  // Runs every update handler; the frame does so whenever the program goes idle.
  void RunUpdateHandlers();

  QMdiArea* MdiArea() const { return Mdi; }
  QMenu* Menu(const QString& name) const { return Menus.value(name); }
  QToolBar* MainToolBar() const { return Tools; }
  QProgressBar* GaugeCompile() const { return Gauge; }
  QLabel* StatusPanel(int panel) const;
  const FileHistory& History() const { return HistoryFiles; }
  // The open child window of a view kind; null when it is closed.
  QMdiSubWindow* ViewWindow(ViewKind kind) const;
  std::vector<TSourceEditor*> SourceEditors() const;
  // The child windows in the order they were created, without those closed a moment ago.
  QList<QMdiSubWindow*> Children() const;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void CreateActions();
  void CreateMenus();
  void CreateExperimentMenus(QMenu* debugMenu);
  void CreateToolBar();
  void CreateStatusBar();
  void ConnectCommands();
  void AddOwnUpdateHandlers();
  void ApplyMainBounds();
  static QRect AvailableArea();
  // Lays the views out over the frame when no settings file held their bounds.
  void ArrangeFirstStart();
  // Where child windows may lie: the MDI area's viewport once it is laid out.
  QRect ChildArea() const;
  void RebuildMenuBar();
  QMdiSubWindow* AddChild(QWidget* widget);
  TBounds& ViewBounds(ViewKind kind);
  void RestoreViews();
  void LoadFileHistory();
  void SaveFileHistory();
  void Tile(Qt::Orientation orientation);
  void Cascade();
  // The size a cascaded window keeps at least.
  QSize UsableSize(QMdiSubWindow* sub) const;
  void CloseAllChildren();
  void StartOscilla();

  Workbench& WB;
  QtUserInterface& UI;
  QMdiArea* Mdi = nullptr;
  QToolBar* Tools = nullptr;
  QProgressBar* Gauge = nullptr;
  QAction* GaugeAction = nullptr;
  std::array<QLabel*, 5> Panels{};
  QHash<QString, QAction*> Actions;
  QSet<QString> HandledActions;
  QHash<QString, QMenu*> Menus;
  std::vector<QMenu*> MenuOrder;
  std::vector<std::function<void()>> UpdateHandlers;
  std::array<std::function<QWidget*()>, ViewKinds.size()> ViewFactories;
  std::array<QPointer<QMdiSubWindow>, ViewKinds.size()> ViewWindows;
  QPointer<QMdiSubWindow> SerialWindow;
  QPointer<QMdiSubWindow> PortsWindow;
  QPointer<QMdiSubWindow> BoardWindow;
  std::function<TSourceEditor*()> EditorFactory;
  std::function<void(const QString&)> ModuleLoader;
  TMainFormCommands* OwnCommands = nullptr;
  std::vector<std::unique_ptr<QObject>> Parts; // what AttachParts hooked in
  FileHistory HistoryFiles;
  bool Shown = false;
  QElapsedTimer FirstShown;        // at the first start, from the first show
  QWidget* FollowedArea = nullptr; // the MDI viewport the first start's views follow
  bool Updating = false;
  bool HeldRunCommands = false; // disabled while a run is in progress
};
