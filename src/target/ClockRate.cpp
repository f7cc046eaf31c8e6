/*
 * Parses a clock rate: it strips one k or M suffix, accepts only digits with at most one point,
 * then scales the value and rounds it to the nearest Hz.
 */
#include "ClockRate.h"

#include <algorithm>
#include <cstdlib>
#include <string>

std::optional<uint64_t> ParseClockHz(std::string_view text) {
  double scale = 1;
  std::string number(text);
  if (!number.empty() && (number.back() == 'k' || number.back() == 'M')) {
    scale = number.back() == 'k' ? 1e3 : 1e6;
    number.pop_back();
  }
  if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos ||
      std::count(number.begin(), number.end(), '.') > 1 || number == "." || number.size() > 20)
    return std::nullopt;
  const double hz = std::strtod(number.c_str(), nullptr) * scale;
  // The negated test also rejects NaN. Example: "11.0592M" gives 11059200.
  if (!(hz >= 1 && hz <= static_cast<double>(MaxClockHz))) return std::nullopt;
  return static_cast<uint64_t>(hz + 0.5);
}
