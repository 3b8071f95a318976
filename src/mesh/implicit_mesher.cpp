// The implicit mesher: region and count checks, the sampling grid, the polygonisation pass,
// triangulation, error estimate and the figures of the finished solid, and the storage that
// one build hands on to the next.
#include "mesh/implicit_mesher.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "eval/evaluation.h"
#include "mesh/box_corners.h"
#include "mesh/cube_tables.h"
#include "mesh/edge_vertices.h"
#include "mesh/grid.h"
#include "mesh/marching_cubes.h"
#include "mesh/marching_tetrahedra.h"
#include "platform/services.h"

namespace velmora::mesh {

namespace {

// Empties every array of a record but the grid's.
void ClearElementArrays(SolidGraph& g) {
  g.Triangles.clear();
  g.Vertices.clear();
  g.Polygons.clear();
  g.CutPolygons.clear();
  g.CutTriangles.clear();
  g.CutLines.clear();
  g.SpareList.clear();
}

// Empties the arrays and counts of a record and starts its clock.
void ClearArrays(SolidGraph& g) {
  g.GridPoints.clear();
  g.GridEdges.clear();
  ClearElementArrays(g);
  g.TrianglesNumber = g.VerticesNumber = g.PolygonsNumber = 0;
  g.CutTrianglesNumber = g.CutLinesNumber = g.CutPolygonsNumber = 0;
  g.UncutVerticesNumber = g.GridPointsNumber = g.GridEdgesNumber = 0;
  g.MaxError = g.MinError = 0;
  g.OffsetX = g.OffsetY = g.OffsetZ = 0;
  g.Scale = 1;
  g.TimeMs = static_cast<int32_t>(platform::services().clock->TickCount());
}

// Swaps the arrays of two records (and nothing else).
void SwapArrays(SolidGraph& a, SolidGraph& b) {
  a.GridPoints.swap(b.GridPoints);
  a.GridEdges.swap(b.GridEdges);
  a.Vertices.swap(b.Vertices);
  a.SpareList.swap(b.SpareList);
  a.Triangles.swap(b.Triangles);
  a.Polygons.swap(b.Polygons);
  a.CutLines.swap(b.CutLines);
  a.CutTriangles.swap(b.CutTriangles);
  a.CutPolygons.swap(b.CutPolygons);
}

// A copy of every field of `g` but its arrays, which come out empty.
SolidGraph CopyWithoutArrays(SolidGraph& g) {
  SolidGraph arrays;
  SwapArrays(arrays, g);
  SolidGraph copy = g;
  SwapArrays(arrays, g);
  return copy;
}

// Gives the empty arrays of a new record the storage of the record the last build replaced
// (graphs().SpareStorage), so that it is not allocated (and, for the grid, zero-filled)
// again. The element arrays come out empty; the grid arrays keep their elements, since the
// sampling pass rewrites every one.
void TakeSpareStorage(SolidGraph& g) {
  SwapArrays(g, graphs().SpareStorage);
  ClearElementArrays(g);
}

// Hides the progress bar and puts the shared grid steps back unless the build completed.
class BuildGuard {
 public:
  BuildGuard() : saved_(graphs()) {}
  ~BuildGuard() {
    if (!done_) {
      GraphRecords& r = graphs();
      r.DX = saved_.DX;
      r.DY = saved_.DY;
      r.DZ = saved_.DZ;
      r.Eps = saved_.Eps;
    }
    platform::Progress& progress = *platform::services().progress;
    progress.SetValue(0);
    progress.SetVisible(false);
  }
  void Done() { done_ = true; }

