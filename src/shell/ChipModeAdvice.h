#pragma once

class Workbench;

// SDCC's start-up code clears xdata and copies the initial values of
// variables with MOVX @Ri, paging the high address byte through P2. Only chip
// mode models that page; on the simulator's core alone such a program writes
// into the wrong xdata and starts with wrong variables. True when the loaded
// program is SDCC's, the target is the built-in simulator and chip mode is
// off: the moment to say so and offer to switch chip mode on.
bool NeedsChipMode(const Workbench& wb);
