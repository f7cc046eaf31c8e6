/*
 * Parses the workbench's command line in one pass over the arguments.
 */
#include "WorkbenchArguments.h"

WorkbenchArguments ParseWorkbenchArguments(const std::vector<std::string>& args,
                                           const std::filesystem::path& startDir) {
  WorkbenchArguments parsed;
  for (const std::string& arg : args) {
    if (arg == "--simulator") {
      parsed.AskPort = false;
    } else if (arg.empty() || arg.front() == '-' || !parsed.Program.empty()) {
      parsed.Valid = false;
    } else {
      parsed.Program = (startDir / arg).lexically_normal();
    }
  }
  return parsed;
}
