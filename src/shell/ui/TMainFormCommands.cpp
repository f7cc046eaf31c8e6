/*
 * Runs the main window's dialog-driven commands against the Workbench's project, options and
 * loaded module. The constructor creates each dialog once as a child of the form and installs the
 * file choosers and the UI's address hook. It then binds Rows, where each action name gets a
 * member to run and an enable test: Always, ProjectIsOpen or ModuleLoaded. Commands read and
 * change WB.Project, WB.Option and WB.DebugInfo and report failures through UI. Dialogs lists the
 * same dialogs in the order they were created.
 */
#include "TMainFormCommands.h"

#include "Chip.h"
#include "DebugCommands.h"
#include "DialogControls.h"
#include "DisassemblyListing.h"
#include "HexText.h"
#include "ProjectCommands.h"
#include "QtUserInterface.h"
#include "TDlgBrowseModule.h"
#include "TDlgEmluatorMode.h"
#include "TDlgFiles.h"
#include "TDlgGuide.h"
#include "TDlgInputNum.h"
#include "TDlgOption.h"
#include "TDlgOutList.h"
#include "TDlgProject.h"
#include "TDlgSelectPort.h"
#include "TMainForm.h"
#include "TargetMemorySave.h"
#include "Workbench.h"

#include <QFileDialog>

namespace {

// Formats a value as four upper-case, zero-padded hex digits; for example, 0x3F gives "003F".
QString Hex4(uint16_t value) {
  return QStringLiteral("%1").arg(value, 4, 16, QChar('0')).toUpper();
}

// clang-format off
constexpr TActionBinding<TMainFormCommands> Rows[] = {
  {"AFileSaveROM", &TMainFormCommands::SaveProgramMemory, Always},
  {"AFileSaveRAM", &TMainFormCommands::SaveDataMemory, Always},
  {"AFileOutList", &TMainFormCommands::OutList, Always},
  {"AProjectNew", &TMainFormCommands::ProjectNew, Always},
  {"AProjectOpen", &TMainFormCommands::ProjectOpen, Always},
  {"AProjectEdit", &TMainFormCommands::ProjectEdit, &TMainFormCommands::ProjectIsOpen},
  {"AProjectClose", &TMainFormCommands::ProjectClose, &TMainFormCommands::ProjectIsOpen},
  {"AProjectFileList", &TMainFormCommands::ProjectFileList, &TMainFormCommands::ProjectIsOpen},
  {"AOptionEmluatorMode", &TMainFormCommands::EmluatorMode, Always},
  {"AOptionSelectCommPort", &TMainFormCommands::SelectCommPort, Always},
  {"ACompileOption", &TMainFormCommands::CompileOption, Always},
  {"ACompileBrowseModule", &TMainFormCommands::BrowseModule, &TMainFormCommands::ModuleLoaded},
  {"AHelpAbout", &TMainFormCommands::Guide, Always},
};
// clang-format on

} // namespace

