#pragma once

#include <array>
#include <cstddef>

// The workbench's view windows, in the order the settings file keeps their bounds.
enum class ViewKind { Register, Memory1, Memory2, Disassembly, Stack, Variable, Messages };

inline constexpr std::array<ViewKind, 7> ViewKinds{
    ViewKind::Register, ViewKind::Memory1,  ViewKind::Memory2, ViewKind::Disassembly,
    ViewKind::Stack,    ViewKind::Variable, ViewKind::Messages};

// The kind's place in arrays that hold one entry per kind.
constexpr std::size_t Index(ViewKind kind) {
  return static_cast<std::size_t>(kind);
}
