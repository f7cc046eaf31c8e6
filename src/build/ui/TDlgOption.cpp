/*
 * Builds the options dialog as six tab pages of radio groups, edits, a library list and a delay
 * spin box, and moves a settings object into and out of them. Execute fills each control from the
 * settings, runs the dialog modally, and on OK writes each control back. Radio choices go through
 * Check and Checked, so a stored number the group has no button for leaves nothing checked and
 * comes back unchanged. The overridden accept refuses OK until the clock edit parses, which lets
 * Execute take the parsed clock with no fallback. The file and folder pickers are replaceable
 * functions that start in the settings' current directory.
 */
#include "TDlgOption.h"

#include "ClockRate.h"
#include "DialogControls.h"
#include "FileListControls.h"
#include "TOption.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Banks is shared by the assembler and C pages, and OtherText labels the extra-arguments edit on
// four pages.
constexpr const char* Banks[] = {"BANK  &0", "BANK  &1", "BANK  &2", "BANK  &3"};
constexpr const char* Models[] = {"SMALL", "COMPACT", "LARGE"};
constexpr const char* Optimize[] = {"OPTIMIZE (0)", "OPTIMIZE (1)", "OPTIMIZE (2)",
                                    "OPTIMIZE (3)", "OPTIMIZE (4)", "OPTIMIZE (5)"};
constexpr const char* CmdShow[] = {"隐藏", "一般", "最小", "最大"};
constexpr const char* OtherText = "命令行其它参数其它：";
constexpr const char* Compilers[] = {"C51（工具链的命令行）", "SDCC"};
constexpr const char* SdccModels[] = {"SMALL", "MEDIUM", "LARGE", "HUGE"};

// Creates an unlabelled edit owned by parent and gives it an object name so findChild can reach
// it.
QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

// An edit with its label before it on a row of grid, columns wide.
QLineEdit* RowEdit(const char* name, const QString& caption, QWidget* page, QGridLayout* grid,
                   int row, int columns) {
  // The label takes column 0 and the edit spans the next columns cells; for example, columns 3
  // fills columns 1 to 3.
  QLineEdit* edit = Edit(name, page);
  grid->addWidget(Label(caption, edit, page), row, 0);
  grid->addWidget(edit, row, 1, 1, columns);
  return edit;
}

// Checks the item of a stored number; a number the group has not (a damaged file) checks none.
void Check(QButtonGroup* group, int id) {
  // button returns null for an id that no button in the group carries.
  if (QAbstractButton* button = group->button(id)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while every button is cleared, then restored.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons())
    button->setChecked(false);
  group->setExclusive(true);
}

// checkedId gives -1 when nothing is checked, and then old is returned: a stored 9 that Check
// could not show comes back as 9.
uint8_t Checked(const QButtonGroup* group, uint8_t old) {
  const int id = group->checkedId();
  return id < 0 ? old : static_cast<uint8_t>(id);
}

} // namespace

TDlgOption::TDlgOption(QWidget* parent) : QDialog(parent) {
  setObjectName("DlgOption");
  setWindowTitle("选项");
  setAccessibleName("选项");
  // FileListControls and the browse buttons call these through lambdas that read the member when
  // clicked, so a replacement set after construction is the one used.
  ChooseLibraries = [this] {
    return QFileDialog::getOpenFileNames(this, QString(), StartFolder,
                                         FileDialogFilter(LibraryFilter));
  };
  ChooseFolder = [this] {
    return QFileDialog::getExistingDirectory(this, "选择目录：", StartFolder);
  };

  Pages = new QTabWidget(this);
  Pages->setObjectName("PageControl");
  Pages->addTab(AssemblerPage(), "汇编语言");
  Pages->addTab(CPage(), "C语言");
  Pages->addTab(LinkPage(), "编译连接选项");
  Pages->addTab(BuildPage(), "编译选项");
  Pages->addTab(CompilerPage(), "C 编译器");
  Pages->addTab(SimulatorPage(), "仿真器");
  // Index 3 is the fourth tab added, so the dialog opens on the build page.
  Pages->setCurrentIndex(3);
  // Each page's accessible name is its tab caption.
  for (int i = 0; i < Pages->count(); ++i)
    Pages->widget(i)->setAccessibleName(Pages->tabText(i));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages, 1);
  layout->addLayout(OkCancelButtons("确认", "取消", this));
  setMinimumSize(524, 300);
}

QWidget* TDlgOption::AssemblerPage() {
  auto* page = new QWidget;
  RGASM_RegisterBank = new QButtonGroup(page);
  auto* grid = new QGridLayout(page);
  grid->addWidget(
      RadioGroup("RGASM_RegisterBank", " 寄存器组(&R)", Banks, RGASM_RegisterBank, page), 0, 0);
  EASM_Other = Edit("EASM_Other", page);
  grid->addWidget(Label(OtherText, EASM_Other, page), 1, 0);
  grid->addWidget(EASM_Other, 2, 0, 1, 2);
  // The empty column 1 stretches so the radio group keeps its natural width, and row 3 takes the
  // spare height.
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(3, 1);
  return page;
}

