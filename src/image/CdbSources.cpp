/*
 * Reads the C source file names out of a .cdb text's C line records, and matches a module name to
 * one of those files by its bare name.
 */
#include "CdbSources.h"

#include "SourceText.h"
#include "TextCase.h"

#include <algorithm>

std::vector<std::string> CdbSourceFiles(std::string_view text) {
  constexpr std::string_view LineRecord = "L:C$";
  std::vector<std::string> files;
  for (std::string_view line : SplitLines(text)) {
    if (line.substr(0, LineRecord.size()) != LineRecord) continue;
    line.remove_prefix(LineRecord.size());
    const size_t end = line.find('$');
    // end 0 means an empty name, as in "L:C$$12". No second '$' means the record is cut off.
    if (end == 0 || end == std::string_view::npos) continue;
    const std::string file(line.substr(0, end));
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  return files;
}

std::string SourceFileOfModule(const std::vector<std::string>& files, std::string_view module) {
  for (const std::string& file : files) {
    std::string_view stem = file;
    const size_t slash = stem.find_last_of("/\\");
    // "src\Main.c" gives the stem "Main", which matches module "main".
    if (slash != std::string_view::npos) stem.remove_prefix(slash + 1);
    const size_t dot = stem.rfind('.');
    if (dot != std::string_view::npos) stem = stem.substr(0, dot);
    if (SameIgnoringCase(stem, module)) return file;
  }
  return "";
}
