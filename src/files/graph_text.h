// The text layer of the graph data files: the two forms in which reals are written, the
// strict and lenient ways numbers are read, and the reader of lines, comments, section heads,
// key lines and data rows that every section reader shares. Works on UTF-8 text; the GBK
// conversion happens once at the file boundary (graph_file.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::files {

// ---- Writing numbers ----

// A real with up to 15 significant digits, "." as the point, exponent form ("E+16", "E-07")
// for very large or very small magnitudes. The bare-point form writes ".5"; the leading-zero
// form "0.5". Nothing when the value is not finite (such a value cannot be written).
std::optional<std::string> BarePointText(double value);
std::optional<std::string> LeadingZeroText(double value);

// ---- Reading numbers ----

// Strict number: after removing the blanks at both ends the whole text is one decimal
// number; values beyond the double range are not numbers.
std::optional<double> StrictNumber(std::string_view text);

// Lenient number: the longest decimal number at the start of the text (leading blanks
// skipped), 0 when the text does not begin with one. May be infinite for huge exponents.
double LenientNumber(std::string_view text);

// A number taken to the nearest integer (a half to the even neighbour); nothing when the
// result lies outside lo..hi.
std::optional<int64_t> ToInteger(double value, int64_t lo, int64_t hi);

std::optional<int16_t> StrictInt16(std::string_view text);
std::optional<int16_t> LenientInt16(std::string_view text);
std::optional<int32_t> LenientInt32(std::string_view text);

// ---- Reading lines ----

std::string_view StripSpaces(std::string_view text);
// ASCII upper case, for heads and keys.
std::string UpperAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Applies the comment rules to a stripped line: empty when the line is blank or a comment
// line, else the line cut before its first "'" and stripped again.
std::string_view CutComment(std::string_view stripped);

// A key line split at its first "=": the key as written and the value after it, unchanged.
struct KeyLine {
  std::string_view key;
  std::string_view value;
};
std::optional<KeyLine> SplitKeyLine(std::string_view line);

// A data row split at every ","; empty fields stay fields. The split stops once it holds
// more than `maxFields` fields, so a row of more fields gives maxFields + 1 of them and a
// long run of commas costs no more than the fields a row may have.
std::vector<std::string_view> SplitFields(std::string_view row,
                                          size_t maxFields = static_cast<size_t>(-1));

// The names of a "Vars=" value: split at every ","; an empty value gives no names.
std::vector<std::string> SplitNames(std::string_view value);
std::string JoinNames(const std::vector<std::string>& names);

// Reads a graph file's text line by line and section by section. Lines end at CR LF, a lone
// CR or a lone LF. The counter holds the 1-based number of the last line read.
class GraphLineReader {
 public:
  explicit GraphLineReader(std::string_view text) : text_(text) {}

  // The next line stripped of spaces at both ends; false at the end of the text.
  bool NextLine(std::string_view& line);
  // The next line that is neither blank nor a comment, its trailing comment cut.
  bool NextMeaningfulLine(std::string_view& line);

  // Finds the section head `upperHead` ("[DATA]"): the line that ended the previous
  // section is tried first, then further lines until one matches. False when the text ends
  // first; every later search then fails too.
  bool FindSection(std::string_view upperHead);
  // The next meaningful line of the current section; false when a line beginning with "["
  // ends the section (it becomes the candidate for the next head) or the text ends.
  bool NextInSection(std::string_view& line);

  int32_t lineCount() const { return lineCount_; }
  size_t textSize() const { return text_.size(); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int32_t lineCount_ = 0;
  std::string_view candidate_;  // the cut line that ended the last section
  bool hasCandidate_ = false;
};

}  // namespace velmora::files
