// What the section writers and readers of the graph data file share.
#include "files/graph_section.h"

#include <cmath>
#include <type_traits>

#include "eval/formula_text.h"
#include "eval/parser.h"
#include "platform/numtext.h"
#include "platform/services.h"

namespace velmora::files {

void SectionText::Line(std::string_view text) {
  text_ += text;
  text_ += "\r\n";
}

void SectionText::KeyText(std::string_view key, std::string_view value) {
  text_ += key;
  text_ += value;
  text_ += "\r\n";
}

void SectionText::KeyReal(std::string_view key, double value) {
  text_ += key;
  AppendReal(value);
  text_ += "\r\n";
}

void SectionText::KeyInt(std::string_view key, int64_t value) {
  text_ += key;
  text_ += numtext::IntegerText(value);
  text_ += "\r\n";
}

void SectionText::BeginRow(int64_t index) { text_ += numtext::IntegerText(index); }

void SectionText::RowReal(double value) {
  text_ += ',';
  AppendReal(value);
}

void SectionText::RowInt(int64_t value) {
  text_ += ',';
  text_ += numtext::IntegerText(value);
}

void SectionText::EndRow() { text_ += "\r\n"; }

void SectionText::AppendReal(double value) {
  // A value that is not finite sets failed_ and writes nothing. The caller goes on building the
  // text and must check failed() before using it.
  auto s = form_ == Form::BarePoint ? BarePointText(value) : LeadingZeroText(value);
  if (!s) {
    failed_ = true;
    return;
  }
  text_ += *s;
}

bool FormulaFitsTheParser(std::string_view formula) {
  // The raw length is tested first, so the squeezed length is only worked out for text that is too
  // long as written.
  return formula.size() <= eval::Class1::kMaxTextLength ||
         eval::SqueezedLength(formula) <= eval::Class1::kMaxTextLength;
}

bool ReadKeySection(GraphLineReader& reader, const std::vector<SectionKey>& keys) {
  std::string_view line;
  while (reader.NextInSection(line)) {
    auto kv = SplitKeyLine(line);
    if (!kv) continue;
    // Only the key is upper-cased. It is not stripped, so blanks before the "=" ("Name =") make
    // the key unknown, and the line is ignored.
    const std::string key = UpperAscii(kv->key);
    for (const SectionKey& k : keys) {
      if (k.upperKey != key) continue;
      const std::string_view value = kv->value;
      // The visitor's branch is chosen at compile time by the target's alternative. The value is
      // used exactly as it follows the "=", so "Name= A" stores " A".
      bool ok = std::visit(
          [value](auto target) {
            using T = decltype(target);
            if constexpr (std::is_same_v<T, std::string*>) {
              *target = std::string(value);
            } else if constexpr (std::is_same_v<T, SectionKey::FormulaField>) {
              if (!FormulaFitsTheParser(value)) return false;
              *target.field = std::string(value);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>*>) {
              *target = SplitNames(value);
            } else if constexpr (std::is_same_v<T, double*>) {
              auto v = StrictNumber(value);
              if (!v) return false;
              *target = *v;
            } else {
              // The three integer alternatives share one optional, typed by what their field
              // points to (int16_t or int32_t). Only the matching parser fills it.
              std::optional<std::remove_pointer_t<decltype(target.field)>> v;
              if constexpr (std::is_same_v<T, SectionKey::StrictInt16Field>) v = StrictInt16(value);
              if constexpr (std::is_same_v<T, SectionKey::LenientInt16Field>) v = LenientInt16(value);
              if constexpr (std::is_same_v<T, SectionKey::LenientInt32Field>) v = LenientInt32(value);
              if (!v) return false;
              *target.field = *v;
            }
            return true;
          },
          k.target);
      // A refused value ends the whole read. After the first key that matches, the loop breaks, so
      // the other keys are not tried.
      if (!ok) return false;
      break;
    }
  }
  // The end of the section, or of the text, is success, even when no key was found.
  return true;
}

// Example: display 3, axisScale 1, scale 2 and offset 1 give 3 / 1 / 2 - 1 / 2 = 1.
double ToDataCoordinate(double display, double axisScale, double scale, double offset) {
  // A zero scale gives a non-finite result, which the writer refuses to write.
  return display / axisScale / scale - offset / scale;
}

std::string RowForMessage(std::string_view row) {
  if (row.size() <= kRowMessageBytes) return std::string(row);
  // Cut on a character's first byte, so that the start shown is whole UTF-8.
  size_t end = kRowMessageBytes;
  while (end > 0 && (static_cast<unsigned char>(row[end]) & 0xC0) == 0x80) --end;
  return std::string(row.substr(0, end)) + "...";
}

bool AskSkipBadRow(RowKind kind, int32_t lineNumber, std::string_view row) {
  const char* lead = kind == RowKind::Vertex    ? "顶点数据出错, 错误位于第"
                     : kind == RowKind::Polygon ? "多边形数据不正确, 错误位于第"
                                                : "三角形数据不正确, 错误位于第";
  std::string text = lead;
  // lineCount() is the line NextInSection has just read, which is the bad row itself.
  text += " " + numtext::IntegerText(lineNumber) + "行:\r\n";
  text += RowForMessage(row);
  text += "\r\n选择[是]忽略,[取消]退出.";
  // Only the OK answer skips the row; any other answer ends the read.
  return platform::services().messages->Show(text, platform::MsgButtons::OkCancel,
                                             platform::MsgIcon::Information, "错误!") ==
         platform::MsgAnswer::Ok;
}

// The reader is taken by value, so the scan moves only the copy. The heads are searched in the
// order given, each from where the previous one ended, as the section readers search them.
std::vector<size_t> RowsAhead(GraphLineReader reader,
                              std::initializer_list<std::string_view> upperHeads) {
  std::vector<size_t> rows;
  std::string_view line;
  for (std::string_view head : upperHeads) {
    size_t n = 0;
    if (reader.FindSection(head))
      while (reader.NextInSection(line)) ++n;
    rows.push_back(n);
  }
  return rows;
}

bool CountFits(int64_t count, size_t rows, int64_t minRowBytes, size_t fileBytes) {
  // The cast to uint64_t comes after the sign test. Example: count 100 with 120 rows, 16 bytes per
  // row and a 1000-byte file gives 1000 / 16 = 62 < 100, so the count is refused.
  return count >= 0 && static_cast<uint64_t>(count) <= rows &&
         count <= static_cast<int64_t>(fileBytes) / minRowBytes;
}

std::optional<size_t> RowSlot(std::string_view field, size_t size) {
  auto slot = LenientInt32(field);
  // The slot is read leniently: "3.6" names slot 4 and "abc" names slot 0.
  if (!slot || *slot < 0 || static_cast<size_t>(*slot) >= size) return std::nullopt;
  return static_cast<size_t>(*slot);
}

bool StrictFields(const std::vector<std::string_view>& fields, size_t first, size_t n,
                  double* out) {
  // The caller must hold at least first + n fields. ReadRows' countOk test is what ensures this
  // for the row readers.
  for (size_t i = 0; i < n; ++i) {
    auto v = StrictNumber(fields[first + i]);
    if (!v) return false;
    out[i] = *v;
  }
  return true;
}

bool IndexInRange(int32_t index, size_t vertexCount) {
  return index >= 0 && static_cast<size_t>(index) < vertexCount;
}

std::optional<BoxPlacement> PlaceInFourUnitBox(double xMin, double xMax, double yMin,
                                               double yMax, double zMin, double zMax) {
  BoxPlacement p{};
  p.offsetX = -(xMax + xMin) / 2;
  p.offsetY = -(yMax + yMin) / 2;
  p.offsetZ = -(zMax + zMin) / 2;
  double dx = xMax - xMin, dy = yMax - yMin, dz = zMax - zMin;
  // Example: x -1..3, y 0..2, z 0..1 give offsets -1, -1, -0.5, extents 4, 2, 1 and k = 4 / 4 = 1.
  double m = dy >= dx ? dy : dx;
  double e = dz > m ? dz : m;
  if (e == 0) return std::nullopt;
  p.k = 4 / e;
  // Huge bounds can overflow the sums and differences, so every result is checked after the
  // division.
  if (!std::isfinite(p.offsetX) || !std::isfinite(p.offsetY) || !std::isfinite(p.offsetZ) ||
      !std::isfinite(e) || !std::isfinite(p.k))
    return std::nullopt;
  return p;
}

}  // namespace velmora::files
