#pragma once

#include "TCPU.h"
#include "TOption.h"
#include "TempDir.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

// Two target instances and a start folder; the settings are loaded from it as the program
// loads them at start.
class OptionFixture : public ::testing::Test {
protected:
  std::unique_ptr<TOption> MakeOption() {
    auto option = std::make_unique<TOption>(*CPU, *PrevCPU, Dir.Path);
    option->Load();
    return option;
  }
  std::filesystem::path DskPath() const { return Dir.Path / "mcidem.dsk"; }

  TempDir Dir;
  std::unique_ptr<TCPU> CPU = std::make_unique<TCPU>();
  std::unique_ptr<TCPU> PrevCPU = std::make_unique<TCPU>();
};
