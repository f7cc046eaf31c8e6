// One build-and-load and one step in the window with every view open, on ice-sim: how many
// frames each sends, and how many of them refill the disassembly (code reads) or reload the
// other views (reads of data memory and registers). A closed window must cost nothing.
#include "IceSimProcess.h"
#include "QtUserInterface.h"
#include "TMainForm.h"
#include "TempDir.h"
#include "Workbench.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The actions triggered in turn to open every view before the build.
const char* const ViewActions[] = {"AViewDebug",    "AViewRegist", "AViewMemory1", "AViewMemory2",
                                   "AViewVariable", "AViewStack",  "AViewCLMsg"};

struct Counts {
  double Frames = 0, CodeReads = 0, OtherReads = 0;
};

// Every frame adds to Frames. A leading 0x07 counts as a code read, and 0x00, 0x03, 0x05 or 0x09
// counts as another read. An empty frame counts only in Frames.
Counts Count(const std::vector<Bytes>& frames) {
  Counts c;
  for (const Bytes& frame : frames) {
    ++c.Frames;
    if (frame.empty()) continue;
    if (frame[0] == 0x07)
      ++c.CodeReads;
    else if (frame[0] == 0x00 || frame[0] == 0x03 || frame[0] == 0x05 || frame[0] == 0x09)
      ++c.OtherReads;
  }
  return c;
}

// Names the counters with the given prefix, for example "load_frames" and "step_code_reads".
void Report(benchmark::State& state, const char* what, const Counts& c) {
  state.counters[std::string(what) + "_frames"] = c.Frames;
  state.counters[std::string(what) + "_code_reads"] = c.CodeReads;
  state.counters[std::string(what) + "_other_reads"] = c.OtherReads;
}

void BM_LoadAndStepWithEveryViewOpen(benchmark::State& state) {
  TempDir dir;
  // Points the configuration folder into the temporary folder, so the workbench's profile is read
  // from and written there.
  setenv("XDG_CONFIG_HOME", (dir.Path / "config").c_str(), 1);
  const fs::path start = dir.Path / "start";
  fs::create_directories(start);
  const fs::path source = start / "COPYBLOCK.ASM";
  fs::copy_file(fs::path(EXAMPLES_DIR) / "copyblock.asm", source);
  const fs::path saved = fs::current_path();
  // Makes the folder holding the copied source the working folder; the old one is restored after
  // the loop.
  fs::current_path(start);
  for (auto _ : state) {
    // A new ice-sim for each iteration, so its frame log starts from nothing.
    IceSimProcess sim({"--ips", "0"}, dir.Path / "frames.log");
    setenv("CORVEL_COM1", sim.DevicePath.c_str(), 1);
    // The port question at start is cancelled, the load's closing message box answered.
    QTimer answer;
    // Every 5 ms, answers whatever modal is up. A QMessageBox is accepted and any other dialog
    // rejected; it is checked first because a QMessageBox is also a QDialog.
    QObject::connect(&answer, &QTimer::timeout, [] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal))
        box->accept();
      else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    });
    answer.start(5);
    QtUserInterface ui;
    Workbench wb(ui, start);
    TMainForm form(wb, ui);
    form.AttachParts();
    form.show();
    wb.Option.BINPath = TOOLCHAIN_DIR;
    wb.Option.SelectPort = 0;
    wb.Port.Open();
    wb.ResetTarget();
    for (const char* action : ViewActions)
      form.Action(action)->trigger();
    form.OpenSourceFile(QString::fromStdString(source.string()));
    QApplication::processEvents();
    // Frames already logged before the build; fresh() returns only those after the last call and
    // advances the mark, so the load and the step are counted apart.
    size_t seen = sim.Frames().size();
    const auto fresh = [&] {
      std::vector<Bytes> all = sim.Frames();
      std::vector<Bytes> mine(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
      seen = all.size();
      return mine;
    };
    // Runs the update handlers first, so the action's enabled state reflects the loaded source.
    form.RunUpdateHandlers();
    if (!form.Action("ACompileLinkLoad")->isEnabled()) state.SkipWithError("no build offered");
    form.Action("ACompileLinkLoad")->trigger();
    QApplication::processEvents();
    Report(state, "load", Count(fresh()));
    form.Action("ADebugStep")->trigger();
    QApplication::processEvents();
    Report(state, "step", Count(fresh()));
    form.close();
  }
  fs::current_path(saved);
}
BENCHMARK(BM_LoadAndStepWithEveryViewOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
  // With overwrite set to 0, a platform already set in the environment is kept. This must come
  // before QApplication is built.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
