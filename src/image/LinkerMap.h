#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value the C compiler's linker map (.map) gives a global symbol, from its
// lines "     0000000A  _bp    _bp" (value, symbol, module); nothing when no
// line names it.
std::optional<uint32_t> MapSymbolValue(std::string_view map, std::string_view symbol);
