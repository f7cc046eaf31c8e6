/*
 * Keeps the disassembly window's view state and fills its rows for painting in source, mixed or
 * disassembly mode. Instructions vary in length, so the view cannot step back one instruction
 * directly. Instead, Anchors records addresses taken as instruction starts, and AnchorAddr with
 * AnchorOffset gives the top row as a count of instructions after an anchor, recounted forward
 * when moving up. Prepare settles the mode, fills Rows, Texts and Kinds through one of three Fill
 * methods and pulls the caret back into the pane. Gutter, CursorAddress and ToggleBreakpoint read
 * those rows, so they reflect the last Prepare.
 */
#include "DisassemblyRows.h"

#include "TCPU.h"
#include "TCodeValidMap.h"
#include "TOmf.h"
#include "TPort.h"
#include "Target.h"

#include <algorithm>
#include <cstdio>

namespace {

// Upward scrolling counts at most this many instructions from an anchor; ShowAddress half.
constexpr int32_t CountLimit = 65535;
constexpr int32_t ShowLimit = 32768;

} // namespace

DisassemblyRows::DisassemblyRows(TCPU& cpu, TCodeValidMap& codeValid, Target& target,
                                 const TOmf& debugInfo, TLongIntList& breakPoints)
    : CPU(cpu), CodeValid(codeValid), Device(target), DebugInfo(debugInfo),
      BreakPoints(breakPoints) {
  // Address 0 is always an anchor, and FindAnchor also falls back to 0.
  Anchors.Add(0);
}

void DisassemblyRows::ResetView() {
  Anchors.Clear();
  Anchors.Add(0);
  SetTopAddr(0);
  // SetTopAddr and SetTopLine run first, so TopAddr and TopLine are 0 whatever they held;
  // ScrollPosition then follows TopAddr.
  AnchorAddr = LastAddr = AnchorOffset = CursorCol = CursorRow = HOffset = 0;
  SetTopLine(0);
  CurModule = nullptr;
  ThumbTracking = false;
  ScrollPosition = TopAddr;
  Mode = DisassemblyMode;
  LineHeight = 14;
  CharWidth = 7;
  Rows.fill({});
}

void DisassemblyRows::LoadFromTarget() {
  if (Device.Kind() != TargetKind::Emulator) return;
  // The 16-byte-aligned block holding the top row is fetched: a top of 0x1234 reads
  // TPort::BlockSize bytes from 0x1230.
  const uint16_t block = static_cast<uint16_t>(TopAddr & 0xFFF0);
  Device.Fetch(MemorySpace::Code, block, TPort::BlockSize);
}

bool DisassemblyRows::SetTopAddr(int32_t address) {
  address = std::max(address, 0);
  if (address == TopAddr) return false;
  TopAddr = address;
  return true;
}

bool DisassemblyRows::SetTopLine(int32_t line) {
  line = std::max(line, 0);
  if (line == TopLine) return false;
  TopLine = line;
  return true;
}

bool DisassemblyRows::SourceUsable() const {
  return CurModule && !CurModule->SourceLines.empty();
}

int32_t DisassemblyRows::LineCount() const {
  return CurModule ? static_cast<int32_t>(CurModule->SourceLines.size()) : 0;
}

void DisassemblyRows::SelectMode(int mode) {
  Mode = mode;
  // Disassembly mode needs no module, and a module already chosen is kept. If no module has source
  // text, CurModule stays null and Prepare falls back to disassembly mode.
  if (mode == DisassemblyMode || CurModule) return;
  for (const auto& module : DebugInfo.Modules)
    if (!module->SourceLines.empty()) {
      CurModule = module.get();
      return;
    }
}

int32_t DisassemblyRows::NextInstruction(int32_t address) const {
  // Past FFFFH the view goes on at 0000H, as the disassembler does.
  return (address + CPU.InstructionLength(static_cast<uint16_t>(address))) & 0xFFFF;
}

// Walks forward by instruction lengths without wrapping. From 0x100 to 0x105 over lengths 2, 1 and
// 3, it counts 3 (0x100, 0x102, 0x103) and stops at 0x106.
int32_t DisassemblyRows::CountInstructions(int32_t from, int32_t to, int32_t limit) const {
  int32_t count = 0;
  for (int32_t p = from; p < to && count < limit; ++count)
    p += CPU.InstructionLength(static_cast<uint16_t>(p));
  return count;
}

