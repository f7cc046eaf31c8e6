#pragma once

#include "VariableText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CdbSymbols;
class TCPU;
struct CVariable;

// The bytes to bring up to date from the emulator before a C variable is
// formatted: its memory range, the register bank the PSW selects, or for a
// stack local the internal RAM that holds the frame pointer and the frame.
std::optional<VariableRead> CVariableRead(const CVariable& variable, const CdbSymbols& symbols,
                                          const TCPU& cpu);

// The variable window's lines for a C variable, its bytes read from the
// images of cpu as the compiler lays them out (least significant byte first):
// "total: data, unsigned int::92, 005CH". An array or a struct gives a head
// line and an indented line per element or member ("  [2]: ...", "  .x: ...").
std::vector<std::string> CVariableLines(std::string_view name, const CVariable& variable,
                                        const CdbSymbols& symbols, const TCPU& cpu);
