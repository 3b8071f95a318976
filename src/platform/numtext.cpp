// Number texts: parsing and the program's number forms, independent of the locale.
#include "platform/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace velmora::numtext {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar and returns the core text (sign, mantissa, exponent) without blanks.
std::optional<std::string_view> NumberCore(std::string_view t) {
  // Trims the blanks, then walks through sign, digits, point, fraction and exponent. "." fails
  // because it has no digits, "1e" fails for lack of exponent digits, and "1 2" fails because the
  // walk stops at the inner blank.
  size_t b = 0, e = t.size();
  while (b < e && IsBlank(t[b])) ++b;
  while (e > b && IsBlank(t[e - 1])) --e;
  std::string_view s = t.substr(b, e - b);
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && IsDigit(s[i])) { ++i; ++intDigits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++fracDigits; }
  }
  if (intDigits + fracDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++expDigits; }
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  return s;
}

// Only texts that contain a point are trimmed, so "100" stays as it is. "2.500" becomes "2.5" and
// "3.000" becomes "3".
std::string TrimZeros(std::string s) {
  if (s.find('.') == std::string::npos) return s;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Up to 15 significant digits in plain or exponent form, VB style: mantissa without trailing
// zeros, exponent "E+15" / "E-05".
std::string FifteenDigits(double v, bool leadingZero) {
  if (v == 0) return "0";
  double a = std::fabs(v);
  char buf[64];
  // %.14E gives 15 significant digits. The exponent is read after the 'E'.
  std::snprintf(buf, sizeof buf, "%.14E", a);  // d.ddddddddddddddE+xx
  int exp10 = std::atoi(std::strchr(buf, 'E') + 1);
  std::string out;
  // Exponent form is used for magnitudes of 1e15 or more and below 1e-4. 1e15 trims to mantissa
  // "1" and gives "1E+15"; 0.00001 gives "1E-05".
  if (exp10 >= 15 || exp10 < -4) {
    std::string mant(buf, std::strchr(buf, 'E'));
    mant = TrimZeros(mant);
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
    out = mant + eb;
  } else {
    // 14 - exp10 decimals keep 15 significant digits. 6.28 has exp10 0 and gets 14 decimals,
    // trimmed to "6.28". 0.5 has exp10 -1, gives "0.5", and without leadingZero becomes ".5".
    int decimals = 14 - exp10;
    if (decimals < 0) decimals = 0;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
    out = TrimZeros(buf);
    if (!leadingZero && out.size() > 1 && out[0] == '0' && out[1] == '.') out.erase(0, 1);
  }
  return (v < 0 ? "-" : "") + out;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  auto core = NumberCore(text);
  if (!core) return std::nullopt;
  std::string_view s = *core;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  double v = 0;
  // The core has already passed the grammar check and its sign has been removed; the sign is
  // applied at the end.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // from_chars reports both overflow and underflow this way. strtod tells them apart: "1e-400"
  // gives a finite, tiny or zero value and is accepted, while "1e400" gives inf and is rejected.
  if (ec == std::errc::result_out_of_range) {
    // Underflow to zero is a number; overflow is not.
    std::string tmp(s);
    double check = std::strtod(tmp.c_str(), nullptr);
    if (std::isinf(check)) return std::nullopt;
    v = check;
  } else if (ec != std::errc() || ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  if (!std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

bool IsNumeric(std::string_view text) { return ParseNumber(text).has_value(); }

std::optional<double> ParseDouble(std::string_view text) {
  // Unlike ParseNumber, a blank at either end is refused, so " 1" and "1 " give nothing.
  if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()))) return std::nullopt;
  return ParseNumber(text);
}

std::string ShortestText(double value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // Returns an empty text if to_chars fails.
  return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

std::string IntegerText(long long value) { return std::to_string(value); }

std::string SignedNumberText(double value) {
  std::string s = FifteenDigits(value, false);
  // FifteenDigits always returns at least one character. A number that is not negative gets one
  // blank in front: 0.5 gives " .5".
  return s[0] == '-' ? s : " " + s;
}

std::string LocaleNumberText(double value) { return FifteenDigits(value, true); }

std::string PatternText(double value, std::string_view pattern) {
  // The decimals are the characters after the pattern's point. They are optional when that
  // fraction has no '0': "0.###" gives 3 optional decimals, and "0.00" gives 2 fixed ones.
  int decimals = 0;
  bool optional = false;
  if (auto dot = pattern.find('.'); dot != std::string_view::npos) {
    std::string_view frac = pattern.substr(dot + 1);
    decimals = static_cast<int>(frac.size());
    optional = !frac.empty() && frac.find('0') == std::string_view::npos;
  }
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  // A value that rounds to zero is written without its minus sign.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  if (optional) {
    while (!s.empty() && s.back() == '0') s.pop_back();  // keeps the point: "2."
  }
  bool hasPoint = pattern.find('.') != std::string_view::npos;
  // The pattern "0." has 0 decimals, and %.0f writes no point, so the point is added here.
  if (hasPoint && decimals == 0) s += ".";
  return s;
}

}  // namespace velmora::numtext