// A linear scan; the comparison is strict, so an anchor equal to address is not returned.
int32_t DisassemblyRows::FindAnchor(int32_t address) const {
  int32_t best = 0;
  for (int32_t anchor : Anchors.Values())
    if (anchor < address && anchor > best) best = anchor;
  return best;
}

void DisassemblyRows::SetTopAddress(int32_t address) {
  SetTopAddr(address);
  // The new top becomes the reference anchor with offset 0, so later upward scrolling counts from
  // it.
  AnchorAddr = TopAddr;
  Anchors.Add(TopAddr);
  AnchorOffset = 0;
  ScrollPosition = TopAddr;
}

void DisassemblyRows::ShowAddress(uint16_t address) {
  if (Mode == DisassemblyMode) {
    // An address between the top row and the last code row of the last Prepare is already shown.
    if (TopAddr <= address && address <= LastAddr) return;
    const int32_t anchor = FindAnchor(address);
    int32_t p = anchor, steps = 0;
    for (; p < address && steps < ShowLimit; ++steps)
      p += CPU.InstructionLength(static_cast<uint16_t>(p));
    // When the walk from the anchor lands exactly on address, the top stays in that anchor's
    // stream, that many instructions after it, and no new anchor is added.
    if (p == address) {
      SetTopAddr(address);
      AnchorAddr = anchor;
      AnchorOffset = steps;
      ScrollPosition = TopAddr;
    } else {
      // Off the instruction stream from the anchor: the address starts a stream of its own.
      SetTopAddress(address);
    }
    return;
  }
  // In source or mixed mode, a row that already shows address keeps the view.
  for (int r = 0; r <= LastRow; ++r)
    if (Rows[static_cast<size_t>(r)].RowAddr == address) return;
  for (const auto& module : DebugInfo.Modules) {
    if (!module->Contains(address)) continue;
    const std::vector<int32_t>& lines = module->Lines.Values();
    // Source mode looks for the line whose address equals address. Mixed mode looks, from the
    // second line on, for the first line whose address exceeds address and shows the line before
    // it.
    const auto found =
        Mode == SourceMode
            ? std::find(lines.begin(), lines.end(), int32_t{address})
            : std::find_if(lines.begin() + std::min<ptrdiff_t>(1, std::ssize(lines)), lines.end(),
                           [&](int32_t line) { return line > address; });
    if (found == lines.end()) continue;
    const int32_t index = static_cast<int32_t>(found - lines.begin());
    SetTopLine(Mode == SourceMode ? index : index - 1);
    CurModule = module.get();
    return;
  }
  // No module holds address: the mode falls back to disassembly, and TopAddr is not moved.
  Mode = DisassemblyMode;
}

void DisassemblyRows::RowsWhenShown(int gutterHeight) {
  // Two pixels of the gutter are margin. With LineHeight 14, a 300-pixel gutter gives 298/14 - 1 =
  // 20, so rows 0 to 20, clamped to the row array.
  LastRow = std::clamp((gutterHeight - 2) / LineHeight - 1, 0, RowCount - 1);
}

void DisassemblyRows::RowsWhenResized(int gutterHeight) {
  // After a resize the full height counts: 294 pixels give 20 here, but 19 in RowsWhenShown.
  LastRow = std::clamp(gutterHeight / LineHeight - 1, 0, RowCount - 1);
}

void DisassemblyRows::SetRow(int row, int32_t line, int32_t address, std::string text,
                             TextKind kind) {
  const size_t r = static_cast<size_t>(row);
  Rows[r] = {line, address};
  Texts[r] = std::move(text);
  Kinds[r] = kind;
}

void DisassemblyRows::Prepare(bool fetch) {
  // Every row is cleared first, so rows past the end of the text keep -1 as both line and address.
  Rows.fill({});
  for (std::string& text : Texts)
    text.clear();
  if (!SourceUsable()) Mode = DisassemblyMode;
  if (Mode == DisassemblyMode) {
    // While the thumb is dragged, the scroll bar keeps the dragged position and does not follow
    // the top row.
    if (!ThumbTracking) ScrollPosition = TopAddr;
    FillDisassemblyRows(fetch);
  } else {
    ScrollPosition = TopLine;
    if (Mode == SourceMode)
      FillSourceRows();
    else
      FillMixedRows();
  }
  // Keep the caret inside the pane.
  if (PaneWidth > 0 && PaneWidth < (CursorCol + 1) * CharWidth)
    CursorCol = std::max(PaneWidth / CharWidth - 1, 0);
  if (PaneHeight > 0 && PaneHeight < (CursorRow + 1) * LineHeight + 2)
    CursorRow = std::max((PaneHeight - 2) / LineHeight - 1, 0);
}

