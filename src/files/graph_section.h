// What the three section writers and readers of the graph data file share: the text builder
// that writes key lines and rows, the row message, the checks of counts and vertex numbers
// made before anything is allocated or replaced, and the placement of a parametric mesh in
// the 4-unit box.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/graph_text.h"

namespace velmora::files {

// Builds the UTF-8 text of a section line by line, each line ending with CR LF. A real that
// cannot be written (not finite) marks the text as failed instead of writing "inf".
class SectionText {
 public:
  enum class Form { BarePoint, LeadingZero };
  explicit SectionText(Form form) : form_(form) {}

  void Line(std::string_view text);
  void KeyText(std::string_view key, std::string_view value);
  void KeyReal(std::string_view key, double value);
  void KeyInt(std::string_view key, int64_t value);
  // A data row: the fields joined by ",", reals in the section's form.
  void BeginRow(int64_t index);
  void RowReal(double value);
  void RowInt(int64_t value);
  void EndRow();

  bool failed() const { return failed_; }
  void Fail() { failed_ = true; }
  std::string& text() { return text_; }

 private:
  void AppendReal(double value);
  Form form_;
  std::string text_;
  bool failed_ = false;
};

// One key of a key section: its name in capitals, where its value goes and by which rule.
struct SectionKey {
  struct StrictInt16Field { int16_t* field; };
  struct LenientInt16Field { int16_t* field; };
  struct LenientInt32Field { int32_t* field; };
  // A formula, verbatim; refused when the evaluator's parser could not read it even with
  // its blanks squeezed out.
  struct FormulaField { std::string* field; };
  using Target = std::variant<std::string*,               // text, verbatim
                              std::vector<std::string>*,  // names split at ","
                              double*,                    // strict number
                              StrictInt16Field, LenientInt16Field, LenientInt32Field,
                              FormulaField>;
  std::string_view upperKey;
  Target target;
};

// True when the parser can read the formula once the blanks, tabs and line ends that
// preparation squeezes out are gone (Class1::kMaxTextLength bytes at most).
bool FormulaFitsTheParser(std::string_view formula);

// Reads the key lines of the current section into their targets; lines without "=" and
// unknown keys are ignored, a key given twice keeps its last value. False when a value
// breaks its rule.
bool ReadKeySection(GraphLineReader& reader, const std::vector<SectionKey>& keys);

// Position back from display to data coordinates, one axis: x / axisScale / scale -
// offset / scale, where `offset` is what the record stores for that axis (the parametric
// records store it multiplied by the axis scale, which the caller divides out first).
double ToDataCoordinate(double display, double axisScale, double scale, double offset);

// The row kinds of the row message.
enum class RowKind { Vertex, Polygon, Triangle };

// The longest row, in bytes, that the row message shows whole.
inline constexpr size_t kRowMessageBytes = 200;
// A row as the row message shows it: whole up to kRowMessageBytes; a longer row cut to its
// first kRowMessageBytes bytes or fewer (a whole number of UTF-8 characters) and "...".
// A message box laying out megabytes of text would hold the program up for a minute.
std::string RowForMessage(std::string_view row);

// Shows the row message for a row with the wrong number of fields at line `lineNumber`.
// True when the user chose to skip the row (OK), false to end the read (Cancel).
bool AskSkipBadRow(RowKind kind, int32_t lineNumber, std::string_view row);

// The fewest bytes a row of each kind takes in a file ("0,0,0,0,0,0,0,0" and its line end),
// so that a count no file of `fileBytes` bytes could fill is refused before allocating.
constexpr int64_t kMinVertexRowBytes8 = 16;  // 8 fields
constexpr int64_t kMinVertexRowBytes7 = 14;  // 7 fields
constexpr int64_t kMinPolygonRowBytes = 8;   // at least 4 fields
constexpr int64_t kMinTriangleRowBytes = 8;  // 4 fields
constexpr int64_t kMinLineRowBytes = 6;      // 3 fields

// The most fields of each kind of row: a row of more is refused (polygons: more than the
// 16-bit vertex count holds) or gets the row message.
constexpr size_t kVertexFields8 = 8, kVertexFields7 = 7, kTriangleFields = 4, kLineFields = 3;
constexpr size_t kMaxPolygonFields = 32768;

// The data rows of the row sections ahead of `reader`, found and read as the section readers
// will find and read them (each entry 0 when its head is not found); `reader` is a copy, so
// the caller's position does not move. Bad rows count too: the row message may skip them.
std::vector<size_t> RowsAhead(GraphLineReader reader,
                              std::initializer_list<std::string_view> upperHeads);

// True when an array of `count` elements may be made for a section of `rows` data rows in a
// file of `fileBytes` bytes: a count beyond the rows, or beyond what a file of that size
// could hold, is refused before anything is allocated.
bool CountFits(int64_t count, size_t rows, int64_t minRowBytes, size_t fileBytes);

// A stand-in for memory running out, for tests: when set, it is called with the size of each
// large block that a read or a write of a graph file is about to take (the decoded text, a
// record's arrays, the written text) and may throw std::bad_alloc there. Unset in the program.
inline std::function<void(size_t bytes)> allocationProbe;
inline void ProbeAllocation(size_t bytes) {
  if (allocationProbe) allocationProbe(bytes);
}

// The slot named by a row's first field; nothing when it lies outside 0..size-1.
std::optional<size_t> RowSlot(std::string_view field, size_t size);

// Reads the data rows of the current section. A row is split into at most `maxFields` + 1
// fields (a row of more holds more than any row of its kind may). A row whose number of
// fields `countOk` refuses shows the row message of `kind` (OK skips it); otherwise
// `store(slot, fields)` fills the slot that its first field names. False on Cancel, a slot
// outside 0..size-1, or when `store` refuses the row.
template <class CountOk, class Store>
bool ReadRows(GraphLineReader& reader, RowKind kind, size_t size, size_t maxFields,
              CountOk countOk, Store store) {
  std::string_view line;
  while (reader.NextInSection(line)) {
    const std::vector<std::string_view> fields = SplitFields(line, maxFields);
    if (!countOk(fields.size())) {
      if (!AskSkipBadRow(kind, reader.lineCount(), line)) return false;
      continue;
    }
    auto slot = RowSlot(fields[0], size);
    if (!slot || !store(*slot, fields)) return false;
  }
  return true;
}

// Fields first..first+n-1 as strict numbers into out[0..n-1]; false when one is not a number.
bool StrictFields(const std::vector<std::string_view>& fields, size_t first, size_t n,
                  double* out);

// True when every vertex number lies in 0..vertexCount-1.
bool IndexInRange(int32_t index, size_t vertexCount);

// The placement that the parametric readers compute from the box read from the file:
// offsets minus the box centre, k = 4 / the largest extent (ties to the later axis in x, y;
// z only when strictly larger). Nothing when the largest extent is 0 or a result is not
// finite.
struct BoxPlacement {
  double offsetX, offsetY, offsetZ;  // minus the centre (before multiplying by k)
  double k;
};
std::optional<BoxPlacement> PlaceInFourUnitBox(double xMin, double xMax, double yMin,
                                               double yMax, double zMin, double zMax);

}  // namespace velmora::files
