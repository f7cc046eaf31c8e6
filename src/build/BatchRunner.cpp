/*
 * Interprets batch files line by line: SET lines edit an environment copied from this process, and
 * other lines start child processes with that environment. Each child's PATH lookup uses the
 * batch's own PATH. BatchRunnerCommand builds the command that re-invokes this program with
 * --run-batch, optionally inside a terminal. RunBatchCommandLine recognises that command line and
 * runs the file.
 */
#include "BatchRunner.h"

#include "Process.h"
#include "QuotedWords.h"
#include "TextCase.h"
#include "TextFileLines.h"

#include <algorithm>
#include <fstream>
#include <iostream>

extern char** environ;

namespace {

// Trims blanks and tabs only. A line of blanks becomes empty.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

} // namespace

BatchRunner::BatchRunner(std::ostream& messages) : Messages(messages) {
  // The starting environment is a copy of this process's, which SET lines then edit.
  for (char** variable = environ; *variable; ++variable)
    Environment.emplace_back(*variable);
}

int BatchRunner::Run(const std::filesystem::path& batchFile) {
  std::ifstream file;
  if (!OpenTextFile(batchFile, file)) {
    Messages << "cannot read " << batchFile.string() << '\n';
    // Only an unreadable file gives 1. A program that fails still lets the run end with 0.
    return 1;
  }
  TextFileLines lines(file);
  std::string line;
  while (lines.ReadLine(line))
    RunLine(line);
  return 0;
}

void BatchRunner::RunLine(std::string_view line) {
  line = Trimmed(line);
  if (line.empty() || SameIgnoringCase(line, "echo off") || SameIgnoringCase(line, "cls")) return;
  if (line.size() > 4 && SameIgnoringCase(line.substr(0, 4), "SET ")) {
    Set(Trimmed(line.substr(4)));
    return;
  }
  std::vector<std::string> words = SplitQuotedWords(line);
  ChildProcess child;
  child.WorkingDirectory = WorkingDirectory;
  // A last word such as ">a.err" redirects output, but only when it is not the sole word and holds
  // more than the ">".
  if (words.size() > 1 && words.back().size() > 1 && words.back().front() == '>') {
    child.OutputFile = words.back().substr(1);
    words.pop_back();
  }
  // The program is looked up in the batch's own PATH, as set by earlier SET lines.
  const auto program = FindProgram(words[0], Variable("PATH"));
  if (program) words[0] = *program;
  if (!program || !child.Start(words, &Environment)) {
    // The line is split again because words[0] may already hold the resolved path, and the message
    // names the word as written.
    Messages << "cannot start " << SplitQuotedWords(line)[0] << ": "
             << (program ? child.Error : "program not found") << '\n';
    return;
  }
  child.Wait(-1);
}

void BatchRunner::Set(std::string_view assignment) {
  const size_t equals = assignment.find('=');
  // Lines with no "=" or an empty name are ignored.
  if (equals == std::string_view::npos || equals == 0) return;
  const std::string_view name = assignment.substr(0, equals);
  const auto existing = std::find_if(Environment.begin(), Environment.end(), [&](const auto& v) {
    // Names match case-sensitively and only up to the "=", so "PATH" does not match "PATHX=...".
    return v.size() > name.size() && v[name.size()] == '=' &&
           std::string_view(v).substr(0, name.size()) == name;
  });
  if (existing != Environment.end()) Environment.erase(existing);
  // An empty value only removes the variable: "SET X=" unsets X.
  if (equals + 1 < assignment.size()) Environment.emplace_back(assignment);
}

std::string BatchRunner::Variable(std::string_view name) const {
  for (const std::string& v : Environment)
    if (v.size() > name.size() && v[name.size()] == '=' &&
        std::string_view(v).substr(0, name.size()) == name)
      return v.substr(name.size() + 1);
  return {};
}

namespace {

// How a terminal is asked to start minimised or maximised, by its program
// name; a terminal not listed opens as it would.
struct TerminalFlags {
  const char* Name;
  const char* Minimised;
  const char* Maximised;
};
constexpr TerminalFlags KnownTerminals[] = {
    {"xterm", "-iconic", "-maximized"},
    {"lxterm", "-iconic", "-maximized"},
    {"uxterm", "-iconic", "-maximized"},
    {"xfce4-terminal", "--minimize", "--maximize"},
    {"urxvt", "-iconic", nullptr},
    {"rxvt", "-iconic", nullptr},
    {"mate-terminal", nullptr, "--maximize"},
};

// x-terminal-emulator is a link to the terminal chosen for the system.
std::string TerminalName(const std::string& terminal) {
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(terminal, ec);
  // canonical follows links to the real program's name. If that fails, the given name is used.
  return (ec ? std::filesystem::path(terminal) : real).filename().string();
}

} // namespace

std::vector<std::string> BatchRunnerCommand(const std::string& self, const std::string& batchFile,
                                            int showMode, const std::string& terminal) {
  std::vector<std::string> command = {self, "--run-batch", batchFile};
  // Show mode 0 or an empty terminal runs the runner directly, without a window.
  if (showMode == 0 || terminal.empty()) return command;
  std::vector<std::string> start = {terminal};
  const std::string name = TerminalName(terminal);
  for (const TerminalFlags& known : KnownTerminals) {
    if (name != known.Name) continue;
    // Mode 1 adds no flag. Mode 2 asks for minimised and 3 for maximised, and a null entry adds
    // nothing.
    const char* flag = showMode == 2 ? known.Minimised : showMode == 3 ? known.Maximised : nullptr;
    if (flag) start.emplace_back(flag);
  }
  start.emplace_back("-e");
  // The terminal part goes in front, e.g. xterm in mode 3 gives {xterm, -maximized, -e, self,
  // --run-batch, file}.
  command.insert(command.begin(), start.begin(), start.end());
  return command;
}

std::string BuildTerminal(const char* chosen, const std::string& pathValue) {
  // The chosen terminal is tried first. A null or empty choice is skipped, and the first one found
  // in pathValue wins.
  for (const char* name : {chosen, "x-terminal-emulator", "xterm"})
    if (name && *name)
      if (const auto found = FindProgram(name, pathValue)) return *found;
  return {};
}

std::optional<int> RunBatchCommandLine(int argc, char** argv) {
  // Exactly two arguments are required, the first being "--run-batch".
  if (argc != 3 || std::string_view(argv[1]) != "--run-batch") return std::nullopt;
  return BatchRunner(std::cerr).Run(argv[2]);
}
