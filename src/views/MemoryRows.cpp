/*
 * Keeps the memory window's model: the space shown, the first displayed address, the rows that
 * fit, the first visible byte column, the edit cursor and a changed mark per cell. Calls that move
 * the view reload the visible bytes from the device, set every mark and make the surface update
 * its scroll bars and repaint. These are SelectSpace, SetStartAddr, ScrollTo and ScrollBy.
 * ShowChanges later repaints only the cells whose mark is or was set. Cell texts and change tests
 * read the shown space from the current and the previous CPU image through ByteAt. Row 0 is the
 * header, column 0 the address, columns 1 to 16 the bytes and 17 the ASCII text.
 */
#include "MemoryRows.h"

#include "TCPU.h"
#include "Target.h"
#include "TargetView.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int BytesPerRow = 16;
// Rows of 16 bytes per space: 4096 rows give 64 KB for spaces 0 and 1, 16 rows the 256 bytes of
// internal RAM, 8 rows the 128 special-register bytes.
constexpr int SpaceRowCounts[4] = {4096, 4096, 16, 8};
constexpr const char* SpaceNames[4] = {"程序存储区", "数据存储区", "CPU内部存储区", "特殊寄存器区"};

template <typename... Args> std::string Format(const char* format, Args... args) {
  char text[32];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

} // namespace

MemoryRows::MemoryRows(const ViewTarget& target, MemoryGridSurface& surface)
    : Target(target), Surface(surface), Start(target.CPU.PC & 0xFFF0) {
  ConfigureSpace();
}

int MemoryRows::SpaceRows() const {
  return SpaceRowCounts[SpaceNo];
}

const char* MemoryRows::SpaceName(int space) {
  return SpaceNames[std::clamp(space, 0, 3)];
}

std::string MemoryRows::ScrollCaption(int position) {
  return Format("地址：%.4X", position * BytesPerRow);
}

void MemoryRows::ConfigureSpace() {
  // Pulls Start back when it would leave less than two rows of the new space. Switching from 0500H
  // of program memory to the special registers (8 rows) gives 500H >= 112, so Start becomes 6 * 16
  // = 96.
  if (Start >= (SpaceRows() - 1) * BytesPerRow) Start = (SpaceRows() - 2) * BytesPerRow;
  MarkAll();
  Surface.ScrollPositionsChanged();
}

void MemoryRows::SelectSpace(int space) {
  SpaceNo = std::clamp(space, 0, 3);
  ConfigureSpace();
  LoadFromTarget();
  Surface.RepaintGrid();
}

void MemoryRows::SetStartAddr(int32_t address) {
  Start = address & 0xFFF0;
  LoadFromTarget();
  MarkAll();
  Surface.ScrollPositionsChanged();
  Surface.RepaintGrid();
}

void MemoryRows::ScrollTo(int position) {
  // A scroll position is a row number: position 3 starts at offset 30H, and the last row of the
  // space is the furthest one.
  Start = std::clamp(position, 0, SpaceRows() - 1) * BytesPerRow;
  LoadFromTarget();
  MarkAll();
  Surface.ScrollPositionsChanged();
  Surface.RepaintGrid();
}

void MemoryRows::ScrollBy(int32_t newStart) {
  Start = newStart;
  Surface.ScrollPositionsChanged();
  LoadFromTarget();
  // Every byte moves to another cell, so the marks no longer tell what was painted red.
  MarkAll();
}

void MemoryRows::ScrollUp() {
  // Never scrolls above offset 0.
  ScrollBy(std::max(Start - BytesPerRow, 0));
}

void MemoryRows::ScrollDown() {
  // Stops when the last row of the space is the first row shown.
  ScrollBy(std::min(Start + BytesPerRow, (SpaceRows() - 1) * BytesPerRow));
}

void MemoryRows::SetLeftCol(int col) {
  // Column 0 with the addresses is always shown, so the first visible column lies between 1 and
  // the ASCII column.
  col = std::clamp(col, 1, ColCount - 1);
  if (col == Left) return;
  Left = col;
  Surface.ScrollPositionsChanged();
  Surface.RepaintGrid();
}

void MemoryRows::SetShowAscii(bool show) {
  if (show == Ascii) return;
  Ascii = show;
  MarkAll();
  Surface.RepaintGrid();
}

void MemoryRows::LoadFromTarget() {
  // Row 0 is the header, so only Rows - 1 rows of bytes are fetched below.
  const MemorySpaceInfo& info = SpaceInfo(Shown());
  ::Target& memory = Target.Device;
  // The special registers are read all at once; elsewhere only the visible rows, as far as
  // they lie inside the space.
  if (Shown() == MemorySpace::Sfr)
    memory.Fetch(MemorySpace::Sfr, info.First, info.Size);
  else
    memory.Fetch(Shown(), info.First + static_cast<uint32_t>(Start),
                 static_cast<uint32_t>((Rows - 1) * BytesPerRow));
}

