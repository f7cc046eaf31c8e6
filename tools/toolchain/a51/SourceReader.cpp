/*
 * Reads an assembler source and the files it includes into one list of lines, each marked with its
 * file, its line in that file and listing flags. Each line keeps its code after comments are
 * stripped and #define names are replaced. ReadSource finds the main file and hands it to a
 * Reader, whose ReadFile splits each file into lines and passes each one to Line. Line sends $
 * lines to Control, # lines to Preprocessor and other code, when no condition hides it, through
 * the definitions. Include calls ReadFile again, so included lines follow the line that named
 * them; the open conditions, $SET names, definitions and NOCOND and NOLIST flags carry across
 * files.
 */
#include "SourceReader.h"

#include "Comments.h"
#include "Defines.h"
#include "Expression.h"
#include "FileLookup.h"
#include "ToolControls.h"
#include "ToolFiles.h"

#include "AtomicFile.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace omf51 {

namespace fs = std::filesystem;

namespace {

constexpr int MaxIncludeDepth = 8;
constexpr int MaxConditionDepth = 64;
constexpr size_t MaxSourceLines = 1000000;
// No real source comes near this; a bigger file is not read into memory.
constexpr uintmax_t MaxFileSize = 64 * 1024 * 1024;

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  // Everything from the first '\x1A' byte on is dropped.
  const std::string body = bytes.substr(0, bytes.find('\x1A'));
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    std::string line = body.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // A final newline adds no empty line, but "A\n\nB" gives three lines with an empty one in the
    // middle; a trailing '\r' is dropped from each line.
    start = end + 1;
  }
  return lines;
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The words of $IF and #if conditions: $SET names, or what #define left.
// Names without a value count as 0.
class ConditionScope : public SymbolScope {
public:
  explicit ConditionScope(const std::map<std::string, uint16_t>& names) : Names(names) {}
  Value SymbolValue(const std::string& name) override {
    const auto it = Names.find(name);
    return Value::Absolute(it == Names.end() ? 0 : it->second);
  }
  // A condition has no location, so $ in one is a syntax error.
  Value LocationCounter() override { throw AsmFailure{ErrSyntax}; }

private:
  const std::map<std::string, uint16_t>& Names;
};

uint16_t EvaluateCondition(const std::string& text, const std::map<std::string, uint16_t>& names) {
  const std::vector<Token> tokens = Tokenize(text);
  ConditionScope scope(names);
  const Value v = Evaluate({tokens.data(), tokens.data() + tokens.size()}, scope);
  if (!v.IsAbsolute()) throw AsmFailure{ErrRelocatableExpression};
  return v.Number;
}

// One open $IF or #if.
struct Condition {
  char Kind = '$'; // '$' or '#': each closes its own kind
  bool Active = false;
  bool Taken = false; // a branch of it was (or is being) assembled
  bool ParentActive = false;
  bool SeenElse = false;
};

class Reader {
public:
  Reader(const std::vector<std::string>& includeDirs, SourceText& text)
      : IncludeDirs(includeDirs), Text(text) {}

  bool ReadFile(const fs::path& path, const std::string& givenName, int depth) {
    std::string bytes;
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    // A file whose size can't be read, that is over the limit or that can't be read leaves nothing
    // behind and returns false, so Include can try the next folder.
    if (ec || size > MaxFileSize || !ReadWholeFile(path, bytes)) return false;
    const int file = static_cast<int>(Text.FileNames.size());
    Text.FileNames.push_back(givenName);
    // The canonical path stays on OpenFiles while the file is read, so Include can refuse a file
    // that would include itself.
    OpenFiles.push_back(fs::weakly_canonical(path, ec));
    // A block comment may span lines, so its state runs through one file; each file starts outside
    // a comment.
    bool inComment = false;
    int number = 0;
    for (std::string& line : SplitLines(bytes)) {
      // Once the line limit is met, the rest of this file and of every file that included it is
      // left unread.
      if (Full) break;
      SourceLine entry;
      entry.Text = std::move(line);
      entry.File = file;
      entry.FileLine = ++number;
      entry.Included = depth > 0;
      // The flags are taken before the line's own control runs: a $NOLIST line is still listed,
      // and the $LIST that ends it is not.
      entry.NoCond = NoCond;
      entry.NoList = NoList;
      const std::string code = StripComments(entry.Text, inComment);
      // The entry is pushed before Line runs so that Last() is this line for its flags and
      // messages.
      Text.Lines.push_back(std::move(entry));
      try {
        Line(code, path.parent_path(), depth);
      } catch (const AsmFailure& failure) {
        // The error goes to the last line in the list, which is this one unless an include has
        // added lines after it.
        Text.Lines.back().Diagnostics.push_back(failure.Error);
      }
      if (Text.Lines.size() >= MaxSourceLines && !Full) {
        // The message is added only once, when the limit is first reached.
        Full = true;
        Text.Lines.back().Diagnostics.push_back(ErrSourceTooLong);
      }
    }
    OpenFiles.pop_back();
    return true;
  }

