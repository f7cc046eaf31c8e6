// A run with the lab board wired to the chip against chip mode alone, ten
// simulated seconds at 12 MHz per iteration: a program that never touches the
// board (the idle board must cost nothing) and one that writes the DAC every
// five cycles (each MOVX reaches the board; alone it reaches memory).
#include "Board.h"
#include "Chip.h"
#include "TBreakpointMap.h"
#include "TCPU.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr uint64_t TenSeconds = 10000000;

// MOV P1,A; INC A; SJMP back: ports only.
const std::vector<uint8_t> PortLoop = {0xF5, 0x90, 0x04, 0x80, 0xFB};
// MOV DPTR,#0B000H; CLR A; loop: MOVX @DPTR,A; INC A; SJMP loop: the DAC's sawtooth.
const std::vector<uint8_t> DacLoop = {0x90, 0xB0, 0x00, 0xE4, 0xF0, 0x04, 0x80, 0xFC};

void RunTenSeconds(benchmark::State& state, const std::vector<uint8_t>& program, bool board) {
  auto cpu = std::make_unique<TCPU>();
  std::copy(program.begin(), program.end(), cpu->Code.begin());
  Chip chip(*cpu);
  std::unique_ptr<Board> wired = board ? std::make_unique<Board>(chip) : nullptr;
  const TBreakpointMap none;
  uint64_t instructions = 0;
  for (auto _ : state) {
    chip.Reset(0);
    while (chip.Cycles() < TenSeconds)
      instructions += chip.Run(none, 1u << 20, TenSeconds);
  }
  if (board && wired->Dac.Trace().empty() && program == DacLoop)
    state.SkipWithError("the DAC saw no write");
  state.counters["sim s/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * chip.Seconds(), benchmark::Counter::kIsRate);
  state.counters["instr/s"] =
      benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

void PortLoopChipAlone(benchmark::State& state) {
  RunTenSeconds(state, PortLoop, false);
}
void PortLoopIdleBoard(benchmark::State& state) {
  RunTenSeconds(state, PortLoop, true);
}
void DacLoopChipAlone(benchmark::State& state) {
  RunTenSeconds(state, DacLoop, false);
}
void DacLoopBoard(benchmark::State& state) {
  RunTenSeconds(state, DacLoop, true);
}
BENCHMARK(PortLoopChipAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(PortLoopIdleBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(DacLoopChipAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(DacLoopBoard)->Unit(benchmark::kMillisecond);

} // namespace
