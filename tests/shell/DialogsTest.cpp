/*
 * Drives each modal dialog of the main form through a ModalScript: each step queued with Then runs
 * on the next modal window that opens while Execute or a triggered action waits, checks and
 * changes its controls, and closes it with OK or reject. Steps are consumed in the order they were
 * queued, so one script holding several steps serves several Execute calls in turn. File and
 * folder choosers are replaced by lambdas so no native chooser opens, and MessageBoxCatcher
 * gathers the texts of message boxes so a test can wait for them and compare them.
 */
#include "AtomicFile.h"
#include "Chip.h"
#include "MainFormFixture.h"
#include "ModalScript.h"
#include "TDlgBrowseModule.h"
#include "TDlgEmluatorMode.h"
#include "TDlgFiles.h"
#include "TDlgInputNum.h"
#include "TDlgOption.h"
#include "TDlgOutList.h"
#include "TDlgProject.h"
#include "TDlgSelectPort.h"
#include "TMainFormCommands.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Closes the window as Cancel does; the cast takes for granted that the window handed to the step
// is a QDialog.
void Reject(QWidget* dialog) {
  static_cast<QDialog*>(dialog)->reject();
}

// Tries the object name BtnOK, then Button1, and clicks the first that exists; when neither is
// found nothing is clicked and the dialog stays open.
void ClickOK(QWidget* dialog) {
  for (const char* name : {"BtnOK", "Button1"})
    if (auto* ok = dialog->findChild<QPushButton*>(name))
      return QTest::mouseClick(ok, Qt::LeftButton);
}

// An input box's answer.
std::function<void(QWidget*)> Answer(const QString& text) {
  // The returned step fills the input box with the text and accepts it, so two of these queued in
  // turn answer two successive prompts of one command.
  return [text](QWidget* dialog) {
    auto* box = qobject_cast<QInputDialog*>(dialog);
    ASSERT_NE(box, nullptr);
    box->setTextValue(text);
    box->accept();
  };
}

} // namespace

TEST_F(MainFormTest, TheEmulatorModeDialogFollowsItsRules) {
  Start();
  // The dialog belongs to the command object and the same instance serves both Execute calls
  // below, so the second run starts from what the first left in its controls.
  TDlgEmluatorMode& dialog = *Form->Commands().DlgEmluatorMode;
  TOptionBlock option;
  option.EmlutorCPU = 0;
  option.EmlutorRAM = 1;
  ModalScript script;
  // Rows 0 and 3 lock the choices in opposite ways: row 0 disables the P36 box, and row 3 disables
  // the RAM group and forces RAM item 0. Row 5 enables the RAM group until P37 is made I/O, which
  // disables it again and forces item 0 back.
  script.Then([&](QWidget* d) {
    EXPECT_EQ(d, &dialog);
    EXPECT_FALSE(dialog.CBP36->isEnabled()); // 8031 has no choice of pins
    EXPECT_TRUE(dialog.RGEmlutorRAM->isEnabled());
    EXPECT_TRUE(dialog.RAMItems->button(1)->isChecked());
    dialog.LBEmlutorCPU->setCurrentRow(3); // 8751/89C51: on-chip program, user RAM
    EXPECT_TRUE(dialog.CBP36->isEnabled());
    EXPECT_FALSE(dialog.RGEmlutorRAM->isEnabled());
    EXPECT_TRUE(dialog.RAMItems->button(0)->isChecked());
    dialog.LBEmlutorCPU->setCurrentRow(5); // 80C320: the RAM is free until a pin is I/O
    EXPECT_TRUE(dialog.RGEmlutorRAM->isEnabled());
    dialog.RAMItems->button(1)->click();
    dialog.CBP37->click();
    EXPECT_FALSE(dialog.RGEmlutorRAM->isEnabled());
    EXPECT_TRUE(dialog.RAMItems->button(0)->isChecked());
    dialog.ROMItems->button(0)->click();
    ClickOK(d);
  });
  // OK writes back CPU row 5, RAM 0 (forced by the P37 click, although item 1 was clicked just
  // before), ROM 0, and only P37 as I/O.
  ASSERT_TRUE(dialog.Execute(option));
  EXPECT_EQ(option.EmlutorCPU, 5);
  EXPECT_EQ(option.EmlutorRAM, 0);
  EXPECT_EQ(option.EmlutorROM, 0);
  EXPECT_FALSE(option.P36IO);
  EXPECT_TRUE(option.P37IO);

  // Copied so the cancelled run can be compared with it: picking row 0 and then rejecting must
  // leave the CPU and the P37 flag as they were.
  const TOptionBlock before = option;
  script.Then([&](QWidget* d) {
    dialog.LBEmlutorCPU->setCurrentRow(0);
    Reject(d);
  });
  EXPECT_FALSE(dialog.Execute(option));
  EXPECT_EQ(option.EmlutorCPU, before.EmlutorCPU);
  EXPECT_EQ(option.P37IO, before.P37IO);
}

