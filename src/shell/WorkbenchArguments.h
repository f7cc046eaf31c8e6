#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The workbench's command line: workbench [--simulator] [FILE].
struct WorkbenchArguments {
  bool Valid = true;
  bool AskPort = true; // false with --simulator: no port question at start
  // The program to load once the window is up; empty: none. A relative name is taken from
  // the folder the program was started in, as the user typed it there: the settings read
  // later make their own folder the current one.
  std::filesystem::path Program;
};

// args without the program's own name.
WorkbenchArguments ParseWorkbenchArguments(const std::vector<std::string>& args,
                                           const std::filesystem::path& startDir);
