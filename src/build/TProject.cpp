#include "TProject.h"

#include "AtomicFile.h"
#include "TaggedRecords.h"

#include <filesystem>

namespace {

enum RecordTag : uint8_t { TagLibFile = 0, TagFile = 1 };

void AppendRecords(std::string& out, uint8_t tag, const std::vector<std::string>& texts) {
  for (const std::string& text : texts)
    if (!text.empty()) AppendTaggedRecord(out, tag, text);
}

} // namespace

TProject::~TProject() {
  if (!FileName.empty()) SaveToFile(FileName);
}

void TProject::Clear() {
  FileName.clear();
  Files.clear();
  LibFiles.clear();
}

bool TProject::IsProjectText(std::string_view bytes) {
  if (bytes.empty()) return true;
  const auto tag = static_cast<uint8_t>(bytes[0]);
  if (tag != TagFile && tag != TagLibFile) return false;
  if (bytes.size() < 3) return true; // cut inside its first header
  // The names a project holds are never empty and never hold a zero byte (a zero ends a
  // name read), while the zeros of a memory dump or an object soon show in its first "name".
  const size_t length =
      static_cast<uint8_t>(bytes[1]) | static_cast<size_t>(static_cast<uint8_t>(bytes[2])) << 8;
  const std::string_view text = bytes.substr(3, length);
  return !text.empty() && text.find('\0') == std::string_view::npos;
}

int TProject::Open(const std::string& name) {
  if (name.empty()) return -1;
  std::string bytes;
  const bool read = ReadRecordFile(name, bytes);
  std::error_code ec;
  if (!read && std::filesystem::is_regular_file(name, ec)) return UnreadableFile;
  if (read && !IsProjectText(bytes)) return NotAProjectFile;
  if (AddHistoryFile) AddHistoryFile(name);
  Clear();
  FileName = name;
  if (!read) return -1;
  ReadTaggedRecords(bytes, [this](const TaggedRecord& record) {
    if (record.Tag == TagFile)
      Files.emplace_back(RecordText(record.Data));
    else if (record.Tag == TagLibFile)
      LibFiles.emplace_back(RecordText(record.Data));
  });
  return 0;
}

int TProject::SaveToFile(const std::string& name) const {
  if (name.empty()) return -1;
  std::string out;
  AppendRecords(out, TagFile, Files);
  AppendRecords(out, TagLibFile, LibFiles);
  return WriteFileAtomically(name, out) ? 0 : -1;
}