TEST_F(MainFormTest, ThePortDialogTellsWhetherThePortChanged) {
  Start();
  TDlgSelectPort& dialog = *Form->Commands().DlgSelectPort;
  TOptionBlock option;
  // Port 1 preset. The first run confirms it and gives Same, the second picks 2 and gives Changed
  // with 2 written back, and the third picks 0, cancels, and keeps 2.
  option.SelectPort = 1;
  ModalScript script;
  script.Then([&](QWidget* d) {
    EXPECT_TRUE(dialog.PortItems->button(1)->isChecked());
    // Compared exactly, so the caption's two spaces before the number matter.
    EXPECT_EQ(dialog.PortItems->button(4)->text(), "并口  1");
    ClickOK(d);
  });
  script.Then([&](QWidget* d) {
    dialog.PortItems->button(2)->click();
    ClickOK(d);
  });
  script.Then([&](QWidget* d) {
    dialog.PortItems->button(0)->click();
    Reject(d);
  });
  EXPECT_EQ(dialog.Execute(option), TDlgSelectPort::Result::Same);
  EXPECT_EQ(dialog.Execute(option), TDlgSelectPort::Result::Changed);
  EXPECT_EQ(option.SelectPort, 2);
  EXPECT_EQ(dialog.Execute(option), TDlgSelectPort::Result::Cancelled);
  EXPECT_EQ(option.SelectPort, 2);
}

TEST_F(MainFormTest, TheAddressDialogFiltersKeysKeepsItsHistoryAndOffersTheLabels) {
  Start();
  TDlgInputNum& dialog = *Form->Commands().DlgInputNum;
  TSymbolRec label;
  label.Name = "SORT_END";
  label.Addr = 0x09E2;
  // One symbol in the debug info, so the label list under the address box has exactly one row.
  WB->DebugInfo.Symbols.push_back(label);
  ModalScript script;
  script.Then([&](QWidget* d) {
    EXPECT_EQ(dialog.CBAddress->currentText(), "1A"); // hexadecimal without zeros or H
    ASSERT_TRUE(dialog.LBListResult->isVisible());
    ASSERT_EQ(dialog.LBListResult->count(), 1);
    EXPECT_EQ(dialog.LBListResult->item(0)->text(), "Addr(09E2), SORT_END");
    dialog.CBAddress->lineEdit()->clear();
    // Each character is typed as a key press. The filter drops the space, g and Z and keeps the
    // hex digits, so "8 0g0Z1" becomes 8001.
    QTest::keyClicks(dialog.CBAddress->lineEdit(), "8 0g0Z1");
    EXPECT_EQ(dialog.CBAddress->currentText(), "8001");
    // Clicking the label row copies its address, as four hex digits, into the address box.
    QTest::mouseClick(dialog.LBListResult->viewport(), Qt::LeftButton, {},
                      dialog.LBListResult->visualItemRect(dialog.LBListResult->item(0)).center());
    EXPECT_EQ(dialog.CBAddress->currentText(), "09E2");
    ClickOK(d);
  });
  // Execute takes the start value, whether hexadecimal is chosen, and the debug info. On OK it
  // returns the address in the box: here the label's 09E2H, not the 8001 typed before.
  EXPECT_EQ(dialog.Execute(0x1A, true, WB->DebugInfo), 0x09E2);

  // Collects the warning the dialog shows for text that is not a number.
  MessageBoxCatcher boxes;
  script.Then([&](QWidget* d) {
    EXPECT_FALSE(dialog.LBListResult->isVisible());
    EXPECT_EQ(dialog.CBAddress->count(), 1); // the history
    // Decimal is chosen here, and the next run shows its value in decimal too.
    dialog.RBDec->click();
    dialog.CBAddress->setEditText("12x");
    ClickOK(d); // not a number: the dialog stays
    // The warning arrives through the event loop, so the step waits up to 5000 ms for its text
    // before checking that the dialog is still open.
    EXPECT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }, 5000));
    EXPECT_TRUE(d->isVisible());
    dialog.CBAddress->setEditText("70000");
    ClickOK(d);
  });
  // 70000 does not fit in 16 bits, so only its low 16 bits come back: 70000 - 65536 = 4464.
  EXPECT_EQ(dialog.Execute(5, false, WB->DebugInfo), 70000 & 0xFFFF);
  script.Then([&](QWidget* d) {
    EXPECT_EQ(dialog.CBAddress->currentText(), "5"); // decimal stays chosen
    Reject(d);
  });
  // A reject returns no value at all rather than the start address.
  EXPECT_EQ(dialog.Execute(5, false, WB->DebugInfo), std::nullopt);
}

