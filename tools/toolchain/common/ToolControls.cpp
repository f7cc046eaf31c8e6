/*
 * Turns a command tail into a list of controls, each an upper-cased word with an optional
 * parenthesized argument, and rebuilds a command tail from argv. ParseControls walks one cursor
 * through the text: it skips blanks, reads a word up to a blank or '(', then looks past further
 * blanks for '(' and takes everything up to the next ')' as the argument, trimmed of blanks.
 */
#include "ToolControls.h"

namespace omf51 {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::vector<ToolControl> ParseControls(std::string_view text) {
  std::vector<ToolControl> controls;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i]))
      ++i;
    if (i >= text.size()) break;
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i]) && text[i] != '(')
      ++i;
    ToolControl control{UpperCase(std::string(text.substr(start, i - start))), std::nullopt};
    size_t look = i;
    while (look < text.size() && IsBlank(text[look]))
      ++look;
    // Blanks between the word and '(' are allowed, so "RB (0)" is one control; an argument with no
    // closing ')' runs to the end of the text, e.g. "PR(A B" gives Name "PR" and Argument "A B".
    if (look < text.size() && text[look] == '(') {
      const size_t close = text.find(')', look);
      const size_t end = close == std::string_view::npos ? text.size() : close;
      std::string argument(text.substr(look + 1, end - look - 1));
      while (!argument.empty() && IsBlank(argument.back()))
        argument.pop_back();
      while (!argument.empty() && IsBlank(argument.front()))
        argument.erase(0, 1);
      control.Argument = argument;
      i = close == std::string_view::npos ? text.size() : close + 1;
    }
    controls.push_back(std::move(control));
  }
  return controls;
}

std::string JoinArguments(int argc, char** argv, int from) {
  std::string joined;
  for (int i = from; i < argc; ++i) {
    if (!joined.empty()) joined += ' ';
    joined += argv[i];
  }
  return joined;
}

std::string JoinQuotedArguments(int argc, char** argv, int from) {
  std::string joined;
  for (int i = from; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!joined.empty()) joined += ' ';
    // Only a blank or tab causes quoting, e.g. the argument my file.obj becomes "my file.obj",
    // while DEMO.OBJ is copied as is.
    joined += argument.find_first_of(" \t") == std::string::npos ? argument : '"' + argument + '"';
  }
  return joined;
}

} // namespace omf51
