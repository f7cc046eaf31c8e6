/*
 * Turns ice-sim's command line into an IceSimOptions. ParseIceSimOptions walks argv once: the four
 * flags are set directly, and every other option takes the next argument as its value, checked
 * with ParseNumber or ParseClockHz. An unknown option, a missing value or an out-of-range number
 * stops at once with a message in error. After the loop, --uart-pty and --board are each refused
 * alongside --core-only.
 */
#include "IceSimOptions.h"

#include "ClockRate.h"

#include <charconv>
#include <string_view>

namespace {

// Accepts only text that is wholly one unsigned number in the given base. An empty text, a sign,
// trailing characters or a value past uint64_t's range all fail; "12x" stops at 'x' and is
// refused.
bool ParseNumber(std::string_view text, uint64_t& value, int base = 10) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

bool ParseIceSimOptions(int argc, char** argv, IceSimOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // These take no value; the conditional picks the member to set, with BadHandshake as the
    // fallback of the four.
    if (arg == "--bad-handshake" || arg == "--core-only" || arg == "--uart-pty" ||
        arg == "--board") {
      (arg == "--core-only"  ? options.CoreOnly
       : arg == "--uart-pty" ? options.UartPty
       : arg == "--board"    ? options.Board
                             : options.BadHandshake) = true;
      continue;
    }
    // Every other argument needs a value after it, so an unknown word in last place is reported
    // here.
    if (i + 1 >= argc) {
      error = "ice-sim: unknown option or missing value: " + std::string(arg);
      return false;
    }
    // The value is consumed before the option name is checked, so an unknown option is reported
    // together with the word that follows it.
    const std::string_view value = argv[++i];
    uint64_t number = 0;
    const bool isNumber = ParseNumber(value, number);
    if (arg == "--device") {
      options.Device = value;
    } else if (arg == "--log") {
      options.LogFile = value;
    } else if (arg == "--experiments") {
      options.ExperimentsFile = value;
    } else if (arg == "--no-reply" && isNumber && number > 0) {
      options.NoReplyTo.insert(number);
    } else if (arg == "--silent-after" && isNumber) {
      options.SilentAfter = number;
    } else if (arg == "--delay" && isNumber && number <= 60000) {
      options.DelayMs = static_cast<int>(number);
    } else if (arg == "--trailing" && isNumber && number <= 255) {
      options.TrailingBytes = static_cast<int>(number);
    } else if (arg == "--pending-interrupt" && ParseNumber(value, number, 16) && number <= 0xFF) {
      options.PendingVector = static_cast<uint8_t>(number);
    } else if (arg == "--ips" && isNumber) {
      options.InstructionsPerSecond = number;
    } else if (arg == "--clock" && ParseClockHz(value)) {
      options.ClockHz = *ParseClockHz(value);
    } else {
      error = "ice-sim: bad option: " + std::string(arg) + " " + std::string(value);
      return false;
    }
  }
  // These conflicts are checked after all arguments, so option order does not matter.
  if (options.UartPty && options.CoreOnly) {
    error = "ice-sim: --uart-pty needs the chip's serial port, which --core-only leaves out";
    return false;
  }
  if (options.Board && options.CoreOnly) {
    error = "ice-sim: --board needs the chip's pins and MOVX, which --core-only leaves out";
    return false;
  }
  return true;
}
