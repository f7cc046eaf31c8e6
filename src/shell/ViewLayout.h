#pragma once

#include "TBounds.h"
#include "ViewKind.h"

#include <array>
#include <cstddef>

// The sizes the arrangement is computed from: the child windows' frames and what each view
// needs to show its contents whole.
struct ViewMetrics {
  int TitleHeight = 24;     // a child window's title bar
  int FrameWidth = 4;       // its border at the sides and the bottom
  int ScrollBarExtent = 16; // a scroll bar's width
  int RegisterCells = 32;   // the register window's cells, the PC's two among them
  int MemoryRowHeight = 21; // a memory row with its grid line
};

// The arrangement of the views over a frame's client area at the first start, when no
// settings file holds their bounds: the register window (with the variable and stack windows
// below it) in a column at the left, the disassembly window over the two memory windows side
// by side at the right, and the messages window across the bottom. Each view gets a share of
// the area, never more than it needs, so none is cut off and none covers another.
class ViewLayout {
public:
  static constexpr int MemoryDataRows = 16; // internal RAM, 00H to FFH

  ViewLayout(int areaWidth, int areaHeight, const ViewMetrics& metrics = {});

  const TBounds& Bounds(ViewKind kind) const { return Views[Index(kind)]; }

  // Outer sizes from client sizes and back.
  int OuterWidth(int clientWidth) const { return clientWidth + 2 * M.FrameWidth; }
  int OuterHeight(int clientHeight) const { return clientHeight + M.TitleHeight + M.FrameWidth; }
  // The register window's client height for cells laid out perRow to a row.
  int RegisterClientHeight(int perRow) const;

private:
  int RegisterPerRow(int height, int maxWidth) const;
  int RegisterWidth(int perRow) const;

  ViewMetrics M;
  std::array<TBounds, ViewKinds.size()> Views{};
};
