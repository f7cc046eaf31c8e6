#include "BatchRunner.h"
#include "QtTranslations.h"
#include "QtUserInterface.h"
#include "TMainForm.h"
#include "TMainFormCommands.h"
#include "Workbench.h"
#include "WorkbenchArguments.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>

// workbench [--simulator] [FILE]
//   --simulator  skip the port question at start and run on the simulator
//   FILE         a program (object, HEX or BIN file) loaded after start-up
// workbench --run-batch FILE
//   runs a build's batch file without a window and exits with its status
int main(int argc, char** argv) {
  if (const auto status = RunBatchCommandLine(argc, argv)) return *status;
  // Where the settings file lives; relative names on the command line mean this folder.
  const std::filesystem::path startDir = std::filesystem::current_path();
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(TMainForm::Caption);
  InstallQtTranslations(app, QtTextLocale(QLocale::system()));

  std::vector<std::string> args;
  for (const QString& arg : QApplication::arguments().mid(1))
    args.push_back(arg.toStdString());
  const WorkbenchArguments parsed = ParseWorkbenchArguments(args, startDir);
  if (!parsed.Valid) {
    std::fprintf(stderr, "usage: workbench [--simulator] [FILE]\n");
    return 2;
  }

  // The workbench outlives every window: views store their bounds in its settings when they
  // are destroyed, and the settings are written once the window is gone.
  QtUserInterface ui;
  Workbench wb(ui, startDir);
  wb.Option.Load();
  int status = 0;
  {
    TMainForm form(wb, ui);
    form.AttachParts();
    if (parsed.AskPort) form.Commands().SelectPortAtStart();
    form.show();
    if (!parsed.Program.empty()) form.LoadProgram(QString::fromStdString(parsed.Program.string()));
    status = QApplication::exec();
  }
  wb.Option.Save();
  return status;
}
