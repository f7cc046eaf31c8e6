#include "WatchLines.h"

#include "CVariableText.h"
#include "TOmf.h"

std::vector<std::string> WatchLines(std::string_view name, uint16_t scope, const TOmf& debugInfo,
                                    const TCPU& cpu,
                                    const std::function<void(const VariableRead&)>& read) {
  if (const CVariable* c = debugInfo.CSymbols.Find(name, scope)) {
    if (const std::optional<VariableRead> range = CVariableRead(*c, cpu)) read(*range);
    return CVariableLines(name, *c, debugInfo.CSymbols, cpu);
  }
  const TSymbolRec* symbol = debugInfo.FindSymbol(name, scope);
  if (const std::optional<VariableRead> range = symbol ? VariableReadRange(*symbol) : std::nullopt)
    read(*range);
  return {VariableLine(name, symbol, cpu)};
}