TEST_F(MainFormTest, TheModuleBrowserListsTheModulesAndTheirAttributes) {
  Start();
  // Two modules with the same source, kind and code range, one named MAIN and one with an empty
  // name.
  for (const char* name : {"MAIN", ""}) {
    auto module = std::make_unique<TDefModuleInfo>();
    module->Name = name;
    module->SourceName = "main.c";
    module->SourceKind = stC;
    module->CodeBegin = 0x0100;
    module->CodeEnd = 0x01FF;
    WB->DebugInfo.Modules.push_back(std::move(module));
  }
  TDlgBrowseModule& dialog = *Form->Commands().DlgBrowseModule;
  ModalScript script;
  script.Then([&](QWidget* d) {
    ASSERT_EQ(dialog.LBModule->count(), 2);
    // An empty module name is listed as NO NAME.
    EXPECT_EQ(dialog.LBModule->item(1)->text(), "NO NAME");
    dialog.LBModule->setCurrentRow(0);
    // The attribute text for a module is its code range in four hex digits, then the source file
    // name, then the source kind, one per line.
    EXPECT_EQ(dialog.MemoModuleAttrib->toPlainText(), "Code Begin(0100),Code End(01FF)\nmain.c\nC");
    ClickOK(d);
  });
  EXPECT_TRUE(dialog.Execute(WB->DebugInfo, nullptr));
}

