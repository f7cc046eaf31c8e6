#include "TProject.h"

#include "AtomicFile.h"
#include "TaggedRecords.h"

#include <algorithm>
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
  const size_t length =
      static_cast<uint8_t>(bytes[1]) | static_cast<size_t>(static_cast<uint8_t>(bytes[2])) << 8;
  const bool cut = bytes.size() - 3 < length;
  const std::string_view text = RecordText(bytes.substr(3, length));
  const bool printable = std::none_of(
      text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x20 || c == 0x7F; });
  return printable && (cut || !text.empty());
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
