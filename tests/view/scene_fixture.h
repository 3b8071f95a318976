// Scenes for the tests that draw with real OpenGL: the view fixture with a surface to draw
// on, and fixture meshes (a placed sphere, a small cut solid) built without the mesher.
#pragma once

#include <cmath>
#include <vector>

#include "mesh/graph_records.h"
#include "view/gl_test_support.h"
#include "view/rebuild_scene.h"
#include "view/view_fixture.h"

namespace velmora::testing {

// Fills the eight corners of a box in the corner order (lo,lo,lo), (lo,lo,hi), (lo,hi,hi),
// (lo,hi,lo), (hi,lo,lo), (hi,lo,hi), (hi,hi,hi), (hi,hi,lo).
inline void BoxCorners(mesh::Vector3D c[8], double lo, double hi) {
  const double v[8][3] = {{lo, lo, lo}, {lo, lo, hi}, {lo, hi, hi}, {lo, hi, lo},
                          {hi, lo, lo}, {hi, lo, hi}, {hi, hi, hi}, {hi, hi, lo}};
  for (int i = 0; i < 8; ++i) c[i] = {v[i][0], v[i][1], v[i][2]};
}

// The unit sphere over the region -1.5..1.5, as a plot leaves it: placed with the scale
// 4/3 around the origin, outward normals, polygons wound counter-clockwise seen from
// outside, each quad also fanned into two triangles.
inline void UnitSphere(mesh::SolidGraph& s, int rings = 16, int sectors = 24) {
  s = mesh::SolidGraph{};
  const double scale = 4.0 / 3.0, pi = 3.14159265358979;
  for (int i = 0; i <= rings; ++i)
    for (int j = 0; j < sectors; ++j) {
      const double t = pi * i / rings, p = 2 * pi * j / sectors;
      mesh::GraphVertex v;
      v.NX = std::sin(t) * std::cos(p);
      v.NY = std::sin(t) * std::sin(p);
      v.NZ = std::cos(t);
      v.X = v.NX * scale;
      v.Y = v.NY * scale;
      v.Z = v.NZ * scale;
      v.Flag = true;
      s.Vertices.push_back(v);
    }
  auto at = [sectors](int i, int j) { return i * sectors + (j % sectors); };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < sectors; ++j) {
      mesh::GraphPolygon p;
      p.Indices = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      p.Count = 4;
      p.Flag = 1;
      s.Polygons.push_back(p);
      s.Triangles.push_back({p.Indices[0], p.Indices[1], p.Indices[2], 1});
      s.Triangles.push_back({p.Indices[0], p.Indices[2], p.Indices[3], 1});
    }
  s.VerticesNumber = static_cast<int32_t>(s.Vertices.size());
  s.UncutVerticesNumber = s.VerticesNumber;
  s.PolygonsNumber = static_cast<int32_t>(s.Polygons.size());
  s.TrianglesNumber = static_cast<int32_t>(s.Triangles.size());
  s.Def.X1 = s.Def.Y1 = s.Def.Z1 = -1.5;
  s.Def.X2 = s.Def.Y2 = s.Def.Z2 = 1.5;
  s.XMin = s.YMin = s.ZMin = -1;
  s.XMax = s.YMax = s.ZMax = 1;
  s.Scale = scale;
  s.AxisScaleX = s.AxisScaleY = s.AxisScaleZ = 1;
  BoxCorners(s.RegionCorners, -1.5 * scale, 1.5 * scale);
  BoxCorners(s.BorderCorners, -scale, scale);
}

// The view fixture drawing on a surface of its own, `size` pixels square.
struct GlViewFixture : ViewFixture {
  explicit GlViewFixture(int size = 300) {
    picture.Move(0, 0, size * 15, size * 15);
    c.Picture1Surface = &surface;
  }
  void Rebuild() { view::RebuildScene(ctx); }
  const QImage& Frame() const { return surface.frame; }
  FrameSurface surface;
};

}  // namespace velmora::testing
