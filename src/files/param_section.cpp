// The parametric sections of a graph data file: surface (kind 1) and curve (kind 2).
#include "files/param_section.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "files/graph_rows.h"

namespace velmora::files {
namespace {

// ---- What the surface and the curve share ----

// The "[Function Definition]" keys that the surface and the curve share.
template <class Graph>
std::vector<SectionKey> CommonDefinitionKeys(Graph& g) {
  using K = SectionKey;
  // The keys hold pointers into `g`, so the returned list is usable only while `g` lives. The key
  // names are upper case, like the section names the readers search for, while the writers below
  // emit mixed case such as "uMin=".
  return {{"NAME", &g.Name},
          {"FUNCTIONX", K::FormulaField{&g.X.Expression}},
          {"FUNCTIONY", K::FormulaField{&g.Y.Expression}},
          {"FUNCTIONZ", K::FormulaField{&g.Z.Expression}},
          {"UMIN", &g.uMin},
          {"UMAX", &g.uMax},
          {"UDIV", K::StrictInt16Field{&g.uDiv}},
          {"VARSNUMBERX", K::LenientInt16Field{&g.X.VarsNumber}},
          {"VARSNUMBERY", K::LenientInt16Field{&g.Y.VarsNumber}},
          {"VARSNUMBERZ", K::LenientInt16Field{&g.Z.VarsNumber}}};
}

// "[Data]": the vertex count, the count of polygons or segments, and the box.
template <class Graph>
std::vector<SectionKey> DataKeys(Graph& g, std::string_view upperElementKey, int32_t& vertices,
                                 int32_t& elements) {
  using K = SectionKey;
  // The two counts go through pointers to the caller's locals rather than into `g`, so the caller
  // can check them against the file before sizing any array. `upperElementKey` is "POLYGONSNUMBER"
  // or "LINESNUMBER".
  return {{"VERTICESNUMBER", K::LenientInt32Field{&vertices}},
          {upperElementKey, K::LenientInt32Field{&elements}},
          {"XMIN", &g.XMin},
          {"YMIN", &g.YMin},
          {"ZMIN", &g.ZMin},
          {"XMAX", &g.XMax},
          {"YMAX", &g.YMax},
          {"ZMAX", &g.ZMax}};
}

// Definition lines 3 to 8 of both kinds up to "uMax=": the formulas and the first range.
template <class Graph>
void WriteFormulas(SectionText& out, const Graph& g) {
  // Both writers call this first and then append their own keys after "uMax=": the surface its
  // v-range, the curve goes straight to "uDiv=".
  out.Line("[Function Definition]");
  out.KeyText("Name=", g.Name);
  out.KeyText("FunctionX=", g.X.Expression);
  out.KeyText("FunctionY=", g.Y.Expression);
  out.KeyText("FunctionZ=", g.Z.Expression);
  out.KeyReal("uMin=", g.uMin);
  out.KeyReal("uMax=", g.uMax);
}

// The box in data units, the axis scales of "Change Scale" divided out.
template <class Graph>
void WriteBox(SectionText& out, const Graph& g) {
  out.Line("'顶点所在空间范围");
  // A record just read has all three axis scales at 1 (PlaceFromBox), so its box is written back
  // exactly as it was read.
  out.KeyReal("XMin=", g.XMin / g.AxisScaleX);
  out.KeyReal("YMin=", g.YMin / g.AxisScaleY);
  out.KeyReal("ZMin=", g.ZMin / g.AxisScaleZ);
  out.KeyReal("XMax=", g.XMax / g.AxisScaleX);
  out.KeyReal("YMax=", g.YMax / g.AxisScaleY);
  out.KeyReal("ZMax=", g.ZMax / g.AxisScaleZ);
  out.Line("");
}

// Index, then the position taken back to data coordinates and the normal as stored. The
// offsets are stored multiplied by the axis scales, which is divided out first.
template <class Graph>
void WriteVertexPositionAndNormal(SectionText& out, const Graph& g, int64_t i) {
  const mesh::GraphVertex& v = g.Vertices[i];
  out.BeginRow(i);
  out.RowReal(ToDataCoordinate(v.X, g.AxisScaleX, g.Scale, g.OffsetX / g.AxisScaleX));
  out.RowReal(ToDataCoordinate(v.Y, g.AxisScaleY, g.Scale, g.OffsetY / g.AxisScaleY));
  out.RowReal(ToDataCoordinate(v.Z, g.AxisScaleZ, g.Scale, g.OffsetZ / g.AxisScaleZ));
  out.RowReal(v.NX);
  out.RowReal(v.NY);
  out.RowReal(v.NZ);
}

// Vertex rows of `fieldCount` fields (8 with the surface's Flag, 7 for the curve).
bool ReadVertexRows(GraphLineReader& reader, std::vector<mesh::GraphVertex>& vertices,
                    size_t fieldCount) {
  // Only rows with exactly `fieldCount` fields are accepted, and each row fills the slot ReadRows
  // hands over, so `vertices` must already be sized from the count in "[Data]".
  return ReadRows(
      reader, RowKind::Vertex, vertices.size(), fieldCount,
      [fieldCount](size_t n) { return n == fieldCount; },
      [&](size_t slot, const std::vector<std::string_view>& fields) {
        mesh::GraphVertex v;
        if (!PositionAndNormal(fields, v)) return false;
        // The && keeps fields[7] from being touched on 7-field curve rows, whose Flag stays false.
        // On 8-field rows only a value of exactly 1 sets Flag, so "0" or "2" marks the point
        // invalid.
        v.Flag = fieldCount == kVertexFields8 && LenientNumber(fields[7]) == 1;
        vertices[slot] = v;
        return true;
      });
}

// Centres the mesh and fits it into the 4-unit box computed from the box read; false when
// the box has no extent or a result is not finite.
template <class Graph>
bool PlaceFromBox(Graph& g) {
  // The callers pass a fresh record, not `target`, so a failure part way through the vertex loop
  // leaves only a discarded, half-placed copy.
  auto p = PlaceInFourUnitBox(g.XMin, g.XMax, g.YMin, g.YMax, g.ZMin, g.ZMax);
  if (!p) return false;
  // Each coordinate becomes (v + offset) * k. For example, with offsetX = -1 and k = 2, X = 3
  // becomes 4.
  for (mesh::GraphVertex& v : g.Vertices) {
    v.X = (v.X + p->offsetX) * p->k;
    v.Y = (v.Y + p->offsetY) * p->k;
    v.Z = (v.Z + p->offsetZ) * p->k;
    if (!std::isfinite(v.X) || !std::isfinite(v.Y) || !std::isfinite(v.Z)) return false;
  }
  // The offsets are stored already multiplied by k (-2 in the example) and Scale is k. The axis
  // scales are reset to 1, since the positions read were data coordinates with no axis scale
  // applied.
  g.OffsetX = p->offsetX * p->k;
  g.OffsetY = p->offsetY * p->k;
  g.OffsetZ = p->offsetZ * p->k;
  g.Scale = p->k;
  g.AxisScaleX = g.AxisScaleY = g.AxisScaleZ = 1;
  return true;
}

}  // namespace

// ---- Parametric surface ----

void WriteParamData(SectionText& out, const mesh::ParamGraph& s) {
  WriteFormulas(out, s);
  out.KeyReal("vMin=", s.vMin);
  out.KeyReal("vMax=", s.vMax);
  out.KeyInt("uDiv=", s.uDiv);
  out.KeyInt("vDiv=", s.vDiv);
  out.KeyInt("VarsNumberX=", s.X.VarsNumber);
  out.KeyInt("VarsNumberY=", s.Y.VarsNumber);
  out.KeyInt("VarsNumberZ=", s.Z.VarsNumber);
  out.KeyText("VarsX=", JoinNames(s.X.Vars));
  out.KeyText("VarsY=", JoinNames(s.Y.Vars));
  out.KeyText("VarsZ=", JoinNames(s.Z.Vars));
  out.Line("[Data]");
  // Every grid slot the record holds, valid or not.
  const int64_t slots = static_cast<int64_t>(s.Vertices.size());
  // VerticesNumber counts only valid points, so it may be below the slot count but never above it.
  // A count outside that range marks `out` failed after the header lines are already appended.
  // Slots flagged 1, 0, 1 hold VerticesNumber 2 yet write "VerticesNumber=3" and three rows.
  if (s.VerticesNumber < 0 || s.VerticesNumber > slots) return out.Fail();
  out.KeyInt("VerticesNumber=", slots);
  out.KeyInt("PolygonsNumber=", s.PolygonsNumber);
  WriteBox(out, s);
  out.Line("[VerticesData]");
  out.Line("'VertexNo.,  X  ,  Y  ,  Z  ,  NX  ,  NY  ,  NZ");
  for (int64_t i = 0; i < slots; ++i) {
    WriteVertexPositionAndNormal(out, s, i);
    // Flag goes out as the eighth field so the reader can tell valid slots from the failed ones
    // written alongside them.
    out.RowInt(s.Vertices[i].Flag ? 1 : 0);
    out.EndRow();
    // Stops at the first failed row, in which case the polygon section is not appended.
    if (out.failed()) return;
  }
  WritePolygonSection(out, s.Polygons, s.PolygonsNumber);
}

bool ReadParamData(GraphLineReader& reader, mesh::ParamGraph& target) {
  mesh::ParamGraph s{};
  std::vector<SectionKey> definition = CommonDefinitionKeys(s);
  definition.insert(definition.end(), {{"VMIN", &s.vMin},
                                       {"VMAX", &s.vMax},
                                       {"VDIV", SectionKey::StrictInt16Field{&s.vDiv}},
                                       {"VARSX", &s.X.Vars},
                                       {"VARSY", &s.Y.Vars},
                                       {"VARSZ", &s.Z.Vars}});
  // A missing section is skipped rather than treated as an error: its keys keep the fresh record's
  // values, and counts left at 0 give empty arrays.
  if (reader.FindSection("[FUNCTION DEFINITION]") && !ReadKeySection(reader, definition))
    return false;
  int32_t vertices = 0, polygons = 0;
  if (reader.FindSection("[DATA]") &&
      !ReadKeySection(reader, DataKeys(s, "POLYGONSNUMBER", vertices, polygons)))
    return false;
  // Both counts are checked against the rows found ahead under each data section and against the
  // text's size before the resizes below. A count the file could not hold therefore fails here
  // instead of sizing a huge array.
  const size_t bytes = reader.textSize();
  const std::vector<size_t> rows = RowsAhead(reader, {"[VERTICESDATA]", "[POLYGONSDATA]"});
  if (!CountFits(vertices, rows[0], kMinVertexRowBytes8, bytes) ||
      !CountFits(polygons, rows[1], kMinPolygonRowBytes, bytes))
    return false;
  ProbeAllocation(vertices * sizeof(mesh::GraphVertex) + polygons * sizeof(mesh::GraphPolygon));
  s.Vertices.resize(static_cast<size_t>(vertices));
  s.Polygons.resize(static_cast<size_t>(polygons));
  // PolygonsNumber is the count as read, whereas VerticesNumber is set only after the rows are in,
  // from their Flags.
  s.PolygonsNumber = polygons;

  if (reader.FindSection("[VERTICESDATA]") && !ReadVertexRows(reader, s.Vertices, kVertexFields8))
    return false;
  if (reader.FindSection("[POLYGONSDATA]") && !ReadPolygonRows(reader, s.Polygons)) return false;
  // Polygon vertex numbers are checked against the slot count, not the valid points, so a polygon
  // may name a slot whose Flag is unset.
  if (!PolygonsInRange(s.Polygons, s.Vertices.size())) return false;

  s.VerticesNumber = static_cast<int32_t>(
      std::count_if(s.Vertices.begin(), s.Vertices.end(), [](const auto& v) { return v.Flag; }));
  // Placing comes last because it needs both the vertices read and the box from "[Data]".
  if (!PlaceFromBox(s)) return false;
  target = std::move(s);
  return true;
}

// ---- Parametric curve ----

void WriteCurveData(SectionText& out, const mesh::CurveGraph& c) {
  WriteFormulas(out, c);
  out.KeyInt("uDiv=", c.uDiv);
  out.KeyInt("VarsNumberX=", c.X.VarsNumber);
  out.KeyInt("VarsNumberY=", c.Y.VarsNumber);
  out.KeyInt("VarsNumberZ=", c.Z.VarsNumber);
  out.Line("[Data]");
  out.KeyInt("VerticesNumber=", c.VerticesNumber);
  out.KeyInt("LinesNumber=", c.LinesNumber);
  WriteBox(out, c);
  out.Line("[VerticesData]");
  out.Line("'VertexNo.,  X  ,  Y  ,  Z  ,  NX  ,  NY  ,  NZ");
  // Unlike the surface, the curve writes only its first VerticesNumber vertices. The bound is
  // checked after the "[Data]" and header lines are already appended.
  if (c.VerticesNumber < 0 || static_cast<size_t>(c.VerticesNumber) > c.Vertices.size())
    return out.Fail();
  for (int32_t i = 0; i < c.VerticesNumber; ++i) {
    WriteVertexPositionAndNormal(out, c, i);
    out.EndRow();
    if (out.failed()) return;
  }
  out.Line("");
  out.Line("[LinesData]");
  out.Line("");
  out.Line("'LineNo.,P1,P2,P3,...");
  if (c.LinesNumber < 0 || static_cast<size_t>(c.LinesNumber) > c.Lines.size()) return out.Fail();
  for (int32_t i = 0; i < c.LinesNumber; ++i) {
    out.BeginRow(i);
    out.RowInt(c.Lines[i].P1);
    out.RowInt(c.Lines[i].P2);
    out.EndRow();
  }
}

bool ReadCurveData(GraphLineReader& reader, mesh::CurveGraph& target) {
  mesh::CurveGraph c{};
  if (reader.FindSection("[FUNCTION DEFINITION]") &&
      !ReadKeySection(reader, CommonDefinitionKeys(c)))
    return false;
  int32_t vertices = 0, lines = 0;
  if (reader.FindSection("[DATA]") &&
      !ReadKeySection(reader, DataKeys(c, "LINESNUMBER", vertices, lines)))
    return false;
  const size_t bytes = reader.textSize();
  const std::vector<size_t> rows = RowsAhead(reader, {"[VERTICESDATA]", "[LINESDATA]"});
  if (!CountFits(vertices, rows[0], kMinVertexRowBytes7, bytes) ||
      !CountFits(lines, rows[1], kMinLineRowBytes, bytes))
    return false;
  ProbeAllocation(vertices * sizeof(mesh::GraphVertex) + lines * sizeof(mesh::GraphLine));
  // Both counts come straight from "[Data]", so every slot counts as a vertex and Flag stays false
  // on 7-field rows.
  c.VerticesNumber = vertices;
  c.LinesNumber = lines;
  c.Vertices.resize(static_cast<size_t>(vertices));
  c.Lines.resize(static_cast<size_t>(lines));

  if (reader.FindSection("[VERTICESDATA]") && !ReadVertexRows(reader, c.Vertices, kVertexFields7))
    return false;
  // Line rows use the polygon row kind but accept only rows of exactly kLineFields fields; fields
  // 1 and 2 are the endpoints.
  if (reader.FindSection("[LINESDATA]") &&
      !ReadRows(reader, RowKind::Polygon, c.Lines.size(), kLineFields,
                [](size_t n) { return n == kLineFields; },
                [&c](size_t slot, const std::vector<std::string_view>& fields) {
                  auto p1 = LenientInt32(fields[1]), p2 = LenientInt32(fields[2]);
                  if (!p1 || !p2) return false;
                  c.Lines[slot] = mesh::GraphLine{*p1, *p2};
                  return true;
                }))
    return false;
  // Runs once all rows are in, so each endpoint must index into the vertex array sized from
  // "[Data]", whatever order the rows came in.
  for (const mesh::GraphLine& l : c.Lines)
    if (!IndexInRange(l.P1, c.Vertices.size()) || !IndexInRange(l.P2, c.Vertices.size()))
      return false;

  if (!PlaceFromBox(c)) return false;
  target = std::move(c);
  return true;
}

}  // namespace velmora::files
