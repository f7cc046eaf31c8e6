/*
 * Loads an OMF-51 object file held in memory. Walk steps through its records, each a type byte, a
 * little-endian 16-bit length, and that many bytes ending in a checksum, and hands each content to
 * a handler for its type. The handlers share OpenModule, OpenBlock, OpenSub and Depth. Scope
 * definition records set these, and content, symbol and line number records read them to choose
 * where data goes, so records take effect in file order. NoteFault keeps only the first fault,
 * tagged with the offset of its record.
 */
#include "OmfWalker.h"

#include "SourceText.h"
#include "TOmf.h"
#include "TextCase.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cstdio>

namespace {

enum RecordType : uint8_t {
  ModuleHeaderRecord = 0x02,
  ModuleEndRecord = 0x04,
  ContentRecord = 0x06,
  ScopeDefinitionRecord = 0x10,
  DebugItemsRecord = 0x12,
  ExtensionItemsRecord = 0x22,
  SourceNameRecord = 0x24,
};

enum BlockType : uint8_t {
  BeginModule = 0,
  BeginBlock = 1,
  BeginProcedure = 2,
  EndModule = 3,
  EndBlock = 4,
  EndProcedure = 5,
};

enum ItemType : uint8_t {
  LocalSymbols = 0,
  PublicSymbols = 1,
  SegmentSymbols = 2,
  LineNumbers = 3,
};

// Item layout: attributes at 0, region at 1, address at 2-3, type at 4, name length at 5, then the
// name.
constexpr size_t SymbolItemHead = 6; // attributes, region, address, type, name length
// Segment at 0, address at 1-2 and line at 3-4, both little-endian.
constexpr size_t LineItemSize = 5;   // segment, address, line number
constexpr size_t SourceNameSkip = 3; // bytes before the source name

// No real program comes near this many line-table entries; a file that
// claims more only wants the memory.
constexpr size_t LineEntryBudget = size_t{1} << 22;

// Each message takes the record's offset in hexadecimal through its %lX.
constexpr const char* CutShort = "目标文件已损坏：偏移 %lXH 处的记录不完整，无法读出的部分没有装入";
constexpr const char* PastImage = "目标文件偏移 %lXH 处的代码超出 FFFFH，超出的部分没有装入";
constexpr const char* TooManyLines = "目标文件偏移 %lXH 处的行号表过大，没有装入";
constexpr const char* ExtendedFormat =
    "目标文件是新版连接器的扩展格式（没有 02H 模块头记录，记录类型在 80H 以上），不是 OMF-51，"
    "不能装入";

// Newer linkers write records of these types only; OMF-51 has none of them.
constexpr uint8_t FirstExtendedRecordType = 0x80;

uint8_t At(std::string_view bytes, size_t i) {
  return static_cast<uint8_t>(bytes[i]);
}

uint16_t Word(std::string_view bytes, size_t i) {
  return static_cast<uint16_t>(At(bytes, i) | At(bytes, i + 1) << 8);
}

// Extensions are compared in capitals, so "main.c" counts as C. An extension not listed keeps the
// previous kind.
uint8_t KindOfSourceName(std::string_view name, uint8_t previous) {
  const std::string ext = UpperExtension(name);
  if (ext == ".C") return stC;
  if (ext == ".LST" || ext == ".A51" || ext == ".ASM") return stASM;
  return previous;
}

} // namespace

OmfWalker::OmfWalker(TOmf& omf, TCPU& cpu) : Omf(omf), CPU(cpu), LineEntriesLeft(LineEntryBudget) {}

