/*
 * Drives the external s51 simulator as a test oracle. Run writes three files into a temporary
 * folder: the program as Intel HEX text from IntelHexText, the serial input, and a command script.
 * It then pipes s51 over that script in batch mode and collects everything it prints. The cycle
 * count comes from the "Total time since last reset" line. ParseDump then fills internal RAM and
 * the SFRs, in that order, from the two hex dumps that follow it, and serial output is read from
 * the file s51 wrote. Any missing or malformed piece makes Run return nothing.
 */
#include "S51Oracle.h"

#include "TempDir.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Keeps only the low byte, so 0x100 prints as "00"; text holds two digits and the terminator.
std::string HexByte(unsigned value) {
  char text[4];
  std::snprintf(text, sizeof text, "%.2X", value & 0xFF);
  return text;
}

// Reads "0xAA b0 b1 ..." lines of a /h dump into image, from address first
// to last.
bool ParseDump(std::istream& in, unsigned first, unsigned last, uint8_t* image) {
  std::string line;
  unsigned next = first;
  while (next <= last && std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    // Skips lines that do not open with an "0x" word, such as prompts or headings between the
    // dumps.
    if (!(words >> word) || word.rfind("0x", 0) != 0) continue;
    unsigned address = 0;
    // A row whose address is not the next one expected is skipped, not treated as an error.
    if (std::sscanf(word.c_str(), "0x%x", &address) != 1 || address != next) continue;
    // Rows are 16 bytes wide, matching the width in the dump commands; the min only shortens a row
    // that would run past last.
    const unsigned count = std::min(16u, last - address + 1);
    for (unsigned i = 0; i < count; ++i) {
      unsigned byte = 0;
      // A short row, or a word that is not exactly two hex digits, fails the whole parse.
      if (!(words >> word) || word.size() != 2 || std::sscanf(word.c_str(), "%x", &byte) != 1)
        return false;
      image[address - first + i] = static_cast<uint8_t>(byte);
    }
    next = address + count;
  }
  // True only when every address up to last was filled; running out of lines first gives false.
  return next > last;
}

} // namespace

std::string IntelHexText(const std::vector<uint8_t>& code) {
  std::string text;
  for (size_t at = 0; at < code.size(); at += 16) {
    const size_t count = std::min<size_t>(16, code.size() - at);
    // The checksum covers count, both address bytes, type 00 and the data. For 04 80 FD at 0000H
    // the sum is 3+4+80H+FDH = 184H, its low byte 84H, so the record ends in 100H-84H = 7CH.
    unsigned sum = static_cast<unsigned>(count + (at >> 8) + (at & 0xFF));
    text += ":" + HexByte(static_cast<unsigned>(count)) + HexByte(static_cast<unsigned>(at >> 8)) +
            HexByte(static_cast<unsigned>(at)) + "00";
    for (size_t i = 0; i < count; ++i) {
      text += HexByte(code[at + i]);
      sum += code[at + i];
    }
    text += HexByte(0x100 - (sum & 0xFF)) + "\n";
  }
  // End-of-file record.
  return text + ":00000001FF\n";
}

bool S51Oracle::Available() {
  return access(Program, X_OK) == 0;
}

std::optional<S51State> S51Oracle::Run(const std::vector<uint8_t>& code, uint16_t end,
                                       uint64_t clockHz, const std::vector<std::string>& commands,
                                       const std::string& serialIn) {
  // The folder holds the hex, serial and script files only while Run is in progress.
  const TempDir dir;
  const auto hex = dir.Write("program.hex", IntelHexText(code));
  const auto in = dir.Write("serial.in", serialIn);
  const auto out = dir.Path / "serial.out";
  // Internal RAM is zero-filled before loading, so the dumped bytes start from a known state.
  std::string script = "fill iram 0 0xff 0\nfile \"" + hex.string() + "\"\n";
  for (const std::string& command : commands)
    script += command + "\n";
  char breakAt[32];
  std::snprintf(breakAt, sizeof breakAt, "break 0x%x\n", end);
  script += breakAt;
  // This order matters to the parser below: the total-time line from "state" comes first, then the
  // iram dump, then the sfr dump.
  script += "run\nstate\ndump /h iram 0 0xff 16\ndump /h sfr 0x80 0xff 16\nkill\n";
  const auto scriptFile = dir.Write("commands", script);
  // stderr is merged into the pipe, so s51's error text also ends up in output and simply fails
  // the parse.
  const std::string command = std::string(Program) + " -b -t 8052 -X " + std::to_string(clockHz) +
                              " -S in=" + in.string() + ",out=" + out.string() + " < " +
                              scriptFile.string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) != 0;)
    output.append(buffer, n);
  pclose(pipe);

  S51State state;
  const size_t total = output.find("Total time since last reset=");
  if (total == std::string::npos) return std::nullopt;
  unsigned long long clocks = 0;
  const size_t open = output.find('(', total);
  if (open == std::string::npos || std::sscanf(output.c_str() + open, "(%llu clks)", &clocks) != 1)
    return std::nullopt;
  // s51 counts oscillator clocks, 12 per machine cycle, so 24 clocks give 2 cycles.
  state.Cycles = clocks / 12;
  // Parsing starts at the total-time line, so dump-like lines printed earlier cannot be taken for
  // the dumps.
  std::istringstream dumps(output.substr(total));
  if (!ParseDump(dumps, 0x00, 0xFF, state.IRam.data()) ||
      !ParseDump(dumps, 0x80, 0xFF, state.Sfr.data()))
    return std::nullopt;
  // If s51 wrote no serial file, nothing is read and SerialOut stays empty.
  std::ifstream sent(out, std::ios::binary);
  std::ostringstream bytes;
  bytes << sent.rdbuf();
  state.SerialOut = bytes.str();
  return state;
}
