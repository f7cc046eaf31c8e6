/*
 * Drives the hardware emulator through the port. Reads ask the port for a clamped range of a
 * memory space, and writes copy bytes into the CPU image before the port sends that range. Run,
 * step, stop, reset and state reads pass straight to the port.
 */
#include "EmulatorTarget.h"

#include "TCPU.h"
#include "TCodeValidMap.h"
#include "TPort.h"

#include <algorithm>

void EmulatorTarget::Fetch(MemorySpace space, uint32_t address, uint32_t count) {
  if (!Port.IsOpen()) return;
  const MemorySpaceInfo& info = SpaceInfo(space);
  const uint32_t end = info.First + info.Size;
  // Addresses outside the space are ignored, and the count is cut at the space's end: with First
  // 0, Size 256, address 250 and count 10, six bytes are read.
  if (address < info.First || address >= end) return;
  count = std::min(count, end - address);
  switch (space) {
  case MemorySpace::Code:
    // Code is marked valid only when the port reports a successful read, with the length capped at
    // 0xFFFF to fit 16 bits.
    if (Port.ReadCode(static_cast<uint16_t>(address), static_cast<int>(count)))
      CodeValid.SetCodeValid(static_cast<uint16_t>(address),
                             static_cast<uint16_t>(std::min<uint32_t>(count, 0xFFFF)), true);
    break;
  case MemorySpace::XData:
    Port.ReadXData(static_cast<uint16_t>(address), static_cast<int>(count));
    break;
  case MemorySpace::IRam:
    Port.ReadIRam(static_cast<uint8_t>(address), static_cast<int>(count));
    break;
  case MemorySpace::Sfr: {
    std::bitset<128> set;
    for (uint32_t a = address; a < address + count; ++a)
      set.set(a - info.First);
    Port.ReadSfrs(set);
    break;
  }
  }
}

void EmulatorTarget::FetchSfrs(const std::bitset<128>& set) {
  Port.ReadSfrs(set);
}

void EmulatorTarget::Store(MemorySpace space, uint32_t address, std::span<const uint8_t> bytes) {
  const std::span<uint8_t> image = SpaceImage(CPU, space);
  // The address must lie inside the space; it becomes an offset from First into the CPU image.
  const auto at = image.begin() + (address - SpaceInfo(space).First);
  // Bytes already in the image (a load's) are only sent.
  if (bytes.data() != &*at) std::copy(bytes.begin(), bytes.end(), at);
  const int count = static_cast<int>(bytes.size());
  switch (space) {
  case MemorySpace::Code: Port.WriteCode(static_cast<uint16_t>(address), count); break;
  case MemorySpace::XData: Port.WriteXData(static_cast<uint16_t>(address), count); break;
  case MemorySpace::IRam: Port.WriteIRam(static_cast<uint8_t>(address), count); break;
  case MemorySpace::Sfr:
    for (uint32_t a = address; a < address + bytes.size(); ++a)
      Port.WriteSfr(static_cast<uint8_t>(a));
    break;
  }
}

void EmulatorTarget::SetRegister(int index, uint16_t value) {
  // Each address the register change touched is sent: addresses below 0x80 go as internal RAM, the
  // rest as SFRs.
  for (const uint8_t address : CPU.SetRegisterValue(index, value))
    if (address < 0x80)
      Port.WriteIRam(address, 1);
    else
      Port.WriteSfr(address);
}

void EmulatorTarget::SetPC(uint16_t pc) {
  // The emulator gets the PC with the register state sent before the next run or step.
  CPU.PC = pc;
}

void EmulatorTarget::Step() {
  Port.Step();
}

// Starts the emulator with the breakpoints and returns 0 without waiting; the limits are not
// passed on.
uint64_t EmulatorTarget::Run(const TLongIntList& breaks, uint64_t, uint64_t) {
  Port.SetBreakpoints(&breaks);
  Port.Run();
  return 0;
}

void EmulatorTarget::Stop() {
  Port.Stop();
}

bool EmulatorTarget::Reset(uint16_t) {
  return Port.ResetTarget();
}

void EmulatorTarget::ReadState() {
  Port.ReadState();
}
