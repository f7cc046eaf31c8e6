#pragma once

class QMenu;

// The hardware experiments run only on the lab's emulator: on the simulator their submenu is
// greyed out, and its tool tip and status tip say what it needs.
void OfferHardTests(QMenu* hardTests, bool emulatorConnected);