  void Finish() {
    // An $IF or #if still open at the end is reported on the very last line read, whatever file it
    // came from.
    if (!Conditions.empty() && !Text.Lines.empty())
      Text.Lines.back().Diagnostics.push_back(ErrOpenConditional);
  }

private:
  bool Active() const { return Conditions.empty() || Conditions.back().Active; }
  SourceLine& Last() { return Text.Lines.back(); }

  void Line(const std::string& code, const fs::path& dir, int depth) {
    const std::string trimmed = Trimmed(code);
    // A control may follow blanks, but not a comment that ends on its line.
    if (!trimmed.empty() && trimmed[0] == '$' && Trimmed(Last().Text)[0] == '$') {
      Control(trimmed.substr(1), dir, depth);
    } else if (!trimmed.empty() && trimmed[0] == '#') {
      // # lines go to Preprocessor even inside a hidden branch, so nested #if, #else and #endif
      // are still counted.
      Preprocessor(trimmed.substr(1), dir, depth);
    } else if (!Active()) {
      Last().Skipped = true;
    } else {
      // Substitution gives nothing back when the replaced text grows too long.
      auto substituted = Definitions.Substitute(code);
      if (!substituted) throw AsmFailure{ErrExpansionTooLong};
      Last().Code = std::move(*substituted);
    }
  }

  // Conditional words shared by $IF and #if. Returns false for other words.
  bool Conditional(char kind, const std::string& word, const std::string& rest,
                   bool (Reader::*test)(const std::string&)) {
    // Both spellings are accepted for either kind, since Control upper-cases its word; only Kind
    // keeps $ and # blocks apart.
    if (word == "IF" || word == "if" || word == "ifdef" || word == "ifndef") {
      const bool parent = Active();
      Condition c{kind, false, false, parent, false};
      // Past 64 open conditions the IF is still pushed, inactive and marked taken, so its ENDIF
      // pops it and none of its branches is read.
      if (Conditions.size() >= MaxConditionDepth) {
        c.Taken = true;
        Conditions.push_back(c);
        throw AsmFailure{ErrNestingTooDeep};
      }
      // The branch is pushed before its test runs, so a failed test leaves
      // the nesting balanced.
      Conditions.push_back(c);
      if (parent) {
        // A test that throws leaves the branch pushed, inactive and not taken.
        const bool holds = (this->*test)(rest);
        Conditions.back().Active = holds;
        Conditions.back().Taken = holds;
      }
      return true;
    }
    const bool elseIf = word == "ELSEIF" || word == "elif";
    const bool otherwise = word == "ELSE" || word == "else";
    const bool end = word == "ENDIF" || word == "endif";
    if (!elseIf && !otherwise && !end) return false;
    // Closing words match only the innermost condition, and only if it is of their own kind:
    // #endif with an $IF on top is misplaced.
    if (Conditions.empty() || Conditions.back().Kind != kind)
      throw AsmFailure{ErrMisplacedConditional};
    Condition& c = Conditions.back();
    if (end) {
      Conditions.pop_back();
      return true;
    }
    if (c.SeenElse) throw AsmFailure{ErrMisplacedConditional};
    c.Active = false;
    if (otherwise) {
      c.SeenElse = true;
      // ELSE is active only when the enclosing code is and no earlier branch was taken; after it,
      // no ELSEIF or ELSE may follow.
      c.Active = c.ParentActive && !c.Taken;
      c.Taken = true;
    } else if (c.ParentActive && !c.Taken) {
      c.Active = (this->*test)(rest);
      c.Taken = c.Active;
    }
    return true;
  }

  bool ControlTest(const std::string& expression) {
    return EvaluateCondition(expression, SetNames) != 0;
  }
  bool PreprocessorTest(const std::string& expression) {
    const auto text = Definitions.SubstituteCondition(expression);
    if (!text) throw AsmFailure{ErrPreprocessor};
    // Names left after substitution count as 0, since the scope is given no names.
    return EvaluateCondition(*text, {}) != 0;
  }
  bool DefinedTest(const std::string& name) { return Definitions.IsDefined(Trimmed(name)); }
  bool UndefinedTest(const std::string& name) { return !Definitions.IsDefined(Trimmed(name)); }