// The compiler choice goes to the profile at exit and comes back at the next
// start; the settings file stays byte for byte what the same settings give.
TEST_F(MainFormTest, TheCompilerChoiceIsKeptBesideTheOtherPathsNotInTheSettingsFile) {
  Start();
  TDlgOption& dialog = *Form->Commands().DlgOption;
  const std::string settingsBefore = WB->Option.SaveToBytes();
  // Answers BtnSdccFolder's chooser without opening a native folder dialog.
  dialog.ChooseFolder = [] { return QString("/opt/sdcc/bin"); };
  ModalScript script;
  script.Then([&](QWidget* d) {
    // Item 0 is checked when no compiler has been chosen yet.
    EXPECT_TRUE(dialog.RGCompiler->button(0)->isChecked()); // C51 until chosen
    EXPECT_TRUE(dialog.RGSdccModel->button(0)->isChecked());
    dialog.Pages->setCurrentIndex(4);
    dialog.RGCompiler->button(1)->click();
    dialog.findChild<QPushButton*>("BtnSdccFolder")->click();
    dialog.RGSdccModel->button(2)->click();
    // The spaces around the value are trimmed when it is stored, and it reads back as 0x8000.
    dialog.EXramLoc->setText(" 0x8000 ");
    dialog.ESdccOther->setText("--stack-auto");
    ClickOK(d);
  });
  ASSERT_TRUE(dialog.Execute(WB->Option));
  // The choice reaches WB->Option.Compiler, while the bytes of the settings file stay equal to
  // those taken before the dialog.
  EXPECT_TRUE(WB->Option.Compiler.UsesSdcc());
  EXPECT_EQ(WB->Option.SaveToBytes(), settingsBefore);
  // Each SDCC text field needs an accessible name; a failure message names the control by its
  // object name.
  for (QWidget* control : std::initializer_list<QWidget*>{dialog.ESdccFolder, dialog.EXramLoc,
                                                          dialog.ECodeLoc, dialog.ESdccOther})
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
  // Finish closes the frame and saves the option; the next Start reads it back from the same
  // profile folder.
  Finish();

  Start();
  const CompilerChoice& read = WB->Option.Compiler;
  EXPECT_TRUE(read.UsesSdcc());
  EXPECT_EQ(read.SdccFolder, "/opt/sdcc/bin");
  EXPECT_EQ(read.SdccModel, CompilerChoice::Large);
  EXPECT_EQ(read.XramLoc, "0x8000");
  // The code location field was left untouched and comes back empty.
  EXPECT_EQ(read.CodeLoc, "");
  EXPECT_EQ(read.SdccOther, "--stack-auto");
}

// The clock of chip mode is set in the options dialog: text that is no frequency keeps the
// dialog open with a word on it; a frequency reaches the running chip and the next start.
TEST_F(MainFormTest, TheOptionsDialogSetsChipModesClock) {
  Start();
  WB->Option.Simulator.Peripherals = true;
  // Peripheral simulation is switched on and applied, so that an active chip exists for the new
  // clock to reach.
  WB->ApplySimulatorChoice();
  TDlgOption& dialog = *Form->Commands().DlgOption;
  ModalScript script;
  script.Then([&](QWidget* d) {
    // The clock field holds 12000000 before any change.
    EXPECT_EQ(dialog.EClockHz->text(), "12000000");
    EXPECT_FALSE(dialog.EClockHz->accessibleName().isEmpty());
    // Text that is not a number, zero, and a value too large are each refused: OK leaves the
    // dialog open and ClockError shown.
    for (const char* bad : {"fast", "0", "2000M"}) {
      dialog.EClockHz->setText(bad);
      ClickOK(d);
      EXPECT_TRUE(d->isVisible()) << bad;
      EXPECT_TRUE(dialog.ClockError->isVisible()) << bad;
    }
    // The spaces are trimmed and the M suffix scales by a million: 11.0592 × 1000000 = 11059200
    // Hz.
    dialog.EClockHz->setText(" 11.0592M ");
    ClickOK(d);
  });
  // The command opens the options dialog itself, then carries the accepted clock to both the
  // option and the running chip.
  Form->Commands().CompileOption();
  EXPECT_EQ(WB->Option.Simulator.ClockHz, 11059200u);
  ASSERT_NE(WB->ActiveChip(), nullptr);
  EXPECT_EQ(WB->ActiveChip()->ClockHz, 11059200u);
  Finish();

  Start();
  // The frequency was saved by Finish and is loaded again by the next Start.
  EXPECT_EQ(WB->Option.Simulator.ClockHz, 11059200u);
}

