/*
 * Keeps a profile file as its list of text lines, read once by the constructor and written back
 * whole by Save, so lines no call touches come back unchanged apart from line endings. Reads and
 * writes find their lines through FindSection and FindKey, which use upper-cased maps that
 * IndexLines builds lazily in one pass. WriteString clears Indexed whenever it inserts a line,
 * because that shifts every later index, while replacing a line in place keeps the maps valid.
 * Only the first header of a section name and the first line of a key within it are indexed, so
 * later duplicates are never read or written.
 */
#include "ProfileFile.h"

#include "AtomicFile.h"
#include "TextCase.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Only spaces, tabs and carriage returns count as blanks, so any other whitespace stays part of
// names and values.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  return s;
}

// A header is any line whose first non-blank character is '['; the closing bracket is not
// required.
bool IsHeader(std::string_view line) {
  const std::string_view text = Trim(line);
  return !text.empty() && text.front() == '[';
}

// The name of a header line "[Name]".
std::string_view HeaderName(std::string_view line) {
  const std::string_view text = Trim(line);
  const size_t close = text.find(']');
  // Example: "[ Ports ] ; x" has its ']' at 8, so substr(1, 7) gives " Ports ", trimmed to
  // "Ports"; without a ']' the rest of the line is the name.
  return Trim(text.substr(1, close == std::string_view::npos ? text.size() - 1 : close - 1));
}

bool IsKeyLine(std::string_view line) {
  const std::string_view text = Trim(line);
  // A line starting with ';' is a comment even when it holds '='.
  return !text.empty() && text.front() != ';' && text.find('=') != std::string_view::npos;
}

// Only the first '=' splits, so "a=b=c" has key "a" and value "b=c".
std::string_view KeyOf(std::string_view line) {
  return Trim(line.substr(0, line.find('=')));
}
std::string_view ValueOf(std::string_view line) {
  return Trim(line.substr(line.find('=') + 1));
}

} // namespace

ProfileFile::ProfileFile(std::filesystem::path path) : FilePath(std::move(path)) {
  std::string bytes;
  // A missing or unreadable file leaves Lines empty, so reads give their fallbacks and Save
  // creates the file.
  if (!ReadWholeFile(FilePath, bytes)) return;
  size_t start = 0;
  // The loop stops when start reaches the end, so a final newline adds no empty line; since Save
  // writes '\n' after every line, the line count survives a round trip.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    // CRLF lines are kept without the '\r', so Save writes them back with LF only.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Lines.push_back(std::move(line));
    start = end + 1;
  }
}

void ProfileFile::IndexLines() const {
  // All three maps are cleared so a rebuild after an insert keeps no stale line numbers.
  Sections.clear();
  Keys.clear();
  KeyCounts.clear();
  int header = -1;
  bool first = false; // the header is its section's first
  std::string section;
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string& line = Lines[i];
    if (IsHeader(line)) {
      header = static_cast<int>(i);
      section = UpperCase(HeaderName(line));
      // emplace fails for a name already seen, so first turns false: keys of a repeated section
      // are counted under its own header but never indexed.
      first = Sections.emplace(section, header).second;
      continue;
    }
    // Key lines before the first header belong to no section and are skipped.
    if (header < 0 || !IsKeyLine(line)) continue;
    ++KeyCounts[header];
    // The folded section and key are joined by '\n', which no line can hold, so "A"+"BC" and
    // "AB"+"C" stay distinct; emplace keeps the first line of a repeated key.
    if (first) Keys.emplace(section + '\n' + UpperCase(KeyOf(line)), static_cast<int>(i));
  }
  Indexed = true;
}

int ProfileFile::FindSection(std::string_view section) const {
  if (!Indexed) IndexLines();
  const auto found = Sections.find(UpperCase(section));
  return found == Sections.end() ? -1 : found->second;
}

