/*
 * Keeps the compiler settings in the profile's "Compiler" section and builds the sdcc command
 * lines a build runs. Load and Save use the same keys, so a saved choice loads back unchanged.
 * SdccProgram finds the program that both command lines start with. A source's compile command
 * writes its messages to SdccMessageFile, and the link command names each source's
 * Base(source).rel and sends its messages to SdccLinkMessageFile, the files BuildMessages reads
 * back.
 */
#include "CompilerChoice.h"

#include "Process.h"
#include "ProfileFile.h"
#include "QuotedWords.h"
#include "TextCase.h"

#include <filesystem>
#include <iterator>
#include <system_error>

namespace {

constexpr const char* Section = "Compiler";
// Indexed by the Model values 0 to 3; KnownModel keeps every index used here within the array.
constexpr const char* ModelNames[] = {"small", "medium", "large", "huge"};

// An empty value adds nothing, so the compiler keeps its default; a value such as 0x8000 becomes "
// --xram-loc 0x8000", quoted by QuotedWord.
std::string Option(const std::string& flag, const std::string& value) {
  return value.empty() ? "" : " " + flag + " " + QuotedWord(value);
}

std::string Other(const std::string& other) {
  return other.empty() ? "" : " " + other;
}

} // namespace

void CompilerChoice::Load(const ProfileFile& profile) {
  // Any other text, including a missing key, selects C51.
  Compiler = SameIgnoringCase(profile.ReadString(Section, "Compiler"), "SDCC") ? Sdcc : C51;
  SdccFolder = profile.ReadString(Section, "SdccFolder");
  const std::string model = profile.ReadString(Section, "SdccModel", ModelNames[Small]);
  // A name that matches none of the four, compared ignoring case, leaves Small; "Large" gives 2.
  SdccModel = Small;
  for (int i = 0; i < static_cast<int>(std::size(ModelNames)); ++i)
    if (SameIgnoringCase(model, ModelNames[i])) SdccModel = i;
  XramLoc = profile.ReadString(Section, "XramLoc");
  CodeLoc = profile.ReadString(Section, "CodeLoc");
  SdccOther = profile.ReadString(Section, "SdccOther");
}

void CompilerChoice::Save(ProfileFile& profile) const {
  profile.WriteString(Section, "Compiler", UsesSdcc() ? "SDCC" : "C51");
  profile.WriteString(Section, "SdccFolder", SdccFolder);
  profile.WriteString(Section, "SdccModel", ModelNames[KnownModel()]);
  profile.WriteString(Section, "XramLoc", XramLoc);
  profile.WriteString(Section, "CodeLoc", CodeLoc);
  profile.WriteString(Section, "SdccOther", SdccOther);
}

int CompilerChoice::KnownModel() const {
  // SdccModel is a plain int and may hold a number no name exists for; Small stands in so
  // ModelNames is never indexed out of range.
  return SdccModel >= Small && SdccModel <= Huge ? SdccModel : Small;
}

std::optional<std::string> CompilerChoice::SdccProgram(std::string_view pathValue) const {
  // When a folder is given, only its sdcc counts; there is no fall-back to the search path.
  if (SdccFolder.empty()) return FindProgram("sdcc", pathValue);
  const std::filesystem::path program = std::filesystem::path(SdccFolder) / "sdcc";
  std::error_code ec;
  // The error_code overload turns an unreadable folder into nullopt instead of an exception.
  if (std::filesystem::is_regular_file(program, ec)) return program.string();
  return std::nullopt;
}

std::string CompilerChoice::ModelOption() const {
  return std::string("--model-") + ModelNames[KnownModel()];
}

std::string CompilerChoice::CompileCommand(const std::string& program, const std::string& source,
                                           const std::string& mainName,
                                           const PathConventions& paths) const {
  return QuotedWord(program) + " -mmcs51 --debug -c " + ModelOption() + Other(SdccOther) + " " +
         QuotedWord(source) + " " + QuotedWord(">" + SdccMessageFile(source, mainName, paths));
}

std::string CompilerChoice::LinkCommand(const std::string& program, const std::string& mainName,
                                        const std::vector<std::string>& sources,
                                        const PathConventions& paths) const {
  std::string line = QuotedWord(program) + " -mmcs51 --debug " + ModelOption() +
                     Option("--xram-loc", XramLoc) + Option("--code-loc", CodeLoc) +
                     Other(SdccOther);
  for (const std::string& source : sources)
    line += " " + QuotedWord(paths.Base(source) + ".rel");
  return line + " -o " + QuotedWord(paths.Base(mainName) + ".ihx") + " " +
         QuotedWord(">" + SdccLinkMessageFile(mainName, paths));
}

std::string SdccOutputOf(const std::string& source, const std::string& mainName,
                         std::string_view ext, const PathConventions& paths) {
  const size_t dirEnd = mainName.find_last_of(paths.DirDelimiters);
  // The folder keeps its trailing delimiter; a mainName without one gives no folder, so the file
  // is named by Base(source) + ext alone.
  const std::string dir = dirEnd == std::string::npos ? "" : mainName.substr(0, dirEnd + 1);
  return dir + paths.Base(source) + std::string(ext);
}

std::string SdccMessageFile(const std::string& source, const std::string& mainName,
                            const PathConventions& paths) {
  return SdccOutputOf(source, mainName, ".msg", paths);
}

std::string SdccLinkMessageFile(const std::string& mainName, const PathConventions& paths) {
  return paths.ChangeExt(mainName, ".lkmsg");
}