TEST_F(MainFormTest, TheOptionsDialogShowsAndStoresTheSettings) {
  Start();
  TDlgOption& dialog = *Form->Commands().DlgOption;
  TOption& option = WB->Option;
  // Optimisation level 4 should check button 4 of its group when the dialog opens.
  option.C_Optimize = 4;
  option.LibName = {"/lib/a.lib", "/lib/b.lib"};
  option.BINPath = "/opt/工具 链/bin";
  option.C_CmdShow = 9; // a damaged file: no item checked, the value stays
  // The chooser returns c.lib and a.lib again; both are appended even though a.lib was in the list
  // before the delete.
  dialog.ChooseLibraries = [] { return QStringList{"/lib/c.lib", "/lib/a.lib"}; };
  dialog.ChooseFolder = [] { return QString("/opt/inc"); };
  ModalScript script;
  script.Then([&](QWidget* d) {
    EXPECT_EQ(dialog.Pages->currentIndex(), 3); // "编译选项" first
    EXPECT_TRUE(dialog.RGC_Optimize->button(4)->isChecked());
    EXPECT_EQ(dialog.RGC_CmdShow->checkedId(), -1);
    // The first library is selected at start, so Delete begins enabled; after deleting a.lib no
    // row is selected and Delete turns disabled.
    EXPECT_EQ(dialog.LBLibName->currentRow(), 0);
    EXPECT_TRUE(dialog.BtnDelete->isEnabled());
    dialog.BtnDelete->click();
    EXPECT_FALSE(dialog.BtnDelete->isEnabled());
    dialog.BtnAdd->click();
    EXPECT_EQ(dialog.LBLibName->count(), 3);
    dialog.findChild<QPushButton*>("BtnINCPath")->click();
    EXPECT_EQ(dialog.EINCPath->text(), "/opt/inc");
    dialog.RGASM_RegisterBank->button(2)->click();
    dialog.UDDelayTime->setValue(7);
    // Page 1 is left showing, and the next run must open on it.
    dialog.Pages->setCurrentIndex(1);
    ClickOK(d);
  });
  ASSERT_TRUE(dialog.Execute(option));
  // a.lib was deleted from the front, leaving b.lib, and the chooser's two files were then
  // appended: b, c, a.
  EXPECT_EQ(option.LibName, (std::vector<std::string>{"/lib/b.lib", "/lib/c.lib", "/lib/a.lib"}));
  EXPECT_EQ(option.INCPath, "/opt/inc");
  EXPECT_EQ(option.BINPath, "/opt/工具 链/bin");
  EXPECT_EQ(option.ASM_RegisterBank, 2);
  EXPECT_EQ(option.DelayTime, 7);
  EXPECT_EQ(option.C_CmdShow, 9);
  script.Then([&](QWidget* d) {
    EXPECT_EQ(dialog.Pages->currentIndex(), 1); // the page last shown
    // Everything is deleted before cancelling, yet the cancelled run leaves all three libraries in
    // the option.
    dialog.BtnDeleteAll->click();
    Reject(d);
  });
  EXPECT_FALSE(dialog.Execute(option));
  EXPECT_EQ(option.LibName.size(), 3u);
}

TEST_F(MainFormTest, TheProjectDialogCannotConfirmAnEmptyList) {
  Start();
  TDlgProject& dialog = *Form->Commands().DlgProject;
  // The project file name, with its spaces and CJK characters, becomes the dialog's title.
  WB->Project.FileName = "/lab/工程 一.PRJ";
  dialog.ChooseFiles = [] { return QStringList{"/lab/a.asm", "/lab/a.asm"}; };
  ModalScript script;
  script.Then([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "/lab/工程 一.PRJ");
    // With an empty list, OK and Delete all are both disabled.
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    EXPECT_FALSE(dialog.BtnDeleteAll->isEnabled());
    // Each Add appends both files returned by the chooser, duplicates included.
    dialog.BtnAdd->click(); // the same file twice stays twice
    EXPECT_TRUE(dialog.BtnOK->isEnabled());
    // Adding files selects no row, so Delete stays disabled until a row is chosen.
    EXPECT_FALSE(dialog.BtnDelete->isEnabled());
    dialog.LBFile->setCurrentRow(1);
    EXPECT_TRUE(dialog.BtnDelete->isEnabled());
    dialog.BtnAdd->click();
    ClickOK(d);
  });
  ASSERT_TRUE(dialog.Execute(WB->Project));
  // Two Adds of two files each make 4 entries.
  EXPECT_EQ(WB->Project.Files.size(), 4u);
  script.Then([&](QWidget* d) {
    dialog.BtnDeleteAll->click();
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    Reject(d);
  });
  EXPECT_FALSE(dialog.Execute(WB->Project));
  // The cancelled run leaves the project's list as it was, even though every file was deleted in
  // the dialog.
  EXPECT_EQ(WB->Project.Files.size(), 4u);
  WB->Project.FileName.clear();
}

