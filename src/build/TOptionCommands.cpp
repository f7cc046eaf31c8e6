#include "TOption.h"

#include "TextCase.h"
#include "UserInterface.h"

#include <algorithm>
#include <iterator>

namespace {

std::string RegisterBankText(uint8_t bank) {
  return "RB(" + std::to_string(bank) + ")";
}

// A model number no dialog offers (a damaged settings file) builds SMALL.
const char* MemoryModelText(uint8_t model) {
  static constexpr const char* Texts[] = {"SM", "CP", "LA"};
  return model < std::size(Texts) ? Texts[model] : Texts[0];
}

// A word holding a blank goes in double quotes, which the batch runner takes
// off; every other word stays as it is.
std::string Word(const std::string& text) {
  return text.find_first_of(" \t") == std::string::npos ? text : '"' + text + '"';
}

} // namespace

std::optional<std::string> TOption::CompileCommand(const std::string& fileName,
                                                   const PathConventions& paths,
                                                   UserInterface& ui) const {
  const std::string ext = UpperCase(paths.Extension(fileName));
  const std::string base = paths.Base(fileName);
  if (ext == ".ASM")
    return Word(paths.ToolPath(BINPath, "A51")) + " " + Word(fileName) + " DB SB XR " +
           RegisterBankText(ASM_RegisterBank) + " " + Word("PR(" + base + ".LST)") + " " +
           ASM_Other + " " + Word("OJ(" + base + ".o)");
  // The C line has no blank before C_Other, unlike the assembler's.
  if (ext == ".C")
    return Word(paths.ToolPath(BINPath, "C51")) + " " + Word(fileName) + " DB OE " +
           RegisterBankText(C_RegisterBank) + " OT(" + std::to_string(C_Optimize) + ") " +
           MemoryModelText(C_Compile) + " " + Word("PR(" + base + ".LST)") + C_Other + " " +
           Word("OJ(" + base + ".o)");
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
  std::string line = Word(paths.ToolPath(BINPath, "L51"));
  if (!inputs.empty()) line += " " + Word(inputs);
  return line + " to " + Word(paths.Base(fileName) + ".OMF") + " " + LinkOther;
}

std::string TOption::HexCommand(const std::string& fileName, const PathConventions& paths) const {
  return Word(paths.ToolPath(BINPath, "OH51")) + " " + Word(paths.Base(fileName) + ".omf");
}
