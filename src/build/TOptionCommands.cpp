/*
 * Builds the tool command lines from the settings: the assembler or C compiler for one source, the
 * linker over the sources' object files and LibName, and the hex converter. File names, and option
 * words that hold a file name, go through QuotedWord. The free option strings ASM_Other, C_Other
 * and LinkOther go in as written.
 */
#include "TOption.h"

#include "QuotedWords.h"
#include "TextCase.h"
#include "UserInterface.h"

#include <algorithm>
#include <iterator>

namespace {

std::string RegisterBankText(uint8_t bank) {
  // Bank 2 gives "RB(2)".
  return "RB(" + std::to_string(bank) + ")";
}

// A model number no dialog offers (a damaged settings file) builds SMALL.
const char* MemoryModelText(uint8_t model) {
  static constexpr const char* Texts[] = {"SM", "CP", "LA"};
  // Models 0, 1 and 2 give SM, CP and LA; 3 or more gives SM.
  return model < std::size(Texts) ? Texts[model] : Texts[0];
}

} // namespace

std::optional<std::string> TOption::CompileCommand(const std::string& fileName,
                                                   const PathConventions& paths,
                                                   UserInterface& ui) const {
  // Case is ignored, so "main.c" and "MAIN.C" both match ".C".
  const std::string ext = UpperCase(paths.Extension(fileName));
  const std::string base = paths.Base(fileName);
  if (ext == ".ASM")
    return QuotedWord(paths.ToolPath(BINPath, "A51")) + " " + QuotedWord(fileName) + " DB SB XR " +
           RegisterBankText(ASM_RegisterBank) + " " + QuotedWord("PR(" + base + ".LST)") + " " +
           ASM_Other + " " + QuotedWord("OJ(" + base + ".o)");
  // The C line has no blank before C_Other, unlike the assembler's.
  if (ext == ".C")
    return QuotedWord(paths.ToolPath(BINPath, "C51")) + " " + QuotedWord(fileName) + " DB OE " +
           RegisterBankText(C_RegisterBank) + " OT(" + std::to_string(C_Optimize) + ") " +
           MemoryModelText(C_Compile) + " " + QuotedWord("PR(" + base + ".LST)") + C_Other + " " +
           QuotedWord("OJ(" + base + ".o)");
  ui.Message("文件" + fileName + "不是 ASM,C 两种类型之一");
  return std::nullopt;
}

std::string TOption::LinkCommand(const std::string& fileName, const std::vector<std::string>& files,
                                 const PathConventions& paths) const {
  std::string inputs;
  for (const std::string& file : files)
    inputs += paths.Base(file) + ".o,";
  for (const std::string& lib : LibName)
    inputs += lib + ",";
  // Drops the last comma; with nothing to link the line holds the linker alone.
  if (!inputs.empty()) inputs.pop_back();
  std::string line = QuotedWord(paths.ToolPath(BINPath, "L51"));
  if (!inputs.empty()) line += " " + QuotedWord(inputs);
  // The output takes the main file's base name with .OMF. LinkOther follows unquoted, so it may
  // hold several options.
  return line + " to " + QuotedWord(paths.Base(fileName) + ".OMF") + " " + LinkOther;
}

std::string TOption::HexCommand(const std::string& fileName, const PathConventions& paths) const {
  return QuotedWord(paths.ToolPath(BINPath, "OH51")) + " " +
         QuotedWord(paths.Base(fileName) + ".omf");
}
