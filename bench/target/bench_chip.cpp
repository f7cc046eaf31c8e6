// Chip mode's speed on a clock driven by the timer 0 interrupt: ten simulated
// seconds at 12 MHz (10 million machine cycles) per iteration. The same bytes
// run in s51 for comparison (see bench/README or the report).
#include "Chip.h"
#include "TBreakpointMap.h"
#include "TCPU.h"

#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

// Timer 0 in mode 1 overflows every 50 ms; every 20th overflow counts a
// second in 30H. The main loop keeps busy until ten seconds have passed.
constexpr uint8_t ClockProgram[] = {
    0x02, 0x00, 0x30,                   // 0000 LJMP MAIN
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 0003
    0x00, 0x00,                         //
    0x02, 0x00, 0x50,                   // 000B LJMP TICK
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x75, 0x81, 0x5F, // 0030 MAIN: MOV SP, #5FH
    0x75, 0x30, 0x00,                                                 // 0033 MOV 30H, #0
    0x75, 0x31, 0x14,                                                 // 0036 MOV 31H, #20
    0x75, 0x89, 0x01,                                                 // 0039 MOV TMOD, #01H
    0x75, 0x8C, 0x3C,                                                 // 003C MOV TH0, #3CH
    0x75, 0x8A, 0xB0,                                                 // 003F MOV TL0, #0B0H
    0x75, 0xA8, 0x82,                                                 // 0042 MOV IE, #82H
    0xD2, 0x8C,                                                       // 0045 SETB TR0
    0x0E,                                                             // 0047 BUSY: INC R6
    0xE5, 0x30,                                                       // 0048 MOV A, 30H
    0xB4, 0x0A, 0xFA,                                                 // 004A CJNE A, #10, BUSY
    0x80, 0xFE,                                                       // 004D DONE: SJMP $
    0x00,                                                             // 004F
    0x75, 0x8C, 0x3C,                                                 // 0050 TICK: MOV TH0, #3CH
    0x75, 0x8A, 0xB0,                                                 // 0053 MOV TL0, #0B0H
    0xD5, 0x31, 0x06,                                                 // 0056 DJNZ 31H, BACK
    0x75, 0x31, 0x14,                                                 // 0059 MOV 31H, #20
    0x05, 0x30,                                                       // 005C INC 30H
    0x00,                                                             // 005E NOP
    0x32,                                                             // 005F BACK: RETI
};
constexpr uint16_t Done = 0x004D;

void ChipModeTimerClockTenSeconds(benchmark::State& state) {
  auto cpu = std::make_unique<TCPU>();
  std::copy(std::begin(ClockProgram), std::end(ClockProgram), cpu->Code.begin());
  Chip chip(*cpu);
  TLongIntList list;
  list.Add(Done);
  TBreakpointMap breaks;
  breaks.Sync(list);
  uint64_t instructions = 0;
  for (auto _ : state) {
    chip.Reset(0);
    while (cpu->PC != Done)
      instructions += chip.Run(breaks, 1u << 20, UINT64_MAX);
  }
  if (cpu->IRam[0x30] != 10) state.SkipWithError("the clock did not reach ten seconds");
  state.counters["sim s/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * chip.Seconds(), benchmark::Counter::kIsRate);
  state.counters["instr/s"] =
      benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}
BENCHMARK(ChipModeTimerClockTenSeconds)->Unit(benchmark::kMillisecond);

} // namespace
