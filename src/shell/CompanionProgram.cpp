/*
 * Looks for a named executable in the start folder, then beside the program, then along the search
 * path, recording each place looked in so a failure can list them.
 */
#include "CompanionProgram.h"

#include "Process.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IsProgram(const fs::path& file) {
  std::error_code ec;
  // Both checks must pass: a folder or a file without execute permission does not count, and a
  // failing status query reads as not a file.
  return fs::is_regular_file(file, ec) && access(file.c_str(), X_OK) == 0;
}

} // namespace

CompanionProgram FindCompanionProgram(std::string_view name, const fs::path& startDir,
                                      const fs::path& programDir, std::string_view pathValue) {
  CompanionProgram lookup;
  for (const fs::path& dir : {startDir, programDir}) {
    // An empty folder is skipped and left out of Tried.
    if (dir.empty()) continue;
    const fs::path candidate = dir / name;
    lookup.Tried.push_back(candidate.string());
    if (IsProgram(candidate)) {
      lookup.Found = candidate;
      return lookup;
    }
  }
  // PATH is recorded as tried even when its value is empty and no search happens.
  lookup.Tried.emplace_back("PATH");
  if (pathValue.empty()) return lookup;
  if (const auto onPath = FindProgram(name, pathValue); onPath && IsProgram(*onPath))
    lookup.Found = fs::path(*onPath);
  return lookup;
}

std::string CompanionProgram::NotFoundMessage(std::string_view name) const {
  std::string text = "不能打开文件：" + std::string(name) + "\n找过：";
  for (const std::string& place : Tried)
    text += "\n" + place;
  return text;
}
