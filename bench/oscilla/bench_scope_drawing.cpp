// Drawing a 4451-point sweep on the 888 x 416 scope of Oscilla's window.
#include "TiPlotWidget.h"
#include "TiScopeControl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// A scope with its last sweep drawn: grid, trace, reference line, readouts.
struct DrawnScope {
  // Sizes the control to 888 x 416 and feeds channel 0 one block of a sine at 445000 samples per
  // second with a period of 445 samples, so 1000 cycles a second. Each value, (128 + 100 sin) /
  // 35, lies between about 0.8 and 6.5, shown at 2 V per division.
  DrawnScope() {
    control.resize(888, 416);
    TiScope& scope = control.Scope();
    scope.SamplesPerSecond = 445000;
    scope.ChannelAt(0).SetVoltsPerDivision(2.0);
    scope.Display.TextShow = true;
    scope.BeginBlock();
    // Of these 5120 values, BM_DrawSweepOnThePlotSurface expects 4451 to end up in channel 0's
    // trace.
    for (int i = 0; i < 5120; ++i)
      scope.AddBlockValue(0, (128 + 100 * std::sin(2 * std::numbers::pi * i / 445.0)) / 35.0);
    scope.EndBlock();
  }
  TiScopeControl control;
};

void BM_DrawSweepOnThePlotSurface(benchmark::State& state) {
  DrawnScope s;
  // Without a 4451-point trace the run is marked as failed, so its timing never stands for an
  // empty plot.
  if (s.control.Scope().ChannelAt(0).Trace.Values.size() != 4451) state.SkipWithError("no sweep");
  TiPlotWidget* plot = s.control.Plot;
  QImage image(plot->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    // The painter is made anew each iteration, so each render starts on a fresh QPainter and ends
    // with it.
    QPainter p(&image);
    plot->Render(p, image.rect());
  }
}
BENCHMARK(BM_DrawSweepOnThePlotSurface)->Unit(benchmark::kMicrosecond);

void BM_DrawTheWholeScope(benchmark::State& state) {
  DrawnScope s;
  QImage image(s.control.size(), QImage::Format_RGB32);
  for (auto _ : state)
    s.control.render(&image);
}
BENCHMARK(BM_DrawTheWholeScope)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
