#pragma once

#include "Process.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// The C compiler installed on this machine, run the way a lab build runs it.
// Tests that need it skip with a message where it is missing.
struct Sdcc {
  static constexpr const char* Missing =
      "sdcc is not installed (Debian package sdcc): C builds are not tested";

  static std::optional<std::string> Program() {
    const char* path = std::getenv("PATH");
    return FindProgram("sdcc", path ? path : "/usr/bin");
  }

  // Runs it with args; its exit status, or -1 when it could not be started.
  static int Run(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    ChildProcess child;
    if (!child.Start(args)) return -1;
    if (!child.Wait(120000)) return -1;
    return child.ExitStatus;
  }
};
