/*
 * Test fixture that links a TPort, built over its own CPU, code-valid map, options and scripted
 * UI, to an ice-sim process on a serial device. Connect starts the simulator, which logs frames
 * into the temp directory, and opens the port on that device. NewFrames returns only the frames
 * logged since its previous call.
 */
#pragma once

#include "IceSimProcess.h"
#include "ScriptedUI.h"
#include "TCPU.h"
#include "TCodeValidMap.h"
#include "TOptionBlock.h"
#include "TPort.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <memory>

// A workbench's link with ice-sim on the other end of COM1.
class PortFixture : public ::testing::Test {
protected:
  PortFixture() { CPU.LoadDefaultRegisters(); }

  void Connect(const std::vector<std::string>& options = {}) {
    Sim = std::make_unique<IceSimProcess>(options, Dir.Path / "frames.log");
    ASSERT_FALSE(Sim->DevicePath.empty());
    Port.Open(Sim->DevicePath);
    ASSERT_TRUE(Port.IsOpen());
  }

  // Frames ice-sim received since the last call.
  std::vector<Bytes> NewFrames() {
    std::vector<Bytes> all = Sim->Frames();
    // Seen is clamped to the log's size. If a new Sim has a shorter log, this call returns nothing
    // and resets Seen, so tests set Seen to 0 before each Connect.
    std::vector<Bytes> fresh(all.begin() + static_cast<long>(std::min(Seen, all.size())),
                             all.end());
    Seen = all.size();
    return fresh;
  }

  TempDir Dir;
  TCPU CPU;
  TCodeValidMap CodeValid;
  TOptionBlock Option;
  ScriptedUI UI;
  TPort Port{CPU, CodeValid, Option, UI};
  std::unique_ptr<IceSimProcess> Sim;
  size_t Seen = 0;
};
