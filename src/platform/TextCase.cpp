/*
 * Folds letters to capitals one byte at a time with toupper, casting to unsigned char first so
 * bytes above 127 stay in toupper's range; comparing, upper-casing and extensions all use that
 * fold.
 */
#include "TextCase.h"

#include <algorithm>
#include <cctype>

namespace {

char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Upper(x) == Upper(y); });
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
  return upper;
}

std::string UpperExtension(std::string_view fileName) {
  const size_t start = fileName.find_last_of("/\\:");
  const size_t dot = fileName.rfind('.');
  // A dot before the last '/', '\' or ':' lies in a folder name: "dir.v2/file" gives "", "file."
  // gives ".".
  if (dot == std::string_view::npos || (start != std::string_view::npos && dot < start)) return {};
  return UpperCase(fileName.substr(dot));
}