void DisassemblyRows::FillSourceRows() {
  const TLongIntList& lines = CurModule->Lines;
  for (int r = 0; r <= LastRow && TopLine + r < LineCount(); ++r) {
    const int32_t k = TopLine + r;
    // Lines maps a line index to its code address, with -1 for a line without code. Lines beyond
    // its count have no code, and such rows get -1 as RowLine, so no number is shown.
    const int32_t address = k < lines.Count() ? lines[k] : -1;
    SetRow(r, address != -1 ? k + 1 : -1, address, CurModule->SourceLines[static_cast<size_t>(k)],
           TextKind::Plain);
  }
}

void DisassemblyRows::FillMixedRows() {
  const TLongIntList& lines = CurModule->Lines;
  int r = 0;
  for (int32_t k = TopLine; r <= LastRow && k < LineCount();) {
    int32_t c = k < lines.Count() ? lines[k] : -1;
    SetRow(r++, k + 1, -1, CurModule->SourceLines[static_cast<size_t>(k)], TextKind::MixedSource);
    ++k;
    // A source line that fills the last row ends the fill before its code is shown.
    if (r > LastRow) break;
    if (c == -1) continue;
    // The code of a line runs to the next line that has code; that of the last one to the
    // end of the module, its highest address included.
    int32_t end = -1;
    for (int32_t j = k; j < lines.Count() && end == -1; ++j)
      end = lines[j];
    // With no later code line and a non-empty module range, the end is one past CodeEnd. Otherwise
    // end stays -1, and the loop below shows no code for that line.
    if (end == -1 && CurModule->CodeEnd >= CurModule->CodeBegin) end = CurModule->CodeEnd + 1;
    std::string text;
    while (c < end && r <= LastRow) {
      const int32_t next = CPU.Disassemble(static_cast<uint16_t>(c), text);
      // LastAddr ends as the last code row drawn, which ShowAddress's in-view check uses.
      LastAddr = c;
      SetRow(r++, -1, c, text, TextKind::MixedCode);
      if (next <= c) break; // wrapped past FFFFH
      c = next;
    }
  }
}

void DisassemblyRows::FetchBlock(int32_t address) {
  const uint16_t block = static_cast<uint16_t>(address & 0xFFF0);
  // Fetches only from an emulator, and only when the code map does not already mark the block as
  // valid.
  if (Device.Kind() != TargetKind::Emulator || CodeValid.IsCodeValid(block, 7)) return;
  Device.Fetch(MemorySpace::Code, block, TPort::BlockSize);
}

void DisassemblyRows::FillDisassemblyRows(bool fetch) {
  // Each row takes the address Disassemble returns for the one before, starting from TopAddr
  // truncated to 16 bits.
  int32_t a = TopAddr & 0xFFFF;
  std::string text;
  for (int r = 0; r <= LastRow; ++r) {
    LastAddr = a;
    if (fetch) FetchBlock(a);
    const int32_t next = CPU.Disassemble(static_cast<uint16_t>(a), text);
    SetRow(r, -1, a, text, TextKind::Plain);
    a = next;
  }
}

DisassemblyRows::GutterRow DisassemblyRows::Gutter(int row) {
  GutterRow g;
  // Rows outside the filled range get an empty gutter.
  if (row < 0 || row >= RowCount || row > LastRow) return g;
  if (Mode != DisassemblyMode && !SourceUsable()) {
    Mode = DisassemblyMode;
    return g;
  }
  const Row& r = Rows[static_cast<size_t>(row)];
  if (Mode == SourceMode) {
    if (TopLine + row >= LineCount()) return g;
    // Source mode numbers rows from TopLine, 1-based, so row 0 under TopLine 9 shows 10.
    g.Number = TopLine + row + 1;
  } else if (Mode == MixedMode && r.RowLine != -1) {
    g.Number = r.RowLine;
  }
  if (r.RowAddr != -1) {
    g.RunLine = true;
    g.BreakPoint = BreakPoints.IndexOf(r.RowAddr) >= 0;
    // The current-PC mark compares the row with the CPU's PC at the time of the call, not at
    // Prepare.
    g.CurrentPC = r.RowAddr == CPU.PC;
  }
  return g;
}

