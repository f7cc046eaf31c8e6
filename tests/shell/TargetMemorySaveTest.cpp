#include "TargetMemorySave.h"
#include "AtomicFile.h"
#include "IceSimProcess.h"
#include "ScriptedUI.h"
#include "TempDir.h"
#include "Workbench.h"

#include <gtest/gtest.h>

namespace {

// A save of all program memory from an emulator that fails during the read: an old file of
// that name stays as it was and the user is told why.
TEST(TargetMemorySave, ASaveWhoseReadFailedWritesNothingAndSaysWhy) {
  struct Case {
    std::vector<std::string> Faults;
    std::string Why;
  };
  // Without a reset the fifth command reads the fifth block; the sixth is the handshake.
  for (const Case& c : {Case{{"--silent-after", "10"}, "仿真器没有连接，读取失败"},
                        Case{{"--no-reply", "5", "--no-reply", "7"}, "仿真器没有应答，读取失败"}}) {
    SCOPED_TRACE(c.Faults[0]);
    TempDir dir;
    ScriptedUI ui;
    ui.Answers = {false}; // no more connecting
    Workbench wb(ui, dir.Path);
    IceSimProcess sim(c.Faults, dir.Path / "frames.log");
    wb.Port.Open(sim.DevicePath);
    ASSERT_TRUE(wb.Port.IsOpen());
    const auto file = dir.Write("prog.bin", "old");
    EXPECT_FALSE(SaveTargetMemory(wb, 0, file.string(), 0x0000, 0xFFFF, ui));
    EXPECT_EQ(ui.Messages,
              std::vector<std::string>{"没有保存文件：" + file.string() + " (" + c.Why + ")"});
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file, bytes));
    EXPECT_EQ(bytes, "old");
  }
}

TEST(TargetMemorySave, ASaveCancelledDuringTheReadWritesNothing) {
  TempDir dir;
  ScriptedUI ui;
  ui.CancelAfterPumps = 20;
  Workbench wb(ui, dir.Path);
  IceSimProcess sim({}, dir.Path / "frames.log");
  wb.Port.Open(sim.DevicePath);
  const auto file = dir.Path / "prog.bin";
  EXPECT_FALSE(SaveTargetMemory(wb, 0, file.string(), 0x0000, 0xFFFF, ui));
  EXPECT_EQ(ui.Messages, std::vector<std::string>{"没有保存文件：" + file.string() + " (已取消)"});
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(sim.Frames().size(), 19u);
}

TEST(TargetMemorySave, AWholeReadIsSaved) {
  TempDir dir;
  ScriptedUI ui;
  Workbench wb(ui, dir.Path);
  IceSimProcess sim({}, dir.Path / "frames.log");
  wb.Port.Open(sim.DevicePath);
  ASSERT_TRUE(wb.Port.IsOpen());
  wb.CPU.XData[0x10] = 0x5A;
  wb.Port.WriteXData(0x10, 1);
  wb.CPU.XData[0x10] = 0x00;
  const auto file = dir.Path / "data.bin";
  EXPECT_TRUE(SaveTargetMemory(wb, 1, file.string(), 0x0000, 0x01FF, ui));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  ASSERT_EQ(bytes.size(), 0x200u);
  EXPECT_EQ(uint8_t(bytes[0x10]), 0x5A);
  EXPECT_EQ(ui.Messages, std::vector<std::string>{"文件：" + file.string() + "已经保存完毕"});
}

} // namespace
