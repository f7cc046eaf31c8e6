#pragma once

#include <optional>
#include <string>
#include <string_view>

// One message of the free C compiler or its preprocessor, as it writes them
// to its error output: "main.c:12: error 20: Undefined identifier 'x'",
// "main.c:1:21: fatal error: x.h: No such file or directory", or without a
// file "at 1: warning 117: unknown compiler option '--foo' ignored".
struct SdccDiagnostic {
  std::string File; // as written; empty when the message names none
  int Line = 0;     // 1-based; 0 when the message names none
  bool Error = false;
  std::string Text; // from the kind on: "error 20: Undefined identifier 'x'"
};

// The message a line of that output holds; none for the other lines (notes,
// "compilation terminated."). A located message of no known kind counts as an
// error, so that a message nobody expected cannot let a failed build pass.
std::optional<SdccDiagnostic> ParseSdccDiagnostic(std::string_view line);