void OmfWalker::Walk(std::string_view file) {
  size_t pos = 0;
  while (pos < file.size()) {
    RecordOffset = pos;
    const size_t left = file.size() - pos;
    // Written as left - 3 < length so nothing can wrap. With 5 bytes left and a length of 4, 2 <
    // 4, so the record is cut short.
    if (left < 3 || left - 3 < Word(file, pos + 1)) {
      NoteFault(CutShort);
      return;
    }
    const uint8_t type = At(file, pos);
    // Only checked before a module header. After one, a record of type 80H or above falls to the
    // switch's default and is skipped.
    if (type >= FirstExtendedRecordType && !SawModuleHeader) {
      Extended = true;
      FaultText = ExtendedFormat;
      return;
    }
    const size_t length = Word(file, pos + 1);
    // The length counts the checksum, which is never checked.
    const Bytes content = file.substr(pos + 3, length > 0 ? length - 1 : 0);
    pos += 3 + length;
    switch (type) {
    case ModuleHeaderRecord: ModuleHeader(content); break;
    // Reading stops at the first Module End; bytes after it are not looked at.
    case ModuleEndRecord: return;
    case ContentRecord: Content(content); break;
    case ScopeDefinitionRecord: ScopeDefinition(content); break;
    case DebugItemsRecord: DebugItems(content); break;
    case ExtensionItemsRecord: ExtensionItems(content); break;
    case SourceNameRecord: SourceName(content); break;
    default: break;
    }
  }
}

void OmfWalker::ModuleHeader(Bytes content) {
  SawModuleHeader = true;
  Omf.ModuleName = ReadName(content, 0);
}

void OmfWalker::Content(Bytes content) {
  if (content.size() < 3) {
    NoteFault(CutShort);
    return;
  }
  // The segment id is not looked at: all content goes to program memory.
  const uint32_t address = Word(content, 1);
  // Content is a segment id at 0, the load address at 1-2, and the bytes from 3 on.
  size_t count = content.size() - 3;
  if (count == 0) return;
  // 32 bytes at FFF0H become 16, covering FFF0H to FFFFH. address is at most FFFFH, so count stays
  // at least 1.
  if (address + count > 0x10000) {
    NoteFault(PastImage);
    count = 0x10000 - address;
  }
  const auto first = static_cast<uint16_t>(address);
  const auto last = static_cast<uint16_t>(address + count - 1);
  Omf.WidenLoadedRange(first, last);
  // Each open scope widens to cover the code loaded inside it.
  if (OpenModule) OpenModule->Widen(first, last);
  if (OpenBlock) OpenBlock->Widen(first, last);
  if (OpenSub) OpenSub->Widen(first, last);
  Omf.StoreCode(first, reinterpret_cast<const uint8_t*>(content.data()) + 3, count);
}

void OmfWalker::ScopeDefinition(Bytes content) {
  if (content.empty()) {
    NoteFault(CutShort);
    return;
  }
  switch (At(content, 0)) {
  case BeginModule: {
    auto module = std::make_unique<TDefModuleInfo>();
    module->Name = ReadName(content, 1);
    // The pointer stays valid after the move, since the module lives on the heap owned by
    // Omf.Modules.
    OpenModule = module.get();
    Omf.Modules.push_back(std::move(module));
    OpenBlock = nullptr; // the nested block and depth stay as they were
    break;
  }
  case BeginBlock:
    // Blocks nest only inside a procedure. All sub-blocks of one procedure go flat into its
    // SubBlocks, and Depth counts how deep the walk is, with -1 being the procedure body.
    if (!OpenBlock) break;
    OpenBlock->SubBlocks.push_back(std::make_unique<TDefBlockInfo>());
    OpenSub = OpenBlock->SubBlocks.back().get();
    ++Depth;
    break;
  case BeginProcedure: {
    if (!OpenModule) break;
    auto block = std::make_unique<TDefBlockInfo>();
    block->Name = ReadName(content, 1);
    OpenBlock = block.get();
    OpenModule->Blocks.push_back(std::move(block));
    OpenSub = nullptr;
    Depth = -1;
    break;
  }
  case EndModule:
    // An assembler module stays current until the next one begins.
    if (OpenModule && OpenModule->SourceKind == stC) OpenModule = nullptr;
    break;
  case EndBlock: {
    if (!OpenBlock) break;
    // After two BeginBlocks, Depth is 1. One EndBlock gives 0 and OpenSub = subs[0]; a second
    // gives -1 and null, so symbols go to the procedure again.
    --Depth;
    // The parent is found by position in the flat list, not by true nesting.
    const auto& subs = OpenBlock->SubBlocks;
    OpenSub = Depth >= 0 && static_cast<size_t>(Depth) < subs.size() ? subs[Depth].get() : nullptr;
    break;
  }
  case EndProcedure:
    OpenBlock = nullptr;
    OpenSub = nullptr;
    break;
  default: break;
  }
}

