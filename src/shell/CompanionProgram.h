#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the workbench finds a program that comes with it (the oscilloscope): in the folder
// the workbench was started in, beside the workbench program itself (an installed or built
// layout keeps both programs in one folder), then in the folders of PATH.
struct CompanionProgram {
  std::optional<std::filesystem::path> Found;
  std::vector<std::string> Tried; // the places looked in, in order; "PATH" for the search path

  // "不能打开文件：NAME" followed by the places tried, one a line.
  std::string NotFoundMessage(std::string_view name) const;
};

CompanionProgram FindCompanionProgram(std::string_view name, const std::filesystem::path& startDir,
                                      const std::filesystem::path& programDir,
                                      std::string_view pathValue);
