/*
 * Stores the recent-file list and the files open at exit in profile sections, each as a count key
 * plus numbered keys such as HF0 and HF1. Reading drops any entry that is not an existing plain
 * file, so a list can come back shorter than it was saved. The recent list keeps its limit and
 * case-insensitive uniqueness in Add, which Load also goes through.
 */
#include "FileHistory.h"

#include "ProfileFile.h"
#include "TextCase.h"

#include <algorithm>
#include <filesystem>

namespace {

// Only plain files reopen: a key naming a folder or a vanished file is skipped.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The entries key0 ... of a list whose length is stored under countKey. A damaged count
// cannot name more entries than the section holds keys.
std::vector<std::string> ReadList(const ProfileFile& profile, const char* section,
                                  const char* countKey, const char* key) {
  // A count of 100 in a section holding six keys reads at most six entries; a missing count reads
  // as 0.
  const int count = std::min(profile.ReadInteger(section, countKey, 0), profile.KeyCount(section));
  std::vector<std::string> files;
  for (int k = 0; k < count; ++k) {
    std::string path = profile.ReadString(section, key + std::to_string(k));
    if (IsFile(path)) files.push_back(std::move(path));
  }
  return files;
}

void WriteList(ProfileFile& profile, const char* section, const char* countKey, const char* key,
               const std::vector<std::string>& files) {
  for (size_t k = 0; k < files.size(); ++k)
    profile.WriteString(section, key + std::to_string(k), files[k]);
  profile.WriteInteger(section, countKey, static_cast<int>(files.size()));
}

} // namespace

void FileHistory::Add(const std::string& path) {
  // Paths differing only in letter case count as equal, and a repeated path keeps its old place
  // rather than moving to the end.
  if (std::any_of(Files.begin(), Files.end(),
                  [&](const std::string& file) { return SameIgnoringCase(file, path); }))
    return;
  Files.push_back(path);
  // Adding a sixth path drops the front entry, the oldest.
  if (Files.size() > MaxFiles) Files.erase(Files.begin());
}

void FileHistory::Save(ProfileFile& profile) const {
  WriteList(profile, "HistoryFile", "HFCount", "HF", Files);
}

void FileHistory::Load(const ProfileFile& profile) {
  // Going through Add drops duplicates and keeps only the last five read.
  for (const std::string& path : ReadList(profile, "HistoryFile", "HFCount", "HF"))
    Add(path);
}

void SaveCurrentFiles(ProfileFile& profile, const std::vector<std::string>& files) {
  WriteList(profile, "CurrentFile", "CFCount", "CF", files);
}

std::vector<std::string> LoadCurrentFiles(const ProfileFile& profile) {
  return ReadList(profile, "CurrentFile", "CFCount", "CF");
}

std::string LimitReopenedFiles(std::vector<std::string>& files) {
  if (files.size() <= MaxReopenedFiles) return {};
  const size_t all = files.size();
  // Sixty saved files keep the first fifty, and the message reports sixty.
  files.resize(MaxReopenedFiles);
  return "上次打开的文件有" + std::to_string(all) + "个，只重新打开了前" +
         std::to_string(MaxReopenedFiles) + "个。";
}