void OmfWalker::DebugItems(Bytes content) {
  if (content.empty()) {
    NoteFault(CutShort);
    return;
  }
  switch (At(content, 0)) {
  case LocalSymbols:
  case PublicSymbols:
    // Functions and blocks are not considered here.
    ReadSymbols(content, OpenModule ? OpenModule->Symbols : Omf.Symbols);
    break;
  case LineNumbers:
    if (OpenModule) ReadLineNumbers(content);
    break;
  default: break;
  }
}

void OmfWalker::ExtensionItems(Bytes content) {
  if (content.empty()) {
    NoteFault(CutShort);
    return;
  }
  switch (At(content, 0)) {
  case SegmentSymbols: break;
  case LineNumbers:
    if (OpenModule) ReadLineNumbers(content);
    break;
  // Other item types go to the innermost open scope.
  default:
    ReadSymbols(content, OpenSub      ? OpenSub->Symbols
                         : OpenBlock  ? OpenBlock->Symbols
                         : OpenModule ? OpenModule->Symbols
                                      : Omf.Symbols);
    break;
  }
}

void OmfWalker::SourceName(Bytes content) {
  if (!OpenModule) return;
  if (content.size() <= SourceNameSkip) {
    NoteFault(CutShort);
    return;
  }
  OpenModule->SourceName = ReadName(content, SourceNameSkip);
  OpenModule->SourceKind = KindOfSourceName(OpenModule->SourceName, OpenModule->SourceKind);
}

void OmfWalker::ReadSymbols(Bytes content, std::vector<TSymbolRec>& into) {
  size_t offset = 1;
  while (offset < content.size()) {
    const size_t left = content.size() - offset;
    // Written so it cannot wrap: the six-byte head and the name length at offset + 5 must both fit
    // in what is left.
    if (left < SymbolItemHead || left - SymbolItemHead < At(content, offset + 5)) {
      NoteFault(CutShort);
      return;
    }
    TSymbolRec symbol;
    symbol.Attrib = At(content, offset);
    symbol.Region = At(content, offset + 1);
    symbol.Addr = Word(content, offset + 2);
    symbol.Type = At(content, offset + 4);
    const size_t length = At(content, offset + 5);
    const Bytes name = content.substr(offset + SymbolItemHead, length);
    // The name is cut to MaxNameLength bytes before decoding, but offset still moves past its full
    // length.
    symbol.Name = DecodeText(name.substr(0, TSymbolRec::MaxNameLength)).Utf8;
    into.push_back(std::move(symbol));
    offset += SymbolItemHead + length;
  }
}

void OmfWalker::ReadLineNumbers(Bytes content) {
  // A tail shorter than one item is reported and left unread by the loop. Callers have already
  // checked that content is not empty, so size - 1 cannot wrap.
  if ((content.size() - 1) % LineItemSize != 0) NoteFault(CutShort);
  TLongIntList& lines = OpenModule->Lines;
  for (size_t offset = 1; content.size() - offset >= LineItemSize; offset += LineItemSize) {
    const int32_t address = Word(content, offset + 1);
    const int32_t line = Word(content, offset + 3);
    if (line == 0) continue; // line n is entry n-1: line 0 has no place
    if (line > lines.Count()) {
      const auto missing = static_cast<size_t>(line - lines.Count());
      // Over budget, that item is dropped; later items for lines already in the table still load.
      if (missing > LineEntriesLeft) {
        NoteFault(TooManyLines);
        continue;
      }
      LineEntriesLeft -= missing;
      while (lines.Count() < line)
        lines.Add(-1);
    }
    lines.Put(line - 1, address);
  }
}

std::string OmfWalker::ReadName(Bytes content, size_t offset) {
  // An offset past the content gives an empty name.
  if (offset >= content.size()) {
    NoteFault(CutShort);
    return {};
  }
  const size_t length = At(content, offset);
  const Bytes name = content.substr(offset + 1, length);
  if (name.size() < length) NoteFault(CutShort);
  return DecodeText(name).Utf8;
}

void OmfWalker::NoteFault(const char* format) {
  if (!FaultText.empty()) return;
  char text[256];
  std::snprintf(text, sizeof text, format, static_cast<unsigned long>(RecordOffset));
  FaultText = text;
}
