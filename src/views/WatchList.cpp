#include "WatchList.h"

#include "TCPU.h"
#include "TOmf.h"
#include "Target.h"
#include "VariableText.h"

void WatchList::Delete(int index) {
  if (index < 0 || index >= static_cast<int>(Watches.size())) return;
  Watches.erase(Watches.begin() + index);
}

std::vector<std::string> WatchList::BuildList() {
  std::vector<std::string> lines;
  for (const std::string& name : Watches) {
    const TSymbolRec* symbol = DebugInfo.FindSymbol(name, Target.CPU.PC);
    if (const std::optional<VariableRead> read = symbol ? VariableReadRange(*symbol) : std::nullopt)
      Target.Device.Fetch(read->Space, read->Address, read->Count);
    lines.push_back(VariableLine(name, symbol, Target.CPU));
  }
  return lines;
}
