/*
 * Builds the text of the port component's exceptions. A fixed table maps codes 1 to 23 to
 * messages, and Message appends the system error code and then a detail line. The constructor
 * hands that text to std::runtime_error and keeps both codes.
 */
#include "EComPort.h"

#include <array>
#include <cstring>
#include <string>

namespace {

constexpr std::array<const char*, 23> Texts = {
    "Unable to open com port",
    "WriteFile function failed",
    "ReadFile function failed",
    "Invalid Async parameter",
    "PurgeComm function failed",
    "Unable to get async status",
    "SetCommState function failed",
    "SetCommTimeouts failed",
    "SetupComm function failed",
    "ClearCommError function failed",
    "GetCommModemStatus function failed",
    "EscapeCommFunction function failed",
    "TransmitCommChar function failed",
    "Cannot set property while connected",
    "EnumPorts function failed",
    "Failed to store settings",
    "Failed to load settings",
    "Link (un)registration failed",
    "Cannot change led state if ComPort is selected",
    "Cannot wait for event if event thread is created",
    "WaitForEvent method failed",
    "A component is linked to OnRxBuf event",
    "Registry error",
};

std::string Message(int errorCode, int systemErrorCode, const std::string& detail) {
  // Code 2 with system code 13 reads "WriteFile function failed (win error code: 13, " followed by
  // strerror(13)'s text. A zero or negative code other than -1 gets the number alone, and -1 adds
  // nothing.
  std::string text = ComErrorText(errorCode);
  // The code stays as the component has always shown it; the system's own reason follows.
  if (systemErrorCode > 0)
    text += " (win error code: " + std::to_string(systemErrorCode) + ", " +
            std::strerror(systemErrorCode) + ")";
  else if (systemErrorCode != -1)
    text += " (win error code: " + std::to_string(systemErrorCode) + ")";
  if (!detail.empty()) text += "\n" + detail;
  return text;
}

} // namespace

const char* ComErrorText(int errorCode) {
  // A code outside 1..23 gives an empty string, so Message can start with the suffix alone; code 1
  // maps to Texts[0].
  return errorCode >= 1 && errorCode <= 23 ? Texts[static_cast<size_t>(errorCode - 1)] : "";
}

EComPort::EComPort(int errorCode, int systemErrorCode, const std::string& detail)
    : std::runtime_error(Message(errorCode, systemErrorCode, detail)), ErrorCode(errorCode),
      SystemErrorCode(systemErrorCode) {}
