#pragma once

#include "TActionBinding.h"
#include "TMainForm.h"

#include <QObject>

#include <span>

class Workbench;

// The frame's own commands: the File menu's editor and exit entries, the View menu, the Window
// menu, the oscilloscope and the variable window's add command. Each row of its action table
// runs one member and gives its enable rule.
class TFrameCommands : public QObject {
  Q_OBJECT

public:
  TFrameCommands(TMainForm& form, Workbench& wb);

  static std::span<const TActionBinding<TFrameCommands>> ActionRows();

  void FileNew();
  void FileOpen();
  void FileClose();
  void FileExit();
  template <ViewKind Kind> void ShowView() { Form.ShowView(Kind); }
  void ViewSerial();
  void ViewPorts();
  void ViewBoard();
  void WindowCascade();
  void WindowTileHorizontally();
  void WindowTileVertically();
  void WindowPrevious();
  void WindowNext();
  void WindowCloseAll();
  void StartOscilla();
  // The variable window asks for the new watch with its own add command.
  void AddValue();

  bool ChildActive() const;
  bool AnyChild() const;

private:
  TMainForm& Form;
  Workbench& WB;
};
