// Reads arbitrary bytes as a workbench-cli script and splits every line into
// words. A line that splits must split the same way again once its words are
// written back quoted, so no word can lose or gain a blank, quote or backslash.
#include "AtomicFile.h"
#include "CliArguments.h"
#include "CommandWords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string Quoted(const std::string& word) {
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

struct ScratchFile {
  ScratchFile() {
    // In memory where the system offers it: every input is written to the file.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "fuzz-script-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    Path = pattern;
  }
  ~ScratchFile() { std::filesystem::remove(Path); }
  std::string Path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile script;
  WriteFileAtomically(script.Path, {reinterpret_cast<const char*>(data), size});
  std::string error;
  const std::optional<CliArguments> args = ParseCliArguments({"--script", script.Path}, error);
  if (!args) return 0;
  for (const CliCommand& command : args->Commands) {
    const auto words = SplitCommandWords(command.Line, &error);
    if (!words || words->empty() || (*words)[0].starts_with('#')) continue;
    std::string line;
    for (const std::string& word : *words)
      line += (line.empty() ? "" : " ") + Quoted(word);
    const auto again = SplitCommandWords(line);
    if (!again || *again != *words) __builtin_trap();
  }
  return 0;
}
