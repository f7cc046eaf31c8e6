#pragma once

#include <string>
#include <string_view>
#include <vector>

// The words of a command line: blanks separate them and several blanks are one;
// blanks between double quotes belong to the word, and the quotes are taken
// off ("a b"c gives a bc; a quote left open runs to the end of the line).
std::vector<std::string> SplitQuotedWords(std::string_view line);

// text as one word of such a line: in double quotes when it holds a blank,
// else as it is.
std::string QuotedWord(const std::string& text);
