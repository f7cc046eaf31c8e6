/*
 * Finds a symbol's value in a linker map by reading each line's first word as a hexadecimal value
 * and its second word as the symbol name.
 */
#include "LinkerMap.h"

#include "SourceText.h"

#include <cctype>
#include <charconv>

namespace {

std::string_view NextWord(std::string_view& text) {
  size_t from = 0;
  while (from < text.size() && std::isspace(static_cast<unsigned char>(text[from])))
    ++from;
  size_t to = from;
  while (to < text.size() && !std::isspace(static_cast<unsigned char>(text[to])))
    ++to;
  const std::string_view word = text.substr(from, to - from);
  text.remove_prefix(to);
  return word;
}

} // namespace

std::optional<uint32_t> MapSymbolValue(std::string_view map, std::string_view symbol) {
  for (std::string_view line : SplitLines(map)) {
    const std::string_view value = NextWord(line);
    if (NextWord(line) != symbol || value.empty()) continue;
    uint32_t number = 0;
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), number, 16);
    // The whole first word must be hexadecimal. A line where it is not, such as a heading, is
    // passed over and the search goes on.
    if (error == std::errc() && end == value.data() + value.size()) return number;
  }
  return std::nullopt;
}
