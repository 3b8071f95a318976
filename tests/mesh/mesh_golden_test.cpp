// Golden meshes of the implicit mesher: a sequence of builds (sphere, gyroid, a cylindrical
// and a spherical solid, formulas that fail at some points, marching cubes and tetrahedra,
// grids from 1x1x1 to 30x30x30 and uneven ones, a build that fails at its end, and a cut of
// two solids) whose every field is hashed bit for bit and compared with digests recorded
// from the mesher as it was before its storage and cell loops were reworked. The digests
// cover the grid, the mesh, the figures (with the progress bar and the shared grid steps),
// and every evaluation the mesher made with the substitution cache flags it was made with.
// The builds run in one sequence, so storage kept from one build to the next cannot leak
// into the next mesh unseen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "eval/examples.h"
#include "mesh/cut.h"
#include "solid_fixture.h"

namespace velmora::mesh {
namespace {

using testing::Region;
using testing::SolidFixture;

// FNV-1a over the bytes of each value, field by field (no padding enters).
class Digest {
 public:
  template <class T>
  void Add(T v) {
    static_assert(std::is_arithmetic_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) {
      hash_ ^= b;
      hash_ *= 1099511628211ull;
    }
  }
  void Add(const std::string& s) {
    Add(s.size());
    for (char c : s) Add(c);
  }
  void Add(const Vector3D& v) {
    Add(v.X);
    Add(v.Y);
    Add(v.Z);
  }
  void Add(const GraphPolygon& p) {
    Add(p.Count);
    Add(p.Flag);
    Add(p.Indices.size());
    for (int32_t v : p.Indices) Add(v);
  }
  void Add(const GraphTriangle& t) {
    Add(t.P1);
    Add(t.P2);
    Add(t.P3);
    Add(t.Flag);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

struct Digests {
  uint64_t grid = 0, mesh = 0, figures = 0, calls = 0;
};

// What the digests were taken of, for the listing printed on a mismatch.
struct Taken {
  std::string name;
  int32_t vertices = 0, polygons = 0;
  std::size_t calls = 0;
};

uint64_t GridDigest(const SolidGraph& g) {
  Digest d;
  d.Add(g.GridPointsNumber);
  d.Add(g.GridEdgesNumber);
  d.Add(g.GridPoints.size());
  for (const GridPoint& p : g.GridPoints) {
    d.Add(p.I);
    d.Add(p.J);
    d.Add(p.K);
    d.Add(p.X);
    d.Add(p.Y);
    d.Add(p.Z);
    d.Add(p.Value);
    d.Add(p.Invalid);
  }
  d.Add(g.GridEdges.size());
  for (const GridEdge& e : g.GridEdges) {
    d.Add(e.A);
    d.Add(e.B);
    d.Add(e.HasVertex);
    d.Add(e.Vertex);
  }
  return d.value();
}

uint64_t MeshDigest(const SolidGraph& g) {
  Digest d;
  d.Add(g.VerticesNumber);
  d.Add(g.UncutVerticesNumber);
  d.Add(g.Vertices.size());
  for (const GraphVertex& v : g.Vertices) {
    for (double c : {v.X, v.Y, v.Z, v.NX, v.NY, v.NZ}) d.Add(c);
    d.Add(v.Flag);
    d.Add(v.OtherValue);
    d.Add(v.RealValue);
  }
  d.Add(g.PolygonsNumber);
  d.Add(g.Polygons.size());
  for (const GraphPolygon& p : g.Polygons) d.Add(p);
  d.Add(g.TrianglesNumber);
  d.Add(g.Triangles.size());
  for (const GraphTriangle& t : g.Triangles) d.Add(t);
  d.Add(g.CutPolygonsNumber);
  d.Add(g.CutPolygons.size());
  for (const GraphPolygon& p : g.CutPolygons) d.Add(p);
  d.Add(g.CutTrianglesNumber);
  d.Add(g.CutTriangles.size());
  for (const GraphTriangle& t : g.CutTriangles) d.Add(t);
  d.Add(g.CutLinesNumber);
  d.Add(g.CutLines.size());
  for (const GraphLine& l : g.CutLines) {
    d.Add(l.P1);
    d.Add(l.P2);
  }
  d.Add(g.SpareList.size());
  d.Add(g.SpareListNumber);
  return d.value();
}

uint64_t FiguresDigest(const SolidGraph& g, const platform::RecordingProgress& progress) {
  Digest d;
  d.Add(g.Def.Expression);
  for (double b : {g.Def.X1, g.Def.X2, g.Def.Y1, g.Def.Y2, g.Def.Z1, g.Def.Z2}) d.Add(b);
  d.Add(g.Def.Coordinate);
  d.Add(g.HasOther);
  d.Add(g.TimeMs);
  d.Add(g.XDiv);
  d.Add(g.YDiv);
  d.Add(g.ZDiv);
  for (const Vector3D& c : g.RegionCorners) d.Add(c);
  for (const Vector3D& c : g.BorderCorners) d.Add(c);
  for (double v : {g.XMax, g.XMin, g.YMax, g.YMin, g.ZMax, g.ZMin, g.RMax, g.RMin, g.ThetaMax,
                   g.ThetaMin, g.PhiMax, g.PhiMin, g.CentreX, g.CentreY, g.CentreZ, g.MaxError,
                   g.MinError, g.OffsetX, g.OffsetY, g.OffsetZ, g.Scale, g.AxisScaleX,
                   g.AxisScaleY, g.AxisScaleZ}) {
    d.Add(v);
  }
  d.Add(g.MaxErrorVertexIndex);
  d.Add(g.MinErrorVertexIndex);
  const GraphRecords& r = graphs();
  for (double v : {r.DX, r.DY, r.DZ, r.Eps}) d.Add(v);
  d.Add(r.RootCount);
  d.Add(r.Meter.count);
  d.Add(eval::evalState().XChanged);
  d.Add(eval::evalState().YChanged);
  d.Add(progress.max);
  d.Add(progress.visible);
  d.Add(progress.values.size());
  for (float v : progress.values) d.Add(v);
  d.Add(progress.visibleChanges.size());
  for (bool v : progress.visibleChanges) d.Add(v);
  return d.value();
}

uint64_t CallsDigest(const std::vector<GraphRecords::EvaluationMeter::Call>& calls) {
  Digest d;
  d.Add(calls.size());
  for (const auto& c : calls) {
    d.Add(c.x);
    d.Add(c.y);
    d.Add(c.z);
    d.Add(c.xChanged);
    d.Add(c.yChanged);
  }
  return d.value();
}

constexpr const char* kSphere = "(x)^2+(y)^2+(z)^2-1";
constexpr const char* kGyroid = "cos((x))*sin((y))+cos((y))*sin((z))+cos((z))*sin((x))";
constexpr int16_t kGyroidExample = 35;
// A sphere of radius 200, whose values beyond 100000 fail in the corners of its region.
constexpr const char* kFarSphere = "(x)^2+(y)^2+(z)^2-40000";
constexpr const char* kWavyTube = "(x)-1-0.3*cos(3*(y))";  // cylindrical: r, theta, z
constexpr const char* kWavyBall = "(x)-1-0.2*sin(2*(z))";  // spherical: r, theta, phi
// A pole on x = 0 (no vertex on the edges across it) beside a surface y = -1/(4x).
constexpr const char* kPole = "1/(x)+4*(y)";
// Fails for |x| < 0.32, between the grid points of an odd count over -1 .. 1, so that the
// edge search meets failures inside an edge.
constexpr const char* kRoot = "sqr((x)^2-0.1)+(x)+(y)";

// One build: a formula text (or, when `example` is not -1, that example's compiled
// evaluator), the region, the counts, the method and the coordinate system. `failAtRead`
// makes the clock throw at that read: at 2, the read that ends the build, so the build fails
// after all its work and must leave the previous solid as it was.
struct Build {
  const char* name;
  const char* text;
  int16_t example;
  Region region;
  int nx, ny, nz;
  bool tetrahedra;
  int coordinate;
  int failAtRead;
};

constexpr Region kSphereRegion{-2, 2, -2, 2, -2, 2};
constexpr Region kGyroidRegion{-4, 4, -4, 4, -4, 4};
constexpr Region kFarRegion{-300, 300, -250, 350, -300, 300};
constexpr Region kPoleRegion{-1, 1, -1, 1, -1, 1};
constexpr Region kCorner{-0.3, 1.7, -0.4, 1.6, -0.2, 1.8};  // one cell, one corner inside
constexpr Region kCylinder{0.5, 2, 0, 6.2831853, -1, 1};
constexpr Region kBall{0, 2, 0, 6.2831853, 0, 3.1415927};

constexpr Build kBuilds[] = {
    {"sphere cubes 12", kSphere, -1, kSphereRegion, 12, 12, 12, false, 0, 0},
    {"sphere cubes 7x3x5", kSphere, -1, kSphereRegion, 7, 3, 5, false, 0, 0},
    {"sphere cubes 1x1x1", kSphere, -1, kCorner, 1, 1, 1, false, 0, 0},
    {"sphere tetrahedra 9", kSphere, -1, kSphereRegion, 9, 9, 9, true, 0, 0},
    {"sphere tetrahedra 7x3x5", kSphere, -1, kSphereRegion, 7, 3, 5, true, 0, 0},
    {"sphere tetrahedra 1x1x1", kSphere, -1, kCorner, 1, 1, 1, true, 0, 0},
    {"sphere cubes 3x8x2 after tetrahedra", kSphere, -1, kSphereRegion, 3, 8, 2, false, 0, 0},
    {"gyroid cubes 9x11x8", kGyroid, -1, kGyroidRegion, 9, 11, 8, false, 0, 0},
    {"gyroid tetrahedra 9x11x8", kGyroid, -1, kGyroidRegion, 9, 11, 8, true, 0, 0},
    {"gyroid example tetrahedra 30", nullptr, kGyroidExample, kGyroidRegion, 30, 30, 30, true, 0,
     0},
    {"gyroid example cubes 30", nullptr, kGyroidExample, kGyroidRegion, 30, 30, 30, false, 0, 0},
    {"gyroid example cubes 5x17x2", nullptr, kGyroidExample, kGyroidRegion, 5, 17, 2, false, 0, 0},
    {"far sphere cubes", kFarSphere, -1, kFarRegion, 6, 6, 6, false, 0, 0},
    {"far sphere tetrahedra", kFarSphere, -1, kFarRegion, 6, 5, 7, true, 0, 0},
    {"pole cubes 3x4x5", kPole, -1, kPoleRegion, 3, 4, 5, false, 0, 0},
    {"pole tetrahedra 3x4x5", kPole, -1, kPoleRegion, 3, 4, 5, true, 0, 0},
    {"pole tetrahedra 4x4x4", kPole, -1, kPoleRegion, 4, 4, 4, true, 0, 0},
    {"root cubes", kRoot, -1, kPoleRegion, 3, 6, 5, false, 0, 0},
    {"root tetrahedra", kRoot, -1, kPoleRegion, 3, 6, 5, true, 0, 0},
    {"cylinder cubes", kWavyTube, -1, kCylinder, 6, 8, 4, false, eval::kCylindrical, 0},
    {"cylinder tetrahedra", kWavyTube, -1, kCylinder, 6, 8, 4, true, eval::kCylindrical, 0},
    {"failing build", kSphere, -1, kSphereRegion, 10, 4, 6, true, 0, 2},
    {"ball cubes", kWavyBall, -1, kBall, 5, 6, 7, false, eval::kSpherical, 0},
    {"ball tetrahedra", kWavyBall, -1, kBall, 5, 6, 7, true, eval::kSpherical, 0},
    {"sphere cubes 12 again", kSphere, -1, kSphereRegion, 12, 12, 12, false, 0, 0},
};

// The digests recorded from the mesher before its rework, in the order of kBuilds, and then
// those of the cut of two solids (Solid A, Solid B).
constexpr Digests kExpected[] = {
    // sphere cubes 12: 228 vertices, 176 polygons, 4657 evaluations
    {0xc0d87c20fc77d08dull, 0x976c63d5ccd0d888ull, 0x91c8f2fc93261d74ull, 0x8fa01730ef007a95ull},
    // sphere cubes 7x3x5: 24 vertices, 26 polygons, 576 evaluations
    {0x4b47207533a8b611ull, 0xc0b5103f7719ad33ull, 0x2c2e800922e1bb88ull, 0xb31c21c0dd410327ull},
    // sphere cubes 1x1x1: 3 vertices, 1 polygons, 56 evaluations
    {0x7435319d4f9d34d9ull, 0x9094e6db5da9178aull, 0x681be27a7199f153ull, 0x1a043ec46943814bull},
    // sphere tetrahedra 9: 302 vertices, 462 polygons, 5720 evaluations
    {0xe0973e15135e062bull, 0x7fa82fda63836f41ull, 0xf055eed18e4e277bull, 0x184f654e15ca325cull},
    // sphere tetrahedra 7x3x5: 74 vertices, 114 polygons, 1376 evaluations
    {0xb2ca0aa362d4d131ull, 0x366225841e5afc8aull, 0xb3dc8691977bf2caull, 0x447f260f72a3c977ull},
    // sphere tetrahedra 1x1x1: 7 vertices, 6 polygons, 120 evaluations
    {0x6df686594d2762c4ull, 0x138e2ad0a1ca4b95ull, 0xfaec6b1d0fbffb2full, 0xb2888aa000064834ull},
    // sphere cubes 3x8x2 after tetrahedra: 22 vertices, 24 polygons, 446 evaluations
    {0x0c030b18bbe7e9d6ull, 0x32eb34a02fa15dfbull, 0x87f35ec9e4da7f17ull, 0xe81a88e7cd59452cull},
    // gyroid cubes 9x11x8: 676 vertices, 524 polygons, 11896 evaluations
    {0x6d26f3aa0f071c62ull, 0x3cc07ecd953b782bull, 0x9f0c241a6485ab61ull, 0x74808ca7af6b22abull},
    // gyroid tetrahedra 9x11x8: 1771 vertices, 2380 polygons, 29408 evaluations
    {0xa35cdfb6f2749186ull, 0xeb2df16511ed16a9ull, 0xa8d020f67f5d2001ull, 0x87347657e60b75faull},
    // gyroid example tetrahedra 30: 17885 vertices, 26376 polygons, 315834 evaluations
    {0x78091f614c85ca83ull, 0x23fccbe7ff3c32c7ull, 0xc85239f74cbe803bull, 0x587460997b4c0310ull},
    // gyroid example cubes 30: 6312 vertices, 5867 polygons, 130729 evaluations
    {0x4872902ddfa80f0bull, 0xeb2378516eca45aeull, 0xd35b62fcbdb1f973ull, 0x779e778632d73190ull},
    // gyroid example cubes 5x17x2: 292 vertices, 214 polygons, 4996 evaluations
    {0x2294513c72066712ull, 0xce8eb80b105c3e8cull, 0x8bae75fe86405889ull, 0x721178dc17c372dcull},
    // far sphere cubes: 66 vertices, 68 polygons, 1383 evaluations
    {0xa5b4289814917c9eull, 0xe993039963970520ull, 0x6287720a3b6ca9eeull, 0x0e802a1d6bf22916ull},
    // far sphere tetrahedra: 208 vertices, 318 polygons, 3664 evaluations
    {0x9b7e4b594f03017eull, 0x9bc5629d0d07fc93ull, 0x468d258713a25cd8ull, 0x367e9bcb43b9fe6aull},
    // pole cubes 3x4x5: 36 vertices, 20 polygons, 960 evaluations
    {0x38415551487ac9fcull, 0x52a58ca695408190ull, 0xdb2445fdc9a4fc79ull, 0x9b9db28706bbf92cull},
    // pole tetrahedra 3x4x5: 66 vertices, 60 polygons, 3820 evaluations
    {0x3badce4a339d1b89ull, 0x0aec3775d93cf283ull, 0xb8972a73802a2c5eull, 0x2701871664fe3e28ull},
    // pole tetrahedra 4x4x4: 80 vertices, 48 polygons, 703 evaluations
    {0x7f7ab0b38a970298ull, 0x02dcea2e4bc4dd2cull, 0xcd6c1a3b7cf0a7c7ull, 0x129d6b270a88f5c6ull},
    // root cubes: 30 vertices, 15 polygons, 1008 evaluations
    {0xe3e35d7cf5a5daffull, 0xdadbc98cc585e980ull, 0x3bc1b4770006bbadull, 0x0aab8a973a1f2e14ull},
    // root tetrahedra: 88 vertices, 90 polygons, 3826 evaluations
    {0x17da6596b8a20330ull, 0x2b1ab9c9daf97efeull, 0x80eaf31ad8a635b1ull, 0x100b74763c94a45bull},
    // cylinder cubes: 45 vertices, 32 polygons, 1035 evaluations
    {0xbec173150ea2c7f0ull, 0xb68d58fb28465b80ull, 0xee02e44f5dc564adull, 0x001e3214425463cbull},
    // cylinder tetrahedra: 153 vertices, 192 polygons, 2763 evaluations
    {0x0d944ec13f233a76ull, 0x95d53a3ba395eb42ull, 0xee6ee72a89b99124ull, 0xcff4a96bc37ae8f7ull},
    // failing build: 153 vertices, 192 polygons, 2189 evaluations
    {0x0d944ec13f233a76ull, 0x95d53a3ba395eb42ull, 0x3993f2be9ed9ef0dull, 0xed964e0da9084506ull},
    // ball cubes: 56 vertices, 42 polygons, 1183 evaluations
    {0x7dbf8c8ce4bbf874ull, 0x8f6e29a75720645cull, 0x68186eede66e8c70ull, 0xb0db7ecc14b849b4ull},
    // ball tetrahedra: 195 vertices, 252 polygons, 3365 evaluations
    {0xd6eb10a632e7fdd9ull, 0xbbc7a088c38ce2d4ull, 0xddb656c7a3f62a25ull, 0x54514b5b97ab67e2ull},
    // sphere cubes 12 again: 228 vertices, 176 polygons, 4657 evaluations
    {0xc0d87c20fc77d08dull, 0x976c63d5ccd0d888ull, 0x4a7db2260691f26eull, 0x8fa01730ef007a95ull},
    // solid A after the cut: 100 vertices, 66 polygons, 0 evaluations
    {0x28ad9d3f108bed2dull, 0x034d403fcb448813ull, 0x383de6430ba34d48ull, 0x0000000000000000ull},
    // solid B after the cut: 156 vertices, 99 polygons, 0 evaluations
    {0x5dfba8cd3ac04061ull, 0xcb4a56417b0fc874ull, 0x162efe5e62a09245ull, 0x0000000000000000ull},
};

std::string Hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(v));
  return text;
}

std::string Pasteable(const Digests& d, const Taken& t) {
  return "    // " + t.name + ": " + std::to_string(t.vertices) + " vertices, " +
         std::to_string(t.polygons) + " polygons, " + std::to_string(t.calls) + " evaluations\n" +
         "    {" + Hex(d.grid) + ", " + Hex(d.mesh) + ", " + Hex(d.figures) + ", " + Hex(d.calls) +
         "},\n";
}

class MeshGolden : public SolidFixture {
 protected:
  ~MeshGolden() override {
    eval::exampleData() = eval::ExampleData{};
    graphs().Meter.calls = nullptr;
  }