  void Control(const std::string& text, const fs::path& dir, int depth) {
    const std::string trimmed = Trimmed(text);
    // The word ends at a blank, a tab or '(', so "$IF(A)" and "$IF (A)" both give IF.
    const size_t wordEnd = std::min(trimmed.find_first_of(" \t("), trimmed.size());
    const std::string word = UpperCase(trimmed.substr(0, wordEnd));
    if (Conditional('$', word, trimmed.substr(wordEnd), &Reader::ControlTest)) return;
    // Other controls in a hidden branch are not obeyed; the line is only marked skipped.
    if (!Active()) {
      Last().Skipped = true;
      return;
    }
    // A line may carry several controls, and each is handled in order.
    for (const ToolControl& control : ParseControls(text)) {
      const std::string& name = control.Name;
      const std::string argument = control.Argument.value_or("");
      if (name == "INCLUDE" || name == "INC") {
        Include(argument, dir, depth);
      } else if (name == "NOMOD51") {
        Text.PredefinedNames = false;
      } else if (name == "MOD51" || name == "MOD52") {
        Text.PredefinedNames = true;
      } else if (name == "SET" || name == "RESET") {
        SetOrReset(argument, name == "SET");
      } else if (name == "NOCOND" || name == "COND") {
        NoCond = name == "NOCOND";
      } else if (name == "NOLIST" || name == "LIST") {
        NoList = name == "NOLIST";
      } else if (name == "DEBUG" || name == "DB" || name == "NODEBUG" || name == "NODB") {
        Text.Debug = name == "DEBUG" || name == "DB";
      } else if (name == "TITLE" || name == "TT") {
        // Single quotes around the title are removed.
        Text.Title = argument.size() >= 2 && argument.front() == '\'' && argument.back() == '\''
                         ? argument.substr(1, argument.size() - 2)
                         : argument;
      } else if (!IsListingControl(name)) {
        Last().Diagnostics.push_back(WarnUnknownControl);
      }
    }
  }

