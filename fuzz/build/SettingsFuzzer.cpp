// Reads arbitrary bytes as a settings file, then checks that what was read
// survives a save and a reload into other target instances. All in memory: the
// byte forms leave the current directory alone, so a record naming a folder
// does not move the fuzzer's relative corpus paths.
#include "FuzzScratchDir.h"
#include "TCPU.h"
#include "TOption.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

bool SameRegisters(const std::vector<TRegisterDesc>& a, const std::vector<TRegisterDesc>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TRegisterDesc)) == 0);
}

std::string Strings(const TOption& option) {
  return option.ASM_Other + '|' + option.C_Other + '|' + option.LinkOther + '|' + option.BINPath +
         '|' + option.INCPath + '|' + option.LIBPath;
}

// Target instances and settings loaded from bytes the way Load reads a file:
// into empty strings and register lists. The instances live as long as the
// fuzzer, since making them (two 64 KB memories each) costs more than a run.
// Nothing here saves, so the scratch folder stays empty.
struct Settings {
  int Load(std::string_view bytes) {
    static const FuzzScratchDir emptyStart("fuzz-settings");
    Option = std::make_unique<TOption>(*CPU, *PrevCPU, emptyStart.Path);
    for (std::string* text : {&Option->ASM_Other, &Option->C_Other, &Option->LinkOther,
                              &Option->BINPath, &Option->INCPath, &Option->LIBPath})
      text->clear();
    CPU->ClearRegisters();
    PrevCPU->ClearRegisters();
    const int result = Option->LoadFromBytes(bytes);
    if (result != 0) Option->SetDefault();
    return result;
  }

  std::unique_ptr<TCPU> CPU = std::make_unique<TCPU>();
  std::unique_ptr<TCPU> PrevCPU = std::make_unique<TCPU>();
  std::unique_ptr<TOption> Option;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An odd first byte puts the rest after a valid block, so the records are
  // reached without the fuzzer having to find the signature first.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && (data[0] & 1)) bytes = TOptionBlock().Encode() + bytes.substr(1);

  static const std::filesystem::path startCwd = std::filesystem::current_path();
  static Settings first, second;
  first.Load(bytes);
  for (const TRegisterDesc& desc : first.CPU->Registers)
    if (desc.GetName().size() > TRegisterDesc::MaxNameLength) __builtin_trap();
  if (second.Load(first.Option->SaveToBytes()) != 0) __builtin_trap();
  if (std::filesystem::current_path() != startCwd) __builtin_trap();
  if (!SameRegisters(second.CPU->Registers, first.CPU->Registers) ||
      !SameRegisters(second.PrevCPU->Registers, first.CPU->Registers))
    __builtin_trap();
  if (Strings(*second.Option) != Strings(*first.Option)) __builtin_trap();
  return 0;
}
