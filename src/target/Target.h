#pragma once

#include "MemorySpace.h"

#include <bitset>
#include <cstdint>
#include <limits>
#include <span>

class TCPU;
class TLongIntList;

enum class TargetKind : uint8_t { Simulator, Emulator };

// What the workbench drives: the built-in simulator or the in-circuit emulator. Both keep the
// target's picture in the same CPU images; the emulator moves bytes between them and the
// hardware, the simulator's images are the target itself.
class Target {
public:
  static constexpr uint64_t NoLimit = std::numeric_limits<uint64_t>::max();

  virtual ~Target() = default;

  virtual TargetKind Kind() const = 0;
  // The images as they stand, without I/O.
  virtual const TCPU& Peek() const = 0;
  // Brings count bytes of the space from address on up to date in the images; the range is cut
  // at the end of the space. Special registers go by their direct address.
  virtual void Fetch(MemorySpace space, uint32_t address, uint32_t count) = 0;
  // Brings the flagged special registers up to date; flag n stands for 80H + n.
  virtual void FetchSfrs(const std::bitset<128>& set) = 0;
  // Puts the bytes into the image from address on and into the target; they lie inside the space.
  virtual void Store(MemorySpace space, uint32_t address, std::span<const uint8_t> bytes) = 0;
  // The register list's entry index takes the value.
  virtual void SetRegister(int index, uint16_t value) = 0;
  virtual void SetPC(uint16_t pc) = 0;
  // One instruction.
  virtual void Step() = 0;
  // Runs until the target stops on one of breaks or is stopped. The simulator executes at most
  // maxInstructions (in chip mode also until cycleLimit) and returns how many it executed; the
  // emulator counts nothing and returns 0.
  virtual uint64_t Run(const TLongIntList& breaks, uint64_t maxInstructions = NoLimit,
                       uint64_t cycleLimit = NoLimit) = 0;
  // Ends a run in progress.
  virtual void Stop() = 0;
  // Resets the target: the simulator's PC goes to start. True when program memory must be read
  // anew (the emulator was reset).
  virtual bool Reset(uint16_t start) = 0;
  // Reads the CPU state back after a run or step.
  virtual void ReadState() = 0;
};
