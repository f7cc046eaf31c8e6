#include "BatchRunner.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// The window tests need a QApplication; they run on the offscreen platform, also when the
// test list is read at build time. Like the workbench, the program also runs a build's batch
// file when a window under test starts it to.
int main(int argc, char** argv) {
  if (const auto status = RunBatchCommandLine(argc, argv)) return *status;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