int ProfileFile::FindKey(int header, std::string_view key) const {
  if (!Indexed) IndexLines();
  // The section name is read back from the header line and folded as IndexLines folded it, so
  // header must be an index FindSection returned.
  const std::string section = UpperCase(HeaderName(Lines[static_cast<size_t>(header)]));
  const auto found = Keys.find(section + '\n' + UpperCase(key));
  return found == Keys.end() ? -1 : found->second;
}

int ProfileFile::SectionEnd(int header) const {
  // Starting one past the header makes an empty section insert right below it; blank lines before
  // the next header stay after the new key.
  int end = header + 1;
  for (size_t i = static_cast<size_t>(header) + 1; i < Lines.size() && !IsHeader(Lines[i]); ++i)
    if (!Trim(Lines[i]).empty()) end = static_cast<int>(i) + 1;
  return end;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
  const int header = FindSection(section);
  const int line = header < 0 ? -1 : FindKey(header, key);
  // A missing section and a missing key both give the fallback.
  if (line < 0) return std::string(fallback);
  return std::string(ValueOf(Lines[static_cast<size_t>(line)]));
}

int ProfileFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  const int header = FindSection(section);
  const int line = header < 0 ? -1 : FindKey(header, key);
  if (line < 0) return fallback;
  const std::string_view value = ValueOf(Lines[static_cast<size_t>(line)]);
  // Example: "-42x" sets negative, reads 4 and 2, stops at 'x' and gives -42; "-" alone or "abc"
  // give 0.
  const bool negative = !value.empty() && value.front() == '-';
  long long n = 0;
  for (char c : value.substr(negative ? 1 : 0)) {
    if (c < '0' || c > '9') break;
    // Clamping at INT_MAX on each digit keeps n from overflowing: "99999999999" reads as INT_MAX
    // and "-99999999999" as -INT_MAX.
    n = std::min<long long>(n * 10 + (c - '0'), INT_MAX);
  }
  return static_cast<int>(negative ? -n : n);
}

int ProfileFile::KeyCount(std::string_view section) const {
  const int header = FindSection(section);
  if (header < 0) return 0;
  const auto found = KeyCounts.find(header);
  return found == KeyCounts.end() ? 0 : found->second;
}

void ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  // Key and section are stored with the caller's spelling; lookups still match them in any letter
  // case.
  std::string entry = std::string(key) + "=" + std::string(value);
  const int header = FindSection(section);
  if (header < 0) {
    // A blank line separates the new section from non-blank text before it; the section always
    // goes to the end of the file.
    if (!Lines.empty() && !Trim(Lines.back()).empty()) Lines.emplace_back();
    Lines.push_back("[" + std::string(section) + "]");
    Lines.push_back(std::move(entry));
    Indexed = false;
    return;
  }
  // Replacing a line moves no other line, so the maps stay valid and Indexed is left as it is.
  if (const int line = FindKey(header, key); line >= 0) {
    Lines[static_cast<size_t>(line)] = std::move(entry);
    return;
  }
  // Inserting shifts every later line, so the maps must be rebuilt on the next lookup.
  Lines.insert(Lines.begin() + SectionEnd(header), std::move(entry));
  Indexed = false;
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

bool ProfileFile::Save() const {
  std::string bytes;
  for (const std::string& line : Lines)
    bytes += line + "\n";
  std::error_code ec;
  // A failure to create the folder is not returned here; the result is what WriteFileAtomically
  // reports.
  if (FilePath.has_parent_path()) std::filesystem::create_directories(FilePath.parent_path(), ec);
  return WriteFileAtomically(FilePath, bytes);
}

std::filesystem::path ProfileFilePath() {
  // An unset or empty XDG_CONFIG_HOME falls back to HOME/.config; with HOME unset too the path is
  // relative, ".config/corvel/mciden.ini".
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base = config ? config : "";
  if (base.empty()) {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home ? home : "") / ".config";
  }
  return base / "corvel" / "mciden.ini";
}
