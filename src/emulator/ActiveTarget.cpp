/*
 * Chooses the emulator while the port is open, else the simulator, on every call.
 */
#include "ActiveTarget.h"

#include "TPort.h"

Target& ActiveTarget::Current() {
  return Port.IsOpen() ? static_cast<Target&>(Emulator) : Simulator;
}

const Target& ActiveTarget::Current() const {
  return Port.IsOpen() ? static_cast<const Target&>(Emulator) : Simulator;
}
