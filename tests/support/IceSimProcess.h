#pragma once

#include "DeviceProcess.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// "0E 00 6F" as bytes.
inline Bytes Hex(const std::string& text) {
  Bytes bytes;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair)
    bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
  return bytes;
}

// ice-sim running as a child process on a new pseudo-terminal, logging the
// frames it receives. With --uart-pty among the options the serial port's
// pseudo-terminal is UartPath(), with --board the board's console BoardPath().
class IceSimProcess : public DeviceProcess {
public:
  explicit IceSimProcess(const std::vector<std::string>& options,
                         const std::filesystem::path& logPath)
      : DeviceProcess(Arguments(options, logPath),
                      1 + Has(options, "--uart-pty") + Has(options, "--board")),
        LogPath(logPath), Board(Has(options, "--board")) {}

  std::string UartPath() const { return MoreLines.size() > Board ? MoreLines[0] : std::string(); }
  std::string BoardPath() const {
    return Board && !MoreLines.empty() ? MoreLines.back() : std::string();
  }

  // Every frame logged so far.
  std::vector<Bytes> Frames() const {
    std::vector<Bytes> frames;
    std::ifstream log(LogPath);
    for (std::string line; std::getline(log, line);)
      frames.push_back(Hex(line));
    return frames;
  }

  std::filesystem::path LogPath;

private:
  static size_t Has(const std::vector<std::string>& options, const char* option) {
    return std::find(options.begin(), options.end(), option) != options.end() ? 1 : 0;
  }
  size_t Board;
  static std::vector<std::string> Arguments(const std::vector<std::string>& options,
                                            const std::filesystem::path& logPath) {
    std::vector<std::string> args{ICE_SIM_PROGRAM, "--log", logPath.string()};
    args.insert(args.end(), options.begin(), options.end());
    return args;
  }
};
