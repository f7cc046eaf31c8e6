#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

// A scratch folder for the files a fuzz run writes, removed when the fuzzer exits.
class FuzzScratchDir {
public:
  explicit FuzzScratchDir(const char* prefix) {
    // In memory where the system offers it: the saves under test sync every file.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    Path = mkdtemp(pattern.data());
  }
  ~FuzzScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }

  std::filesystem::path Path;
};
