#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Writes a file (creating folders) and returns its path.
  std::filesystem::path Write(const std::string& relative, std::string_view bytes) const;

  std::filesystem::path Path;
};
