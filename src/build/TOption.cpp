/*
 * Reads and writes the settings file: a fixed block of Size bytes (TOptionBlock's Decode and
 * Encode), followed by tagged records for the tool-chain strings, each register descriptor and the
 * current folder. Loading first clears every string and both CPUs' register lists, so the records
 * alone fill them; a wrong signature then falls back to SetDefault. The folders a file names are
 * entered only after all records are applied, and only by LoadFromFile. Saving writes no library
 * records and skips empty strings.
 */
#include "TOption.h"

#include "AtomicFile.h"
#include "TCPU.h"
#include "TaggedRecords.h"

#include <cstring>

namespace fs = std::filesystem;

namespace {

// These tag values are written into the file, so an existing one must keep its number.
enum RecordTag : uint8_t {
  TagASM_Other = 0,
  TagC_Other = 1,
  TagLinkOther = 2,
  TagLibName = 3,
  TagBINPath = 4,
  TagINCPath = 5,
  TagLIBPath = 6,
  TagCurrentDir = 7,
  TagRegister = 8,
};

void AppendStringRecord(std::string& out, uint8_t tag, const std::string& value) {
  // An empty string is left out; loading then leaves it empty, as Load clears it first.
  if (!value.empty()) AppendTaggedRecord(out, tag, value);
}

} // namespace

TOption::TOption(TCPU& cpu, TCPU& prevCpu, const fs::path& startDir)
    : DskFileName((startDir / FileBaseName).string()), CurrentDir(startDir), CPU(cpu),
      PrevCPU(prevCpu) {
  SetDefault();
}

void TOption::Load() {
  FromFile = LoadFromFile(DskFileName) == 0;
  if (!FromFile) SetDefault();
}

int TOption::Save() {
  return SaveToFile(DskFileName);
}

bool TOption::EnterFolder(const fs::path& folder) {
  std::error_code ec;
  // canonical resolves a relative name against CurrentDir and follows symbolic links; it fails for
  // a path that does not exist.
  const fs::path entered = fs::canonical(CurrentDir / folder, ec);
  if (ec || !fs::is_directory(entered, ec)) return false;
  CurrentDir = entered;
  return true;
}

void TOption::SetDefault() {
  // Resets only the fixed block's fields through the base class; the strings below are set one by
  // one.
  static_cast<TOptionBlock&>(*this) = TOptionBlock{};
  ASM_Other.clear();
  C_Other.clear();
  LinkOther = DefaultLinkOther;
  LibName.clear();
  BINPath = DefaultBINPath;
  INCPath = DefaultINCPath;
  LIBPath = DefaultLIBPath;
  CPU.LoadDefaultRegisters();
  PrevCPU.LoadDefaultRegisters();
}

int TOption::LoadFromFile(const std::string& fileName) {
  std::string bytes;
  if (fileName.empty() || !ReadRecordFile(fileName, bytes)) return -1;
  std::vector<std::string> folders;
  const int result = Load(bytes, folders);
  // A folder that is gone leaves the current directory as it is.
  for (const std::string& folder : folders)
    EnterFolder(folder);
  return result;
}

int TOption::LoadFromBytes(std::string_view bytes) {
  std::vector<std::string> folders;
  return Load(bytes, folders);
}

int TOption::Load(std::string_view bytes, std::vector<std::string>& folders) {
  // A file shorter than the fixed block gives the defaults and -1.
  if (bytes.size() < Size) {
    SetDefault();
    return -1;
  }
  Decode(bytes);
  // What the file holds replaces everything: a string or register list it lacks is empty.
  for (std::string* text : {&ASM_Other, &C_Other, &LinkOther, &BINPath, &INCPath, &LIBPath})
    text->clear();
  LibName.clear();
  CPU.ClearRegisters();
  PrevCPU.ClearRegisters();
  ReadTaggedRecords(bytes.substr(Size),
                    [&](const TaggedRecord& record) { ApplyRecord(record, folders); });
  // Checked after the records, so a wrong signature also discards the registers and strings just
  // read; the result is still 0.
  if (Signature != ValidSignature) SetDefault();
  return 0;
}

void TOption::ApplyRecord(const TaggedRecord& record, std::vector<std::string>& folders) {
  const std::string text(RecordText(record.Data));
  switch (record.Tag) {
  case TagASM_Other: ASM_Other = text; break;
  case TagC_Other: C_Other = text; break;
  case TagLinkOther: LinkOther = text; break;
  // Each library record adds to the list, although SaveToBytes never writes one.
  case TagLibName: LibName.push_back(text); break;
  case TagBINPath: BINPath = text; break;
  case TagINCPath: INCPath = text; break;
  case TagLIBPath: LIBPath = text; break;
  case TagCurrentDir: folders.push_back(text); break;
  case TagRegister: {
    // A record too short for a descriptor is damaged; a name length past the
    // name field would make the name run into the next fields.
    if (record.Data.size() < sizeof(TRegisterDesc)) break;
    TRegisterDesc desc;
    std::memcpy(&desc, record.Data.data(), sizeof desc);
    // For example, a stored NameLength of 255 is cut to MaxNameLength.
    desc.NameLength = std::min<uint8_t>(desc.NameLength, TRegisterDesc::MaxNameLength);
    CPU.Registers.push_back(desc);
    PrevCPU.Registers.push_back(desc);
    break;
  }
  default: break;
  }
}

int TOption::SaveToFile(const std::string& fileName) {
  // The bytes are built before the name is checked, so LibName is emptied even when -1 is
  // returned.
  const std::string bytes = SaveToBytes();
  if (fileName.empty()) return -1;
  return WriteFileAtomically(fileName, bytes) ? 0 : -1;
}

std::string TOption::SaveToBytes() {
  LibName.clear();
  std::string out = Encode();
  // Only CPU's registers are written; PrevCPU's list is not saved.
  for (const TRegisterDesc& desc : CPU.Registers)
    AppendTaggedRecord(out, TagRegister,
                       std::string_view(reinterpret_cast<const char*>(&desc), sizeof desc));
  AppendStringRecord(out, TagASM_Other, ASM_Other);
  AppendStringRecord(out, TagC_Other, C_Other);
  AppendStringRecord(out, TagLinkOther, LinkOther);
  AppendStringRecord(out, TagBINPath, BINPath);
  AppendStringRecord(out, TagINCPath, INCPath);
  AppendStringRecord(out, TagLIBPath, LIBPath);
  AppendStringRecord(out, TagCurrentDir, CurrentDir.string());
  return out;
}
