/*
 * Turns the L51 command tail into L51Options: input names before TO, an output name after it, and
 * controls that set the RAM size, the code and xdata start addresses and the map name.
 * ParseL51Options splits the tail into quoted words, sorts them around the first TO, splits the
 * inputs at commas and fills in default output and map names. Each control then goes through
 * ApplyControl, which records bad arguments and unknown names for later warnings instead of
 * failing.
 */
#include "L51Options.h"

#include "QuotedWords.h"
#include "ToolControls.h"
#include "ToolFiles.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>

namespace omf51 {

namespace {

// Only blanks and tabs are trimmed; an all-blank text gives an empty string.
std::string Trim(std::string text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A decimal number, or a hexadecimal one with an H suffix.
std::optional<uint32_t> Number(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  std::string digits = UpperCase(*text);
  int radix = 10;
  // With an H suffix the radix is 16, e.g. "0FFH" gives 255; "FF" without H fails because F (15)
  // is not below 10. At most six digits are read, so the value stays within 999999 or 0FFFFFFH.
  if (digits.back() == 'H') {
    radix = 16;
    digits.pop_back();
  }
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
    if (d >= radix) return std::nullopt;
    value = value * static_cast<uint32_t>(radix) + static_cast<uint32_t>(d);
  }
  return value;
}

bool IsAcceptedControl(const std::string& name) {
  static const char* const Accepted[] = {"IXREF",
                                         "IX",
                                         "NOLINES",
                                         "NOSYMBOLS",
                                         "NOPUBLICS",
                                         "NOMAP",
                                         "MAP",
                                         "NOOVERLAY",
                                         "NOOL",
                                         "OVERLAY",
                                         "NODEBUGLINES",
                                         "NODEBUGSYMBOLS",
                                         "NODEBUGPUBLICS",
                                         "NOAMAKE",
                                         "DISABLEWARNING",
                                         "DW"};
  return std::any_of(std::begin(Accepted), std::end(Accepted),
                     [&name](const char* a) { return name == a; });
}

void ApplyControl(const ToolControl& c, L51Options& o) {
  const std::string& n = c.Name;
  const auto number = Number(c.Argument);
  // Only 128 to 256 are taken, e.g. RAMSIZE(100H) gives 256, while RAMSIZE(257) or a missing
  // argument is listed as bad and the default stays.
  if (n == "RAMSIZE" || n == "RS") {
    if (number && *number >= 128 && *number <= 256)
      o.Settings.RamSize = *number;
    else
      o.BadControls.push_back(n);
  } else if (n == "CODE" || n == "XDATA") {
    // The conditional picks which field is assigned, CodeStart or XDataStart; any value above
    // 0FFFFH is listed as bad.
    if (number && *number <= 0xFFFF)
      (n == "CODE" ? o.Settings.CodeStart : o.Settings.XDataStart) = *number;
    else
      o.BadControls.push_back(n);
  } else if ((n == "PRINT" || n == "PR") && c.Argument && !c.Argument->empty()) {
    o.MapName = *c.Argument;
  } else if (!IsAcceptedControl(n)) {
    // Accepted names are ignored without a warning; an unknown one is kept with its argument, e.g.
    // "FOO(1)", for the warning text.
    o.UnknownControls.push_back(c.Argument ? n + "(" + *c.Argument + ")" : n);
  }
}

} // namespace

L51Options ParseL51Options(const std::string& commandTail) {
  L51Options o;
  const std::vector<std::string> words = SplitQuotedWords(commandTail);
  // Only the first TO, in any case, divides the words; the TO word itself goes nowhere.
  const auto to = std::find_if(words.begin(), words.end(),
                               [](const std::string& w) { return UpperCase(w) == "TO"; });
  std::string inputs, controls;
  for (auto it = words.begin(); it != words.end(); ++it) {
    // Before TO a word without '(' is input and one with '(' is a control; the word right after TO
    // is the output and all later words are controls. With no TO every word without '(' is taken
    // as input.
    if (it < to && it->find('(') == std::string::npos)
      inputs += *it + " ";
    else if (it > to + 1 || (it < to) || (to == words.end()))
      controls += *it + " ";
    else if (it == to + 1)
      o.Output = *it;
  }
  // The input words are joined with blanks and split at commas, so "A.OBJ, B.OBJ" gives two names;
  // blanks around a name are trimmed and the empty piece from ",," is dropped.
  std::stringstream list(inputs);
  for (std::string name; std::getline(list, name, ',');)
    if (!Trim(name).empty()) o.Inputs.push_back(Trim(name));
  if (o.Output.empty() && !o.Inputs.empty()) o.Output = WithoutExtension(o.Inputs.front());
  for (const ToolControl& c : ParseControls(controls))
    ApplyControl(c, o);
  // The default comes after the controls so that PRINT wins; without it the map name is the output
  // name through WithoutExtension plus ".M51".
  if (o.MapName.empty()) o.MapName = WithoutExtension(o.Output) + ".M51";
  return o;
}

} // namespace omf51
