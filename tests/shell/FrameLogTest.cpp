#include "IceSimProcess.h"
#include "MainFormFixture.h"
#include "ModalScript.h"

#include <QMessageBox>

#include <QMdiSubWindow>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const char* const ViewActions[] = {"AViewDebug",    "AViewRegist", "AViewMemory1", "AViewMemory2",
                                   "AViewVariable", "AViewStack",  "AViewCLMsg"};

// The window on ice-sim with every view open: what one build-and-load and one step send.
class FrameLogTest : public MainFormTest {
protected:
  FrameLogTest() { fs::current_path(Dir.Path / "start"); }
  ~FrameLogTest() override {
    Finish();
    fs::current_path(SavedCwd);
  }

  // The frames logged since the last call; kept in CORVEL_FRAME_LOG_DIR/name when it is set.
  std::vector<Bytes> NewFrames(const IceSimProcess& sim, const char* name) {
    std::vector<Bytes> all = sim.Frames();
    std::vector<Bytes> fresh(all.begin() + static_cast<std::ptrdiff_t>(Seen), all.end());
    Seen = all.size();
    if (const char* dir = std::getenv("CORVEL_FRAME_LOG_DIR")) {
      std::ofstream out(fs::path(dir) / name);
      for (const Bytes& frame : fresh) {
        for (size_t i = 0; i < frame.size(); ++i)
          out << (i ? " " : "") << std::hex << std::uppercase << (frame[i] >> 4) << (frame[i] & 15);
        out << '\n';
      }
    }
    return fresh;
  }

  fs::path SavedCwd = fs::current_path();
  size_t Seen = 0;
};

TEST_F(FrameLogTest, ABuildAndLoadAndAStepWithEveryViewOpen) {
  IceSimProcess sim({"--ips", "0"}, Dir.Path / "frames.log");
  ASSERT_FALSE(sim.DevicePath.empty());
  setenv("CORVEL_COM1", sim.DevicePath.c_str(), 1);
  const fs::path source = Dir.Path / "start" / "COPYBLOCK.ASM";
  fs::copy_file(fs::path(EXAMPLES_DIR) / "copyblock.asm", source);
  Start(false);
  WB->Option.BINPath = TOOLCHAIN_DIR;
  WB->Option.SelectPort = 0;
  WB->Port.Open();
  ASSERT_TRUE(WB->Port.IsOpen());
  WB->ResetTarget();
  for (const char* action : ViewActions)
    Form->Action(action)->trigger();
  QApplication::processEvents();
  NewFrames(sim, "connect.log");

  Form->OpenSourceFile(QString::fromStdString(source.string()));
  QApplication::processEvents();
  QString told;
  ModalScript script;
  script.Then([&told](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) told = box->text();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->accept();
  });
  Form->Action("ACompileLinkLoad")->trigger();
  QApplication::processEvents();
  const std::vector<Bytes> load = NewFrames(sim, "load.log");
  EXPECT_FALSE(load.empty());
  EXPECT_TRUE(told.contains("装 载 完 毕")) << told.toStdString();
  // The load closes the disassembly window before the reset: only the two memory windows, which
  // show program memory, read its first block anew before the program is written.
  const auto firstWrite = std::find_if(load.begin(), load.end(),
                                       [](const Bytes& frame) { return frame.at(0) == 0x08; });
  EXPECT_EQ(std::count(load.begin(), firstWrite, Hex("07 00 00 00 80")), 2);
  EXPECT_EQ(WB->CPU.Code[0], 0x02); // LJMP MAIN

  Form->Action("ADebugStep")->trigger();
  QApplication::processEvents();
  const std::vector<Bytes> step = NewFrames(sim, "step.log");
  EXPECT_FALSE(step.empty());
  EXPECT_EQ(WB->CPU.PC, 0x0030);
}

} // namespace