TEST_F(MainFormTest, TheFileListOpensTheChosenFile) {
  const auto file = Dir.Write("a.asm", "");
  Start();
  // The first entry names a file that does not exist; row 1 is the real file written above.
  WB->Project.Files = {"/lab/x.asm", file.string()};
  WB->Project.FileName = (Dir.Path / "p.prj").string();
  ModalScript script;
  script.Then([&](QWidget* d) {
    auto* list = d->findChild<QListWidget*>("LBFile");
    list->setCurrentRow(1);
    ClickOK(d);
  });
  // The update handlers must run for the action to reflect the project that was just set.
  Form->RunUpdateHandlers();
  ASSERT_TRUE(Form->Action("AProjectFileList")->isEnabled());
  Form->Action("AProjectFileList")->trigger();
  // Exactly one editor opens, on the chosen file.
  ASSERT_EQ(Form->SourceEditors().size(), 1u);
  EXPECT_EQ(Form->SourceEditors()[0]->FileName().toStdString(), file.string());
}

TEST_F(MainFormTest, SavingDataMemoryWritesTheRangeInclusive) {
  Start();
  // Each byte from 8000H to 80FFH holds its own offset, so a byte's value in the file shows its
  // position.
  for (int i = 0; i < 0x100; ++i)
    WB->CPU.XData[0x8000 + size_t(i)] = uint8_t(i);
  const auto file = Dir.Path / "数据 区.bin";
  Form->Commands().ChooseSaveFile = [&] { return QString::fromStdString(file.string()); };
  ModalScript script;
  script.Then([](QWidget* d) {
    EXPECT_EQ(static_cast<QInputDialog*>(d)->textValue(), "FFFF"); // nothing loaded
    Answer("8000")(d);
  });
  // The second box takes the end address. The end is included, so 80FFH - 8000H + 1 = 256 bytes
  // are written.
  script.Then(Answer("80FF"));
  MessageBoxCatcher boxes;
  Form->Action("AFileSaveRAM")->trigger();
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  ASSERT_EQ(bytes.size(), 256u);
  // Offset 7FH of the file holds 7FH, so the bytes are written in address order from the start
  // address.
  EXPECT_EQ(uint8_t(bytes[0x7F]), 0x7F);
  ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }, 5000));
  EXPECT_EQ(boxes.Texts[0], "文件：" + QString::fromStdString(file.string()) + "已经保存完毕");

  // Cancel in the second box ends the command and writes nothing.
  std::filesystem::remove(file);
  // Saving program memory asks for the same two addresses; answering the first and rejecting the
  // second writes no file.
  script.Then(Answer("0000"));
  script.Then(Reject);
  Form->Action("AFileSaveROM")->trigger();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(MainFormTest, TheListFileStopsAtTheEndOfTheCodeSpace) {
  Start();
  WB->CPU.Code[0xFFFD] = 0x00; // NOP
  WB->CPU.Code[0xFFFE] = 0x74; // MOV A,#55H ends at FFFFH
  WB->CPU.Code[0xFFFF] = 0x55;
  const auto file = Dir.Path / "list.lst";
  Form->Commands().ChooseSaveFile = [&] { return QString::fromStdString(file.string()); };
  TDlgOutList& dialog = *Form->Commands().DlgOutList;
  ModalScript script;
  script.Then([&](QWidget* d) {
    // The typed letter is refused, and setText then fills the fields directly.
    QTest::keyClicks(dialog.ECodeBegin, "x"); // refused
    dialog.ECodeBegin->setText("FFFD");
    dialog.ECodeEnd->setText("FFFF");
    // The unchecked box must still be unchecked after the command, for its next use.
    dialog.CBCode->setChecked(false);
    ClickOK(d);
  });
  MessageBoxCatcher boxes;
  Form->Action("AFileOutList")->trigger();
  std::string text;
  ASSERT_TRUE(ReadWholeFile(file, text));
  // Two instructions make two lines: the NOP at FFFDH and the MOV at FFFEH, whose operand byte is
  // FFFFH. The listing stops there and does not wrap to 0000H.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_EQ(text.rfind("FFFD", 0), 0u);
  EXPECT_NE(text.find("\nFFFE"), std::string::npos);
  EXPECT_EQ(text.find("\n0000"), std::string::npos);
  EXPECT_FALSE(dialog.CBCode->isChecked()); // kept for the next use
  ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }, 5000));
  EXPECT_EQ(boxes.Texts[0], "列表文件已经生成");
}

