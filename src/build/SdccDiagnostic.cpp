#include "SdccDiagnostic.h"

#include <charconv>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The decimal number at the start of text followed by ':'; the text after
// the colon is left in text. None when text does not start that way.
std::optional<int> TakeNumberAndColon(std::string_view& text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data() + text.size() || *end != ':') return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
  return value;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

} // namespace

std::optional<SdccDiagnostic> ParseSdccDiagnostic(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  SdccDiagnostic message;
  std::string_view rest;
  if (StartsWith(line, "at ")) {
    rest = line.substr(3);
    if (!TakeNumberAndColon(rest)) return std::nullopt;
  } else {
    // The file name ends at the first ":<digits>:"; a column may follow.
    for (size_t colon = line.find(':'); colon != std::string_view::npos;
         colon = line.find(':', colon + 1)) {
      rest = line.substr(colon + 1);
      const auto number = TakeNumberAndColon(rest);
      if (!number || colon == 0) continue;
      message.File = std::string(line.substr(0, colon));
      message.Line = *number;
      std::string_view afterColumn = rest;
      if (TakeNumberAndColon(afterColumn)) rest = afterColumn;
      break;
    }
    if (message.File.empty()) return std::nullopt;
  }
  rest = WithoutLeadingBlanks(rest);
  if (rest.empty() || StartsWith(rest, "note")) return std::nullopt;
  message.Error = !StartsWith(rest, "warning");
  message.Text = std::string(rest);
  return message;
}
