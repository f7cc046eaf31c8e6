// L51: links relocatable modules into one absolute module and writes the map.
#include "AbsoluteWriter.h"
#include "L51Options.h"
#include "MapWriter.h"
#include "ObjectReader.h"
#include "ToolControls.h"
#include "ToolFiles.h"

#include <cstdio>
#include <filesystem>

using namespace omf51;

namespace {

// Reads every input; a file that cannot be used ends the link with a fatal error.
bool ReadInputs(const L51Options& o, std::vector<ObjectFile>& files, LinkResult& failed) {
  // The entry is added before the file is read, so on failure files keeps a partly filled entry;
  // the first unreadable file stops the loop with fatal 210 and the first malformed one with fatal
  // 211.
  for (const std::string& name : o.Inputs) {
    ObjectFile& file = files.emplace_back();
    file.FileName = name;
    std::string bytes;
    if (!ReadInputFile(name, bytes)) {
      failed.Diagnostics.push_back(
          {LinkDiagnostic::Level::Fatal, 210, "I/O ERROR ON INPUT FILE", {"FILE:    " + name}});
      return false;
    }
    const std::string problem = ReadObjectFile(bytes, file);
    if (!problem.empty()) {
      failed.Diagnostics.push_back(
          {LinkDiagnostic::Level::Fatal, 211, problem, {"FILE:    " + name}});
      return false;
    }
  }
  // Reached only when every input was read; with no inputs at all the result is false and fatal
  // 200 is reported.
  if (o.Inputs.empty())
    failed.Diagnostics.push_back({LinkDiagnostic::Level::Fatal, 200, "NO INPUT FILES", {}});
  return !o.Inputs.empty();
}

void AddControlWarnings(const L51Options& o, LinkResult& result) {
  for (const std::string& c : o.UnknownControls)
    result.Diagnostics.push_back(
        {LinkDiagnostic::Level::Warning, 10, "UNKNOWN CONTROL IGNORED", {"CONTROL: " + c}});
  for (const std::string& c : o.BadControls)
    result.Diagnostics.push_back({LinkDiagnostic::Level::Warning,
                                  10,
                                  "INVALID CONTROL ARGUMENT IGNORED",
                                  {"CONTROL: " + c}});
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: L51 OBJ[,OBJ...] [TO OUT] [RAMSIZE(n)]\n");
    return 2;
  }
  // The options are parsed from the arguments rejoined with quotes, so a file name holding a blank
  // stays one word.
  const L51Options o = ParseL51Options(JoinQuotedArguments(argc, argv, 1));
  std::vector<ObjectFile> files;
  LinkResult result;
  const bool readable = ReadInputs(o, files, result);
  // Link replaces result as a whole, so it has to run before AddControlWarnings or the control
  // warnings would be lost; after a read failure result keeps the fatal diagnostic from
  // ReadInputs.
  if (readable) result = Link(files, o.Settings);
  AddControlWarnings(o, result);

  std::error_code ec;
  bool saved = true;
  if (readable) {
    saved = WriteOutputFile(o.Output, WriteAbsoluteObject(result));
  } else {
    // After an input failure no absolute module is written, and an output file left from an
    // earlier run is removed; a failed removal is ignored through ec.
    std::filesystem::remove(o.Output, ec);
  }
  const MapOptions map{JoinArguments(argc, argv, 0), WithoutExtension(o.Output), o.Inputs};
  const std::string text = WriteMap(result, map);
  // The map is written even after a fatal input error; the && keeps a failure from writing the
  // absolute module.
  saved = WriteOutputFile(o.MapName, text) && saved;
  if (!saved) std::fprintf(stderr, "L51: cannot write the output files\n");
  std::printf("LINK/LOCATE RUN COMPLETE.  %d WARNING(S),  %d ERROR(S)\n", result.Warnings(),
              result.Errors());
  for (const LinkDiagnostic& d : result.Diagnostics) {
    std::printf("*** %s L%d: %s\n",
                d.Severity == LinkDiagnostic::Level::Warning ? "WARNING"
                : d.Severity == LinkDiagnostic::Level::Error ? "ERROR"
                                                             : "FATAL ERROR",
                d.Number, d.Text.c_str());
    for (const std::string& detail : d.Details)
      std::printf("    %s\n", detail.c_str());
  }
  // The exit status is 1 when the result counts errors or a file could not be written; warnings
  // alone give 0.
  return result.Errors() > 0 || !saved ? 1 : 0;
}
