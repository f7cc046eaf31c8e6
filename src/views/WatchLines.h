#pragma once

#include "VariableText.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TCPU;
class TOmf;

// The lines a watched name shows in the scope of a code address: the typed C
// variable of the compiler's debug file when it has one there, else the
// object's symbol. read brings the variable's bytes up to date first.
std::vector<std::string> WatchLines(std::string_view name, uint16_t scope, const TOmf& debugInfo,
                                    const TCPU& cpu,
                                    const std::function<void(const VariableRead&)>& read);
