#pragma once

#include <string>
#include <string_view>

// Letter case of names the user types or files record (file extensions, section and key
// names, command words), for ASCII letters only and without regard to the locale.

bool SameIgnoringCase(std::string_view a, std::string_view b);

std::string UpperCase(std::string_view text);

// The extension of a file name with its dot, in capitals: "..\src\demo.omf" gives ".OMF".
// Both '/' and '\' separate folders; a name without a dot in its last part gives "".
std::string UpperExtension(std::string_view fileName);
