/*
 * Serves board commands on a pseudo-terminal from a reader thread that Open starts once the
 * terminal exists. Serve gathers the bytes it reads into lines, and Answer runs each non-blank
 * line through BoardCommands inside TargetRunner::WithChip. Send writes each reply back on the
 * same descriptor. The destructor and both loops share only the atomic Stopping flag; because poll
 * times out every StopCheckMs, the join in the destructor waits at most about one such period plus
 * any command already running.
 */
#include "BoardConsole.h"

#include "BoardCommands.h"
#include "TargetRunner.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

// How often the reader looks whether ice-sim is ending.
constexpr int StopCheckMs = 100;
// A line longer than this is no command; it is answered as an error.
constexpr size_t LineLimit = 256;

} // namespace

BoardConsole::~BoardConsole() {
  // Set before the join, so Serve and Send leave their loops at their next check.
  Stopping = true;
  if (Reader.joinable()) Reader.join();
}

bool BoardConsole::Open(std::string& error) {
  if (!Line.OpenPseudoTerminal(error)) return false;
  // Started only after the terminal opened, since Serve reads from its descriptor at once.
  Reader = std::thread(&BoardConsole::Serve, this);
  return true;
}

void BoardConsole::Serve() {
  const int fd = Line.Descriptor();
  std::string line;
  bool tooLong = false;
  while (!Stopping) {
    pollfd p{fd, POLLIN, 0};
    // A timeout or a poll error loops back to check Stopping again.
    if (poll(&p, 1, StopCheckMs) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      // A hang-up brings no bytes: look again after a pause, not at once.
      if (n == 0 || (errno != EAGAIN && errno != EINTR))
        std::this_thread::sleep_for(std::chrono::milliseconds(StopCheckMs));
      continue;
    }
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      // Both CR and LF end a line; CRLF therefore also yields an empty line, which the blank check
      // skips.
      if (c != '\n' && c != '\r') {
        // Bytes past LineLimit are dropped, but the line still ends at its newline and is then
        // answered with the error.
        if (line.size() < LineLimit)
          line += c;
        else
          tooLong = true;
        continue;
      }
      if (tooLong)
        Send("error: a command is at most " + std::to_string(LineLimit) + " characters\n");
      else if (line.find_first_not_of(" \t") != std::string::npos)
        Send(Answer(line));
      line.clear();
      tooLong = false;
    }
  }
}

std::string BoardConsole::Answer(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  for (std::string word; in >> word;)
    words.push_back(word);
  std::ostringstream out;
  try {
    // BoardCommands writes its output into out; Execute returns false when the first word names no
    // command.
    const bool known =
        Target.WithChip([&](Chip*) { return BoardCommands(&TheBoard, out).Execute(words); });
    if (!known) return "error: unknown command \"" + words[0] + "\" (board, press, switch, knob)\n";
  } catch (const std::invalid_argument& e) {
    return std::string("error: ") + e.what() + "\n";
  }
  // The command's output comes first, closed by the line ok.
  return out.str() + "ok\n";
}

void BoardConsole::Send(const std::string& text) {
  const int fd = Line.Descriptor();
  const char* at = text.data();
  size_t left = text.size();
  // Loops over partial writes; when stopping, the rest of the text is dropped.
  while (left > 0 && !Stopping) {
    const ssize_t n = ::write(fd, at, left);
    if (n > 0) {
      at += n;
      left -= static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    } else if (n < 0 && errno == EAGAIN) {
      // Nobody reads: wait for room a little, as a terminal would.
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, StopCheckMs);
    }
  }
}
