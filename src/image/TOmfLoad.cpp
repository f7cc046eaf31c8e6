/*
 * Loads a program into the workbench by its file extension. LoadFile resets the model, finds the
 * file ignoring case and hands off to the HEX, BIN or object loader. On success it sets the PC and
 * reads the SDCC debug and map files that lie beside the program. The object loader walks the file
 * with OmfWalker, names C sources from the debug file, reads each module's source or assembler
 * listing, and warns once about all the sources it could not find. Loaded, when set, is called at
 * the single exit of LoadFile.
 */
#include "AsmListing.h"

#include "AtomicFile.h"
#include "CdbSources.h"
#include "FileLookup.h"
#include "HexReader.h"
#include "LinkerMap.h"
#include "OmfWalker.h"
#include "SourceText.h"
#include "TCPU.h"
#include "TOmf.h"
#include "TextCase.h"
#include "UserInterface.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* FileTypeNotDefined = "文件类型没有定义";
constexpr const char* FileTooLarge = "文件太大，不能装入";

std::string CannotRead(std::string_view name) {
  return "无法读取文件：" + std::string(name);
}

std::string HexPastImage(int line) {
  char text[160];
  std::snprintf(text, sizeof text,
                "HEX 文件第 %d 行的数据超出 64 KB 程序存储器，超出的数据没有装入", line);
  return text;
}

std::string HexBadLine(int line) {
  char text[160];
  std::snprintf(text, sizeof text,
                "HEX 文件第 %d 行不是有效的记录（冒号、长度或校验和不对），无效的记录没有装入",
                line);
  return text;
}

// Names every file; the load goes on without their text.
std::string SourcesNotFound(const std::vector<std::string>& names) {
  std::string text = "程序已全部装入，但找不到以下源文件，这些模块没有源程序：";
  for (size_t i = 0; i < names.size(); ++i)
    text += (i ? "、" : "") + names[i];
  return text;
}

constexpr const char* HexWithoutData = "HEX 文件里没有数据记录，什么也没有装入";

// Program files are read whole; one this large is no program for a 64 KB target.
constexpr uintmax_t MaxProgramFileSize = 64u << 20;

} // namespace

bool TOmf::RefusedAsTooLarge() {
  std::error_code ec;
  // Anything that is not a regular file passes this check, and the read that follows refuses it.
  if (!fs::is_regular_file(FileName, ec) || fs::file_size(FileName, ec) <= MaxProgramFileSize)
    return false;
  UI.Message(FileTooLarge);
  return true;
}

int TOmf::LoadFile(const std::string& fileName) {
  if (ResetDisassembly) ResetDisassembly();
  Clear();
  // The linker writes DEMO.OMF where the build asks for DEMO.omf.
  const auto found = FindFileIgnoringCase(fileName);
  // FileName holds the name as found on disk, but the extension comes from the name the caller
  // gave.
  FileName = found ? found->string() : fileName;
  const std::string ext = UpperExtension(fileName);
  int result = -1;
  // Some C compilers name their Intel HEX output .ihx.
  if (ext == ".HEX" || ext == ".IHX") {
    FileKind = fkHex;
    result = LoadHex();
  } else if (ext == ".BIN") {
    FileKind = fkBin;
    result = LoadBin();
  } else if (ext == ".OMF" || ext == ".O" || ext == ".OBJ") {
    FileKind = fkOmf;
    result = LoadOmf();
    if (result == 0) BuildLineAddrs();
  } else {
    UI.Message(FileTypeNotDefined);
  }
  // The PC and the debug symbols are taken only on success, and a faulted HEX load that still had
  // data records counts as a success.
  if (result == 0) CPU.PC = StartAddr;
  if (result == 0) ReadCdbSymbols();
  if (Loaded) Loaded();
  return result;
}

int TOmf::LoadHex() {
  std::string text;
  if (RefusedAsTooLarge()) return -1;
  if (!ReadWholeFile(FileName, text)) {
    UI.Message(CannotRead(FileName));
    return -1;
  }
  const HexReadResult read = ReadHexText(text, *this);
  if (read.FirstBad) UI.Message(HexBadLine(read.FirstBad));
  if (read.FirstOutside) UI.Message(HexPastImage(read.FirstOutside));
  // Bad or out-of-range lines mark the load as faulted but leave the records already read loaded;
  // only a file with no data record fails.
  LoadFaulted = read.FirstBad || read.FirstOutside;
  if (read.DataRecords == 0) {
    UI.Message(HexWithoutData);
    return -1;
  }
  return 0;
}

