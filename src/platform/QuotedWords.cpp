/*
 * Splits a command line by flipping a quoted state at each double quote, so blanks inside quotes
 * stay in the word, and wraps a word in quotes only when it holds a space or tab.
 */
#include "QuotedWords.h"

std::vector<std::string> SplitQuotedWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while ((i = line.find_first_not_of(" \t", i)) != std::string_view::npos) {
    std::string word;
    bool quoted = false;
    for (; i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t')); ++i) {
      if (line[i] == '"')
        quoted = !quoted;
      else
        word += line[i];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string QuotedWord(const std::string& text) {
  return text.find_first_of(" \t") == std::string::npos ? text : '"' + text + '"';
}