  // Builds into `graph` and returns its digests; the evaluations are recorded from the start
  // of the build on.
  Digests Run(SolidGraph& graph, const Build& b) {
    eval::EvalState& state = eval::evalState();
    state.UseParser = b.example < 0;
    state.GraphType = b.example < 0 ? 0 : b.example;
    if (b.text != nullptr) {
      (state.UseExprB ? state.ExprB : state.ExprA) = b.text;
      graph.Def.Expression = b.text;
    }
    graph.Def.Coordinate = b.coordinate;
    services.progress = platform::RecordingProgress{};
    services.clock.now = 1000;
    services.clock.step = 7;
    calls_.clear();
    graphs().Meter.count = 0;
    graphs().Meter.calls = &calls_;
    const Region& r = b.region;
    const auto build = [&] {
      BuildImplicitMesh(graph, r.xMax, r.xMin, r.yMax, r.yMin, r.zMax, r.zMin,
                        static_cast<int16_t>(b.nx), static_cast<int16_t>(b.ny),
                        static_cast<int16_t>(b.nz), b.tetrahedra);
    };
    if (b.failAtRead > 0) {
      testing::FailingClock clock;
      clock.failAt = b.failAtRead;
      platform::services().clock = &clock;
      EXPECT_THROW(build(), std::bad_alloc) << b.name;
      platform::services().clock = &services.clock;
    } else {
      build();
    }
    graphs().Meter.calls = nullptr;
    return Digests{GridDigest(graph), MeshDigest(graph), FiguresDigest(graph, services.progress),
                   CallsDigest(calls_)};
  }

