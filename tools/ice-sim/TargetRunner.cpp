/*
 * Runs the simulated 8051 on a thread of its own. Start launches Loop, which executes batches
 * under Lock and sleeps on Wake between them to keep real-time pace. Meanwhile the other methods
 * take Lock to touch the CPU, chip, breakpoints or serial queue between batches. Break sets
 * StopRequested, wakes Loop and joins the thread; Start and Reset call it first, so at most one
 * run thread exists. A null TheChip means the bare core.
 */
#include "TargetRunner.h"

#include <algorithm>
#include <chrono>

namespace {

// Bytes waiting to arrive at the serial port; more wait with their sender.
constexpr size_t SerialQueueLimit = 4096;

} // namespace

TargetRunner::TargetRunner(uint64_t instructionsPerSecond, uint64_t chipClockHz)
    : InstructionsPerSecond(instructionsPerSecond) {
  if (chipClockHz != 0) {
    // The chip is built on the same CPU member, so WithCpu and the chip see one processor.
    TheChip = std::make_unique<Chip>(CPU);
    TheChip->ClockHz = chipClockHz;
  }
  Reset();
}

TargetRunner::~TargetRunner() {
  // Joins the run thread before the members it uses are destroyed.
  Break();
}

void TargetRunner::Start(bool singleStep) {
  Break();
  std::lock_guard<std::mutex> guard(Lock);
  if (singleStep) {
    if (TheChip)
      TheChip->Step();
    else
      CPU.ExecuteInstruction();
    return;
  }
  // Breakpoints are copied into the lookup map at each run start, so a SetBreakpoint during a run
  // takes effect at the next Start.
  Breaks.Sync(Breakpoints);
  StopRequested = false;
  Active = true;
  Thread = std::thread(&TargetRunner::Loop, this);
}

void TargetRunner::Break() {
  // Loop checks this flag between batches and in its wait predicate, so Break returns after at
  // most one batch.
  StopRequested = true;
  Wake.notify_all();
  if (Thread.joinable()) Thread.join();
  Active = false;
}

uint32_t TargetRunner::Execute(uint32_t count) {
  if (TheChip) return TheChip->Run(Breaks, count, UINT64_MAX);
  return CPU.ExecuteUntilBreakpoint(Breaks, count);
}

std::chrono::nanoseconds TargetRunner::Elapsed(uint64_t executed, uint64_t cycles) const {
  using std::chrono::nanoseconds;
  // For example, 1000 machine cycles at 12 MHz give 1000 * 12e9 / 12e6 = 1,000,000 ns, which is 1
  // ms.
  if (TheChip) // 12 oscillator periods a machine cycle
    return nanoseconds(static_cast<int64_t>(static_cast<double>(cycles) * 12e9 /
                                            static_cast<double>(TheChip->ClockHz)));
  // For example, 1000 instructions at 1,000,000 a second give 1000 * 1000000 / 1000000 * 1000 =
  // 1,000,000 ns. The division truncates to whole microseconds. This is reached only when paced,
  // so the divisor is never 0.
  return nanoseconds(executed * 1000000 / InstructionsPerSecond * 1000);
}

void TargetRunner::Loop() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const uint64_t startCycles = TheChip ? TheChip->Cycles() : 0;
  const uint64_t ips = InstructionsPerSecond;
  // About a millisecond of work per batch when paced.
  const uint64_t perSecond = TheChip ? std::max<uint64_t>(1, TheChip->ClockHz / 12) : ips;
  const auto batch =
      static_cast<uint32_t>(ips == 0 ? 4096 : std::max<uint64_t>(1, perSecond / 1000));
  uint64_t executed = 0;
  std::unique_lock<std::mutex> lock(Lock);
  while (!StopRequested) {
    executed += Execute(batch);
    // Ends the run when the PC sits on a breakpoint after a batch, or when the chip has powered
    // down.
    if (Breaks.Contains(CPU.PC) || (TheChip && TheChip->PoweredDown())) break;
    if (ips == 0) {
      // With no pacing, the lock is dropped briefly so that WithCpu, the serial calls and Break
      // can get in between batches.
      lock.unlock();
      std::this_thread::yield();
      lock.lock();
      continue;
    }
    const uint64_t cycles = TheChip ? TheChip->Cycles() - startCycles : 0;
    // Sleeps until the target time of all work done, measured from the run's start so rounding
    // does not build up. The lock is released meanwhile, and Break wakes the wait early.
    Wake.wait_until(lock, start + Elapsed(executed, cycles),
                    [this] { return StopRequested.load(); });
  }
  Active = false;
}

void TargetRunner::SetBreakpoint(uint16_t address, bool set) {
  std::lock_guard<std::mutex> guard(Lock);
  // Setting a present address or clearing an absent one changes nothing.
  const int32_t index = Breakpoints.IndexOf(address);
  if (set && index < 0) Breakpoints.Add(address);
  if (!set && index >= 0) Breakpoints.Delete(index);
}

void TargetRunner::Reset() {
  Break();
  std::lock_guard<std::mutex> guard(Lock);
  if (TheChip) {
    TheChip->Reset(0x0000);
  } else {
    CPU.ResetSimulated(0x0000);
    // The bare core's ports are set to FFH here, as the reset documented in the header requires.
    for (uint8_t port : {SFR_P0, SFR_P1, SFR_P2, SFR_P3})
      CPU.SfrAt(port) = 0xFF;
  }
  Breakpoints.Clear();
}

void TargetRunner::OnSerialSent(std::function<void(uint8_t)> sent) {
  std::lock_guard<std::mutex> guard(Lock);
  if (TheChip) TheChip->Serial.Sent = std::move(sent);
}

size_t TargetRunner::SerialRoom() {
  std::lock_guard<std::mutex> guard(Lock);
  // Without a chip the queue counts as full, so the room is 0. With 4000 bytes queued, the room is
  // 96.
  const size_t queued = TheChip ? TheChip->Serial.Incoming.size() : SerialQueueLimit;
  return SerialQueueLimit - std::min(queued, SerialQueueLimit);
}

void TargetRunner::SerialReceive(const uint8_t* bytes, size_t count) {
  std::lock_guard<std::mutex> guard(Lock);
  if (TheChip)
    TheChip->Serial.Incoming.insert(TheChip->Serial.Incoming.end(), bytes, bytes + count);
}