// The form is the Qt parent of this object and of every dialog below, so all of them are deleted
// with the form.
TMainFormCommands::TMainFormCommands(TMainForm& form, Workbench& wb, QtUserInterface& ui)
    : QObject(&form), Form(form), WB(wb), UI(ui) {
  DlgProject = new TDlgProject(&form);
  DlgEmluatorMode = new TDlgEmluatorMode(&form);
  DlgSelectPort = new TDlgSelectPort(&form);
  DlgInputNum = new TDlgInputNum(&form);
  DlgOption = new TDlgOption(&form);
  DlgBrowseModule = new TDlgBrowseModule(&form);
  DlgFiles = new TDlgFiles(&form);
  DlgOutList = new TDlgOutList(&form);
  DlgGuide = new TDlgGuide(&form);

  // An empty result means the user cancelled. It is a public member, so it can be replaced without
  // touching the save commands.
  ChooseSaveFile = [this] {
    return QFileDialog::getSaveFileName(&Form, QString(), CurrentFolder(),
                                        FileDialogFilter("*.bin|*.bin|*.lst|*.lst|*.*|*.*"));
  };
  ChooseProjectFile = [this] {
    QFileDialog dialog(&Form, QString(), CurrentFolder());
    dialog.setObjectName("DlgOpenProject");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a new project's file does not exist yet
    dialog.setNameFilter(FileDialogFilter("新建工程(*.PRJ)|*.PRJ|所有文件(*.*)|*.*"));
    dialog.setDefaultSuffix("PRJ");
    // A cancelled dialog and an empty selection both give an empty string, which OpenChosenProject
    // treats as cancelled.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };
  // Routes the UI's address prompts to the one DlgInputNum, passing the loaded module's debug
  // information with them.
  UI.AddressDialog = [this](uint16_t preset, bool withLabels) {
    return DlgInputNum->Execute(preset, withLabels, WB.DebugInfo);
  };

  // Binding comes last, once every dialog and chooser the bound members use exists.
  BindActions(Form, this, *this, ActionRows());
}

std::span<const TActionBinding<TMainFormCommands>> TMainFormCommands::ActionRows() {
  return Rows;
}

void TMainFormCommands::SelectPortAtStart() {
  // A cancelled dialog leaves the port closed. Otherwise the port is opened, then the target
  // reset, then the views reloaded.
  if (DlgSelectPort->Execute(WB.Option) == TDlgSelectPort::Result::Cancelled) return;
  WB.Port.Open();
  WB.ResetTarget();
  WB.ReloadViews();
}

void TMainFormCommands::SaveMemory(int space) {
  // The file is asked for first; cancelling this prompt or either address prompt returns with
  // nothing saved. The address prompts are preset to the module's start and end addresses.
  const QString file = ChooseSaveFile();
  if (file.isEmpty()) return;
  const auto start = UI.InputBox("输入16进制数据", "开始地址：", Hex4(WB.DebugInfo.StartAddr));
  if (!start) return;
  const auto end = UI.InputBox("输入16进制数据", "终止地址：", Hex4(WB.DebugInfo.EndAddr));
  if (!end) return;
  // Only the low 16 bits are kept; for example, "12345" gives 0x2345.
  const auto first = static_cast<uint16_t>(HexToInt(start->toStdString()) & 0xFFFF);
  const auto last = static_cast<uint16_t>(HexToInt(end->toStdString()) & 0xFFFF);
  SaveTargetMemory(WB, space, file.toStdString(), first, last, UI);
}

void TMainFormCommands::SaveProgramMemory() {
  SaveMemory(0);
}

void TMainFormCommands::SaveDataMemory() {
  SaveMemory(1);
}

bool TMainFormCommands::ProjectIsOpen() const {
  // An empty file name means no project is open; this gates Edit, Close and File List.
  return !WB.Project.FileName.empty();
}

bool TMainFormCommands::ModuleLoaded() const {
  // An empty module file name disables the module browser.
  return !WB.DebugInfo.FileName.empty();
}

void TMainFormCommands::OutList() {
  // The file is chosen before the range, and the range dialog starts from the module's bounds.
  const QString file = ChooseSaveFile();
  if (file.isEmpty()) return;
  uint16_t start = WB.DebugInfo.StartAddr;
  uint16_t end = WB.DebugInfo.EndAddr;
  if (!DlgOutList->Execute(start, end)) return;
  // Reads program memory (space 0) over the range. A non-empty reason means the read failed, so
  // the message names the file and no listing is written.
  if (const std::string why = ReadTargetRangeForFile(WB, 0, start, end); !why.empty()) {
    UI.Message("没有保存文件：" + file.toStdString() + " (" + why + ")");
    return;
  }
  WriteListingFile(file.toStdString(),
                   DisassemblyListing(WB.CPU, start, end, DlgOutList->Columns()), UI);
}

bool TMainFormCommands::OpenChosenProject() {
  // The open project is saved before the question, so it is saved even if the user then cancels.
  SaveOpenProject(WB.Project);
  const QString name = ChooseProjectFile();
  if (name.isEmpty()) return false;
  return OpenProject(WB.Project, WB.Option, name.toStdString(), UI);
}

QString TMainFormCommands::CurrentFolder() const {
  return QString::fromStdString(WB.Option.CurrentDir.string());
}

void TMainFormCommands::EditProject() {
  // Set on every call because the current directory can change between edits.
  DlgProject->StartFolder = CurrentFolder();
  DlgProject->Execute(WB.Project);
}

void TMainFormCommands::ProjectNew() {
  // The dialog accepts a name that does not exist yet; the editor opens only if OpenProject
  // succeeds.
  if (OpenChosenProject()) EditProject();
}

void TMainFormCommands::ProjectOpen() {
  OpenChosenProject();
}

void TMainFormCommands::ProjectEdit() {
  EditProject();
}

void TMainFormCommands::ProjectClose() {
  CloseProject(WB.Project, WB.Option);
}

void TMainFormCommands::ProjectFileList() {
  // Opens a source file only when the dialog returns one.
  if (const auto file = DlgFiles->Execute(WB.Project)) Form.OpenSourceFile(*file);
}

void TMainFormCommands::EmluatorMode() {
  // The debugger is told of the new mode only when the dialog returns true.
  if (DlgEmluatorMode->Execute(WB.Option)) DebugCommands(WB).EmulatorModeChanged();
}

void TMainFormCommands::SelectCommPort() {
  // Only Changed notifies the debugger; any other result, including Cancelled, leaves it alone.
  if (DlgSelectPort->Execute(WB.Option) == TDlgSelectPort::Result::Changed)
    DebugCommands(WB).CommPortChanged();
}

void TMainFormCommands::CompileOption() {
  if (!DlgOption->Execute(WB.Option)) return;
  // Runs only after the options dialog was accepted.
  ConfirmOptionLibraries(WB.Option, WB.Project);
  // A new clock changes the simulated time from now on; the chip keeps its state.
  if (Chip* chip = WB.ActiveChip()) chip->ClockHz = WB.Option.Simulator.ClockHz;
}

void TMainFormCommands::BrowseModule() {
  DlgBrowseModule->Execute(WB.DebugInfo, WB.Views.Disassembly);
}

// The guide stays open beside the workbench while the student follows its steps.
void TMainFormCommands::Guide() {
  // Shown modeless. raise and activateWindow bring an already open guide back to the front.
  DlgGuide->show();
  DlgGuide->raise();
  DlgGuide->activateWindow();
}

std::vector<std::pair<QString, QDialog*>> TMainFormCommands::Dialogs() const {
  std::vector<std::pair<QString, QDialog*>> dialogs;
  // Same order as the constructor creates the dialogs, each paired with its objectName.
  for (QDialog* dialog :
       std::initializer_list<QDialog*>{DlgProject, DlgEmluatorMode, DlgSelectPort, DlgInputNum,
                                       DlgOption, DlgBrowseModule, DlgFiles, DlgOutList, DlgGuide})
    dialogs.emplace_back(dialog->objectName(), dialog);
  return dialogs;
}
