#include "TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace {

void AppendEscape(std::string& out, unsigned char byte);

// Converts in; a byte that does not convert becomes '?', or its escape when escaping.
std::string Convert(std::string_view in, const char* to, const char* from, bool escaping = false) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.reserve(in.size() * 3 / 2 + 4);
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buffer[1024];
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    const size_t rc = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // An invalid or cut sequence: mark it and go on after its first byte.
      if (escaping)
        AppendEscape(out, static_cast<unsigned char>(*src));
      else
        out += '?';
      ++src;
      --left;
    }
  }
  iconv_close(cd);
  return out;
}

} // namespace

namespace {

// The length of the UTF-8 sequence at bytes[i], or 0 when none begins there.
size_t Utf8SequenceLength(std::string_view bytes, size_t i) {
  const auto c = static_cast<unsigned char>(bytes[i]);
  size_t n = 0;
  uint32_t cp = 0;
  if (c < 0x80) {
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    n = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 3;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n >= bytes.size()) return 0;
  for (size_t k = 1; k <= n; ++k) {
    const auto d = static_cast<unsigned char>(bytes[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (d & 0x3F);
  }
  static constexpr uint32_t Min[] = {0, 0x80, 0x800, 0x10000};
  if (cp < Min[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n + 1;
}

// A stray byte b stands for U+F700 + b (U+F780..U+F7FF): EF 9E 80 .. EF 9F BF.
constexpr unsigned char EscapeLead = 0xEF;

void AppendEscape(std::string& out, unsigned char byte) {
  const uint32_t cp = 0xF700u + byte;
  out += static_cast<char>(EscapeLead);
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

// The byte an escape at utf8[i] stands for, or -1 when none is there.
int EscapedByteAt(std::string_view utf8, size_t i) {
  if (static_cast<unsigned char>(utf8[i]) != EscapeLead || i + 2 >= utf8.size()) return -1;
  const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
  const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
  const uint32_t cp = 0xF000u | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
  if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80 || cp < 0xF780 || cp > 0xF7FF) return -1;
  return static_cast<int>(cp - 0xF700);
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0, n = 0; i < bytes.size(); i += n)
    if ((n = Utf8SequenceLength(bytes, i)) == 0) return false;
  return true;
}

std::string Utf8EscapingStrayBytes(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = Utf8SequenceLength(bytes, i);
    // A character of the escapes' own range is escaped byte by byte, so it comes back too.
    const bool escapeLike = n == 3 && static_cast<unsigned char>(bytes[i]) == EscapeLead &&
                            (static_cast<unsigned char>(bytes[i + 1]) & 0xFE) == 0x9E;
    if (n > 0 && !escapeLike) {
      utf8.append(bytes.substr(i, n));
      i += n;
      continue;
    }
    AppendEscape(utf8, static_cast<unsigned char>(bytes[i++]));
  }
  return utf8;
}

std::string RestoreEscapedBytes(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (const int b = EscapedByteAt(utf8, i); b >= 0) {
      bytes += static_cast<char>(b);
      i += 2;
    } else {
      bytes += utf8[i];
    }
  }
  return bytes;
}

std::string GbkToUtf8EscapingStrayBytes(std::string_view gbk) {
  return Convert(gbk, "UTF-8", "GBK", true);
}

std::string Utf8ToGbkRestoringEscapes(std::string_view utf8) {
  std::string gbk;
  size_t run = 0; // where the text since the last escape began
  for (size_t i = 0; i < utf8.size(); ++i) {
    const int b = EscapedByteAt(utf8, i);
    if (b < 0) continue;
    gbk += Utf8ToGbk(utf8.substr(run, i - run));
    gbk += static_cast<char>(b);
    i += 2;
    run = i + 1;
  }
  return gbk + Utf8ToGbk(utf8.substr(std::min(run, utf8.size())));
}

std::string GbkToUtf8(std::string_view gbk) {
  return Convert(gbk, "UTF-8", "GBK");
}

std::string Utf8ToGbk(std::string_view utf8) {
  return Convert(utf8, "GBK", "UTF-8");
}

DecodedText DecodeText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return {std::string(bytes), TextEncoding::Utf8};
  return {GbkToUtf8(bytes), TextEncoding::Gbk};
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding) {
  return encoding == TextEncoding::Gbk ? Utf8ToGbk(utf8) : std::string(utf8);
}
