#pragma once

#include <string>
#include <string_view>

// Texts inside the program are UTF-8. Files keep the encoding they came in:
// Chinese sources and listings are often GBK, and some file formats store GBK.
enum class TextEncoding { Utf8, Gbk };

struct DecodedText {
  std::string Utf8;
  TextEncoding Encoding = TextEncoding::Utf8;
};

bool IsValidUtf8(std::string_view bytes);

// Text that claims to be UTF-8 (it begins with a byte-order mark) yet holds bytes that are
// not: each such byte b becomes the private-use character U+F700 + b, so the text can be
// edited and RestoreEscapedBytes gives the very bytes back.
std::string Utf8EscapingStrayBytes(std::string_view bytes);
std::string RestoreEscapedBytes(std::string_view utf8);
// GBK the same way: bytes that are not GBK become escapes, and come back as they were.
std::string GbkToUtf8EscapingStrayBytes(std::string_view gbk);
std::string Utf8ToGbkRestoringEscapes(std::string_view utf8);

// Bytes that do not convert become '?', so nothing is dropped silently.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// UTF-8 when the bytes are valid UTF-8, else GBK.
DecodedText DecodeText(std::string_view bytes);
std::string EncodeText(std::string_view utf8, TextEncoding encoding);
