#pragma once

#include <string>
#include <string_view>
#include <vector>

// The C source files a compiler's debug file (.cdb) names in its C line
// records ("L:C$main.c$12$1_0$3:62"), each once, in the order they first appear.
std::vector<std::string> CdbSourceFiles(std::string_view text);

// The one of files whose name without folder and extension is module, ignoring
// case; "" when none is.
std::string SourceFileOfModule(const std::vector<std::string>& files, std::string_view module);
