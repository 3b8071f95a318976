// The scene of the implicit solids: axes, border and region boxes with their graduation,
// normal vectors, points, edges, lit or transparent faces or the error display, the cut
// line, the calculation grid and the Calculate Value line and roots.
#include <GL/gl.h>

#include <algorithm>

#include "eval/view_settings.h"
#include "mesh/graph_records.h"
#include "view/scene_frame.h"
#include "view/view_state.h"

namespace velmora::view {

namespace {

using mesh::Vector3D;

// The four kinds of per-part display lists; Triangles and Polygons are the two meshes, and
// DrawSolidsScene picks one of them from ShowTriangles.
enum class Kind { Points, Normals, Triangles, Polygons };

// The lists of one kind for A+, A-, B+, B- in this order.
void PartLists(const DisplayListIds& ids, Kind k, int32_t out[4]) {
  // Each case fills `out` in the order A+, A-, B+, B-, the same order as the flags that CallParts
  // builds, so that index i means the same part in both.
  switch (k) {
    case Kind::Points:
      out[0] = ids.PointsAPlus; out[1] = ids.PointsAMinus; out[2] = ids.PointsBPlus; out[3] = ids.PointsBMinus;
      break;
    case Kind::Normals:
      out[0] = ids.NormalsAPlus; out[1] = ids.NormalsAMinus; out[2] = ids.NormalsBPlus; out[3] = ids.NormalsBMinus;
      break;
    case Kind::Triangles:
      out[0] = ids.TrianglesAPlus; out[1] = ids.TrianglesAMinus; out[2] = ids.TrianglesBPlus; out[3] = ids.TrianglesBMinus;
      break;
    case Kind::Polygons:
      out[0] = ids.PolygonsAPlus; out[1] = ids.PolygonsAMinus; out[2] = ids.PolygonsBPlus; out[3] = ids.PolygonsBMinus;
      break;
  }
}

// Calls the part lists of a kind whose flags are on; `a` and `b` choose the columns.
void CallParts(const ViewContext& ctx, Kind k, bool a, bool b) {
  const eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
  int32_t l[4];
  PartLists(ctx.view->ListIds, k, l);
  // `a` gates the two Solid A columns and `b` the two Solid B columns, each joined with its own
  // setting; e.g. a=true, b=false, ShowAPlus on, ShowAMinus off calls only l[0].
  const bool show[4] = {a && s.ShowAPlus, a && s.ShowAMinus, b && s.ShowBPlus, b && s.ShowBMinus};
  for (int i = 0; i < 4; ++i)
    if (show[i]) CallList(l[i]);
}

void Line(double x1, double y1, double z1, double x2, double y2, double z2) {
  glBegin(GL_LINES);
  glVertex3d(x1, y1, z1);
  glVertex3d(x2, y2, z2);
  glEnd();
}

// Corners 0-3 form one face and 4-7 the opposite one; the last four pairs join corner i to i+4,
// giving the 12 edges.
void BoxEdges(const Vector3D c[8]) {
  static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                        {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : kEdges) Line(c[e[0]].X, c[e[0]].Y, c[e[0]].Z, c[e[1]].X, c[e[1]].Y, c[e[1]].Z);
}

void Grey() { glColor3f(0.5f, 0.5f, 0.5f); }
void White() { glColor3f(1, 1, 1); }

// Ticks and labels along three edges of a box: `n` ticks per axis (none at the start).
// `lo`/`hi` give the labelled values per axis; an axis with `skip[i]` set has no ticks.
void Graduation(ViewContext& ctx, const Vector3D& c1, const Vector3D& c3, const Vector3D& c4, int n,
                const double lo[3], const double hi[3], const bool skip[3]) {
  // Starts at i=1, so no tick at the start corner; with n=4, t takes .25, .5, .75, 1. Callers pass
  // n of 4 or 10, never zero.
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    if (!skip[0]) {
      // X ticks run from c3 to c4 at c3's y and z, and each label stands 0.3 past the tick in y;
      // e.g. lo=-2, hi=2, t=.25 gives "-1.00".
      const double xi = c3.X + (c4.X - c3.X) * t;
      Grey();
      Line(xi, c3.Y, c3.Z, xi, c3.Y + 0.1, c3.Z);
      White();
      Label(ctx, xi, c3.Y + 0.3, c3.Z, Format00(lo[0] + (hi[0] - lo[0]) * t));
    }
    if (!skip[1]) {
      // Y ticks run from c4 towards c3, at c4's x and z.
      const double yi = c4.Y + (c3.Y - c4.Y) * t;
      Grey();
      Line(c4.X, yi, c4.Z, c4.X + 0.1, yi, c4.Z);
      White();
      Label(ctx, c4.X + 0.3, yi, c4.Z, Format00(lo[1] + (hi[1] - lo[1]) * t));
    }
    if (!skip[2]) {
      // Z ticks run from c4 towards c1, with each tick drawn slanting towards +x and -y.
      const double zi = c4.Z + (c1.Z - c4.Z) * t;
      Grey();
      Line(c4.X, c4.Y, zi, c4.X + 0.1, c4.Y - 0.1, zi);
      White();
      Label(ctx, c4.X + 0.2, c4.Y - 0.2, zi, Format00(lo[2] + (hi[2] - lo[2]) * t));
    }
  }
}

// False when the controls or the check box are missing, so without the box B is drawn lit like A.
bool TransparentCut(const ViewContext& ctx) {
  const forms::CheckBox* c = ctx.controls != nullptr ? ctx.controls->chkTspCutFace : nullptr;
  return c != nullptr && c->Value() == 1;
}

// Solid A's parts are drawn first with A's material; Solid B's parts follow, either as a
// translucent tint or lit with B's material.
void Faces(ViewContext& ctx, Kind mesh) {
  const eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
  const ViewState& v = *ctx.view;
  if (s.UseLight) {
    SetMaterials(v.GlMaterialARear, v.GlMaterialAFront);
    LightOn();
  }
  ColorFloats(s.FaceColor);
  // Transparency applies to the A parts only: lighting goes off and blending comes on, and the
  // glDisable after the A call ends it before B is drawn.
  if (s.Transparent) {
    LightOff();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
  }
  // Pushes filled faces back in depth, so edge lines at the same depth are not hidden by them.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
  CallParts(ctx, mesh, true, false);
  glDisable(GL_BLEND);
  // Transparent cut: B is drawn unlit at half alpha, magenta with additive blending for triangles,
  // or blue blended by source alpha for polygons.
  if (TransparentCut(ctx)) {
    LightOff();
    const bool tri = mesh == Kind::Triangles;
    if (tri) glColor4f(1, 0, 1, 0.5f); else glColor4f(0, 0, 1, 0.5f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, tri ? GL_ONE : GL_SRC_ALPHA);
    CallParts(ctx, mesh, false, true);
    glDisable(GL_BLEND);
  } else {
    if (s.UseLight) {
      SetMaterials(v.GlMaterialBRear, v.GlMaterialBFront);
      LightOn();
    }
    CallParts(ctx, mesh, false, true);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  if (s.Transparent) glDisable(GL_BLEND);
  // Lighting goes off again so the later steps draw unlit.
  if (s.UseLight) LightOff();
}

// The vertex of Solid A with number i, or nothing when the number lies outside the mesh.
const mesh::GraphVertex* SolidAVertex(int32_t i) {
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  // Negative numbers, numbers past VerticesNumber and numbers past the vector's size all give
  // null, so the index below stays in range even if the count and the vector disagree.
  if (i < 0 || i >= a.VerticesNumber || static_cast<size_t>(i) >= a.Vertices.size()) return nullptr;
  return &a.Vertices[static_cast<size_t>(i)];
}

// The error surface is filled and then outlined, the extreme residuals are labelled, and finally
// both solids' parts are laid over it as translucent white.
void ErrorDisplay(ViewContext& ctx, Kind mesh) {
  const eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
  const ViewState& v = *ctx.view;
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  if (s.UseLight) {
    SetMaterials(v.GlMaterialARear, v.GlMaterialAFront);
    LightOn();
  }
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
  CallList(v.ListIds.ErrorSurface);
  glDisable(GL_POLYGON_OFFSET_FILL);
  if (s.UseLight) LightOff();
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  ColorBytes(s.FrameColor);
  CallList(v.ListIds.ErrorSurface);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // The labels of the largest and smallest residual stand at their vertices; without such
  // a vertex in the mesh there is nothing to label.
  const mesh::GraphVertex* vmax = SolidAVertex(a.MaxErrorVertexIndex);
  const mesh::GraphVertex* vmin = SolidAVertex(a.MinErrorVertexIndex);
  if (vmax != nullptr && vmin != nullptr) {
    // Equal extremes give "Max=0"/"Min=0" at the plain vertices; this branch also keeps the
    // range-based divisor below from being zero.
    if (a.MaxError == a.MinError) {
      White();
      Label(ctx, vmax->X, vmax->Y, vmax->Z, "Max=0");
      White();
      Label(ctx, vmin->X, vmin->Y, vmin->Z, "Min=0");
    } else {
      // Each label point moves along its vertex normal by RealValue/d, with d four times the
      // residual range; e.g. Max 0.5, Min -0.5 give d=4, so a vertex with RealValue 0.5 and normal
      // (0,0,1) moves up 0.125.
      const double d = (a.MaxError - a.MinError) * 4;
      auto displaced = [d](const mesh::GraphVertex& p) {
        return Vector3D{p.X + p.RealValue * p.NX / d, p.Y + p.RealValue * p.NY / d,
                        p.Z + p.RealValue * p.NZ / d};
      };
      const Vector3D pmax = displaced(*vmax), pmin = displaced(*vmin);
      White();
      Label(ctx, pmax.X, pmax.Y, pmax.Z, "Max=" + PlainNumberText(a.MaxError));
      White();
      Label(ctx, pmin.X, pmin.Y, pmin.Z, "Min=" + PlainNumberText(a.MinError));
      glColor3f(0, 0, 0);
      glPointSize(4);
      glBegin(GL_POINTS);
      glVertex3d(pmax.X, pmax.Y, pmax.Z);
      glEnd();
      glBegin(GL_POINTS);
      glVertex3d(pmin.X, pmin.Y, pmin.Z);
      glEnd();
      glPointSize(1);
    }
  }
  // The offset factors set above (1, 1) are still in effect for this second fill.
  glColor4f(1, 1, 1, 0.5f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  CallParts(ctx, mesh, true, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
}

// Draws the Calculate Value line in yellow and its roots as red 3-pixel points, then labels each
// root with its value.
void CalculateValue(ViewContext& ctx) {
  const mesh::GraphRecords& g = mesh::graphs();
  // A negative count is taken as 0, and each count is capped by the vectors it indexes; nr takes
  // the smallest of three, so i is valid for both RootPoints and Roots.
  const size_t nl = std::min(g.LinePoints.size(), static_cast<size_t>(std::max<int16_t>(g.LinePointCount, 0)));
  const size_t nr = std::min({g.RootPoints.size(), g.Roots.size(),
                              static_cast<size_t>(std::max<int16_t>(g.RootCount, 0))});
  glColor3f(1, 1, 0);
  glBegin(GL_LINE_STRIP);
  for (size_t i = 0; i < nl; ++i)
    glVertex3f(static_cast<float>(g.LinePoints[i].X), static_cast<float>(g.LinePoints[i].Y),
               static_cast<float>(g.LinePoints[i].Z));
  glEnd();
  glPointSize(3);
  glColor3f(1, 0, 0);
  for (size_t i = 0; i < nr; ++i) {
    glBegin(GL_POINTS);
    glVertex3f(static_cast<float>(g.RootPoints[i].X), static_cast<float>(g.RootPoints[i].Y),
               static_cast<float>(g.RootPoints[i].Z));
    glEnd();
  }
  glPointSize(1);
  const int32_t plane = ctx.state->RootPlane;
  // RootPlane 0, 1 and 2 give "z=", "x=" and "y="; any other value leaves the points drawn but
  // unlabelled.
  const char* prefix = plane == 0 ? "z=" : plane == 1 ? "x=" : plane == 2 ? "y=" : nullptr;
  if (prefix == nullptr) return;
  for (size_t i = 0; i < nr; ++i) {
    White();
    Label(ctx, g.RootPoints[i].X, g.RootPoints[i].Y, g.RootPoints[i].Z,
          prefix + Format00(g.Roots[i]));
  }
}

}  // namespace

// Steps run in a fixed order, each in its own model frame except steps 2-4: axes, boxes, normals,
// points, edges, faces or the error display, cut line, grid and Calculate Value.
void DrawSolidsScene(ViewContext& ctx) {
  const eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  const DisplayListIds& ids = ctx.view->ListIds;
  // The same mesh kind serves the edges, the faces and the error display's overlay.
  const Kind mesh = s.ShowTriangles ? Kind::Triangles : Kind::Polygons;

  // 1. Axes at the data origin.
  if (s.ShowAxes) DrawAxes(ctx, a.OffsetX, a.OffsetY, a.OffsetZ);
  // 2.-4. Border box, region box and their graduation, in one model frame.
  OpenModelFrame(ctx);
  const Vector3D* bc = a.BorderCorners;
  const Vector3D* rc = a.RegionCorners;
  if (s.ShowBorder) {
    Grey();
    BoxEdges(bc);
    // With Coordinate nonzero the border box carries the graduation with the data extents; with
    // Coordinate 0 the region box and its labels below take its place.
    if (s.ShowGraduation && a.Def.Coordinate != 0) {
      const double lo[3] = {a.XMin, a.YMin, a.ZMin}, hi[3] = {a.XMax, a.YMax, a.ZMax};
      const bool none[3] = {false, false, false};
      // Passed as c1, c3, c4: x runs from corner 3 to 4, y from 4 to 3, z from 4 to 1.
      Graduation(ctx, bc[1], bc[3], bc[4], 4, lo, hi, none);
    }
  }
  if (s.ShowRegion && a.Def.Coordinate == 0) {
    Grey();
    BoxEdges(rc);
  }
  if (s.ShowGraduation && a.Def.Coordinate == 0) {
    White();
    Label(ctx, rc[0].X, rc[0].Y - 0.2, rc[0].Z,
          Format00(a.Def.X1) + "," + Format00(a.Def.Y1) + "," + Format00(a.Def.Z1));
    White();
    Label(ctx, rc[4].X + 0.2, rc[4].Y, rc[4].Z, "y");
    Label(ctx, rc[3].X, rc[3].Y + 0.2, rc[3].Z, "x");
    Label(ctx, rc[1].X, rc[1].Y, rc[1].Z + 0.2, "z");
    const double lo[3] = {a.Def.X1, a.Def.Y1, a.Def.Z1}, hi[3] = {a.Def.X2, a.Def.Y2, a.Def.Z2};
    // An axis whose corner (4, 3 or 1) has the same coordinate as corner 0 gets no ticks; every
    // other axis gets 10.
    const bool skip[3] = {rc[4].X == rc[0].X, rc[3].Y == rc[0].Y, rc[1].Z == rc[0].Z};
    Graduation(ctx, rc[1], rc[3], rc[4], 10, lo, hi, skip);
  }
  CloseFrame();
  // 5. Normal vectors.
  if (s.ShowVectors) {
    OpenModelFrame(ctx);
    ColorBytes(s.VectorColor);
    CallParts(ctx, Kind::Normals, true, true);
    CloseFrame();
  }
  // 6. Points.
  if (s.DisplayMode == 1) {
    OpenModelFrame(ctx);
    ColorBytes(s.PointColor);
    glPointSize(2);
    CallParts(ctx, Kind::Points, true, true);
    glPointSize(1);
    CloseFrame();
  }
  // 7. Edges.
  if ((s.DisplayMode == 0 || s.ShowTriangles || s.ShowPolygons) && !s.ShowError) {
    OpenModelFrame(ctx);
    ColorBytes(s.DisplayMode == 2 ? s.GridColor : s.FrameColor);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    CallParts(ctx, mesh, true, !TransparentCut(ctx));
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    CloseFrame();
  }
  // 8. Faces or the error display.
  if (s.DisplayMode == 2) {
    OpenModelFrame(ctx);
    // The error display is always flat shaded.
    glShadeModel(s.Smooth && !s.ShowError ? GL_SMOOTH : GL_FLAT);
    if (s.ShowError)
      ErrorDisplay(ctx, mesh);
    else
      Faces(ctx, mesh);
    CloseFrame();
  }
  // 9. Cut line.
  if (s.ShowCutLine) {
    OpenModelFrame(ctx);
    // The cut line is 2 pixels wide; the width goes back to 1 so later lines stay thin.
    glLineWidth(2);
    ColorBytes(s.CutLineColor);
    CallList(ids.CutLine);
    glLineWidth(1);
    CloseFrame();
  }
  // 10. Calculation grid.
  if (s.ShowCubes && a.GridEdgesNumber > 0) {
    OpenModelFrame(ctx);
    Grey();
    CallList(ids.Grid);
    CloseFrame();
  }
  // 11. Calculate Value.
  if (mesh::graphs().RootCount >= 1 && s.ShowCalcValue) {
    OpenModelFrame(ctx);
    CalculateValue(ctx);
    CloseFrame();
  }
}

}  // namespace velmora::view
