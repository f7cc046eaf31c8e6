/*
 * Checks that ViewLayout places every view kind inside a client area without two views covering
 * each other. The parameterized test runs two screen sizes and also checks that the register view
 * has room down to R7's value cell, that both memory windows are tall enough for all their rows
 * and sit side by side, and that the message view spans the bottom. The second test shrinks the
 * area down to zero and only asks that views stay inside it and that non-empty ones do not cover
 * each other.
 */
#include "ViewLayout.h"
#include "RegisterCells.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

// The comparisons are strict, so views that only touch count as apart: a at Left 0 and Width 100
// beside b at Left 100 gives 100 < 100, which is false, so there is no overlap.
bool Overlap(const TBounds& a, const TBounds& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

// The frame's client area on a screen: the whole width, the height less the window's title,
// menu, tool and status bars.
struct Screen {
  const char* Name;
  int AreaWidth, AreaHeight;
};

class ViewLayoutTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ViewLayoutTest, EveryViewInsideTheAreaNoneOverOtherRegistersAndRamWhole) {
  const Screen screen = GetParam();
  const ViewMetrics metrics;
  const ViewLayout layout(screen.AreaWidth, screen.AreaHeight, metrics);
  for (const ViewKind kind : ViewKinds) {
    const TBounds& b = layout.Bounds(kind);
    SCOPED_TRACE("view " + std::to_string(Index(kind)));
    EXPECT_GE(b.Left, 0);
    EXPECT_GE(b.Top, 0);
    EXPECT_LE(b.Left + b.Width, screen.AreaWidth);
    EXPECT_LE(b.Top + b.Height, screen.AreaHeight);
    EXPECT_GE(b.Width, 120);
    EXPECT_GE(b.Height, 60);
    // Starting at the kind's own index plus one compares each pair of views once, in ViewKinds
    // order.
    for (size_t other = Index(kind) + 1; other < ViewKinds.size(); ++other)
      EXPECT_FALSE(Overlap(b, layout.Bounds(ViewKinds[other]))) << "over view " << other;
  }

  // R7 is the thirteenth register: its value cell is cell 27, after the PC's two.
  const TBounds& regs = layout.Bounds(ViewKind::Register);
  // The usable width is the view's width less a frame on each side and the vertical scroll bar.
  const int client = regs.Width - 2 * metrics.FrameWidth - metrics.ScrollBarExtent;
  const int perRow = RegisterCells::PerRow(client);
  // The cell's row is 27 / perRow. With 4 cells a row that is row 6, so its bottom lies at 6 *
  // RowStep + 3 + CellHeight.
  const int r7Bottom = 27 / perRow * RegisterCells::RowStep + 3 + RegisterCells::CellHeight;
  EXPECT_LE(r7Bottom, regs.Height - metrics.TitleHeight - metrics.FrameWidth);
  EXPECT_GE(perRow, 2);

  // The height asked of each memory window is this many rows plus a horizontal scroll bar, turned
  // into an outer height by OuterHeight.
  const int ramRows = ViewLayout::MemoryDataRows + 1;
  for (ViewKind kind : {ViewKind::Memory1, ViewKind::Memory2}) {
    const TBounds& m = layout.Bounds(kind);
    EXPECT_GE(m.Height,
              layout.OuterHeight(ramRows * metrics.MemoryRowHeight + metrics.ScrollBarExtent));
  }
  const TBounds& m1 = layout.Bounds(ViewKind::Memory1);
  const TBounds& m2 = layout.Bounds(ViewKind::Memory2);
  EXPECT_EQ(m2.Top, m1.Top) << "window 2 beside window 1";
  EXPECT_EQ(m2.Left, m1.Left + m1.Width);
  const TBounds& messages = layout.Bounds(ViewKind::Messages);
  EXPECT_EQ(messages.Width, screen.AreaWidth);
  EXPECT_EQ(messages.Top + messages.Height, screen.AreaHeight);
  EXPECT_GE(layout.Bounds(ViewKind::Disassembly).Height, 150);
}

// Each case is named after Screen::Name, so a failure reads as w1600x900 or w1024x768.
INSTANTIATE_TEST_SUITE_P(Screens, ViewLayoutTest,
                         ::testing::Values(Screen{"w1600x900", 1600, 805},
                                           Screen{"w1024x768", 1024, 673}),
                         [](const auto& info) { return std::string(info.param.Name); });

// On a screen too small for everything the views shrink and the register window scrolls, but
// still none covers another.
TEST(ViewLayout, SmallAreaStillLeavesNoViewOverAnother) {
  // The 0 by 0 case checks that an empty area still gives bounds that stay inside it.
  for (const auto& [w, h] : {std::pair{640, 400}, std::pair{300, 200}, std::pair{0, 0}}) {
    const ViewLayout layout(w, h);
    for (const ViewKind kind : ViewKinds) {
      const TBounds& b = layout.Bounds(kind);
      const size_t i = Index(kind);
      EXPECT_LE(b.Left + b.Width, std::max(w, 0)) << w << "x" << h << " view " << i;
      EXPECT_LE(b.Top + b.Height, std::max(h, 0)) << w << "x" << h << " view " << i;
      // A view of zero width or height is skipped. Overlap would still report it inside a view
      // that spans its position, for example a zero-width view at x 50 inside one running from 0
      // to 100.
      if (b.Width == 0 || b.Height == 0) continue;
      for (size_t other = i + 1; other < ViewKinds.size(); ++other)
        EXPECT_FALSE(Overlap(b, layout.Bounds(ViewKinds[other]))) << w << "x" << h << " " << i;
    }
  }
}

} // namespace
