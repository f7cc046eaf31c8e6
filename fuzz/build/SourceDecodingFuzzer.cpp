// Reads arbitrary bytes as a source file the way the editor does, saves the text
// and reads it again: the text must not change, and a file marked as UTF-8 must
// come back byte for byte but for its line ends.
#include "AtomicFile.h"
#include "FuzzScratchDir.h"
#include "SourceFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchDir scratch("fuzz-source");
  const auto in = scratch.Path / "in.asm";
  const auto out = scratch.Path / "out.asm";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  WriteFileAtomically(in, bytes);

  SourceFile file;
  std::string text;
  if (!file.Load(in, text)) __builtin_trap();
  if (text.find('\r') != std::string::npos) __builtin_trap();
  if (!file.Save(out, text)) {
    // Only text GBK cannot hold may refuse, and never for a UTF-8 file.
    if (!file.NeedsUtf8 || file.Encoding != TextEncoding::Gbk) __builtin_trap();
    return 0;
  }
  SourceFile again;
  std::string reread;
  if (!again.Load(out, reread) || reread != text) __builtin_trap();
  std::string saved;
  if (!ReadWholeFile(out, saved)) __builtin_trap();
  SourceFile::LineEnd end{};
  if (file.ByteOrderMark && WithLfLineEnds(saved, end) != WithLfLineEnds(bytes, end))
    __builtin_trap();
  return 0;
}
