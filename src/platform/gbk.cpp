// GBK <-> UTF-8 through iconv.
#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace velmora::gbk {
namespace {

// Owns one iconv descriptor and closes it when destroyed. Copying is deleted, so the descriptor is
// closed exactly once.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  // iconv_open reports failure as (iconv_t)-1. That value must never reach iconv_close or iconv.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Length of the UTF-8 sequence that starts at s[i], or 0 when it is not valid.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Rejects overlong forms, code points above U+10FFFF and UTF-16 surrogates. For example, C0 80
  // builds cp 0 with n 2, and 0 < 0x80, so it returns 0.
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) ||
      cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::optional<std::string> ToUtf8(std::string_view in) {
  Iconv cd("UTF-8", "GBK");
  if (!cd.ok()) return std::nullopt;
  std::string out;
  // Holds the converted output of one iconv call at a time. The loop below appends it to the
  // result and reuses it.
  std::vector<char> buf(4096);
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  while (left > 0) {
    char* dst = buf.data();
    size_t room = buf.size();
    // iconv moves src/left and dst/room forward as it works. The bytes written before a stop are
    // appended first, so nothing is lost when the buffer fills up.
    size_t r = iconv(cd.get(), &src, &left, &dst, &room);
    out.append(buf.data(), dst);
    if (r == static_cast<size_t>(-1)) {
      // E2BIG only means the buffer filled up. The loop goes round again with an empty buffer, and
      // src/left already point at the first byte that was not converted.
      if (errno == E2BIG) continue;
      return std::nullopt;  // EILSEQ or EINVAL: not GBK
    }
  }
  return out;
}

std::optional<std::string> FromUtf8(std::string_view in, char replacement) {
  // Checking the whole text first means Utf8SequenceLength never returns 0 in the loop below, so i
  // always moves forward.
  if (!IsValidUtf8(in)) return std::nullopt;
  Iconv cd("GBK", "UTF-8");
  if (!cd.ok()) return std::nullopt;
  std::string out;
  out.reserve(in.size());
  char buf[16];
  // Character by character, so that one that GBK cannot hold becomes the replacement.
  for (size_t i = 0; i < in.size();) {
    size_t n = Utf8SequenceLength(in, i);
    // One-byte sequences are copied unchanged, without calling iconv.
    if (n == 1) {
      out.push_back(in[i]);
      ++i;
      continue;
    }
    char* src = const_cast<char*>(in.data() + i);
    size_t left = n;
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = iconv(cd.get(), &src, &left, &dst, &room);
    // An error, or a character that iconv did not finish, turns into the replacement. The call
    // with null pointers puts the descriptor back in its initial state, so the next character
    // starts afresh.
    if (r == static_cast<size_t>(-1) || left != 0) {
      iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
      out.push_back(replacement);
    } else {
      out.append(buf, dst);
    }
    i += n;
  }
  return out;
}

}  // namespace velmora::gbk
