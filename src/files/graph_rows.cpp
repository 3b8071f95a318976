// Rows and values that more than one section of the graph data file uses.
#include "files/graph_rows.h"

namespace velmora::files {

// The head is written before the count is checked, so a text marked failed still ends with the
// head. Row i writes the polygon's index and then its first Count vertex numbers, each after a
// comma.
void WritePolygonSection(SectionText& out, const std::vector<mesh::GraphPolygon>& polygons,
                         int32_t count) {
  out.Line("");
  out.Line("[PolygonsData]");
  out.Line("");
  out.Line("'PolygonNo.,P1,P2,P3,...");
  // A negative count, or one above the array size, marks the text failed before any row is
  // written, so rows 0..count-1 only index polygons that exist.
  if (count < 0 || static_cast<size_t>(count) > polygons.size()) return out.Fail();
  for (int32_t i = 0; i < count; ++i) {
    const mesh::GraphPolygon& p = polygons[i];
    // Each polygon's own Count is checked against its Indices in the same way. Rows written before
    // a refused polygon stay in the text.
    if (p.Count < 0 || static_cast<size_t>(p.Count) > p.Indices.size()) return out.Fail();
    out.BeginRow(i);
    for (int j = 0; j < p.Count; ++j) out.RowInt(p.Indices[j]);
    out.EndRow();
  }
}

bool ReadPolygonRows(GraphLineReader& reader, std::vector<mesh::GraphPolygon>& polygons) {
  return ReadRows(
      reader, RowKind::Polygon, polygons.size(), kMaxPolygonFields,
      [](size_t n) { return n >= 4; },
      [&polygons](size_t slot, const std::vector<std::string_view>& fields) {
        if (fields.size() > kMaxPolygonFields) return false;  // the vertex count is 16-bit
        mesh::GraphPolygon p{};
        p.Count = static_cast<int16_t>(fields.size() - 1);
        p.Indices.resize(fields.size() - 1);
        for (size_t j = 1; j < fields.size(); ++j) {
          // This is a lenient read: "7x" gives 7 and "x" gives 0. Only a number that is infinite
          // or outside int32 is refused here; PolygonsInRange checks the range after all sections
          // are read.
          auto index = LenientInt32(fields[j]);
          if (!index) return false;
          p.Indices[j - 1] = *index;
        }
        p.Flag = 1;
        polygons[slot] = std::move(p);
        return true;
      });
}

bool PositionAndNormal(const std::vector<std::string_view>& fields, mesh::GraphVertex& v) {
  double f[6];
  if (!StrictFields(fields, 1, 6, f)) return false;
  // The vertex is reset first, so every member not set below keeps its default value.
  v = mesh::GraphVertex{};
  v.X = f[0];
  v.Y = f[1];
  v.Z = f[2];
  v.NX = f[3];
  v.NY = f[4];
  v.NZ = f[5];
  return true;
}

bool PolygonsInRange(const std::vector<mesh::GraphPolygon>& polygons, size_t vertexCount) {
  for (const mesh::GraphPolygon& p : polygons)
    for (int32_t index : p.Indices)
      if (!IndexInRange(index, vertexCount)) return false;
  return true;
}

}  // namespace velmora::files