uint8_t MemoryRows::ByteAt(bool previous, int32_t p) const {
  // The offset must lie inside the space; CellOffset returns -1 for every cell past the space's
  // end.
  return SpaceImage(previous ? Target.PrevCPU : Target.CPU, Shown())[static_cast<size_t>(p)];
}

int32_t MemoryRows::CellOffset(int col, int row) const {
  if (col < 1 || col > BytesPerRow || row < 1 || row >= Rows) return -1;
  // Start 20H, column 3, row 2 gives 20H + 16 + 2 = 32H.
  const int32_t p = Start + (row - 1) * BytesPerRow + col - 1;
  return p < SpaceRows() * BytesPerRow ? p : -1;
}

bool MemoryRows::CellChanged(int col, int row) const {
  const int32_t p = CellOffset(col, row);
  // A cell outside the space never counts as changed.
  return p >= 0 && ByteAt(false, p) != ByteAt(true, p);
}

bool MemoryRows::RowChanged(int row) const {
  for (int c = 1; c <= BytesPerRow; ++c)
    if (CellChanged(c, row)) return true;
  return false;
}

void MemoryRows::MarkAll() {
  for (auto& row : ChangedMarks)
    row.fill(true);
}

void MemoryRows::ShowChanges() {
  // Row 0 is the header and has no marks.
  for (int r = 1; r < Rows; ++r) {
    std::array<bool, ColCount>& marks = ChangedMarks[r];
    bool rowChanged = false;
    for (int c = 1; c <= BytesPerRow; ++c) {
      const bool changed = CellChanged(c, r);
      // A cell is repainted when it is changed now or was painted as changed before, so a cell
      // that turned back is drawn normally again.
      if (changed || marks[c]) Surface.RepaintCell(c, r);
      marks[c] = changed;
      rowChanged = rowChanged || changed;
    }
    // The ASCII column's mark stands for the whole row.
    if (Ascii && (rowChanged || marks[ColCount - 1])) Surface.RepaintCell(ColCount - 1, r);
    // With ASCII hidden the mark stays clear, so showing ASCII again relies on MarkAll in
    // SetShowAscii.
    marks[ColCount - 1] = Ascii && rowChanged;
  }
}

std::string MemoryRows::CellText(int col, int row) const {
  if (row == 0) {
    if (col == 0) return "地址";
    return col <= BytesPerRow ? Format("%X", col - 1) : std::string();
  }
  if (col == 0) {
    const int32_t a = Start + (row - 1) * BytesPerRow;
    // Rows past the end of the space show no address. In the register space with Start 96, row 2
    // is 112 and shown, and row 3 is 128 and left empty.
    if (a > (SpaceRows() - 1) * BytesPerRow) return {};
    // Register-space offsets are shown 80H higher, so offset 0 reads 0080.
    return Format("%.4X", SpaceNo == 3 ? a + 0x80 : a);
  }
  if (col <= BytesPerRow) {
    const int32_t p = CellOffset(col, row);
    return p < 0 ? std::string() : Format("%.2X", ByteAt(false, p));
  }
  std::string ascii;
  if (!Ascii) return ascii;
  for (int c = 1; c <= BytesPerRow; ++c) {
    const int32_t p = CellOffset(c, row);
    // The text stops at the end of the space.
    if (p < 0) break;
    const uint8_t b = ByteAt(false, p);
    // Bytes outside 20H to 7EH show as '.'.
    ascii += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
  }
  return ascii;
}

void MemoryRows::MoveNibble(int nibble) {
  // Nibble 2 goes on to the high nibble of the next column, and -1 goes back to the low nibble of
  // the previous column.
  if (nibble > 1) {
    MoveCol(ECol + 1);
    nibble = 0;
  } else if (nibble < 0) {
    MoveCol(ECol - 1);
    nibble = 1;
  }
  ENibble = nibble;
}

void MemoryRows::MoveCol(int col) {
  // Left of the first visible column: when column 1 is already visible the cursor wraps to byte 16
  // of the row above, otherwise the view scrolls left to the column.
  if (col < Left) {
    if (Left == 1) {
      MoveRow(ERow - 1);
      ECol = BytesPerRow;
    } else {
      ECol = col;
      SetLeftCol(col);
    }
  } else if (col > BytesPerRow) {
    // Past byte 16 the view scrolls back to column 1 and the cursor takes byte 1 of the next row.
    SetLeftCol(1);
    MoveRow(ERow + 1);
    ECol = 1;
  } else {
    ECol = col;
  }
}

void MemoryRows::MoveRow(int row) {
  // Moving above row 1 or below the last row scrolls the view by one row and keeps the cursor on
  // the edge row.
  if (row <= 0) {
    ERow = 1;
    ScrollUp();
    Surface.RepaintGrid();
  } else if (row > Rows - 1) {
    ERow = Rows - 1;
    ScrollDown();
    Surface.RepaintGrid();
  } else {
    ERow = row;
  }
}

