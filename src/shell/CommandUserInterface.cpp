/*
 * Writes each text as one flushed line; warnings are prefixed, and each Yes/No question is echoed
 * with its fixed answer, No.
 */
#include "CommandUserInterface.h"

void CommandUserInterface::Message(std::string_view text) {
  Messages << text << '\n' << std::flush;
}

void CommandUserInterface::Warning(std::string_view text) {
  Messages << "warning: " << text << '\n' << std::flush;
}

bool CommandUserInterface::AskYesNo(std::string_view text) {
  Messages << text << " -> No\n" << std::flush;
  return false;
}
