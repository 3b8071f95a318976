// Formula text rewriting: preparation of formula texts, the number writers with the number
// text of a value, the minus rewriting and the small text members.
#include "eval/formula_text.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "eval/parser.h"

namespace velmora::eval {
namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The shared loop of the letter rewriters: every occurrence of `letter` becomes
// `replacement`, each occurrence once; with `keep_names`, letters of built-in function
// names followed by "(" stay.
void ReplaceLetter(std::string& inval, char letter, std::string_view replacement,
                   bool keep_names) {
  if (inval.find(letter) == std::string::npos) return;
  std::string out;
  out.reserve(inval.size() + 8);
  NameRuns runs(inval);
  for (std::size_t i = 0; i < inval.size(); ++i) {
    if (inval[i] == letter && !(keep_names && runs.InBuiltinCall(i))) {
      out.append(replacement);
    } else {
      out.push_back(inval[i]);
    }
  }
  inval.swap(out);
}

// Decimal digits of |v| rounded to 15 significant digits, trailing zeros dropped, and the
// decimal exponent of the first digit (v = d.ddd x 10^exponent). v must be finite, non-zero.
struct Digits {
  char d[16];
  int count;
  int exponent;
};

Digits RoundTo15(double v) {
  char buf[40];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  // buf holds d.dddddddddddddde[+-]XX
  Digits g{};
  const char* p = buf;
  g.d[g.count++] = *p++;
  if (*p == '.') ++p;
  while (p < res.ptr && *p != 'e') g.d[g.count++] = *p++;
  ++p;  // 'e'
  int exp = 0;
  std::from_chars(*p == '+' ? p + 1 : p, res.ptr, exp);
  g.exponent = exp;
  while (g.count > 1 && g.d[g.count - 1] == '0') --g.count;
  return g;
}

// The plain text of v: 15 significant digits, "-" for a negative value, no trailing zeros
// or point, exponent form ("1E+15", "1.5E+16") from 1E+15 up; below 1 the text has a digit
// "0" before the point only when `leading_zero`. Writes into out, returns the length.
std::size_t PlainText(double v, bool leading_zero, char* out) {
  char* o = out;
  if (v == 0) {
    *o++ = '0';
    return 1;
  }
  if (v < 0) *o++ = '-';
  const Digits g = RoundTo15(v);
  if (g.exponent >= 15) {
    *o++ = g.d[0];
    if (g.count > 1) {
      *o++ = '.';
      for (int i = 1; i < g.count; ++i) *o++ = g.d[i];
    }
    *o++ = 'E';
    *o++ = '+';
    char e[8];
    auto r = std::to_chars(e, e + sizeof e, g.exponent);
    if (r.ptr - e < 2) *o++ = '0';
    for (char* q = e; q < r.ptr; ++q) *o++ = *q;
    return static_cast<std::size_t>(o - out);
  }
  if (g.exponent >= 0) {
    for (int i = 0; i <= g.exponent; ++i) *o++ = i < g.count ? g.d[i] : '0';
    if (g.count > g.exponent + 1) {
      *o++ = '.';
      for (int i = g.exponent + 1; i < g.count; ++i) *o++ = g.d[i];
    }
  } else {
    if (leading_zero) *o++ = '0';
    *o++ = '.';
    for (int i = 0; i < -g.exponent - 1; ++i) *o++ = '0';
    for (int i = 0; i < g.count; ++i) *o++ = g.d[i];
  }
  return static_cast<std::size_t>(o - out);
}

}  // namespace

bool NameRuns::InBuiltinCall(std::size_t i) {
  if (i < first_ || i >= end_) {
    // The run of name characters around i (a character that is none makes a run of its own).
    first_ = i;
    end_ = i + 1;
    if (IsNameChar(text_[i])) {
      while (first_ > 0 && IsNameChar(text_[first_ - 1])) --first_;
      while (end_ < text_.size() && IsNameChar(text_[end_])) ++end_;
    }
    builtin_ = end_ < text_.size() && text_[end_] == '(' &&
               Class1::IsBuiltinFunction(text_.substr(first_, end_ - first_));
  }
  return builtin_;
}

// --- preparation -------------------------------------------------------------------

void SqueezeSpaces(std::string& inval) {
  std::erase_if(inval, [](char c) { return IsSqueezedOut(c); });
}

std::size_t SqueezedLength(std::string_view text) {
  const auto blanks =
      std::count_if(text.begin(), text.end(), [](char c) { return IsSqueezedOut(c); });
  return text.size() - static_cast<std::size_t>(blanks);
}

void ReplacePI(std::string&) {}
void Replacem(std::string&) {}
void ReplaceE(std::string&) {}
void ReplaceRlog(std::string&) {}

void ReplaceSz(std::string& inval) { ReplaceLetter(inval, 'z', "x", false); }
void Replacexy(std::string& inval) { ReplaceLetter(inval, 'y', "x", false); }
void Replacet(std::string& inval) { ReplaceLetter(inval, 't', "x", false); }
void Replacexu(std::string& inval) { ReplaceLetter(inval, 'u', "x", false); }
void Replacexv(std::string& inval) { ReplaceLetter(inval, 'v', "x", false); }
void ReplaceZ0(std::string& inval) { ReplaceLetter(inval, 'z', "0", false); }

void Replacexr(std::string& inval) { ReplaceLetter(inval, 'r', "x", true); }
void Replaceyt(std::string& inval) { ReplaceLetter(inval, 't', "y", true); }
void Replacezp(std::string& inval) { ReplaceLetter(inval, 'p', "z", true); }

