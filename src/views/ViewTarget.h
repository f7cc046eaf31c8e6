#pragma once

class DisassemblyView;
class TCPU;
class Target;

// What the views' state reads and writes: the target model, the snapshot taken before the
// last run or step, the target (the emulator or the simulator), and the disassembly window while
// one is open (edits of program memory and of the PC repaint it).
struct ViewTarget {
  TCPU& CPU;
  TCPU& PrevCPU;
  Target& Device;
  DisassemblyView* const& Disassembly;
};