int TOmf::LoadBin() {
  const std::optional<uint16_t> address = UI.AskAddress(0, false);
  if (!address) return 0;
  // The size is checked before reading, so a huge file is never read whole.
  std::error_code ec;
  const uintmax_t size = fs::file_size(FileName, ec);
  if (ec) return -1;
  std::string bytes;
  // The file is read only when it ends below 10000H. For example, address F000H and a 5000H-byte
  // file give 14000H, so nothing is read and the next test refuses the file.
  if (*address + size < 0x10000 && !ReadWholeFile(FileName, bytes)) return -1;
  // Taking the larger of the two sizes catches a file that grew between the size check and the
  // read.
  if (*address + std::max<uintmax_t>(size, bytes.size()) >= 0x10000) {
    UI.Message(FileTooLarge);
    return -1;
  }
  StoreCode(*address, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  StartAddr = *address;
  // EndAddr is the last byte written: address 100H with 20H bytes gives 11FH.
  EndAddr = static_cast<uint16_t>(*address + bytes.size() - 1);
  return 0;
}

int TOmf::LoadOmf() {
  std::string bytes;
  if (RefusedAsTooLarge() || !ReadWholeFile(FileName, bytes)) return -1;
  OmfWalker walker(*this, CPU);
  walker.Walk(bytes);
  if (!walker.Fault().empty()) UI.Message(walker.Fault());
  LoadFaulted = !walker.Fault().empty();
  // An object that the walker reports as extended format fails the load after any fault message
  // has been shown.
  if (walker.IsExtendedFormat()) return -1;
  NameCSources();
  LoadModuleSources();
  if (!MissingSources.empty()) UI.Warning(SourcesNotFound(MissingSources));
  for (const auto& module : Modules)
    if (module->Lines.Count() >= 2) module->RemoveDuplicateLineAddresses();
  return 0;
}

void TOmf::ReadCdbSymbols() {
  // The debug file must share the program's base name, and merely finding it marks the program as
  // SDCC's, even when it cannot be read.
  const auto debugFile = FindFileIgnoringCase(fs::path(FileName).replace_extension(".cdb"));
  if (!debugFile) return;
  CompiledBySdcc = true;
  std::string text;
  if (!ReadWholeFile(*debugFile, text)) return;
  CSymbols = CdbSymbols::Read(text);
  std::string map;
  const auto mapFile = FindFileIgnoringCase(fs::path(FileName).replace_extension(".map"));
  if (!mapFile || !ReadWholeFile(*mapFile, map)) return;
  // FramePointer is a one-byte address, so a _bp value of 100H or more is ignored and FramePointer
  // stays as Read left it.
  if (const std::optional<uint32_t> bp = MapSymbolValue(map, "_bp"); bp && *bp < 0x100)
    CSymbols.FramePointer = static_cast<uint8_t>(*bp);
}

void TOmf::NameCSources() {
  const fs::path object(FileName);
  std::string debugText;
  if (const auto debugFile = FindFileIgnoringCase(fs::path(object).replace_extension(".cdb")))
    ReadWholeFile(*debugFile, debugText);
  const std::vector<std::string> files = CdbSourceFiles(debugText);
  for (const auto& module : Modules) {
    // A module that already has a source kind or name, or that has no line table, is not a C
    // candidate.
    if (module->SourceKind != stNone || !module->SourceName.empty() || module->Lines.Empty())
      continue;
    std::string name = SourceFileOfModule(files, module->Name);
    // Without the debug file only a source that is there makes the module a C one.
    if (name.empty() && ResolveRecordedName(module->Name + ".c", object.parent_path()))
      name = module->Name + ".c";
    if (name.empty()) continue;
    module->SourceName = name;
    module->SourceKind = stC;
    CompiledBySdcc = true;
  }
}

void TOmf::LoadModuleSources() {
  const fs::path objectDir = fs::path(FileName).parent_path();
  for (const auto& module : Modules) {
    if (module->SourceKind == stNone) continue;
    const bool listing =
        module->SourceKind == stASM && UpperExtension(module->SourceName) == ".LST";
    // The walk's line-number items locate the listing's relocatable lines.
    TLongIntList lineItems;
    // For a listing, the object's line items are moved aside while module->Lines is rebuilt from
    // the listing; they are swapped back if the listing cannot be read.
    if (listing) std::swap(lineItems, module->Lines);
    std::string bytes;
    const auto path = ResolveRecordedName(module->SourceName, objectDir);
    if (!path || !ReadWholeFile(*path, bytes)) {
      // Without its listing the module keeps the line items the object gives.
      if (listing) std::swap(lineItems, module->Lines);
      // Each missing name is listed once, even when several modules share it.
      if (std::find(MissingSources.begin(), MissingSources.end(), module->SourceName) ==
          MissingSources.end())
        MissingSources.push_back(module->SourceName);
      continue;
    }
    if (listing)
      ReadAsmListing(bytes, module->SourceLines, module->Lines,
                     lineItems.Empty() ? nullptr : &lineItems);
    else
      module->SourceLines = ReadSourceText(bytes);
  }
}