TEST_F(MainFormTest, ProjectsOpenFromTheMenuAndFromTheHistory) {
  Start();
  const std::string name = (Dir.Path / "lab.PRJ").string();
  Form->Commands().ChooseProjectFile = [&] { return QString::fromStdString(name); };
  ModalScript script;
  script.Then(Reject); // the project dialog of AProjectNew
  Form->Action("AProjectNew")->trigger();
  EXPECT_EQ(WB->Project.FileName, name);
  // Creating the project adds its file to the history.
  EXPECT_EQ(Form->History().Files, std::vector<std::string>{name});
  WB->Project.Files = {"/lab/a.asm"};
  WB->Option.LibName = {"/lib/x.lib"};
  WB->Project.LibFiles = {"/lib/x.lib"};
  Form->RunUpdateHandlers();
  EXPECT_TRUE(Form->Action("AProjectClose")->isEnabled());
  Form->Action("AProjectClose")->trigger(); // saves it
  EXPECT_TRUE(WB->Project.FileName.empty());
  // Closing the project also empties the option's library list.
  EXPECT_TRUE(WB->Option.LibName.empty());
  // Opening history entry 0 restores the files and libraries that were saved when the project
  // closed.
  Form->HistoryMenuClick(0);
  EXPECT_EQ(WB->Project.FileName, name);
  EXPECT_EQ(WB->Project.Files, std::vector<std::string>{"/lab/a.asm"});
  EXPECT_EQ(WB->Option.LibName, std::vector<std::string>{"/lib/x.lib"});
}

TEST_F(MainFormTest, ANewProjectOnAFileThatIsNotOneSaysSoAndLeavesTheFileWhole) {
  Start();
  const std::string source = ";delay\r\n        RET\r\n";
  const auto file = Dir.Path / "delay.asm";
  ASSERT_TRUE(WriteFileAtomically(file.string(), source));
  Form->Commands().ChooseProjectFile = [&] { return QString::fromStdString(file.string()); };
  ModalScript script; // the project dialog must not show
  MessageBoxCatcher boxes;
  Form->Action("AProjectNew")->trigger();
  ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }, 5000));
  // A file that is not a project file is refused with a message, and no project is opened.
  EXPECT_EQ(boxes.Texts[0], QString::fromStdString(file.string()) + " 不是工程文件");
  EXPECT_TRUE(WB->Project.FileName.empty());
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  // The file is compared byte for byte, CR LF line ends included.
  EXPECT_EQ(bytes, source);
}

TEST_F(MainFormTest, AllDialogsAndControlsHaveAccessibleNames) {
  Start();
  for (const auto& [name, dialog] : Form->Commands().Dialogs()) {
    EXPECT_FALSE(dialog->accessibleName().isEmpty()) << name.toStdString();
    // Only buttons, line edits, item views and group boxes must have accessible names; other
    // widgets are skipped.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
      if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
          !qobject_cast<QAbstractItemView*>(control) && !qobject_cast<QGroupBox*>(control))
        continue;
      // Qt's own parts of a combo or spin box are named by the box.
      if (control->objectName().startsWith("qt_") || control->objectName().isEmpty()) continue;
      EXPECT_FALSE(control->accessibleName().isEmpty())
          << name.toStdString() << " " << control->objectName().toStdString();
      // An accessible name must not contain the & that marks a keyboard shortcut in a caption.
      EXPECT_FALSE(control->accessibleName().contains('&')) << control->objectName().toStdString();
    }
  }
}
