/*
 * Keeps the watched names and records, for each line BuildList produces, the watch it came from,
 * so a clicked row maps back to its watch.
 */
#include "WatchList.h"

#include "TCPU.h"
#include "Target.h"
#include "WatchLines.h"

void WatchList::Delete(int index) {
  if (index < 0 || index >= static_cast<int>(Watches.size())) return;
  Watches.erase(Watches.begin() + index);
}

std::vector<std::string> WatchList::BuildList() {
  std::vector<std::string> lines;
  // RowWatches gets one entry per line: a watch at index 2 that yields three lines adds 2 three
  // times.
  RowWatches.clear();
  const auto read = [this](const VariableRead& r) {
    // Fetch brings the range in from the device before WatchLines formats it.
    Target.Device.Fetch(r.Space, r.Address, r.Count);
  };
  for (size_t i = 0; i < Watches.size(); ++i)
    for (std::string& line : WatchLines(Watches[i], Target.CPU.PC, DebugInfo, Target.CPU, read)) {
      lines.push_back(std::move(line));
      RowWatches.push_back(static_cast<int>(i));
    }
  return lines;
}

int WatchList::WatchOfRow(int row) const {
  if (row < 0 || row >= static_cast<int>(RowWatches.size())) return -1;
  return RowWatches[static_cast<size_t>(row)];
}