std::string DisassemblyRows::Caption() const {
  // Source and mixed mode name the module. In disassembly mode a thumb drag shows the dragged-to
  // address in four hex digits; otherwise the caption is a fixed title.
  if (Mode != DisassemblyMode && CurModule) return "当前模块：" + CurModule->Name;
  if (!ThumbTracking) return "反汇编调试";
  char text[32];
  std::snprintf(text, sizeof text, "当前地址：%.4X", static_cast<unsigned>(ScrollPosition));
  return text;
}

int DisassemblyRows::ScrollMaximum() const {
  // Disassembly scrolls over the 64K address range, and the other modes over line indexes, with 0
  // when there are none.
  return Mode == DisassemblyMode ? 0xFFFF : std::max(LineCount() - 1, 0);
}

int32_t DisassemblyRows::CursorAddress() const {
  if (CursorRow < 0 || CursorRow >= RowCount) return -1;
  return Rows[static_cast<size_t>(CursorRow)].RowAddr;
}

bool DisassemblyRows::ToggleBreakpoint(int row) {
  if (row < 0 || row >= RowCount) return false;
  const int32_t address = Rows[static_cast<size_t>(row)].RowAddr;
  if (address == -1) return false;
  // Breakpoints are keyed by address, so two rows showing the same address toggle one breakpoint.
  if (BreakPoints.IndexOf(address) < 0)
    BreakPoints.Add(address);
  else
    BreakPoints.Remove(address);
  return true;
}

void DisassemblyRows::ScrollInstructions(int32_t delta) {
  const int32_t o = AnchorOffset;
  const int32_t n = o + delta;
  AnchorOffset = n;
  if (n == o) return;
  // Moving down steps TopAddr forward. If the nearest anchor below the new top differs, the view
  // rebases on it and recounts the offset, at most CountLimit.
  if (n > o) {
    for (int32_t i = 0; i < n - o; ++i)
      SetTopAddr(NextInstruction(TopAddr));
    const int32_t anchor = FindAnchor(TopAddr);
    if (anchor != AnchorAddr) {
      AnchorAddr = anchor;
      AnchorOffset = CountInstructions(anchor, TopAddr, CountLimit);
    }
  } else if (n >= 0) {
    SetTopAddr(AnchorAddr);
    for (int32_t i = 0; i < n; ++i)
      SetTopAddr(NextInstruction(TopAddr));
  } else {
    // Above the anchor: count again from the one before it.
    const int32_t anchor = FindAnchor(TopAddr);
    AnchorAddr = anchor;
    // The offset stops at 0, so the top never goes above the anchor found.
    AnchorOffset = std::max(CountInstructions(anchor, TopAddr, CountLimit) + n, 0);
    int32_t top = anchor;
    for (int32_t i = 0; i < AnchorOffset; ++i)
      top = NextInstruction(top);
    SetTopAddr(top);
  }
  ScrollPosition = TopAddr;
}

// In mixed mode, a page counts only the source rows, because code rows are not lines.
int32_t DisassemblyRows::SourceRowsShown() const {
  int32_t count = 0;
  for (int r = 0; r <= LastRow; ++r)
    if (Rows[static_cast<size_t>(r)].RowLine != -1) ++count;
  return count;
}

void DisassemblyRows::ScrollLines(int32_t delta) {
  SetTopLine(TopLine + delta);
}

bool DisassemblyRows::PressHorizontal(Key key) {
  const int32_t offset = HOffset;
  // columns is how many characters fit the pane; End puts the caret at that count and the offset
  // at its maximum.
  const int32_t columns = CharWidth > 0 ? PaneWidth / CharWidth : 0;
  switch (key) {
  case Key::Home: CursorCol = HOffset = 0; break;
  case Key::End:
    CursorCol = columns;
    HOffset = MaxHOffset;
    break;
  case Key::Left:
    if (CursorCol > 0)
      --CursorCol;
    else if (HOffset > 0)
      --HOffset;
    break;
  case Key::Right:
    if (CursorCol < columns - 1)
      ++CursorCol;
    else if (HOffset < MaxHOffset - 1)
      ++HOffset;
    break;
  default: break;
  }
  // Only a change of horizontal offset asks for a repaint; a caret move alone returns false.
  return HOffset != offset;
}