QWidget* TDlgOption::CPage() {
  auto* page = new QWidget;
  RGC_RegisterBank = new QButtonGroup(page);
  RGC_Compile = new QButtonGroup(page);
  RGC_Optimize = new QButtonGroup(page);
  auto* grid = new QGridLayout(page);
  grid->addWidget(RadioGroup("RGC_RegisterBank", " 寄存器组(&R)", Banks, RGC_RegisterBank, page), 0,
                  0);
  grid->addWidget(RadioGroup("RGC_Compile", "编译选项(&C)", Models, RGC_Compile, page), 0, 1);
  grid->addWidget(RadioGroup("RGC_Optimize", "优化设置(&O)", Optimize, RGC_Optimize, page, 2), 0,
                  2);
  EC_Other = Edit("EC_Other", page);
  grid->addWidget(Label(OtherText, EC_Other, page), 1, 0);
  grid->addWidget(EC_Other, 2, 0, 1, 3);
  grid->setRowStretch(3, 1);
  return page;
}

QLineEdit* TDlgOption::FolderEdit(const char* name, const char* button, const QString& caption,
                                  QWidget* page, QGridLayout* grid, int row) {
  QLineEdit* edit = Edit(name, page);
  // The button is named Btn followed by the edit's name without its first letter: EBINPath gives
  // BtnBINPath.
  QPushButton* browse = Button(QStringLiteral("Btn%1").arg(name + 1).toLatin1().constData(),
                               QString::fromUtf8(button), page);
  // An empty result from the picker, as on cancel, leaves the edit's text as it was.
  connect(browse, &QPushButton::clicked, this, [this, edit] {
    const QString folder = ChooseFolder();
    if (!folder.isEmpty()) edit->setText(folder);
  });
  grid->addWidget(Label(caption, edit, page), row, 0);
  // The edit spans columns 1 and 2, and its button sits in column 3.
  grid->addWidget(edit, row, 1, 1, 2);
  grid->addWidget(browse, row, 3);
  return edit;
}

QWidget* TDlgOption::LinkPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  LBLibName = new QListWidget(page);
  LBLibName->setObjectName("LBLibName");
  BtnAdd = Button("BtnAdd", "增加(&A)", page);
  BtnDelete = Button("BtnDelete", "删除(&D)", page);
  BtnDeleteAll = Button("BtnDeleteAll", "删除所有", page);
  // The add button reaches ChooseLibraries through this lambda when clicked, so a replacement
  // picker is honoured.
  Libraries = new FileListControls(
      LBLibName, BtnAdd, BtnDelete, BtnDeleteAll, [this] { return ChooseLibraries(); }, this);
  grid->addWidget(Label("连接库：", LBLibName, page), 0, 0, 1, 3);
  grid->addWidget(LBLibName, 1, 0, 3, 3);
  grid->addWidget(BtnAdd, 1, 3);
  grid->addWidget(BtnDelete, 2, 3);
  grid->addWidget(BtnDeleteAll, 3, 3);
  ELinkOther = Edit("ELinkOther", page);
  grid->addWidget(Label(OtherText, ELinkOther, page), 4, 0);
  grid->addWidget(ELinkOther, 4, 1, 1, 3);
  EBINPath = FolderEdit("EBINPath", "浏览(&B)", "编译器：", page, grid, 5);
  EINCPath = FolderEdit("EINCPath", "浏览(&I)", "头文件：", page, grid, 6);
  ELIBPath = FolderEdit("ELIBPath", "浏览(&L)", "库文件：", page, grid, 7);
  grid->setColumnStretch(1, 1);
  return page;
}

QWidget* TDlgOption::BuildPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  UDDelayTime = new QSpinBox(page);
  UDDelayTime->setObjectName("UDDelayTime");
  // The 0 to 100 range fits the byte that Execute stores the delay in.
  UDDelayTime->setRange(0, 100);
  grid->addWidget(Label("编译等待时间(秒)：", UDDelayTime, page), 0, 0);
  grid->addWidget(UDDelayTime, 0, 1);
  RGC_CmdShow = new QButtonGroup(page);
  grid->addWidget(RadioGroup("RGC_CmdShow", "编译窗口", CmdShow, RGC_CmdShow, page, 4), 1, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);
  return page;
}

