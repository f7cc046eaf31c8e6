#include "WatchLines.h"

#include "CVariableText.h"
#include "TOmf.h"

std::vector<std::string> WatchLines(std::string_view name, uint16_t scope, const TOmf& debugInfo,
                                    const TCPU& cpu,
                                    const std::function<void(const VariableRead&)>& read) {
  if (const CVariable* c = debugInfo.CSymbols.Find(name, scope)) {
    if (const std::optional<VariableRead> range = CVariableRead(*c, debugInfo.CSymbols, cpu))
      read(*range);
    return CVariableLines(name, *c, debugInfo.CSymbols, cpu);
  }
  // The object's own records of a C function's locals carry no usable space:
  // outside its function such a local is not defined.
  if (debugInfo.CSymbols.HasLocal(name)) return {VariableLine(name, nullptr, cpu)};
  const TSymbolRec* symbol = debugInfo.FindSymbol(name, scope);
  if (const std::optional<VariableRead> range = symbol ? VariableReadRange(*symbol) : std::nullopt)
    read(*range);
  return {VariableLine(name, symbol, cpu)};
}
