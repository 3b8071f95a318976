// The implicit surface section of a graph data file (kind 0).
#include "files/implicit_section.h"

#include <cmath>
#include <string>

#include "files/graph_rows.h"
#include "mesh/box_corners.h"

namespace velmora::files {
namespace {

// The keys of "[Function Definition]".
std::vector<SectionKey> DefinitionKeys(mesh::FunctionDef& d) {
  using K = SectionKey;
  // Text keys are stored as written. Bounds are strict numbers, VarsNumber must be an exact int16,
  // and Coordinate is read leniently, so "1  '..." gives 1.
  return {{"NAME", &d.Name},
          {"EXPRESSION", K::FormulaField{&d.Expression}},
          {"X1", &d.X1},
          {"Y1", &d.Y1},
          {"Z1", &d.Z1},
          {"X2", &d.X2},
          {"Y2", &d.Y2},
          {"Z2", &d.Z2},
          {"VARSNUMBER", K::StrictInt16Field{&d.VarsNumber}},
          {"VARS", &d.Vars},
          {"COORDINATE", K::LenientInt32Field{&d.Coordinate}}};
}

// The counts are kept apart from the record so that CountFits can test them against the rows ahead
// before any array is sized.
struct DataCounts {
  int32_t vertices = 0, polygons = 0, triangles = 0;
};

// The keys of "[Data]"; the angular ranges are not read.
std::vector<SectionKey> DataKeys(mesh::SolidGraph& s, DataCounts& counts) {
  using K = SectionKey;
  // The counts and the two error vertex indexes are read leniently; the bounds, Max/MinError and
  // the divisions are read strictly.
  return {{"VERTICESNUMBER", K::LenientInt32Field{&counts.vertices}},
          {"POLYGONSNUMBER", K::LenientInt32Field{&counts.polygons}},
          {"TRIANGLESNUMBER", K::LenientInt32Field{&counts.triangles}},
          {"XMIN", &s.XMin},
          {"YMIN", &s.YMin},
          {"ZMIN", &s.ZMin},
          {"XMAX", &s.XMax},
          {"YMAX", &s.YMax},
          {"ZMAX", &s.ZMax},
          {"XDIV", K::StrictInt16Field{&s.XDiv}},
          {"YDIV", K::StrictInt16Field{&s.YDiv}},
          {"ZDIV", K::StrictInt16Field{&s.ZDiv}},
          {"MAXERROR", &s.MaxError},
          {"MINERROR", &s.MinError},
          {"MAXERRORVERTEXINDEX", K::LenientInt32Field{&s.MaxErrorVertexIndex}},
          {"MINERRORVERTEXINDEX", K::LenientInt32Field{&s.MinErrorVertexIndex}}};
}

bool ReadTriangles(GraphLineReader& reader, std::vector<mesh::GraphTriangle>& triangles) {
  return ReadRows(
      reader, RowKind::Triangle, triangles.size(), kTriangleFields,
      [](size_t n) { return n == kTriangleFields; },
      [&triangles](size_t slot, const std::vector<std::string_view>& fields) {
        // The vertex numbers are read leniently. Their range is checked only after every section
        // is read.
        auto p1 = LenientInt32(fields[1]), p2 = LenientInt32(fields[2]);
        auto p3 = LenientInt32(fields[3]);
        if (!p1 || !p2 || !p3) return false;
        triangles[slot] = mesh::GraphTriangle{*p1, *p2, *p3, 1};
        return true;
      });
}

// Vertex rows: position, normal and residual; every vertex read is flagged.
bool ReadVertices(GraphLineReader& reader, std::vector<mesh::GraphVertex>& vertices) {
  return ReadRows(
      reader, RowKind::Vertex, vertices.size(), kVertexFields8,
      [](size_t n) { return n == kVertexFields8; },
      [&vertices](size_t slot, const std::vector<std::string_view>& fields) {
        mesh::GraphVertex v;
        // Field 0 is the slot, fields 1..6 are the position and normal, and field 7 is the
        // residual, all strict.
        auto residual = StrictNumber(fields[7]);
        if (!PositionAndNormal(fields, v) || !residual) return false;
        v.RealValue = *residual;
        v.Flag = true;
        vertices[slot] = v;
        return true;
      });
}

}  // namespace

void WriteImplicitData(SectionText& out, const mesh::SolidGraph& s) {
  const mesh::FunctionDef& d = s.Def;
  out.Line("[Function Definition]");
  out.KeyText("Name=", d.Name);
  out.KeyText("Expression=", d.Expression);
  out.KeyReal("X1=", d.X1);
  out.KeyReal("Y1=", d.Y1);
  out.KeyReal("Z1=", d.Z1);
  out.KeyReal("X2=", d.X2);
  out.KeyReal("Y2=", d.Y2);
  out.KeyReal("Z2=", d.Z2);
  out.KeyInt("VarsNumber=", d.VarsNumber);
  out.KeyText("Vars=", JoinNames(d.Vars));
  out.KeyText("Coordinate=", std::to_string(d.Coordinate) + "  '0-Cartesian, 1-Cylindrical, 2-Spherical");
  out.Line("");
  out.Line("[Data]");
  // UncutVerticesNumber is written here; on reading, ReadImplicitData sets it from the vertex
  // count again.
  out.KeyInt("VerticesNumber=", s.UncutVerticesNumber);
  out.KeyInt("PolygonsNumber=", s.PolygonsNumber);
  out.KeyInt("TrianglesNumber=", s.TrianglesNumber);
  out.Line("'顶点所在空间范围");
  out.KeyReal("XMin=", s.XMin);
  out.KeyReal("YMin=", s.YMin);
  out.KeyReal("ZMin=", s.ZMin);
  out.KeyReal("XMax=", s.XMax);
  out.KeyReal("YMax=", s.YMax);
  out.KeyReal("ZMax=", s.ZMax);
  out.KeyInt("XDiv=", s.XDiv);
  out.KeyInt("YDiv=", s.YDiv);
  out.KeyInt("ZDiv=", s.ZDiv);
  out.KeyReal("MaxError=", s.MaxError);
  out.KeyReal("MinError=", s.MinError);
  out.KeyInt("MaxErrorVertexIndex=", s.MaxErrorVertexIndex);
  out.KeyInt("MinErrorVertexIndex=", s.MinErrorVertexIndex);
  // The angular bounds are written for every coordinate kind but 1. DataKeys does not read them
  // back.
  if (d.Coordinate != 1) {
    out.KeyReal("RMin=", s.RMin);
    out.KeyReal("ThetaMin=", s.ThetaMin);
    out.KeyReal("PhiMin=", s.PhiMin);
    out.KeyReal("RMax=", s.RMax);
    out.KeyReal("ThetaMax=", s.ThetaMax);
    out.KeyReal("PhiMax=", s.PhiMax);
  }
  out.Line("");
  out.Line("[VerticesData]");
  out.Line("'VertexNo.,  X  ,  Y  ,  Z  ,  NX  ,  NY  ,  NZ  ,  RealValue");
  // A count beyond the array marks the text failed before any vertex row is written.
  if (s.UncutVerticesNumber < 0 || static_cast<size_t>(s.UncutVerticesNumber) > s.Vertices.size())
    return out.Fail();
  for (int32_t i = 0; i < s.UncutVerticesNumber; ++i) {
    const mesh::GraphVertex& v = s.Vertices[i];
    out.BeginRow(i);
    // Positions are turned back from display to data coordinates. Normals and residuals are
    // written as stored.
    out.RowReal(ToDataCoordinate(v.X, s.AxisScaleX, s.Scale, s.OffsetX));
    out.RowReal(ToDataCoordinate(v.Y, s.AxisScaleY, s.Scale, s.OffsetY));
    out.RowReal(ToDataCoordinate(v.Z, s.AxisScaleZ, s.Scale, s.OffsetZ));
    out.RowReal(v.NX);
    out.RowReal(v.NY);
    out.RowReal(v.NZ);
    out.RowReal(v.RealValue);
    out.EndRow();
    // The writing stops at the first value that cannot be written, so the polygon and triangle
    // sections are left out of a failed text.
    if (out.failed()) return;
  }
  // WritePolygonSection writes the blank line that closes the vertex rows and its own head.
  WritePolygonSection(out, s.Polygons, s.PolygonsNumber);
  out.Line("");
  out.Line("[TrianglesData]");
  out.Line("'TriangleNo.,P1,P2,P3");
  if (s.TrianglesNumber < 0 || static_cast<size_t>(s.TrianglesNumber) > s.Triangles.size())
    return out.Fail();
  for (int32_t i = 0; i < s.TrianglesNumber; ++i) {
    const mesh::GraphTriangle& t = s.Triangles[i];
    out.BeginRow(i);
    out.RowInt(t.P1);
    out.RowInt(t.P2);
    out.RowInt(t.P3);
    out.EndRow();
  }
}

bool ReadImplicitData(GraphLineReader& reader, mesh::SolidGraph& target) {
  // The record is built in a local copy, so target stays unchanged on every false return.
  mesh::SolidGraph s{};
  // A missing section is skipped, and its keys keep the defaults of the fresh record.
  if (reader.FindSection("[FUNCTION DEFINITION]") && !ReadKeySection(reader, DefinitionKeys(s.Def)))
    return false;
  DataCounts counts;
  if (reader.FindSection("[DATA]") && !ReadKeySection(reader, DataKeys(s, counts))) return false;
  // The counts are checked before any array is made: a negative count, one beyond the rows
  // of its section, or one that no file of this size could fill, is refused.
  const size_t bytes = reader.textSize();
  // The copy scans from just after [Data]; a head placed before that point counts 0 rows.
  const std::vector<size_t> rows =
      RowsAhead(reader, {"[VERTICESDATA]", "[POLYGONSDATA]", "[TRIANGLESDATA]"});
  if (!CountFits(counts.vertices, rows[0], kMinVertexRowBytes8, bytes) ||
      !CountFits(counts.polygons, rows[1], kMinPolygonRowBytes, bytes) ||
      !CountFits(counts.triangles, rows[2], kMinTriangleRowBytes, bytes))
    return false;
  // After CountFits every count is non-negative, so the converted products are the byte sizes of
  // the three arrays.
  ProbeAllocation(counts.vertices * sizeof(mesh::GraphVertex) +
                  counts.polygons * sizeof(mesh::GraphPolygon) +
                  counts.triangles * sizeof(mesh::GraphTriangle));
  s.VerticesNumber = counts.vertices;
  s.PolygonsNumber = counts.polygons;
  s.TrianglesNumber = counts.triangles;
  s.Vertices.resize(static_cast<size_t>(counts.vertices));
  s.Polygons.resize(static_cast<size_t>(counts.polygons));
  s.Triangles.resize(static_cast<size_t>(counts.triangles));

  // Slots that no row names keep their default value; ReadRows only fills the slots it is given.
  if (reader.FindSection("[VERTICESDATA]") && !ReadVertices(reader, s.Vertices)) return false;
  if (reader.FindSection("[POLYGONSDATA]") && !ReadPolygonRows(reader, s.Polygons)) return false;
  if (reader.FindSection("[TRIANGLESDATA]") && !ReadTriangles(reader, s.Triangles)) return false;

  // Every vertex number must name a vertex of the file: the drawing code indexes with them.
  const size_t n = s.Vertices.size();
  // The arrays were sized to the counts, so n is the declared vertex count.
  if (!PolygonsInRange(s.Polygons, n)) return false;
  for (const mesh::GraphTriangle& t : s.Triangles)
    if (!IndexInRange(t.P1, n) || !IndexInRange(t.P2, n) || !IndexInRange(t.P3, n)) return false;

  s.UncutVerticesNumber = s.VerticesNumber;
  // The centre of the box read from [Data]. Huge bounds can overflow the sum, and that is caught
  // by the finiteness test.
  s.CentreX = (s.XMax + s.XMin) / 2;
  s.CentreY = (s.YMax + s.YMin) / 2;
  s.CentreZ = (s.ZMax + s.ZMin) / 2;
  if (!std::isfinite(s.CentreX) || !std::isfinite(s.CentreY) || !std::isfinite(s.CentreZ))
    return false;
  // These values make the display transform the identity, so ToDataCoordinate gives back each
  // coordinate unchanged on writing (x / 1 / 1 - 0 / 1 = x).
  s.OffsetX = s.OffsetY = s.OffsetZ = 0;
  s.Scale = 1;
  s.AxisScaleX = s.AxisScaleY = s.AxisScaleZ = 1;
  mesh::SetSolidCorners(s);
  // The record replaces target only once every check has passed.
  target = std::move(s);
  return true;
}

}  // namespace velmora::files