void Replaceq(std::string& inval) { ReplaceLetter(inval, 'x', "(x)", true); }
void Replaceqy(std::string& inval) { ReplaceLetter(inval, 'y', "(y)", true); }
void Replaceqz(std::string& inval) { ReplaceLetter(inval, 'z', "(z)", true); }
void Replaceqt(std::string& inval) { ReplaceLetter(inval, 't', "(t)", true); }
void Replacequ(std::string& inval) { ReplaceLetter(inval, 'u', "(u)", true); }
void Replaceqv(std::string& inval) { ReplaceLetter(inval, 'v', "(v)", true); }

std::string PrepareSolidText(std::string_view formula, bool curved) {
  std::string t(formula);
  for (char& c : t) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  SqueezeSpaces(t);
  // Only without its blanks is the length known that the parser will see. A text the parser
  // would refuse for it is refused before the letter passes, which could triple it.
  if (t.size() > Class1::kMaxTextLength) return std::string(formula);
  RenameAndBracket(t, curved);
  return t;
}

void RenameAndBracket(std::string& t, bool curved) {
  if (curved) {
    Replacexr(t);
    Replaceyt(t);
    Replacezp(t);
  }
  Replaceq(t);
  Replaceqy(t);
  Replaceqz(t);
}

// --- minus rewriting ---------------------------------------------------------------

void ReplaceSInto(std::string_view source, std::string& out) {
  out.clear();
  std::size_t from = 0;
  for (std::size_t i = source.find('-'); i != std::string_view::npos; i = source.find('-', i + 1)) {
    out.append(source.substr(from, i - from));
    from = i + 1;
    // Each minus is decided by the text as rewritten so far, so that a minus after a
    // rewritten one sees what the parser will see: 1/--2 is 1*(-1)*(-1)/2.
    const char before = out.empty() ? '\0' : out.back();
    if (before == '^') {
      out.push_back('-');  // the exponent's own sign: 2^-3 is 2^(-3)
    } else if (before == '/') {
      out.back() = '*';  // a/-b is a*(-1)/b
      out.append("(-1)/");
    } else {
      out.append("+(-1)*");
    }
  }
  out.append(source.substr(from));
}

void ReplaceS(std::string& inval) {
  if (inval.find('-') == std::string::npos) return;
  std::string out;
  out.reserve(inval.size() + 16);
  ReplaceSInto(inval, out);
  inval.swap(out);
}

// --- number writers ----------------------------------------------------------------

std::size_t WriteNumberText(double v, char* out) {
  if (std::isnan(v)) {
    std::memcpy(out, "NaN", 3);
    return 3;
  }
  if (std::isinf(v)) {
    std::memcpy(out, v < 0 ? "-Inf" : "Inf", v < 0 ? 4 : 3);
    return v < 0 ? 4 : 3;
  }
  const double a = std::fabs(v);
  if (a >= 1) return PlainText(v, false, out);
  if (a >= 0.1) return PlainText(v, true, out);
  if (a > 0.00001) {
    // Cut toward zero to three decimals of v * 10000, that is to seven decimals of v.
    char w[kNumberTextCapacity];
    std::size_t n = PlainText(v * 10000, false, w);
    if (const void* point = std::memchr(w, '.', n)) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(point) - w);
      if (n > at + 4) n = at + 4;
    }
    double cut = 0;
    std::from_chars(w, w + n, cut);
    return PlainText(cut / 10000, true, out);
  }
  out[0] = '0';
  return 1;
}

std::string NumberText(double v) {
  char buf[kNumberTextCapacity];
  return std::string(buf, WriteNumberText(v, buf));
}

void SubstituteNumber(std::string_view source, char letter, std::string_view number,
                      std::string& out) {
  out.clear();
  std::size_t from = 0;
  ForEachNumberSite(source, letter, [&](std::size_t p) {
    out.append(source.substr(from, p - from));
    out.append(number);
    from = p + 1;
  });
  out.append(source.substr(from));
}

namespace {
void WriteNumber(std::string& inval, char letter, double value) {
  if (inval.find(letter) == std::string::npos) return;
  char buf[kNumberTextCapacity];
  const std::size_t n = WriteNumberText(value, buf);
  std::string out;
  out.reserve(inval.size() + 16);
  SubstituteNumber(inval, letter, std::string_view(buf, n), out);
  inval.swap(out);
}
}  // namespace

void ReplaceX(std::string& inval, double X) { WriteNumber(inval, 'x', X); }
void Replacey(std::string& inval, double Y) { WriteNumber(inval, 'y', Y); }
void Replacez(std::string& inval, double Z) { WriteNumber(inval, 'z', Z); }
void Replaceu(std::string& inval, double U) { WriteNumber(inval, 'u', U); }
void Replacev(std::string& inval, double V) { WriteNumber(inval, 'v', V); }
void ReplaceDt(std::string& inval, double t) { WriteNumber(inval, 't', t); }

// --- other members -------------------------------------------------------------------

bool ISXX(std::string_view inval) { return inval.find("xx") == std::string_view::npos; }

int NumOccStr(std::string_view inval, std::string_view C) {
  if (C.empty()) return 0;
  int count = 0;
  for (std::size_t p = inval.find(C); p != std::string_view::npos; p = inval.find(C, p + 1)) {
    ++count;
  }
  return count;
}

void ReplaceRange(std::string& text, long first, long last, std::string_view r) {
  const long n = static_cast<long>(text.size());
  if (first < 1 || first > last || first > n || last > n) return;
  text.replace(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1), r);
}

}  // namespace velmora::eval
