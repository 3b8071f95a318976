// The grid, cube and tetrahedra tables: every case emits polygons over exactly its
// sign-change edges, wound counter-clockwise seen from the positive side; complemented cube
// cases are the reversed rows; neighbouring cells meet on the same grid edges. The cell
// polygonisers are driven on a one-cell grid whose edges already carry vertices named after
// their cell edge, so no evaluation takes part.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "mesh/cube_tables.h"
#include "mesh/graph_records.h"
#include "mesh/grid.h"
#include "mesh/marching_cubes.h"
#include "mesh/marching_tetrahedra.h"
#include "mesh/tetra_tables.h"

namespace velmora::mesh {
namespace {

// A point or direction in cell units; corner positions come from integer grid steps, so midpoints,
// normals and dot products here are exact and only their signs are tested.
struct P3 {
  double x = 0, y = 0, z = 0;
};
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 Cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Turns a corner's grid step into its position in the cell, so corner coordinates are the same
// offsets the tables use.
P3 At(GridStep s) { return {double(s.di), double(s.dj), double(s.dk)}; }
// The winding checks place each polygon vertex at the midpoint of its cell edge; this is enough to
// fix the direction of the polygon's normal.
P3 Mid(P3 a, P3 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

// Newell's normal of a polygon (right-hand rule over its order).
P3 PolygonNormal(const std::vector<P3>& p) {
  // Sums over consecutive vertex pairs, with the last wrapping to the first through the modulo.
  // Example: (0,0,0), (1,0,0), (0,1,0) gives n.z = 0 + 1 + 0 = 1, so counter-clockwise seen from
  // +z points along +z.
  P3 n;
  for (size_t q = 0; q < p.size(); ++q) {
    const P3& a = p[q];
    const P3& b = p[(q + 1) % p.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// The local direction of increasing sign at a polygon: the sum, over the cell edges its
// vertices lie on, of the step from the edge's negative corner to its positive corner.
P3 TowardsPositive(const std::vector<P3>& corners, const std::vector<bool>& positive,
                   const std::vector<std::pair<int, int>>& edges) {
  // Callers pass only sign-change edges. For such an edge, d runs from its non-positive corner to
  // its positive one. The sum is zero only when the steps cancel, as for a quadrilateral lying in
  // a cube face.
  P3 sum;
  for (auto [a, b] : edges) {
    const P3 d = positive[a] ? corners[a] - corners[b] : corners[b] - corners[a];
    sum.x += d.x;
    sum.y += d.y;
    sum.z += d.z;
  }
  return sum;
}

// A one-cell solid (counts 1, 1, 1) with every corner valid.
SolidGraph OneCell(int edgesPerPoint) {
  // A grid of one cell is padded by one point on every side: 3 x 3 x 3 = 27 points. GridIndex
  // counts from 1, so the arrays hold 28 entries and leave index 0 unused.
  SolidGraph g;
  g.XDiv = g.YDiv = g.ZDiv = 1;
  g.GridPointsNumber = 27;
  // Each grid point owns edgesPerPoint edges, so the edge array is sized the same way, with index
  // 0 spare.
  g.GridEdgesNumber = 27 * edgesPerPoint;
  g.GridPoints.assign(28, GridPoint{});
  g.GridEdges.assign(g.GridEdgesNumber + 1, GridEdge{});
  return g;
}

// Polygons that PolygoniseCube emits for case c (bit n set: corner n <= 0), in cube edges.
std::vector<std::vector<int>> CubePolygons(int c) {
  // Corners whose bit is set get -1 and the rest get +1. Every edge is given a vertex numbered
  // after its own cube edge, so the Indices of the emitted polygons read directly as cube edge
  // numbers.
  SolidGraph g = OneCell(kCubeEdgesPerPoint);
  for (int corner = 0; corner < 8; ++corner) {
    g.GridPoints[CubeCornerIndex(g, 1, 1, 1, corner)].Value = (c >> corner & 1) ? -1 : 1;
  }
  for (int e = 0; e < 12; ++e) {
    GridEdge& edge = g.GridEdges[CubeEdgeIndex(g, 1, 1, 1, e)];
    edge.HasVertex = true;
    edge.Vertex = e;
  }
  PolygoniseCube(g, 1, 1, 1);
  // A vertex count of zero shows that PolygoniseCube used only the vertices already placed on the
  // edges and made none of its own.
  EXPECT_EQ(g.VerticesNumber, 0);
  EXPECT_EQ(g.PolygonsNumber, static_cast<int>(g.Polygons.size()));
  std::vector<std::vector<int>> out;
  for (const GraphPolygon& p : g.Polygons) {
    EXPECT_EQ(p.Count, static_cast<int>(p.Indices.size()));
    EXPECT_EQ(p.Flag, 1);
    out.emplace_back(p.Indices.begin(), p.Indices.end());
  }
  return out;
}

// The polygon that PolygoniseTetrahedron emits for tetrahedron t and case index c, as pairs
// of tetrahedron corner positions.
std::vector<std::pair<int, int>> TetraPolygon(int t, int c) {
  // The case bit for corner p is bit 3 - p, so corner 0 is the highest bit. Example: case 8
  // (binary 1000) makes corner 0 non-negative and corners 1 to 3 negative.
  SolidGraph g = OneCell(kTetraEdgesPerPoint);
  for (int p = 0; p < 4; ++p) {
    const bool nonNegative = c >> (3 - p) & 1;
    g.GridPoints[TetraCornerIndex(g, 1, 1, 1, TetraCorners[t][p])].Value = nonNegative ? 1 : -1;
  }
  std::map<int, std::pair<int, int>> pairOfVertex;
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      const int cellEdge = TetraEdges[t][TetraEdgeSlot(a, b)];
      GridEdge& edge = g.GridEdges[TetraEdgeIndex(g, 1, 1, 1, cellEdge)];
      edge.HasVertex = true;
      edge.Vertex = cellEdge;
      // Maps each vertex number, which is the cell edge number, back to the pair of tetrahedron
      // corners (a < b) that the edge joins.
      pairOfVertex[cellEdge] = {a, b};
    }
  }
  PolygoniseTetrahedron(g, 1, 1, 1, t);
  EXPECT_LE(g.PolygonsNumber, 1);
  std::vector<std::pair<int, int>> out;
  if (g.PolygonsNumber == 1) {
    for (int v : g.Polygons[0].Indices) out.push_back(pairOfVertex.at(v));
  }
  return out;
}

// Grid indices run k fastest, then j, then i, with strides 1, ZDiv+2 and (YDiv+2)(ZDiv+2).
// Example: XDiv 4, YDiv 3, ZDiv 5 gives strides 1, 7 and 35, and the last point (6,5,7) is 6 * 35
// = 210.
TEST(GridTables, EdgeStepsMatchTheGridNumbering) {
  SolidGraph g;
  g.XDiv = 4;
  g.YDiv = 3;
  g.ZDiv = 5;
  const int nz2 = g.ZDiv + 2, ny2 = g.YDiv + 2;
  // One offset per edge direction d from 1 to 7: z, y, x, x+y+z, y+z, x+y and x+z. Entry 0 is
  // never checked. Example: d = 4 gives 35 + 7 + 1 = 43.
  const int expected[8] = {0, 1, nz2, ny2 * nz2, ny2 * nz2 + nz2 + 1, nz2 + 1, ny2 * nz2 + nz2,
                           ny2 * nz2 + 1};
  for (int d = 1; d <= 7; ++d) EXPECT_EQ(GridOffset(g, kGridEdgeSteps[d]), expected[d]) << d;
  EXPECT_EQ(GridIndex(g, 1, 1, 1), 1);
  EXPECT_EQ(GridIndex(g, 1, 1, 2), 2);
  EXPECT_EQ(GridIndex(g, 1, 2, 1), 1 + nz2);
  EXPECT_EQ(GridIndex(g, 2, 1, 1), 1 + ny2 * nz2);
  EXPECT_EQ(GridIndex(g, g.XDiv + 2, g.YDiv + 2, g.ZDiv + 2), (g.XDiv + 2) * ny2 * nz2);
}

// Only rows 0 to 128 are read here; the cases above 128 are checked later as reversed complements.
// The counts add up: 105 + 57 + 36 + 16 = 214 polygons, over 64 + 43 + 20 + 1 = 128 rows.
TEST(CubeTables, TranscriptionHasThePolygonCountsOfTheTable) {
  std::map<int, int> bySize, byRow;
  int total = 0;
  for (int r = 1; r <= 128; ++r) {
    byRow[kCubeCases[r].polygonCount] += 1;
    for (int p = 0; p < kCubeCases[r].polygonCount; ++p) {
      bySize[kCubeCases[r].size[p]] += 1;
      ++total;
    }
  }
  EXPECT_EQ(kCubeCases[0].polygonCount, 0);
  EXPECT_EQ(total, 214);
  EXPECT_EQ(bySize, (std::map<int, int>{{3, 105}, {4, 57}, {5, 36}, {6, 16}}));
  EXPECT_EQ(byRow, (std::map<int, int>{{1, 64}, {2, 43}, {3, 20}, {4, 1}}));
  EXPECT_EQ(kCubeCases[90].polygonCount, 4);
}

// Each cube edge must join its owner corner to the owner plus its direction step, in either order.
TEST(CubeTables, CornersAndEdgesAgreeWithTheGridEdges) {
  for (int e = 0; e < 12; ++e) {
    const CubeEdge& edge = kCubeEdges[e];
    const GridStep from = edge.owner;
    const GridStep step = kGridEdgeSteps[edge.d];
    const GridStep to{int8_t(from.di + step.di), int8_t(from.dj + step.dj), int8_t(from.dk + step.dk)};
    auto same = [](GridStep a, GridStep b) { return a.di == b.di && a.dj == b.dj && a.dk == b.dk; };
    const GridStep a = kCubeCorners[edge.A], b = kCubeCorners[edge.B];
    EXPECT_TRUE((same(a, from) && same(b, to)) || (same(a, to) && same(b, from))) << e;
  }
  // Cells side by side use the same grid edges on their common face.
  SolidGraph g;
  g.XDiv = g.YDiv = g.ZDiv = 3;
  // Across i, edges 4 to 7 of the lower cell must be edges 0 to 3 of the upper cell, so both cells
  // read the same vertex.
  const std::array<std::array<int, 2>, 4> acrossI{{{4, 0}, {5, 1}, {6, 2}, {7, 3}}};
  for (auto [mine, theirs] : acrossI) {
    EXPECT_EQ(CubeEdgeIndex(g, 1, 2, 2, mine), CubeEdgeIndex(g, 2, 2, 2, theirs));
  }
  const std::array<std::array<int, 2>, 4> acrossJ{{{2, 0}, {6, 4}, {10, 9}, {11, 8}}};
  for (auto [mine, theirs] : acrossJ) {
    EXPECT_EQ(CubeEdgeIndex(g, 2, 1, 2, mine), CubeEdgeIndex(g, 2, 2, 2, theirs));
  }
  // Corner 8 and edge 12 lie one past their ranges and map to index 0, the unused slot.
  EXPECT_EQ(CubeCornerIndex(g, 1, 1, 1, 8), 0);
  EXPECT_EQ(CubeEdgeIndex(g, 1, 1, 1, 12), 0);
}

// For every mixed case, the edges used must be exactly those whose two corners differ in sign.
// Each polygon's normal must also point toward the positive side.
TEST(CubeTables, EveryCaseUsesExactlyItsSignChangeEdgesWithPositiveWinding) {
  std::vector<P3> corners;
  for (const GridStep& s : kCubeCorners) corners.push_back(At(s));
  int inFace = 0;
  for (int c = 1; c <= 254; ++c) {
    std::vector<bool> positive(8);
    // A set bit means the corner is <= 0, so a clear bit is positive.
    for (int n = 0; n < 8; ++n) positive[n] = !(c >> n & 1);
    std::set<int> changing;
    for (int e = 0; e < 12; ++e) {
      if (positive[kCubeEdges[e].A] != positive[kCubeEdges[e].B]) changing.insert(e);
    }
    const auto polygons = CubePolygons(c);
    ASSERT_FALSE(polygons.empty()) << c;
    std::set<int> used;
    for (const auto& polygon : polygons) {
      std::vector<P3> points;
      std::vector<std::pair<int, int>> ends;
      for (int e : polygon) {
        used.insert(e);
        points.push_back(Mid(corners[kCubeEdges[e].A], corners[kCubeEdges[e].B]));
        ends.push_back({kCubeEdges[e].A, kCubeEdges[e].B});
      }
      const P3 up = TowardsPositive(corners, positive, ends);
      if (up.x == 0 && up.y == 0 && up.z == 0) {  // a polygon in a face: tested below
        ++inFace;
        continue;
      }
      EXPECT_GT(Dot(PolygonNormal(points), up), 0) << "case " << c;
    }
    EXPECT_EQ(used, changing) << "case " << c;
  }
  // Twelve table rows have a face quadrilateral, and their twelve complements reuse it reversed,
  // which makes 24.
  EXPECT_EQ(inFace, 24);  // the face quadrilaterals of twelve rows and their complements
}

// Case c and case 255 - c swap every sign. The same edges come out in reverse order, which flips
// each normal. Example: c = 250 is checked against case 5 reversed.
TEST(CubeTables, UpperCasesAreTheReversedComplement) {
  for (int c = 129; c <= 254; ++c) {
    auto expected = CubePolygons(255 - c);
    for (auto& p : expected) std::reverse(p.begin(), p.end());
    EXPECT_EQ(CubePolygons(c), expected) << c;
  }
  EXPECT_TRUE(CubePolygons(0).empty());
  EXPECT_TRUE(CubePolygons(255).empty());
}

// Case 1 has corner 0 alone negative and gives one triangle. Case 5 has corners 0 and 2 negative
// and gives two corner triangles plus the face quadrilateral 0, 3, 2, 1. Cases 254 and 250 return
// the same polygons reversed.
TEST(CubeTables, WorkedCases) {
  using Rows = std::vector<std::vector<int>>;
  EXPECT_EQ(CubePolygons(1), (Rows{{0, 8, 3}}));
  EXPECT_EQ(CubePolygons(254), (Rows{{3, 8, 0}}));
  EXPECT_EQ(CubePolygons(5), (Rows{{0, 8, 3}, {1, 2, 10}, {0, 3, 2, 1}}));
  EXPECT_EQ(CubePolygons(250), (Rows{{3, 8, 0}, {10, 2, 1}, {1, 2, 3, 0}}));
  EXPECT_EQ(CubePolygons(91), (Rows{{1, 10, 2}, {4, 5, 9}, {6, 7, 11}}));
  EXPECT_EQ(CubePolygons(90), (Rows{{0, 1, 9}, {2, 3, 11}, {4, 7, 8}, {5, 10, 6}}));
}

TEST(CubeTables, FacePolygonsLieInOneFaceAndPointAsTheTableSays) {
  // The four edges of each face, by the coordinate held fixed.
  const std::vector<std::set<int>> faces = {
      {0, 1, 2, 3}, {4, 5, 6, 7}, {0, 4, 8, 9}, {2, 6, 10, 11}, {3, 7, 8, 11}, {1, 5, 9, 10}};
  std::vector<P3> corners;
  for (const GridStep& s : kCubeCorners) corners.push_back(At(s));
  const P3 centre{0.5, 0.5, 0.5};
  int faceRows = 0;
  for (int r = 1; r <= 254; ++r) {
    for (const auto& polygon : CubePolygons(r)) {
      const std::set<int> edges(polygon.begin(), polygon.end());
      if (std::find(faces.begin(), faces.end(), edges) == faces.end()) continue;
      ++faceRows;
      // Above 128 the polygon comes from the complement row 255 - r, reversed.
      const bool table = r <= 128;
      const int row = table ? r : 255 - r;
      EXPECT_EQ(polygon.size(), 4u) << r;
      EXPECT_EQ(kCubeCases[row].polygonCount, 3) << r;
      // Into the cell in rows 5 .. 80, out of it in rows 95, 123, 126; reversed above 128.
      const bool intoCell = (row <= 80) == table;
      std::vector<P3> points;
      for (int e : polygon) points.push_back(Mid(corners[kCubeEdges[e].A], corners[kCubeEdges[e].B]));
      // The polygon lies in one face, so the vector from any of its vertices to the centre has the
      // same component across that face.
      const P3 inward = centre - points[0];
      EXPECT_GT(Dot(PolygonNormal(points), inward) * (intoCell ? 1 : -1), 0) << r;
    }
  }
  EXPECT_EQ(faceRows, 24);
  // In each of these twelve rows, the third polygon (edges[2]) must be the quadrilateral of one
  // whole face.
  for (int r : {5, 10, 18, 24, 33, 36, 66, 72, 80, 95, 123, 126}) {
    const CubeCase& row = kCubeCases[r];
    ASSERT_EQ(row.polygonCount, 3) << r;
    const std::set<int> quad(row.edges[2], row.edges[2] + row.size[2]);
    EXPECT_NE(std::find(faces.begin(), faces.end(), quad), faces.end()) << r;
  }
}

TEST(TetraTables, AnInvalidCornerSkipsOnlyTheTetrahedraThatHoldIt) {
  // Corner 6 alone is negative, so every tetrahedron would emit a triangle; with corner 3
  // invalid only tetrahedra 1 and 3 (the two that contain corner 3) stay empty.
  SolidGraph g = OneCell(kTetraEdgesPerPoint);
  for (int c = 0; c < 8; ++c) g.GridPoints[TetraCornerIndex(g, 1, 1, 1, c)].Value = c == 6 ? -1 : 1;
  g.GridPoints[TetraCornerIndex(g, 1, 1, 1, 3)].Invalid = true;
  // Every cell edge gets a vertex numbered after itself, so only the sign and validity of corners
  // decide what is emitted.
  for (int e = 0; e < kTetraCellEdgeCount; ++e) {
    GridEdge& edge = g.GridEdges[TetraEdgeIndex(g, 1, 1, 1, e)];
    edge.HasVertex = true;
    edge.Vertex = e;
  }
  std::vector<int> emitting;
  for (int t = 0; t < 6; ++t) {
    const int before = g.PolygonsNumber;
    PolygoniseTetrahedron(g, 1, 1, 1, t);
    if (g.PolygonsNumber > before) emitting.push_back(t);
  }
  EXPECT_EQ(emitting, (std::vector<int>{0, 2, 4, 5}));
  // The main diagonal's vertex serves every one of them.
  for (const GraphPolygon& p : g.Polygons) {
    EXPECT_NE(std::find(p.Indices.begin(), p.Indices.end(), 18), p.Indices.end());
  }
}

// All six tetrahedra share corners 0 and 6. A positive triple product means the corners are listed
// in right-handed order. Each volume v / 6 must sum to the unit cell, so the six fill it without
// overlap.
TEST(TetraTables, TetrahedraArePositiveAndFillTheCell) {
  double volume = 0;
  for (int t = 0; t < 6; ++t) {
    EXPECT_EQ(TetraCorners[t][0], 0);
    EXPECT_EQ(TetraCorners[t][3], 6);
    const P3 c0 = At(kTetraCellCorners[TetraCorners[t][0]]);
    const P3 c1 = At(kTetraCellCorners[TetraCorners[t][1]]);
    const P3 c2 = At(kTetraCellCorners[TetraCorners[t][2]]);
    const P3 c3 = At(kTetraCellCorners[TetraCorners[t][3]]);
    const double v = Dot(c1 - c0, Cross(c2 - c0, c3 - c0));
    EXPECT_GT(v, 0) << t;
    volume += v / 6;
  }
  EXPECT_DOUBLE_EQ(volume, 1.0);
}

TEST(TetraTables, EdgesJoinTheirCornersAlongTheirGridEdges) {
  auto same = [](GridStep a, GridStep b) { return a.di == b.di && a.dj == b.dj && a.dk == b.dk; };
  // Each tetrahedron cell edge must start at its owner corner and end at the owner plus its
  // direction step.
  for (int e = 0; e < kTetraCellEdgeCount; ++e) {
    const TetraCellEdge& edge = kTetraCellEdges[e];
    const GridStep step = kGridEdgeSteps[edge.d];
    const GridStep to{int8_t(edge.owner.di + step.di), int8_t(edge.owner.dj + step.dj),
                      int8_t(edge.owner.dk + step.dk)};
    EXPECT_TRUE(same(kTetraCellCorners[edge.from], edge.owner)) << e;
    EXPECT_TRUE(same(kTetraCellCorners[edge.to], to)) << e;
  }
  for (int t = 0; t < 6; ++t) {
    for (int a = 0; a < 4; ++a) {
      for (int b = a + 1; b < 4; ++b) {
        // TetraEdgeSlot must pick, for corners a and b of tetrahedron t, the cell edge whose two
        // ends are exactly those corners.
        const TetraCellEdge& edge = kTetraCellEdges[TetraEdges[t][TetraEdgeSlot(a, b)]];
        const std::set<int> ends{edge.from, edge.to};
        EXPECT_EQ(ends, (std::set<int>{TetraCorners[t][a], TetraCorners[t][b]})) << t;
      }
    }
  }
  // The face diagonals of neighbouring cells are one grid edge.
  SolidGraph g;
  g.XDiv = g.YDiv = g.ZDiv = 3;
  // The face diagonals of neighbouring cells must be one grid edge, so both cells share the vertex
  // on it.
  EXPECT_EQ(TetraEdgeIndex(g, 1, 2, 2, 15), TetraEdgeIndex(g, 2, 2, 2, 14));
  EXPECT_EQ(TetraEdgeIndex(g, 2, 2, 1, 13), TetraEdgeIndex(g, 2, 2, 2, 12));
  EXPECT_EQ(TetraEdgeIndex(g, 2, 1, 2, 17), TetraEdgeIndex(g, 2, 2, 2, 16));
  // Edge 19 and corner -1 both map to index 0, as corner 8 and cube edge 12 do above.
  EXPECT_EQ(TetraEdgeIndex(g, 1, 1, 1, 19), 0);
  EXPECT_EQ(TetraCornerIndex(g, 1, 1, 1, -1), 0);
}

TEST(TetraTables, EveryCaseUsesItsSignChangeEdgesWithPositiveWindingInEveryTetrahedron) {
  for (int t = 0; t < 6; ++t) {
    std::vector<P3> corners;
    for (int p = 0; p < 4; ++p) corners.push_back(At(kTetraCellCorners[TetraCorners[t][p]]));
    // Cases 0 and 15 have no sign change and must emit nothing. The others give a triangle or a
    // quadrilateral, one vertex per sign-change edge.
    for (int c = 0; c < 16; ++c) {
      std::vector<bool> positive(4);
      for (int p = 0; p < 4; ++p) positive[p] = c >> (3 - p) & 1;
      std::set<std::pair<int, int>> changing;
      for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
          if (positive[a] != positive[b]) changing.insert({a, b});
        }
      }
      const auto polygon = TetraPolygon(t, c);
      const std::set<std::pair<int, int>> used(polygon.begin(), polygon.end());
      EXPECT_EQ(used, changing)
          << "tetrahedron " << t << " case " << c;
      if (c == 0 || c == 15) continue;
      EXPECT_EQ(polygon.size(), changing.size());
      std::vector<P3> points;
      for (auto [a, b] : polygon) points.push_back(Mid(corners[a], corners[b]));
      EXPECT_GT(Dot(PolygonNormal(points), TowardsPositive(corners, positive, polygon)), 0)
          << "tetrahedron " << t << " case " << c;
    }
  }
  // Case 8 of tetrahedron 0: the triangle on cell edges 0, 18, 12.
  EXPECT_EQ(TetraPolygon(0, 8), (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {0, 2}}));
}

}  // namespace
}  // namespace velmora::mesh
