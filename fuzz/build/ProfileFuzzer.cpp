// Reads arbitrary bytes as the profile file mciden.ini, then writes a key named
// in it and checks that the key reads back, also after a save and a reload.
#include "AtomicFile.h"
#include "FileHistory.h"
#include "FuzzScratchDir.h"
#include "ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A name fit for writing: no blanks at its ends, no line break, '=' or brackets.
std::string Name(std::string_view text) {
  std::string name;
  for (char c : text)
    if (c != '\n' && c != '\r' && c != '=' && c != '[' && c != ']' && c != ';' && c != ' ' &&
        c != '\t')
      name += c;
  return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchDir scratch("fuzz-profile");
  const auto path = scratch.Path / "mciden.ini";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  WriteFileAtomically(path, bytes);

  ProfileFile profile(path);
  LoadCurrentFiles(profile);
  profile.KeyCount("HistoryFile");
  // The section and key come from the input's first two lines, so they often name what is there.
  const size_t firstEnd = bytes.find('\n');
  const std::string section = Name(bytes.substr(0, firstEnd));
  const std::string_view rest =
      firstEnd == std::string_view::npos ? std::string_view() : bytes.substr(firstEnd + 1);
  const std::string key = Name(rest.substr(0, rest.find('\n')));
  if (key.empty()) return 0;
  const int before = profile.KeyCount(section);
  const bool existed = profile.ReadString(section, key, "\x01") != "\x01";
  profile.WriteString(section, key, "value");
  if (profile.ReadString(section, key) != "value") __builtin_trap();
  if (profile.KeyCount(section) != before + (existed ? 0 : 1)) __builtin_trap();
  if (!profile.Save()) return 0;
  const ProfileFile reread(path);
  if (reread.ReadString(section, key) != "value") __builtin_trap();
  if (reread.KeyCount(section) != profile.KeyCount(section)) __builtin_trap();
  return 0;
}