int MemoryRows::DigitOfKey(int keyCode) {
  // '0' to '9' are 30H to 39H and 'A' to 'F' are 41H to 46H.
  if (keyCode >= 0x30 && keyCode <= 0x39) return keyCode - 0x30;
  if (keyCode == 0x40) return 0;
  if (keyCode >= 0x41 && keyCode <= 0x46) return keyCode - 0x41 + 10;
  return -1;
}

void MemoryRows::TypeDigit(int digit) {
  const int32_t p = CellOffset(ECol, ERow);
  if (p >= 0) {
    const uint8_t old = ByteAt(false, p);
    const auto d = static_cast<uint8_t>(digit & 0x0F);
    // Nibble 0 replaces the high digit and nibble 1 the low one: old 3AH with digit 7 becomes 7AH,
    // or 37H for nibble 1.
    WriteByte(p, ENibble == 0 ? static_cast<uint8_t>(d << 4 | (old & 0x0F))
                              : static_cast<uint8_t>((old & 0xF0) | d));
    // The cell is painted again now, so its mark must say how.
    ChangedMarks[ERow][ECol] = CellChanged(ECol, ERow);
    Surface.RepaintCell(ECol, ERow);
    if (Ascii) {
      ChangedMarks[ERow][ColCount - 1] = RowChanged(ERow);
      Surface.RepaintCell(ColCount - 1, ERow);
    }
  }
  // The cursor moves on even when the cell lies outside the space and nothing was written.
  MoveNibble(ENibble + 1);
}

void MemoryRows::WriteByte(int32_t p, uint8_t value) {
  const MemorySpaceInfo& info = SpaceInfo(Shown());
  // An offset beyond the space wraps around inside it.
  const uint32_t address = info.First + static_cast<uint32_t>(p) % info.Size;
  Target.Device.Store(Shown(), address, {&value, 1});
  // Program memory is what the disassembly shows, so its code pane is repainted.
  if (Shown() == MemorySpace::Code && Target.Disassembly) Target.Disassembly->RepaintCodePane();
}

void MemoryRows::SetCharSize(int charWidth, int charHeight) {
  // The font size is never taken below 12 by 18 pixels.
  CharW = std::max(charWidth, 12);
  CharH = std::max(charHeight, 18);
}

int MemoryRows::ColumnWidth(int col) const {
  // The address column is four characters wide, a byte two, the ASCII text sixteen.
  if (col == 0) return 4 * CharW;
  return col <= BytesPerRow ? 2 * CharW : 16 * CharW;
}

int MemoryRows::ColumnLeft(int col) const {
  if (col == 0) return 0;
  if (col < Left) return -1;
  // Each shown column adds its width plus a one-pixel grid line. With CharW 12 and first visible
  // column 1, column 3 starts at 48 + 1 + 2 * 25 = 99.
  int x = ColumnWidth(0) + 1;
  for (int c = Left; c < col; ++c)
    x += ColumnWidth(c) + 1;
  return x;
}

int MemoryRows::GridWidth() const {
  return ColumnLeft(ColCount - 1) + ColumnWidth(ColCount - 1) + 1;
}

int MemoryRows::FitRows(int clientHeight, int scrollBarHeight) {
  // A row takes CharH + 3 pixels: RowHeight plus the grid line. Height 400, scroll bar 17 and
  // CharH 18 give 383 / 21 = 18 rows, the header and 17 rows of bytes.
  const int rows = std::clamp((clientHeight - scrollBarHeight) / (CharH + 3), 2, MaxRowCount);
  if (rows != Rows) {
    Rows = rows;
    Surface.ScrollPositionsChanged();
    LoadFromTarget();
    MarkAll();
    Surface.RepaintGrid();
  }
  // Keeps the edit row inside the new count; a row past the last one also scrolls down one row.
  MoveRow(ERow);
  // The returned height holds whole rows only, which lets the widget cut off a partial bottom row.
  return Rows * (CharH + 3) + scrollBarHeight;
}

bool MemoryRows::Click(int x, int y) {
  const int row = y / (RowHeight() + 1);
  if (row < 1 || row >= Rows) return false;
  // Only byte columns can take a click; the address and ASCII columns return false.
  for (int c = std::max(Left, 1); c <= BytesPerRow; ++c) {
    const int left = ColumnLeft(c);
    if (x >= left && x < left + ColumnWidth(c)) {
      ECol = c;
      ERow = row;
      // The first character width of a cell selects the high nibble, anything right of it the low
      // one.
      MoveNibble(std::min(1, (x - left) / CharW));
      return true;
    }
  }
  return false;
}

void MemoryRows::KeepEditCellVisible(int clientWidth) {
  const int left = ColumnLeft(ECol);
  // Scrolls only when the edit cell is hidden on the left or cut off on the right.
  if (left < 0 || left + ColumnWidth(ECol) > clientWidth) SetLeftCol(ECol);
}

int MemoryRows::CaretX() const {
  // Three pixels of padding inside the cell; each nibble is one character further right.
  return ColumnLeft(ECol) + ENibble * CharW + 3;
}

int MemoryRows::CaretY() const {
  return RowTop(ERow) + 1;
}