  // $SET (A, B = 3) gives A the value 0FFFFH and B 3; $RESET (A) gives A 0.
  void SetOrReset(const std::string& argument, bool set) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t comma; (comma = argument.find(',', start)) != std::string::npos; start = comma + 1)
      items.push_back(argument.substr(start, comma - start));
    items.push_back(argument.substr(start));
    for (const std::string& item : items) {
      const size_t equals = item.find('=');
      const std::string name = UpperCase(Trimmed(item.substr(0, equals)));
      // Each item must be exactly one name, or it is a syntax error.
      if (name.empty() || NameAt(name, 0).size() != name.size()) throw AsmFailure{ErrSyntax};
      uint16_t value = set ? 0xFFFF : 0;
      if (equals != std::string::npos) {
        if (!set) throw AsmFailure{ErrSyntax};
        // Items are stored in order, so a later value can use an earlier one: $SET (A = 2, B = A +
        // 1) gives B the value 3.
        value = EvaluateCondition(item.substr(equals + 1), SetNames);
      }
      SetNames[name] = value;
    }
  }

  void Preprocessor(const std::string& text, const fs::path& dir, int depth) {
    const std::string line = Trimmed(text);
    // The word also ends at a quote or '<', so #include"x.inc" and #include<x.inc> are split
    // correctly.
    const size_t wordEnd = std::min(line.find_first_of(" \t(\"<"), line.size());
    const std::string word = line.substr(0, wordEnd);
    const std::string rest = Trimmed(line.substr(wordEnd));
    bool (Reader::*test)(const std::string&) = &Reader::PreprocessorTest;
    if (word == "ifdef") test = &Reader::DefinedTest;
    if (word == "ifndef") test = &Reader::UndefinedTest;
    if (Conditional('#', word, rest, test)) return;
    if (!Active()) {
      Last().Skipped = true;
      return;
    }
    if (word == "include") {
      const char close = rest.empty() ? 0 : rest[0] == '<' ? '>' : rest[0] == '"' ? '"' : 0;
      const size_t end = close ? rest.find(close, 1) : std::string::npos;
      // The name must be closed by the matching '>' or '"' and must not be empty.
      if (end == std::string::npos || end == 1) throw AsmFailure{ErrPreprocessor};
      Include(rest.substr(1, end - 1), dir, depth);
    } else if (word == "define") {
      const std::string_view name = NameAt(rest, 0);
      // Only object-like names: NAME(x) would be a function-like macro.
      if (name.empty() || (name.size() < rest.size() && rest[name.size()] == '('))
        throw AsmFailure{ErrPreprocessor};
      // The value is the rest of the line, trimmed, and may be empty.
      Definitions.Define(std::string(name), Trimmed(rest.substr(name.size())));
    } else if (word == "undef") {
      if (NameAt(rest, 0).size() != rest.size() || rest.empty()) throw AsmFailure{ErrPreprocessor};
      Definitions.Undefine(rest);
    } else if (word == "error") {
      throw AsmFailure{ErrPreprocessor};
    } else {
      Last().Diagnostics.push_back(WarnUnknownControl);
    }
  }

  // Controls that change nothing in this assembler's output but are valid.
  static bool IsListingControl(const std::string& name) {
    static const char* const Known[] = {
        "EJECT",    "EJ",           "PAGELENGTH", "PL",         "PAGEWIDTH",    "PW",
        "NOPAGING", "PAGING",       "SYMBOLS",    "SB",         "NOSYMBOLS",    "XREF",
        "XR",       "NOXREF",       "DATE",       "DA",         "EP",           "GEN",
        "NOGEN",    "GENONLY",      "NOLINES",    "LINES",      "NOMACRO",      "MACRO",
        "NOAMAKE",  "REGISTERBANK", "RB",         "ERRORPRINT", "NOERRORPRINT", "NOEP",
        "OBJECT",   "OJ",           "NOOBJECT",   "PRINT",      "PR",           "NOPRINT"};
    return std::any_of(std::begin(Known), std::end(Known),
                       [&name](const char* k) { return name == k; });
  }

  void Include(const std::string& name, const fs::path& dir, int depth) {
    // The main file is depth 0, so at most 8 levels of include are read.
    if (depth + 1 > MaxIncludeDepth) throw AsmFailure{ErrIncludeNesting};
    std::string slashed = name;
    // Backslashes become slashes, so names written either way resolve.
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (slashed.empty()) throw AsmFailure{ErrIncludeFile};
    // Folders are tried in order: the including file's folder, the current folder, then each
    // include folder given.
    std::vector<fs::path> folders = {dir, fs::path(".")};
    for (const std::string& d : IncludeDirs)
      folders.push_back(fs::path(d));
    for (const fs::path& folder : folders) {
      const auto found = FindFileIgnoringCase(folder / slashed);
      if (!found) continue;
      std::error_code ec;
      // Only a file still being read counts as recursive; the same file included twice in turn is
      // read twice.
      if (std::find(OpenFiles.begin(), OpenFiles.end(), fs::weakly_canonical(*found, ec)) !=
          OpenFiles.end())
        throw AsmFailure{ErrRecursiveInclude};
      if (ReadFile(*found, name, depth + 1)) return;
    }
    // The folders tried are kept on the including line for the listing's message.
    Last().IncludeSearched = FolderList(folders);
    throw AsmFailure{ErrIncludeFile};
  }

  // The folders by their full names, each once, for the message of an include not found.
  static std::string FolderList(const std::vector<fs::path>& folders) {
    std::vector<std::string> names;
    for (const fs::path& folder : folders) {
      std::error_code ec;
      std::string name =
          fs::absolute(folder.empty() ? fs::path(".") : folder, ec).lexically_normal().string();
      // A trailing slash is dropped except from a one-character root, so "/" stays.
      if (name.size() > 1 && name.back() == '/') name.pop_back();
      // Folders that come to the same name appear once, as the including file's folder and "."
      // often do.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::string list;
    for (const std::string& name : names)
      list += (list.empty() ? "" : ", ") + name;
    return list;
  }

  const std::vector<std::string>& IncludeDirs;
  SourceText& Text;
  std::vector<fs::path> OpenFiles; // the files being read, outermost first
  // Conditions span files, so an $IF opened in an include may be closed after the include returns.
  std::vector<Condition> Conditions;
  // Names given by $SET and $RESET, in upper case.
  std::map<std::string, uint16_t> SetNames;
  Defines Definitions;
  // Copied onto each line as it is read, and kept across includes.
  bool NoCond = false;
  bool NoList = false;
  bool Full = false; // the line limit was reached
};

} // namespace

bool ReadSource(const std::string& mainName, const std::vector<std::string>& includeDirs,
                SourceText& text) {
  const auto found = FindFileIgnoringCase(fs::path(mainName));
  if (!found) return false;
  Reader reader(includeDirs, text);
  // Finish runs only when the main file was read.
  if (!reader.ReadFile(*found, mainName, 0)) return false;
  reader.Finish();
  return true;
}

} // namespace omf51