void DisassemblyRows::PressVertical(Key key) {
  const bool disassembly = Mode == DisassemblyMode;
  // Source and mixed mode without a module ignore the keys.
  if (!disassembly && !CurModule) return;
  const int32_t page = Mode == MixedMode ? SourceRowsShown() : LastRow + 1;
  auto scroll = [&](int32_t delta) {
    if (disassembly)
      ScrollInstructions(delta);
    else
      ScrollLines(delta);
  };
  switch (key) {
  case Key::Up:
    if (CursorRow > 0)
      --CursorRow;
    else
      scroll(-1);
    break;
  case Key::Down:
    if (CursorRow < LastRow)
      ++CursorRow;
    else
      scroll(1);
    break;
  case Key::PageUp:
    if (CursorRow != 0)
      CursorRow = 0;
    else
      scroll(disassembly ? -(LastRow + 1) : -page);
    break;
  case Key::PageDown:
    if (CursorRow != LastRow)
      CursorRow = LastRow;
    else
      scroll(disassembly ? LastRow + 1 : page);
    break;
  case Key::Space:
    // Space brings the PC into view: in disassembly mode it becomes the top row and an anchor, and
    // in the other modes ShowAddress finds its line.
    if (disassembly)
      SetTopAddress(CPU.PC);
    else
      ShowAddress(CPU.PC);
    break;
  default: return;
  }
  // TopLine stops at LineCount - 1, so at least the last line stays on screen.
  if (Mode != DisassemblyMode && CurModule && TopLine >= LineCount() - 1)
    SetTopLine(LineCount() - 1);
}

bool DisassemblyRows::Press(Key key) {
  switch (key) {
  case Key::Escape:
    // Esc is Stop's shortcut too: a run in progress ends even before Stop is reached.
    CPU.SetRunning(false);
    return false;
  case Key::Home:
  case Key::End:
  case Key::Left:
  // Horizontal keys report whether a repaint is needed; every other key except Escape asks for
  // one.
  case Key::Right: return PressHorizontal(key);
  default: PressVertical(key); return true;
  }
}

void DisassemblyRows::ScrollBar(Scroll action, int32_t position) {
  if (Mode == DisassemblyMode) {
    switch (action) {
    case Scroll::LineUp: ScrollInstructions(-1); break;
    case Scroll::LineDown: ScrollInstructions(1); break;
    case Scroll::PageUp: ScrollInstructions(-(LastRow + 1)); break;
    case Scroll::PageDown: ScrollInstructions(LastRow + 1); break;
    // Track and Position only record the position; the top row moves when the drag ends.
    case Scroll::Track:
    case Scroll::Position:
      ThumbTracking = true;
      ScrollPosition = position;
      break;
    case Scroll::End:
      // The drag caption ends with the drag, also when the box went back to the top row.
      if (ThumbTracking && ScrollPosition != TopAddr) SetTopAddress(ScrollPosition);
      ThumbTracking = false;
      break;
    }
    return;
  }
  if (!CurModule) return;
  const int32_t page = Mode == MixedMode ? SourceRowsShown() : LastRow + 1;
  switch (action) {
  case Scroll::LineUp: ScrollLines(-1); break;
  case Scroll::LineDown: ScrollLines(1); break;
  case Scroll::PageUp: ScrollLines(-page); break;
  case Scroll::PageDown: ScrollLines(page); break;
  case Scroll::Track:
  // Outside disassembly mode the top line follows the drag at once. End sets it to ScrollPosition,
  // which the previous action left equal to TopLine.
  case Scroll::Position: SetTopLine(position); break;
  case Scroll::End: SetTopLine(ScrollPosition); break;
  }
  if (TopLine >= LineCount() - 1) SetTopLine(LineCount() - 1);
  ScrollPosition = TopLine;
}

void DisassemblyRows::SetHOffset(int32_t offset) {
  HOffset = std::clamp(offset, 0, MaxHOffset);
}

void DisassemblyRows::ClickPane(int x, int y) {
  // A click maps to whole cells: with LineHeight 14, y = 30 gives row 2. The row is clamped to the
  // row array, but the column is only kept from going below 0.
  CursorRow = std::clamp(y / LineHeight, 0, RowCount - 1);
  CursorCol = std::max(x / CharWidth, 0);
}