  std::vector<GraphRecords::EvaluationMeter::Call> calls_;
};

TEST_F(MeshGolden, EveryFieldOfEveryBuildMatchesTheRecordedMeshes) {
  eval::LoadExamples();
  std::vector<Digests> actual;
  std::vector<Taken> taken;
  const auto take = [&](const SolidGraph& g, const char* name, std::size_t calls) {
    taken.push_back({name, g.VerticesNumber, g.PolygonsNumber, calls});
  };
  for (const Build& b : kBuilds) {
    actual.push_back(Run(graphs().SolidA, b));
    take(graphs().SolidA, b.name, calls_.size());
  }

  // Plot B's order: Solid A and Solid B on one region and grid, then each cut by the other.
  eval::EvalState& state = eval::evalState();
  const Build solidA{"cut: solid A", kSphere, -1, kSphereRegion, 8, 7, 9, false, 0, 0};
  const Build solidB{"cut: solid B", "(x)+0.5*(y)-0.2", -1, kSphereRegion, 8, 7, 9, false, 0, 0};
  state.UseExprB = false;
  Run(graphs().SolidA, solidA);
  state.UseExprB = true;
  Run(graphs().SolidB, solidB);
  graphs().SolidA.OtherDef = graphs().SolidB.Def;
  graphs().SolidB.OtherDef = graphs().SolidA.Def;
  state.UseExprB = true;
  CutMesh(graphs().SolidA);
  state.UseExprB = false;
  CutMesh(graphs().SolidB);
  for (const SolidGraph* g : {&graphs().SolidA, &graphs().SolidB}) {
    ASSERT_GT(g->CutPolygonsNumber, 0);
    actual.push_back({GridDigest(*g), MeshDigest(*g), FiguresDigest(*g, services.progress), 0});
    take(*g, g == &graphs().SolidA ? "solid A after the cut" : "solid B after the cut", 0);
  }

  std::string pasteable;
  for (std::size_t n = 0; n < actual.size(); ++n) pasteable += Pasteable(actual[n], taken[n]);
  ASSERT_EQ(std::size(kExpected), actual.size()) << "the digests of every build:\n" << pasteable;
  for (std::size_t n = 0; n < actual.size(); ++n) {
    const std::string& name = taken[n].name;
    EXPECT_EQ(actual[n].grid, kExpected[n].grid) << name << ": grid";
    EXPECT_EQ(actual[n].mesh, kExpected[n].mesh) << name << ": mesh";
    EXPECT_EQ(actual[n].figures, kExpected[n].figures) << name << ": figures";
    EXPECT_EQ(actual[n].calls, kExpected[n].calls) << name << ": evaluations";
  }
  if (::testing::Test::HasFailure()) ADD_FAILURE() << "the digests of every build:\n" << pasteable;
}

}  // namespace
}  // namespace velmora::mesh