QWidget* TDlgOption::CompilerPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  RGCompiler = new QButtonGroup(page);
  grid->addWidget(RadioGroup("RGCompiler", "C 编译器(&C)", Compilers, RGCompiler, page, 2), 0, 0, 1,
                  4);
  ESdccFolder =
      FolderEdit("ESdccFolder", "浏览(&S)", "SDCC 目录（空：PATH 中的）：", page, grid, 1);
  RGSdccModel = new QButtonGroup(page);
  grid->addWidget(RadioGroup("RGSdccModel", "存储模式(&M)", SdccModels, RGSdccModel, page, 4), 2, 0,
                  1, 4);
  EXramLoc = RowEdit("EXramLoc", "外部数据起址 --xram-loc：", page, grid, 3, 1);
  ECodeLoc = RowEdit("ECodeLoc", "程序起址 --code-loc：", page, grid, 4, 1);
  ESdccOther = RowEdit("ESdccOther", OtherText, page, grid, 5, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* TDlgOption::SimulatorPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  EClockHz = RowEdit("EClockHz", "芯片模式的时钟频率(&H)（Hz，如 11.0592M）：", page, grid, 0, 1);
  // Hidden until accept refuses a clock; its text also serves as its accessible name.
  ClockError = new QLabel("时钟频率应为 1 Hz 到 1000 MHz 之间的数，如 12000000 或 11.0592M", page);
  ClockError->setObjectName("ClockError");
  ClockError->setAccessibleName(ClockError->text());
  ClockError->setStyleSheet("color: red");
  ClockError->hide();
  grid->addWidget(ClockError, 1, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(2, 1);
  return page;
}

void TDlgOption::accept() {
  // This is the same trimmed text Execute parses after OK, so once it passes here that later parse
  // has a value.
  const bool valid = ParseClockHz(EClockHz->text().trimmed().toStdString()).has_value();
  ClockError->setVisible(!valid);
  if (!valid) {
    // The clock edit's parent is the simulator page itself, so this brings that tab forward.
    Pages->setCurrentWidget(EClockHz->parentWidget());
    EClockHz->setFocus();
    return;
  }
  QDialog::accept();
}

bool TDlgOption::Execute(TOption& option) {
  // Both pickers read StartFolder each time they run.
  StartFolder = QString::fromStdString(option.CurrentDir.string());
  Check(RGASM_RegisterBank, option.ASM_RegisterBank);
  EASM_Other->setText(QString::fromStdString(option.ASM_Other));
  Check(RGC_RegisterBank, option.C_RegisterBank);
  Check(RGC_Compile, option.C_Compile);
  Check(RGC_Optimize, option.C_Optimize);
  EC_Other->setText(QString::fromStdString(option.C_Other));
  Libraries->Assign(option.LibName);
  Libraries->SelectFirst();
  ELinkOther->setText(QString::fromStdString(option.LinkOther));
  EBINPath->setText(QString::fromStdString(option.BINPath));
  EINCPath->setText(QString::fromStdString(option.INCPath));
  ELIBPath->setText(QString::fromStdString(option.LIBPath));
  UDDelayTime->setValue(option.DelayTime);
  Check(RGC_CmdShow, option.C_CmdShow);
  const CompilerChoice& compiler = option.Compiler;
  Check(RGCompiler, compiler.Compiler);
  ESdccFolder->setText(QString::fromStdString(compiler.SdccFolder));
  // The model is shown through KnownModel rather than the raw SdccModel field, and the same value
  // is the fallback when no model is checked.
  Check(RGSdccModel, compiler.KnownModel());
  EXramLoc->setText(QString::fromStdString(compiler.XramLoc));
  ECodeLoc->setText(QString::fromStdString(compiler.CodeLoc));
  ESdccOther->setText(QString::fromStdString(compiler.SdccOther));
  EClockHz->setText(QString::number(option.Simulator.ClockHz));
  // A message left from an earlier refused OK is hidden again.
  ClockError->hide();
  // Cancel or close returns false with the settings untouched; every write below happens only on
  // OK.
  if (exec() != QDialog::Accepted) return false;

  option.ASM_RegisterBank = Checked(RGASM_RegisterBank, option.ASM_RegisterBank);
  option.ASM_Other = EASM_Other->text().toStdString();
  option.C_RegisterBank = Checked(RGC_RegisterBank, option.C_RegisterBank);
  option.C_Compile = Checked(RGC_Compile, option.C_Compile);
  option.C_Optimize = Checked(RGC_Optimize, option.C_Optimize);
  option.C_Other = EC_Other->text().toStdString();
  // The list editor's entries replace the library names as a whole.
  option.LibName = Libraries->Editor.Entries;
  option.LinkOther = ELinkOther->text().toStdString();
  option.BINPath = EBINPath->text().toStdString();
  option.INCPath = EINCPath->text().toStdString();
  option.LIBPath = ELIBPath->text().toStdString();
  option.DelayTime = static_cast<uint8_t>(UDDelayTime->value());
  option.C_CmdShow = Checked(RGC_CmdShow, static_cast<uint8_t>(option.C_CmdShow));
  CompilerChoice& chosen = option.Compiler;
  chosen.Compiler = Checked(RGCompiler, static_cast<uint8_t>(chosen.Compiler));
  // The SDCC fields are stored trimmed, unlike the other edits' text.
  chosen.SdccFolder = ESdccFolder->text().trimmed().toStdString();
  chosen.SdccModel = Checked(RGSdccModel, static_cast<uint8_t>(chosen.KnownModel()));
  chosen.XramLoc = EXramLoc->text().trimmed().toStdString();
  chosen.CodeLoc = ECodeLoc->text().trimmed().toStdString();
  chosen.SdccOther = ESdccOther->text().trimmed().toStdString();
  // This point is reached only after accept passed this text, so value() has a frequency.
  option.Simulator.ClockHz = ParseClockHz(EClockHz->text().trimmed().toStdString()).value();
  return true;
}
