// The text layer of the graph data files: number forms, number reading and the line reader.
#include "files/graph_text.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/numtext.h"

namespace velmora::files {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> BarePointText(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  std::string s = numtext::SignedNumberText(value);
  // A leading blank from the formatter is removed. Any other text it gives is kept as it is.
  if (!s.empty() && s[0] == ' ') s.erase(0, 1);
  return s;
}

std::optional<std::string> LeadingZeroText(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return numtext::LocaleNumberText(value);
}

std::optional<double> StrictNumber(std::string_view text) {
  // Blanks are stripped at both ends, and then the whole remainder must parse.
  return numtext::ParseNumber(StripSpaces(text));
}

double LenientNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  // The digits before and after the point are counted together, so ".5" and "5." are numbers, but
  // "-." gives 0.
  while (i < text.size() && IsDigit(text[i])) { ++i; ++digits; }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) { ++i; ++digits; }
  }
  if (digits == 0) return 0;
  size_t end = i;
  // An exponent counts only with at least one digit. "1e" and "1e+" stop before the "e" and read
  // 1, while "-12.5e3x" reads -12500.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < text.size() && IsDigit(text[j])) { ++j; ++expDigits; }
    if (expDigits > 0) end = j;
  }
  // Only the matched prefix is parsed, so the text after it never fails the read.
  if (auto v = numtext::ParseNumber(text.substr(start, end - start))) return *v;
  // The grammar matched, so only the range failed: the number is too large.
  return text[start] == '-' ? -HUGE_VAL : HUGE_VAL;
}

std::optional<int64_t> ToInteger(double value, int64_t lo, int64_t hi) {
  if (!std::isfinite(value)) return std::nullopt;
  // nearbyint follows the current rounding mode; the default mode gives 2.5 → 2 and 3.5 → 4.
  double r = std::nearbyint(value);
  // The bounds are compared as doubles before the cast, so the cast only sees values within
  // lo..hi.
  if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return std::nullopt;
  return static_cast<int64_t>(r);
}

std::optional<int16_t> StrictInt16(std::string_view text) {
  auto v = StrictNumber(text);
  if (!v) return std::nullopt;
  auto i = ToInteger(*v, INT16_MIN, INT16_MAX);
  if (!i) return std::nullopt;
  return static_cast<int16_t>(*i);
}

std::optional<int16_t> LenientInt16(std::string_view text) {
  // Text alone never makes this fail ("abc" gives 0). Only an infinite number or one outside int16
  // does.
  auto i = ToInteger(LenientNumber(text), INT16_MIN, INT16_MAX);
  if (!i) return std::nullopt;
  return static_cast<int16_t>(*i);
}

std::optional<int32_t> LenientInt32(std::string_view text) {
  auto i = ToInteger(LenientNumber(text), INT32_MIN, INT32_MAX);
  if (!i) return std::nullopt;
  return static_cast<int32_t>(*i);
}

std::string_view StripSpaces(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

std::string UpperAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string_view CutComment(std::string_view stripped) {
  // A line that starts with "'" is a comment line. Any other line is cut at its first quote, so a
  // value cannot hold a "'".
  if (stripped.empty() || stripped[0] == '\'') return {};
  size_t q = stripped.find('\'');
  if (q == std::string_view::npos) return stripped;
  return StripSpaces(stripped.substr(0, q));
}

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  // The split is at the first "=", so a value may itself hold "=".
  return KeyLine{line.substr(0, eq), line.substr(eq + 1)};
}

std::vector<std::string_view> SplitFields(std::string_view row, size_t maxFields) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  // Example: with maxFields 4, the row "1,2,3,4,5,6" stops after five fields, and the fifth is
  // "5", not "5,6".
  while (fields.size() <= maxFields) {
    size_t comma = row.find(',', start);
    if (comma == std::string_view::npos) {
      // The last field is the rest of the row, so a trailing comma gives an empty last field.
      fields.push_back(row.substr(start));
      return fields;
    }
    fields.push_back(row.substr(start, comma - start));
    start = comma + 1;
  }
  return fields;
}

std::vector<std::string> SplitNames(std::string_view value) {
  std::vector<std::string> names;
  // A non-empty value always gives at least one name; "a," gives "a" and "".
  if (value.empty()) return names;
  for (std::string_view f : SplitFields(value)) names.emplace_back(f);
  return names;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string s;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) s += ',';
    s += names[i];
  }
  return s;
}

bool GraphLineReader::NextLine(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  // A plain loop: find_first_of searches its set once for every character, which made line
  // splitting a good part of the time of a whole read.
  size_t end = pos_;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
  size_t next;
  if (end == text_.size()) {
    next = end;
  } else if (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') {
    next = end + 2;
  } else {
    next = end + 1;
  }
  // Every line is counted, blank and comment lines included, so lineCount matches the line numbers
  // of the file.
  line = StripSpaces(text_.substr(pos_, end - pos_));
  pos_ = next;
  ++lineCount_;
  return true;
}

bool GraphLineReader::NextMeaningfulLine(std::string_view& line) {
  std::string_view raw;
  while (NextLine(raw)) {
    std::string_view cut = CutComment(raw);
    if (!cut.empty()) {
      line = cut;
      return true;
    }
  }
  return false;
}

bool GraphLineReader::FindSection(std::string_view upperHead) {
  // The candidate is used once, whether or not it matches. If it does not, the search goes on from
  // the lines after it.
  if (hasCandidate_) {
    hasCandidate_ = false;
    if (EqualsNoCase(candidate_, upperHead)) return true;
  }
  std::string_view line;
  while (NextMeaningfulLine(line))
    if (EqualsNoCase(line, upperHead)) return true;
  return false;
}

bool GraphLineReader::NextInSection(std::string_view& line) {
  std::string_view raw;
  while (NextLine(raw)) {
    // The section-end test uses the stripped line before comments are cut, so only a line whose
    // first non-blank character is "[" ends a section.
    if (!raw.empty() && raw[0] == '[') {
      size_t q = raw.find('\'');
      // The head is cut at its first quote, as CutComment would cut it, so a head followed by a
      // comment still matches in FindSection.
      candidate_ = q == std::string_view::npos ? raw : StripSpaces(raw.substr(0, q));
      hasCandidate_ = true;
      return false;
    }
    std::string_view cut = CutComment(raw);
    if (!cut.empty()) {
      line = cut;
      return true;
    }
  }
  return false;
}

}  // namespace velmora::files
