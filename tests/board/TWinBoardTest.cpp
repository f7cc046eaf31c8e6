// The board window in the workbench: the check item, the view, its controls on the model.
#include "TWinBoard.h"
#include "Board.h"
#include "BoardPicture.h"
#include "MainFormFixture.h"
#include "ProfileFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

using BoardWindowTest = MainFormTest;

TEST_F(BoardWindowTest, TheCheckItemWiresTheBoardAndTheWindowsControlsActOnIt) {
  Start();
  Form->RunUpdateHandlers();
  // The board's action stays disabled until chip mode (ADebugPeripherals) is on.
  EXPECT_FALSE(Form->Action("ADebugBoard")->isEnabled()) << "the board needs chip mode";
  Form->Action("ADebugPeripherals")->trigger();
  Form->RunUpdateHandlers();
  ASSERT_TRUE(Form->Action("ADebugBoard")->isEnabled());
  // Triggering it creates the board and attaches it as the chip model's device.
  Form->Action("ADebugBoard")->trigger();
  Board* board = WB->LabBoard.Get();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(WB->Simulator.Simulator().ChipModel()->Device(), board);

  Form->RunUpdateHandlers();
  ASSERT_TRUE(Form->Action("AViewBoard")->isVisible());
  Form->Action("AViewBoard")->trigger();
  // AViewBoard opens the board window as the active MDI subwindow.
  auto* window = dynamic_cast<TWinBoard*>(Form->MdiArea()->activeSubWindow()->widget());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "实验箱");
  // Every child control must carry an accessible name; the failure message names the widget.
  for (QWidget* control : window->findChildren<QWidget*>())
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();

  // The switch starts on, so one click turns it off. Pin switch 0 and pulse key 3 pull port 3 bits
  // 2 and 5 low on the chip.
  window->Switches[3]->click();
  EXPECT_FALSE(board->Switch(3));
  window->PinSwitches[0]->click();
  EXPECT_EQ(WB->Simulator.Simulator().ChipModel()->PortLevels(3) & 0x04, 0);
  window->Keys[0xB]->click();
  EXPECT_TRUE(board->Keys.KeyDown(0xB));
  window->Pulses[3]->click();
  EXPECT_EQ(WB->Simulator.Simulator().ChipModel()->PortLevels(3) & 0x20, 0);
  window->Knob->setValue(0x80);
  EXPECT_EQ(board->Knob(), 0x80);
  window->ProbeSignal->setCurrentText("OUT1");
  EXPECT_EQ(board->Scope.Watching(), Probe::Parse("out1"));
  // The probe is served on a pseudo-terminal, so its path shown in the window lies under
  // /dev/pts/.
  EXPECT_TRUE(window->ProbePath->text().contains("/dev/pts/"))
      << window->ProbePath->text().toStdString();
  window->Picture->repaint();

  // Chip mode off drops the board; the window shows it off and disables its controls.
  Form->Action("ADebugPeripherals")->trigger();
  EXPECT_EQ(WB->LabBoard.Get(), nullptr);
  // With no board behind it, ShowBoard disables the controls and the picture still paints.
  window->ShowBoard();
  EXPECT_FALSE(window->Keys[0]->isEnabled());
  window->Picture->repaint();
  Form->Action("ADebugPeripherals")->trigger();
  ASSERT_NE(WB->LabBoard.Get(), nullptr);
  // Turning chip mode back on builds a new board that keeps the probe's signal.
  EXPECT_EQ(WB->LabBoard.Get()->Scope.Watching(), Probe::Parse("out1"))
      << "the probe's signal stays";

  // The choice is remembered with chip mode's.
  Finish();
  const ProfileFile profile(ProfileFilePath());
  // The Board key in the Simulator section is written as 1 when the workbench finishes.
  EXPECT_EQ(profile.ReadInteger("Simulator", "Board", 0), 1);
}

} // namespace
