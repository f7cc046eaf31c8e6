// Start-up with a damaged profile: reading the list of open files from a mciden.ini that
// holds tens of thousands of keys (a lookup per key; the time should grow with the keys,
// not with their square).
#include "FileHistory.h"
#include "ProfileFile.h"
#include "TempDir.h"

#include <benchmark/benchmark.h>
#include <fstream>

namespace {

void BM_OpenFilesReadFromADamagedProfile(benchmark::State& state) {
  TempDir dir;
  const auto file = dir.Write("a.asm", "");
  const auto keys = static_cast<int>(state.range(0));
  std::string text = "[CurrentFile]\nCFCount=" + std::to_string(keys) + "\n";
  for (int k = 0; k < keys; ++k)
    text += "CF" + std::to_string(k) + "=" + file.string() + "\n";
  const auto path = dir.Write("mciden.ini", text);
  for (auto _ : state) {
    const ProfileFile profile(path);
    std::vector<std::string> files = LoadCurrentFiles(profile);
    benchmark::DoNotOptimize(LimitReopenedFiles(files));
  }
  state.SetComplexityN(keys);
}
BENCHMARK(BM_OpenFilesReadFromADamagedProfile)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
