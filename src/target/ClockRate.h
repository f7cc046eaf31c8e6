#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The fastest oscillator chip mode takes: far beyond any 8051, low enough
// that the simulated time keeps its precision.
inline constexpr uint64_t MaxClockHz = 1000000000;

// An oscillator frequency as typed: decimal Hz, optionally with a fraction and
// a k or M suffix ("12000000", "11.0592M"); nothing for text that is not one
// or a value outside 1..MaxClockHz.
std::optional<uint64_t> ParseClockHz(std::string_view text);
