/*
 * Enables or disables the hardware experiments submenu by whether an emulator is connected, and
 * shows a hint when it is not.
 */
#include "ExperimentMenu.h"

#include <QMenu>

namespace {

constexpr const char* NeedsEmulator = "硬件实验需要实验室的仿真器：连接仿真器后才能选择";

} // namespace

void OfferHardTests(QMenu* hardTests, bool emulatorConnected) {
  QAction* entry = hardTests->menuAction();
  entry->setEnabled(emulatorConnected);
  const QString hint = emulatorConnected ? QString() : QString::fromUtf8(NeedsEmulator);
  // When connected, the tool tip falls back to the title, and the empty status tip clears any
  // earlier hint.
  entry->setToolTip(hint.isEmpty() ? hardTests->title() : hint);
  entry->setStatusTip(hint);
}
