// Conversion between UTF-8 (the program's texts) and GBK (code page 936, the graph files'
// encoding), through the C library's iconv. Strict: invalid input is an error, never guessed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::gbk {

// GBK bytes to UTF-8; nothing when the bytes are not valid GBK.
std::optional<std::string> ToUtf8(std::string_view gbkBytes);

// UTF-8 to GBK bytes. A character that GBK cannot hold is written as `replacement`
// (itself plain ASCII); nothing when the input is not valid UTF-8.
std::optional<std::string> FromUtf8(std::string_view utf8, char replacement = '?');

// True when the bytes are valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace velmora::gbk
