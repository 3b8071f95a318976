// Compiling the graph records into the display lists of the solids and of the parametric
// objects.
#include "view/display_lists.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "eval/view_settings.h"
#include "mesh/graph_records.h"
#include "view/view_state.h"

namespace velmora::view {

namespace {

using mesh::GraphLine;
using mesh::GraphPolygon;
using mesh::GraphTriangle;
using mesh::GraphVertex;

// The number of elements that may be read: the record's count, never beyond its array.
template <typename Array>
size_t Used(const Array& v, int32_t count) {
  return count <= 0 ? 0 : std::min(v.size(), static_cast<size_t>(count));
}

// The vertex with number i, or nothing when the number lies outside the array.
const GraphVertex* VertexAt(const std::vector<GraphVertex>& v, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

// Opens a new list, stores its number in `field` and compiles `emit` into it.
template <typename F>
void Compile(int32_t& field, F&& body) {
  const GLuint id = glGenLists(1);
  field = static_cast<int32_t>(id);
  if (id == 0) return;
  glNewList(id, GL_COMPILE);
  body();
  glEndList();
}

void Release(int32_t& field, bool live) {
  if (field != 0 && live) glDeleteLists(static_cast<GLuint>(field), 1);
  field = 0;
}

void Vertex(const GraphVertex& v) { glVertex3d(v.X, v.Y, v.Z); }
void NormalVertex(const GraphVertex& v) {
  glNormal3d(v.NX, v.NY, v.NZ);
  glVertex3d(v.X, v.Y, v.Z);
}

// One point per vertex whose Flag equals `plus`. With pick names each point has its own
// begin/end pair followed by its vertex number as a name; without them the points go in
// one batch (the same picture in far fewer commands).
void EmitPoints(const std::vector<GraphVertex>& v, size_t n, bool plus, bool names) {
  if (!names) glBegin(GL_POINTS);
  for (size_t i = 0; i < n; ++i) {
    if (v[i].Flag != plus) continue;
    if (names) glBegin(GL_POINTS);
    Vertex(v[i]);
    if (names) {
      glEnd();
      glPushName(static_cast<GLuint>(i));
    }
  }
  if (!names) glEnd();
}

// The normal-vector segment P .. P + L*N of each selected vertex.
void EmitNormals(const std::vector<GraphVertex>& v, size_t n, double L, GLenum primitive,
                 bool onlyFlag, bool plus) {
  for (size_t i = 0; i < n; ++i) {
    if (onlyFlag ? v[i].Flag != plus : !v[i].Flag) continue;
    glBegin(primitive);
    glVertex3d(v[i].X, v[i].Y, v[i].Z);
    glVertex3d(v[i].X + L * v[i].NX, v[i].Y + L * v[i].NY, v[i].Z + L * v[i].NZ);
    glEnd();
  }
}

// Faces are compiled as one batch of triangles per list, each face split the way the
// rasteriser splits a polygon: corners c0 .. c(n-1) give the triangles (c(i+1), c(i+2), c0),
// with the edge flag set only on the polygon's own edges. The picture is that of one polygon
// pair per face: flat shading takes the colour of the face's first corner (the last of each
// triangle), and line and point mode show the polygon's outline and corners only. A list of
// one begin/end pair per face would cost Mesa a table entry per face that it does not give
// back when the list is deleted or its context ends (12 bytes a face with Mesa 22.3), so
// every rebuild and every return from software mode would keep memory in proportion to the
// mesh.
class FaceBatch {
 public:
  FaceBatch() { glBegin(GL_TRIANGLES); }
  ~FaceBatch() {
    glEnd();
    glEdgeFlag(GL_TRUE);  // the current flag as the frame expects it after the list
  }
  FaceBatch(const FaceBatch&) = delete;
  FaceBatch& operator=(const FaceBatch&) = delete;

  // One face of `n` corners; corner(j) sends the normal and the position of corner j.
  template <typename Corner>
  void Face(size_t n, Corner&& corner) {
    for (size_t i = 0; i + 2 < n; ++i) {
      glEdgeFlag(GL_TRUE);
      corner(i + 1);
      glEdgeFlag(i + 3 == n ? GL_TRUE : GL_FALSE);
      corner(i + 2);
      glEdgeFlag(i == 0 ? GL_TRUE : GL_FALSE);
      corner(0);
    }
  }
  // A face through the given vertices, each with its normal.
  void Face(const std::vector<const GraphVertex*>& c) {
    Face(c.size(), [&](size_t j) { NormalVertex(*c[j]); });
  }
};

// The triangles with `flag`, each a face of its corners P1, P2, P3 with their normals.
void EmitTriangles(const std::vector<GraphVertex>& v, const std::vector<GraphTriangle>& t,
                   size_t n, int16_t flag, FaceBatch& batch) {
  std::vector<const GraphVertex*> corners(3);
  for (size_t i = 0; i < n; ++i) {
    if (t[i].Flag != flag) continue;
    corners = {VertexAt(v, t[i].P1), VertexAt(v, t[i].P2), VertexAt(v, t[i].P3)};
    if (corners[0] == nullptr || corners[1] == nullptr || corners[2] == nullptr) continue;
    batch.Face(corners);
  }
}

// The corners of polygon `p` that name a vertex, in order.
void PolygonCorners(const std::vector<GraphVertex>& v, const GraphPolygon& p,
                    std::vector<const GraphVertex*>& out) {
  out.clear();
  const size_t corners = Used(p.Indices, p.Count);
  for (size_t j = 0; j < corners; ++j)
    if (const GraphVertex* c = VertexAt(v, p.Indices[j])) out.push_back(c);
}

// Every polygon (with `flag`, or all when `anyFlag`), corner by corner with its normal.
void EmitPolygons(const std::vector<GraphVertex>& v, const std::vector<GraphPolygon>& p,
                  size_t n, int16_t flag, bool anyFlag, FaceBatch& batch) {
  std::vector<const GraphVertex*> corners;
  for (size_t i = 0; i < n; ++i) {
    if (!anyFlag && p[i].Flag != flag) continue;
    PolygonCorners(v, p[i], corners);
    batch.Face(corners);
  }
}

void EmitLines(const std::vector<GraphVertex>& v, const std::vector<GraphLine>& l, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const GraphVertex* a = VertexAt(v, l[i].P1);
    const GraphVertex* b = VertexAt(v, l[i].P2);
    if (a == nullptr || b == nullptr) continue;
    glBegin(GL_LINES);
    Vertex(*a);
    Vertex(*b);
    glEnd();
  }
}

struct SideLists {
  int32_t *pointsPlus, *pointsMinus, *normalsPlus, *normalsMinus;
  int32_t *trianglesPlus, *trianglesMinus, *polygonsPlus, *polygonsMinus;
};

void BuildSolidPoints(const mesh::SolidGraph& s, const SideLists& l, bool names) {
  const size_t nv = Used(s.Vertices, s.VerticesNumber);
  if (s.VerticesNumber < 1) return;
  Compile(*l.pointsPlus, [&] { EmitPoints(s.Vertices, nv, true, names); });
  Compile(*l.pointsMinus, [&] { EmitPoints(s.Vertices, nv, false, names); });
}

void BuildSolidNormals(const mesh::SolidGraph& s, const SideLists& l, double L) {
  const size_t nv = Used(s.Vertices, s.VerticesNumber);
  if (s.VerticesNumber < 1) return;
  Compile(*l.normalsPlus, [&] { EmitNormals(s.Vertices, nv, L, GL_LINE_LOOP, true, true); });
  Compile(*l.normalsMinus, [&] { EmitNormals(s.Vertices, nv, L, GL_LINE_LOOP, true, false); });
}

void BuildSolidTriangles(const mesh::SolidGraph& s, int32_t& plus, int32_t& minus) {
  if (s.TrianglesNumber < 1) return;
  const size_t nt = Used(s.Triangles, s.TrianglesNumber);
  const size_t nc = Used(s.CutTriangles, s.CutTrianglesNumber);
  for (int16_t flag : {int16_t{1}, int16_t{-1}}) {
    Compile(flag == 1 ? plus : minus, [&] {
      FaceBatch batch;
      EmitTriangles(s.Vertices, s.Triangles, nt, flag, batch);
      EmitTriangles(s.Vertices, s.CutTriangles, nc, flag, batch);
    });
  }
}

void BuildSolidPolygons(const mesh::SolidGraph& s, int32_t& plus, int32_t& minus) {
  if (s.PolygonsNumber < 1) return;
  const size_t np = Used(s.Polygons, s.PolygonsNumber);
  const size_t nc = Used(s.CutPolygons, s.CutPolygonsNumber);
  for (int16_t flag : {int16_t{1}, int16_t{-1}}) {
    Compile(flag == 1 ? plus : minus, [&] {
      FaceBatch batch;
      EmitPolygons(s.Vertices, s.Polygons, np, flag, false, batch);
      EmitPolygons(s.Vertices, s.CutPolygons, nc, flag, false, batch);
    });
  }
}

// The grid edges of Solid A and the sign of the function at each grid point. The edges go
// in one batch of segments and each label calls its glyph's list directly: the same picture
// as one begin/end pair per edge and a glPrint per label, in a fraction of the commands
// (a 30-division tetrahedra grid has about 230000 edges and 33000 labels).
void BuildGrid(const mesh::SolidGraph& a, int32_t& field, cGL& gl) {
  if (a.GridEdgesNumber < 1) return;
  Compile(field, [&] {
    const auto& pts = a.GridPoints;
    auto point = [&](int32_t i) -> const mesh::GridPoint* {
      return i > 0 && static_cast<size_t>(i) < pts.size() ? &pts[static_cast<size_t>(i)] : nullptr;
    };
    const size_t ne = std::min(a.GridEdges.size(), static_cast<size_t>(a.GridEdgesNumber) + 1);
    glBegin(GL_LINES);
    for (size_t i = 1; i < ne; ++i) {
      const mesh::GridEdge& e = a.GridEdges[i];
      if (e.A <= 0 || e.B <= 0) continue;
      const mesh::GridPoint* p = point(e.A);
      const mesh::GridPoint* q = point(e.B);
      if (p == nullptr || q == nullptr) continue;
      glVertex3d(p->X, p->Y, p->Z);
      glVertex3d(q->X, q->Y, q->Z);
    }
    glEnd();
    const GLuint plus = gl.GlyphList('+'), minus = gl.GlyphList('-'), zero = gl.GlyphList('0');
    if (plus == 0) return;  // no font: no labels
    const size_t np = std::min(pts.size(), static_cast<size_t>(std::max(a.GridPointsNumber, 0)) + 1);
    for (size_t i = 1; i < np; ++i) {
      glRasterPos3f(static_cast<float>(pts[i].X), static_cast<float>(pts[i].Y),
                    static_cast<float>(pts[i].Z));
      glCallList(pts[i].Value > 0 ? plus : pts[i].Value < 0 ? minus : zero);
    }
  });
}

// Solid A's polygons moved along their normals by their residuals.
void BuildErrorSurface(const mesh::SolidGraph& a, int32_t& field) {
  if (a.PolygonsNumber < 1) return;
  const double d = (a.MaxError - a.MinError) * 4;
  const size_t np = Used(a.Polygons, a.PolygonsNumber);
  Compile(field, [&] {
    FaceBatch batch;
    std::vector<const GraphVertex*> corners;
    for (size_t i = 0; i < np; ++i) {
      PolygonCorners(a.Vertices, a.Polygons[i], corners);
      batch.Face(corners.size(), [&](size_t j) {
        const GraphVertex& v = *corners[j];
        glNormal3f(static_cast<float>(v.NX), static_cast<float>(v.NY), static_cast<float>(v.NZ));
        if (d != 0)
          glVertex3d(v.X + v.RealValue * v.NX / d, v.Y + v.RealValue * v.NY / d,
                     v.Z + v.RealValue * v.NZ / d);
        else
          glVertex3d(v.X, v.Y, v.Z);
      });
    }
  });
}

void BuildSolidSet(ViewContext& ctx) {
  DeleteSolidLists(ctx);
  DisplayListIds& ids = ctx.view->ListIds;
  const mesh::GraphRecords& g = mesh::graphs();
  const eval::ViewSettings& cs = eval::displaySettings().CurrentSettings;
  const double L = cs.NormalLength;
  const SideLists a{&ids.PointsAPlus,    &ids.PointsAMinus,    &ids.NormalsAPlus,
                    &ids.NormalsAMinus,  &ids.TrianglesAPlus,  &ids.TrianglesAMinus,
                    &ids.PolygonsAPlus,  &ids.PolygonsAMinus};
  const SideLists b{&ids.PointsBPlus,    &ids.PointsBMinus,    &ids.NormalsBPlus,
                    &ids.NormalsBMinus,  &ids.TrianglesBPlus,  &ids.TrianglesBMinus,
                    &ids.PolygonsBPlus,  &ids.PolygonsBMinus};
  BuildSolidPoints(g.SolidA, a, cs.PickMode == 1);
  BuildSolidPoints(g.SolidB, b, false);
  BuildSolidNormals(g.SolidA, a, L);
  BuildSolidNormals(g.SolidB, b, L);
  BuildSolidTriangles(g.SolidA, ids.TrianglesAPlus, ids.TrianglesAMinus);
  BuildSolidPolygons(g.SolidA, ids.PolygonsAPlus, ids.PolygonsAMinus);
  BuildSolidTriangles(g.SolidB, ids.TrianglesBPlus, ids.TrianglesBMinus);
  BuildSolidPolygons(g.SolidB, ids.PolygonsBPlus, ids.PolygonsBMinus);
  if (g.SolidA.CutLinesNumber >= 1) {
    const size_t n = Used(g.SolidA.CutLines, g.SolidA.CutLinesNumber);
    Compile(ids.CutLine, [&] { EmitLines(g.SolidA.Vertices, g.SolidA.CutLines, n); });
  }
  BuildGrid(g.SolidA, ids.Grid, *ctx.view->mGL);
  BuildErrorSurface(g.SolidA, ids.ErrorSurface);
}

// The lists of one parametric surface: its valid points, their normals and its polygons.
void BuildSurfaceLists(const mesh::ParamGraph& s, double L, int32_t& points, int32_t& normals,
                       int32_t& polygons) {
  if (s.VerticesNumber >= 1) {
    const size_t n = s.Vertices.size();  // the whole grid; invalid entries are skipped
    Compile(points, [&] { EmitPoints(s.Vertices, n, true, false); });
    Compile(normals, [&] { EmitNormals(s.Vertices, n, L, GL_LINES, false, true); });
  }
  if (s.PolygonsNumber >= 1) {
    const size_t np = Used(s.Polygons, s.PolygonsNumber);
    Compile(polygons, [&] {
      FaceBatch batch;
      EmitPolygons(s.Vertices, s.Polygons, np, 0, true, batch);
    });
  }
}

void BuildParamSet(ViewContext& ctx) {
  DisplayListIds& ids = ctx.view->ListIds;
  const mesh::GraphRecords& g = mesh::graphs();
  const double L = eval::displaySettings().CurrentSettings.NormalLength;
  Release(ids.Surface2Points, true);
  Release(ids.Surface2Polygons, true);
  Release(ids.Surface2Normals, true);
  if (g.ParamSurface2.VerticesNumber >= 1)
    BuildSurfaceLists(g.ParamSurface2, L, ids.Surface2Points, ids.Surface2Normals,
                      ids.Surface2Polygons);
  Release(ids.ParamPoints, true);
  Release(ids.CurveSegments, true);
  Release(ids.ParamPolygons, true);
  Release(ids.ParamNormals, true);
  if (ctx.state->ParamIsCurve) {
    const mesh::CurveGraph& c = g.ParamCurve;
    if (c.VerticesNumber >= 1) {
      const size_t n = Used(c.Vertices, c.VerticesNumber);
      Compile(ids.ParamPoints, [&] {
        glBegin(GL_POINTS);
        for (size_t i = 0; i < n; ++i) Vertex(c.Vertices[i]);
        glEnd();
      });
    }
    if (c.LinesNumber >= 1) {
      const size_t n = Used(c.Lines, c.LinesNumber);
      Compile(ids.CurveSegments, [&] { EmitLines(c.Vertices, c.Lines, n); });
    }
  } else {
    BuildSurfaceLists(g.ParamSurface, L, ids.ParamPoints, ids.ParamNormals, ids.ParamPolygons);
  }
}

}  // namespace

void DeleteSolidLists(ViewContext& ctx) {
  if (ctx.view == nullptr) return;
  const bool live = ctx.view->mGL != nullptr && ctx.view->mGL->Live();
  for (auto field : DisplayListIds::kSolidSet) Release(ctx.view->ListIds.*field, live);
}

void BuildDisplayLists(ViewContext& ctx) {
  if (ctx.view == nullptr || ctx.view->mGL == nullptr || !ctx.view->mGL->Live()) return;
  if (ctx.state->ParamMode)
    BuildParamSet(ctx);
  else
    BuildSolidSet(ctx);
}

}  // namespace velmora::view
