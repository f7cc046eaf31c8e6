#include "ViewLayout.h"

#include "RegisterCells.h"

#include <algorithm>

namespace {

constexpr int MinDisassemblyHeight = 160;

TBounds At(int left, int top, int width, int height) {
  return {left, top, std::max(width, 0), std::max(height, 0)};
}

} // namespace

int ViewLayout::RegisterClientHeight(int perRow) const {
  const int rows = (M.RegisterCells + perRow - 1) / perRow;
  return rows * RegisterCells::RowStep + 3;
}

// The fewest cells per row that show every cell within height, as long as the window stays
// within maxWidth; failing that the window scrolls.
int ViewLayout::RegisterPerRow(int height, int maxWidth) const {
  int perRow = 2;
  while (OuterHeight(RegisterClientHeight(perRow)) > height && perRow < M.RegisterCells &&
         RegisterWidth(perRow + 2) <= maxWidth)
    perRow += 2;
  return perRow;
}

// The client keeps room for a scroll bar, so the cells per row stay the same with it or
// without it.
int ViewLayout::RegisterWidth(int perRow) const {
  return OuterWidth(perRow * RegisterCells::ColumnStep + 8 + M.ScrollBarExtent);
}

ViewLayout::ViewLayout(int areaWidth, int areaHeight, const ViewMetrics& metrics) : M(metrics) {
  const int w = std::max(areaWidth, 0), h = std::max(areaHeight, 0);
  const int messagesHeight = std::min(std::clamp(h * 15 / 100, 80, 180), h / 3);
  const int top = h - messagesHeight;

  // Left: the register window over the variable and stack windows, which keep a usable share.
  const int smallShare = std::min(100, top / 4);
  const int registerAvail = top - 2 * smallShare;
  const int perRow = RegisterPerRow(registerAvail, w / 3);
  const int left = std::min(RegisterWidth(perRow), w / 2);
  const int registerHeight = std::min(OuterHeight(RegisterClientHeight(perRow)), registerAvail);
  const int rest = top - registerHeight;
  Views[Index(ViewKind::Register)] = At(0, 0, left, registerHeight);
  Views[Index(ViewKind::Variable)] = At(0, registerHeight, left, rest / 2);
  Views[Index(ViewKind::Stack)] = At(0, registerHeight + rest / 2, left, rest - rest / 2);

  // Right: the disassembly window over the memory windows, each tall enough for 00H to FFH as
  // long as the disassembly window keeps a few lines.
  const int right = w - left;
  const int memoryNeeds = OuterHeight((MemoryDataRows + 1) * M.MemoryRowHeight + M.ScrollBarExtent);
  const int memoryHeight = std::min(memoryNeeds, std::max(top / 2, top - MinDisassemblyHeight));
  Views[Index(ViewKind::Disassembly)] = At(left, 0, right, top - memoryHeight);
  Views[Index(ViewKind::Memory1)] = At(left, top - memoryHeight, right / 2, memoryHeight);
  Views[Index(ViewKind::Memory2)] =
      At(left + right / 2, top - memoryHeight, right - right / 2, memoryHeight);

  Views[Index(ViewKind::Messages)] = At(0, top, w, messagesHeight);
}
