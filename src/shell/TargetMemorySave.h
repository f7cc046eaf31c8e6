#pragma once

#include <cstdint>
#include <string>

class UserInterface;
class Workbench;

// The save-program (space 0) and save-data (space 1) commands once file and range are
// chosen: the range is read from the emulator when one is connected, then written raw with
// SaveBinary. A read that did not bring every byte (a reply lost, the emulator gone, the
// user cancelled it) writes nothing and says why; false then and when the file could not be
// written.
bool SaveTargetMemory(Workbench& wb, int space, const std::string& fileName, uint16_t start,
                      uint16_t end, UserInterface& ui);

// Reads code (space 0) or xdata (1) start..end from the emulator when one is connected, for
// a file made of it: "" when every byte came, else why not, for the user.
std::string ReadTargetRangeForFile(Workbench& wb, int space, uint16_t start, uint16_t end);
