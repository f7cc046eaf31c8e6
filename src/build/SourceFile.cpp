/*
 * Loads a source file into UTF-8 text with LF line ends, remembering its encoding, byte-order
 * mark, first line end and any undecodable bytes, and turns text back into bytes of that same
 * form. Load records a stamp of the file (size, modification time in nanoseconds, inode), Save
 * records a fresh one after writing, and ChangedOnDisk compares the current stamp with it. Encode
 * is the one path from text to bytes, and Save writes nothing when it fails.
 */
#include "SourceFile.h"

#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

} // namespace

// Only the first line end found is recorded; firstEnd keeps its incoming value when the text has
// none. For "a\r\nb\nc" the result is "a\nb\nc" and firstEnd is CrLf.
std::string WithLfLineEnds(std::string_view text, SourceFile::LineEnd& firstEnd) {
  std::string lf;
  lf.reserve(text.size());
  bool found = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      lf.push_back(c);
      continue;
    }
    SourceFile::LineEnd end = SourceFile::LineEnd::Lf;
    if (c == '\r') {
      end = i + 1 < text.size() && text[i + 1] == '\n' ? SourceFile::LineEnd::CrLf
                                                       : SourceFile::LineEnd::Cr;
      // Skips the LF of a CR LF pair, so the pair gives one LF, not two.
      if (end == SourceFile::LineEnd::CrLf) ++i;
    }
    if (!found) firstEnd = end;
    found = true;
    lf.push_back('\n');
  }
  return lf;
}

SourceFile::Stamp SourceFile::StampOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
          static_cast<uint64_t>(st.st_ino)};
}

bool SourceFile::Load(const std::filesystem::path& path, std::string& text) {
  Error.clear();
  std::string bytes;
  // Stamped before reading, so a change made while the file is being read shows as a change later.
  const Stamp stamp = StampOf(path);
  if (!ReadWholeFile(path, bytes)) {
    Error = "无法读取文件：" + path.string();
    return false;
  }
  std::string_view body = bytes;
  const bool mark = body.substr(0, Utf8Mark.size()) == Utf8Mark;
  if (mark) body.remove_prefix(Utf8Mark.size());
  // A byte-order mark says UTF-8 even where a byte is not. Bytes that are neither UTF-8
  // nor GBK are kept as escapes, so saving gives them back.
  DecodedText decoded;
  if (mark || IsValidUtf8(body))
    decoded = {Utf8EscapingStrayBytes(body), TextEncoding::Utf8};
  else
    decoded = {GbkToUtf8EscapingStrayBytes(body), TextEncoding::Gbk};
  // The text holds escaped bytes when restoring the escapes changes it.
  const bool stray = RestoreEscapedBytes(decoded.Utf8) != decoded.Utf8;
  // A file with no line end at all keeps CrLf, the default for new files.
  LineEnd end = LineEnd::CrLf;
  text = WithLfLineEnds(decoded.Utf8, end);
  Path = path;
  Encoding = decoded.Encoding;
  End = end;
  ByteOrderMark = mark;
  StrayBytes = stray;
  Stamped = stamp;
  return true;
}

bool SourceFile::Encode(std::string_view text, std::string& bytes) const {
  const char* end = End == LineEnd::CrLf ? "\r\n" : End == LineEnd::Cr ? "\r" : "\n";
  std::string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (char c : text)
    if (c == '\n')
      lines += end;
    else
      lines.push_back(c);
  bytes = ByteOrderMark ? std::string(Utf8Mark) : std::string();
  if (Encoding == TextEncoding::Utf8) {
    bytes += StrayBytes ? RestoreEscapedBytes(lines) : lines;
    return true;
  }
  const std::string gbk = StrayBytes ? Utf8ToGbkRestoringEscapes(lines) : Utf8ToGbk(lines);
  // Characters without a GBK code come back as '?'.
  if ((StrayBytes ? GbkToUtf8EscapingStrayBytes(gbk) : GbkToUtf8(gbk)) != lines) return false;
  bytes += gbk;
  return true;
}

bool SourceFile::Save(const std::filesystem::path& path, std::string_view text) {
  Error.clear();
  NeedsUtf8 = false;
  std::string bytes;
  if (!Encode(text, bytes)) {
    NeedsUtf8 = true;
    Error = "文件(" + path.string() + ")中有 GBK 编码不能表示的字符";
    return false;
  }
  errno = 0;
  if (!WriteFileAtomically(path, bytes)) {
    const int code = errno;
    Error =
        "无法写入文件：" + path.string() + (code ? std::string("：") + std::strerror(code) : "");
    return false;
  }
  Path = path;
  Stamped = StampOf(path);
  return true;
}

bool SourceFile::ChangedOnDisk() const {
  return !Path.empty() && StampOf(Path) != Stamped;
}