 private:
  struct Steps {
    explicit Steps(const GraphRecords& r) : DX(r.DX), DY(r.DY), DZ(r.DZ), Eps(r.Eps) {}
    double DX, DY, DZ, Eps;
  } saved_;
  bool done_ = false;
};

// What the pass over the cells needs to know of a sampled grid point, as bits of one byte.
enum : uint8_t {
  kInvalid = 1,         // the evaluation failed
  kNonNegative = 2,     // value >= 0: the positive side of the tetrahedra
  kSurelyPositive = 4,  // value > 0 and so far from 0 that the product of two such is > 0 too
  kSurelyNegative = 8,  // likewise below 0
};

uint8_t PointClass(const GridPoint& p) {
  constexpr double kFar = 0x1p-500;  // a product of two such values cannot round to 0
  uint8_t c = 0;
  if (p.Invalid) c |= kInvalid;
  if (p.Value >= 0) c |= kNonNegative;
  if (p.Value >= kFar) c |= kSurelyPositive;
  if (p.Value <= -kFar) c |= kSurelyNegative;
  return c;
}

// The sampling pass: every point of the region gets its position and value, every point
// its edges, every sampled point its class in `classes` (indexed like GridPoints). Every
// element of the grid arrays is written, the unsampled outer layer with zeros, so the arrays
// may hold anything before. Drives the substitution cache flags and the progress bar.
void SampleGrid(SolidGraph& g, int edgesPerPoint, int progressWidth,
                std::vector<uint8_t>& classes) {
  const GraphRecords& r = graphs();
  eval::EvalState& state = eval::evalState();
  platform::Progress& progress = *platform::services().progress;
  const int nx = g.XDiv, ny = g.YDiv, nz = g.ZDiv;
  int32_t offset[8] = {};
  for (int d = 1; d <= edgesPerPoint; ++d) offset[d] = GridOffset(g, kGridEdgeSteps[d]);
  const float progressMax = static_cast<float>(12 * (progressWidth + 2));
  float shown = -1;

  g.GridPoints[0] = GridPoint{};
  g.GridEdges[0] = GridEdge{};
  for (int i = 1; i <= nx + 2; ++i) {
    state.XChanged = true;
    for (int j = 1; j <= ny + 2; ++j) {
      state.YChanged = true;
      for (int k = 1; k <= nz + 2; ++k) {
        const int32_t G = GridIndex(g, i, j, k);
        GridPoint& p = g.GridPoints[static_cast<std::size_t>(G)];
        const int32_t firstEdge = GridEdgeNumber(G, 1, edgesPerPoint);
        GridEdge* edges = &g.GridEdges[static_cast<std::size_t>(firstEdge)];
        if (k > nz + 1 || j > ny + 1 || i > nx + 1) {
          // Unsampled: an all-zero point whose first edge is marked as no edge.
          p = GridPoint{};
          edges[0] = GridEdge{-1, -1, false, 0};
          for (int d = 2; d <= edgesPerPoint; ++d) edges[d - 1] = GridEdge{};
        } else {
          p.I = i;
          p.J = j;
          p.K = k;
          p.X = g.Def.X1 + (i - 1) * r.DX;
          p.Y = g.Def.Y1 + (j - 1) * r.DY;
          p.Z = g.Def.Z1 + (k - 1) * r.DZ;
          bool failed = false;
          const double v = SolidFunction(g, p.X, p.Y, p.Z, failed);
          if (state.UseParser) state.XChanged = state.YChanged = false;
          p.Invalid = failed;
          p.Value = failed ? 0 : v;
          classes[static_cast<std::size_t>(G)] = PointClass(p);
          for (int d = 1; d <= edgesPerPoint; ++d) {
            const GridStep s = kGridEdgeSteps[d];
            const bool leaves =
                (s.dk && k == nz + 1) || (s.dj && j == ny + 1) || (s.di && i == nx + 1);
            edges[d - 1] = GridEdge{G, leaves ? -1 : G + offset[d], false, 0};
          }
        }
        // The bar's value grows with the plane only; it is set again only when it changes.
        const float value = static_cast<float>(10 * i + progressWidth + 2);
        if (value != shown) {
          progress.SetMax(progressMax);
          progress.SetValue(value);
          shown = value;
        }
      }
    }
  }
}

// Every cell in order, k fastest. A cell that cannot yield anything is passed over on the
// classes of its corners, without reading its samples: for tetrahedra one whose corners are
// all valid and on one side (every tetrahedron is then case 0 or 15); for cubes one with an
// invalid corner, or whose corners are all surely positive or all surely negative (then no
// edge has a product <= 0 and the case is 0 or 255).
void Polygonise(SolidGraph& g, bool useTetrahedra, const std::vector<uint8_t>& classes) {
  int32_t corner[8];
  for (int c = 0; c < 8; ++c) corner[c] = GridOffset(g, kCubeCorners[c]);

  for (int i = 1; i <= g.XDiv; ++i) {
    for (int j = 1; j <= g.YDiv; ++j) {
      for (int k = 1; k <= g.ZDiv; ++k) {
        const int32_t G = GridIndex(g, i, j, k);
        uint8_t all = 0xFF, any = 0;
        for (int c = 0; c < 8; ++c) {
          const uint8_t b = classes[static_cast<std::size_t>(G + corner[c])];
          all &= b;
          any |= b;
        }
        if (useTetrahedra) {
          const bool oneSide = (all & kNonNegative) || !(any & kNonNegative);
          if (!(any & kInvalid) && oneSide) continue;
          PolygoniseCellTetrahedra(g, i, j, k);
        } else {
          if ((any & kInvalid) || (all & (kSurelyPositive | kSurelyNegative))) continue;
          PolygoniseCube(g, i, j, k);
        }
      }
    }
  }
}

}  // namespace

void ClearMesh(SolidGraph& graph) {
  ClearArrays(graph);
  graphs().RootCount = 0;
}

void EstimateError(SolidGraph& graph) {
  graph.MaxError = graph.MinError = 0;
  graph.MaxErrorVertexIndex = graph.MinErrorVertexIndex = 0;
  for (int32_t n = 0; n < graph.VerticesNumber; ++n) {
    GraphVertex& vertex = graph.Vertices[static_cast<std::size_t>(n)];
    const double v = SolidFunction(graph, vertex.X, vertex.Y, vertex.Z);
    vertex.RealValue = v;
    if (v >= graph.MaxError) {
      graph.MaxError = v;
      graph.MaxErrorVertexIndex = n;
    } else if (v <= graph.MinError) {
      graph.MinError = v;
      graph.MinErrorVertexIndex = n;
    }
  }
}

std::string BuildImplicitMesh(SolidGraph& graph, double XMax, double XMin, double YMax,
                              double YMin, double ZMax, double ZMin, int16_t XDiv, int16_t YDiv,
                              int16_t ZDiv, bool useTetrahedra) {
  platform::Services& services = platform::services();
  if (XMax == XMin || YMax == YMin || ZMax == ZMin) {
    services.messages->Show(kRegionZeroMessage);
    return {};
  }
  // A count below 1 cannot make a grid (the main window passes 1 .. 30).
  if (XDiv < 1 || YDiv < 1 || ZDiv < 1) {
    services.messages->Show(kGridZeroMessage);
    return {};
  }
  services.progress->SetValue(0);
  services.progress->SetVisible(true);
  BuildGuard guard;

  // The new solid is built beside the old one and replaces it only when complete.
  SolidGraph g = CopyWithoutArrays(graph);
  ClearArrays(g);
  TakeSpareStorage(g);
  g.AxisScaleX = g.AxisScaleY = g.AxisScaleZ = 1;

  g.Def.X2 = XMax;
  g.Def.X1 = XMin;
  g.Def.Y2 = YMax;
  g.Def.Y1 = YMin;
  g.Def.Z2 = ZMax;
  g.Def.Z1 = ZMin;
  const bool curved = g.Def.Coordinate == eval::kCylindrical || g.Def.Coordinate == eval::kSpherical;
  // The radius is sampled from -R to R; the mapping takes negative radii across the axis.
  if (curved) g.Def.X1 = -g.Def.X2;

  g.XDiv = XDiv;
  g.YDiv = YDiv;
  g.ZDiv = ZDiv;
  int progressWidth = XDiv;
  if (XDiv < YDiv) progressWidth = YDiv >= ZDiv ? YDiv : ZDiv;

  GraphRecords& records = graphs();
  records.DX = (g.Def.X2 - g.Def.X1) / XDiv;
  records.DY = (g.Def.Y2 - g.Def.Y1) / YDiv;
  records.DZ = (g.Def.Z2 - g.Def.Z1) / ZDiv;
  double smallest = records.DX <= records.DY ? records.DX : records.DY;
  if (records.DZ < smallest) smallest = records.DZ;
  records.Eps = smallest / 100;

  const int edgesPerPoint = useTetrahedra ? kTetraEdgesPerPoint : kCubeEdgesPerPoint;
  const long long points = static_cast<long long>(XDiv + 2) * (YDiv + 2) * (ZDiv + 2);
  if (points * edgesPerPoint > INT32_MAX) throw std::length_error("grid too large");
  g.GridPointsNumber = static_cast<int32_t>(points);
  g.GridEdgesNumber = static_cast<int32_t>(points * edgesPerPoint);
  // Only resized: the sampling pass writes every element.
  g.GridPoints.resize(static_cast<std::size_t>(g.GridPointsNumber) + 1);
  g.GridEdges.resize(static_cast<std::size_t>(g.GridEdgesNumber) + 1);
  // A first guess at the mesh from the grid: about one vertex and one polygon per sampled
  // point (the storage of an earlier build usually has room already).
  const std::size_t sampled = static_cast<std::size_t>(XDiv + 1) * (YDiv + 1) * (ZDiv + 1);
  g.Vertices.reserve(sampled);
  g.Polygons.reserve(sampled);

  std::vector<uint8_t> classes(g.GridPoints.size());
  SampleGrid(g, edgesPerPoint, progressWidth, classes);
  Polygonise(g, useTetrahedra, classes);
  g.UncutVerticesNumber = g.VerticesNumber;
  TriangulatePolygons(g);
  EstimateError(g);

  if (curved) {
    g.RMax = g.XMax;
    g.RMin = g.XMin;
    g.ThetaMax = g.YMax;
    g.ThetaMin = g.YMin;
    if (g.Def.Coordinate == eval::kSpherical) {
      g.PhiMax = g.ZMax;
      g.PhiMin = g.ZMin;
    }
  }
  g.CentreX = (g.XMin + g.XMax) / 2;
  g.CentreY = (g.YMax + g.YMin) / 2;
  g.CentreZ = (g.ZMin + g.ZMax) / 2;
  g.OffsetX = g.OffsetY = g.OffsetZ = 0;
  g.Scale = 1;
  SetSolidCorners(g);
  // The tick count wraps at 2^32; the unsigned difference is the elapsed time.
  g.TimeMs = static_cast<int32_t>(services.clock->TickCount() - static_cast<uint32_t>(g.TimeMs));

  // The replaced record's arrays become the spare storage of the next build.
  SolidGraph replaced = std::exchange(graph, std::move(g));
  SwapArrays(graphs().SpareStorage, replaced);
  records.RootCount = 0;
  guard.Done();
  return {};
}

}  // namespace velmora::mesh
