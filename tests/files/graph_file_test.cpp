// Reading the hand-written fixture of each kind into its record, and write -> read -> write
// round trips that give the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "files/graph_file.h"
#include "graph_test_support.h"
#include "platform/gbk.h"

namespace velmora::files {
namespace {

using testing::Fixture;
using testing::FixtureTime;
using testing::GraphFileTest;

std::string WriteKind(int kind) {
  auto bytes = GraphFileBytes(mesh::graphs(), kind, FixtureTime());
  EXPECT_TRUE(bytes);
  return bytes.value_or("");
}

TEST_F(GraphFileTest, ImplicitFixtureFillsSolidA) {
  ASSERT_EQ(ReadGraphBytes(Fixture("implicit_tetrahedron.vmg"), records()), 0);
  EXPECT_TRUE(services_.messages.shown.empty());
  const mesh::SolidGraph& s = records().SolidA;
  EXPECT_EQ(s.Def.Name, "四面体");
  EXPECT_EQ(s.Def.Expression, "x^2+y^2+z^2-1");
  EXPECT_EQ(s.Def.X1, -2);
  EXPECT_EQ(s.Def.Y1, -1.5);
  EXPECT_EQ(s.Def.Z1, -0.5);
  EXPECT_EQ(s.Def.Z2, 2.25);
  EXPECT_EQ(s.Def.VarsNumber, 3);
  EXPECT_EQ(s.Def.Vars, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(s.Def.Coordinate, 0);
  EXPECT_EQ(s.VerticesNumber, 4);
  EXPECT_EQ(s.UncutVerticesNumber, 4);
  ASSERT_EQ(s.Vertices.size(), 4u);
  EXPECT_EQ(s.Vertices[1].X, 1);
  EXPECT_EQ(s.Vertices[1].NY, -0.8);
  EXPECT_EQ(s.Vertices[1].RealValue, -0.02);
  EXPECT_EQ(s.Vertices[0].RealValue, 1e-5);
  for (const auto& v : s.Vertices) {
    EXPECT_TRUE(v.Flag);
    EXPECT_EQ(v.OtherValue, 0);
  }
  ASSERT_EQ(s.PolygonsNumber, 2);
  EXPECT_EQ(s.Polygons[1].Count, 4);
  EXPECT_EQ(s.Polygons[1].Indices, (std::vector<int32_t>{0, 1, 3, 2}));
  EXPECT_EQ(s.Polygons[1].Flag, 1);
  ASSERT_EQ(s.TrianglesNumber, 4);
  EXPECT_EQ(s.Triangles[2].P1, 1);
  EXPECT_EQ(s.Triangles[2].P3, 3);
  EXPECT_EQ(s.Triangles[2].Flag, 1);
  EXPECT_EQ(s.XDiv, 10);
  EXPECT_EQ(s.ZDiv, 14);
  EXPECT_EQ(s.MaxError, 0.0003);
  EXPECT_EQ(s.MinError, -0.02);  // read back, so that a re-save keeps it
  EXPECT_EQ(s.MaxErrorVertexIndex, 2);
  EXPECT_EQ(s.MinErrorVertexIndex, 1);
  // Completed as a record read from a file: centre of the box, no placement.
  EXPECT_EQ(s.CentreX, 0);
  EXPECT_EQ(s.CentreY, 0);
  EXPECT_EQ(s.CentreZ, 0.625);
  EXPECT_EQ(s.Scale, 1);
  EXPECT_EQ(s.AxisScaleX, 1);
  EXPECT_EQ(s.OffsetZ, 0);
  EXPECT_EQ(s.RegionCorners[2].Y, 1.5);   // (X1, Y2, Z2)
  EXPECT_EQ(s.RegionCorners[2].Z, 2.25);
  EXPECT_EQ(s.BorderCorners[4].X, 1);     // (XMax, YMin, ZMin)
  EXPECT_EQ(s.BorderCorners[4].Y, -0.5);
  EXPECT_EQ(s.TimeMs, 0);
  EXPECT_EQ(s.RMax, 0);
}

TEST_F(GraphFileTest, ParamFixtureIsCentredAndFitted) {
  ASSERT_EQ(ReadGraphBytes(Fixture("param_plane.vmg"), records()), 1);
  const mesh::ParamGraph& p = records().ParamSurface;
  EXPECT_EQ(p.Name, "平面");
  EXPECT_EQ(p.Z.Expression, "u*v");
  EXPECT_EQ(p.vMax, 0.5);
  EXPECT_EQ(p.uDiv, 2);
  EXPECT_EQ(p.vDiv, 1);
  EXPECT_EQ(p.Z.VarsNumber, 2);
  EXPECT_EQ(p.Z.Vars, (std::vector<std::string>{"u", "v"}));
  EXPECT_EQ(p.VerticesNumber, 6);
  EXPECT_EQ(p.PolygonsNumber, 2);
  // Box x -1..1, y 0..0.5, z -0.5..0.5: the largest extent 2 gives k = 2.
  EXPECT_EQ(p.Scale, 2);
  EXPECT_EQ(p.OffsetY, -0.5);  // minus the centre 0.25, times k
  EXPECT_EQ(p.AxisScaleX, 1);
  EXPECT_EQ(p.Vertices[0].X, -2);
  EXPECT_EQ(p.Vertices[5].X, 2);
  EXPECT_EQ(p.Vertices[5].Y, 0.5);
  EXPECT_EQ(p.Vertices[5].NX, -0.6);  // normals unchanged
  EXPECT_TRUE(p.Vertices[3].Flag);
  EXPECT_EQ(p.XMin, -1);  // the box stays in data units
  EXPECT_EQ(p.Polygons[1].Indices, (std::vector<int32_t>{1, 2, 5, 4}));
}

TEST_F(GraphFileTest, CurveFixtureIsCentredAndFitted) {
  ASSERT_EQ(ReadGraphBytes(Fixture("curve_line.vmg"), records()), 2);
  const mesh::CurveGraph& c = records().ParamCurve;
  EXPECT_EQ(c.X.Expression, "4*t+1");
  EXPECT_EQ(c.uMin, -1);
  EXPECT_EQ(c.uDiv, 2);
  EXPECT_EQ(c.X.VarsNumber, 1);
  EXPECT_EQ(c.Scale, 0.5);
  EXPECT_EQ(c.OffsetX, -0.5);
  EXPECT_EQ(c.Vertices[0].X, -2);
  EXPECT_EQ(c.Vertices[1].X, 0);
  EXPECT_EQ(c.Vertices[2].X, 2);
  for (const auto& v : c.Vertices) EXPECT_FALSE(v.Flag);
  ASSERT_EQ(c.LinesNumber, 2);
  EXPECT_EQ(c.Lines[1].P1, 1);
  EXPECT_EQ(c.Lines[1].P2, 2);
}

// Every fixture was written by the Parts' rules, so reading it and writing it again with the
// same time gives the same bytes; line ends of every kind read the same.
TEST_F(GraphFileTest, FixturesReadAndWriteBackToTheSameBytes) {
  const struct {
    const char* name;
    int kind;
  } cases[] = {{"implicit_tetrahedron.vmg", 0},
               {"implicit_cylinder.vmg", 0},
               {"param_plane.vmg", 1},
               {"curve_line.vmg", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string original = Fixture(c.name);
    ASSERT_EQ(ReadGraphBytes(original, records()), c.kind);
    EXPECT_EQ(WriteKind(c.kind), original);

    for (const char* ending : {"\r", "\n"}) {
      std::string other;
      for (size_t i = 0; i < original.size(); ++i) {
        if (original.compare(i, 2, "\r\n") == 0) {
          other += ending;
          ++i;
        } else {
          other += original[i];
        }
      }
      mesh::ResetGraphRecords();
      ASSERT_EQ(ReadGraphBytes(other, records()), c.kind);
      EXPECT_EQ(WriteKind(c.kind), original);
    }
  }
}

// The example rows of each kind, in files that hold them among others: each reads into the
// element it names, and the file is written back byte for byte.
TEST_F(GraphFileTest, ExampleRowsReadIntoTheirElementsAndWriteBack) {
  const struct {
    const char* name;
    int kind;
    std::vector<std::string> rows;
  } cases[] = {
      {"example_rows_implicit.vmg", 0,
       {"\r\n0,.5,-1.25,0,0,0,1,.0003\r\n", "\r\n7,12,13,25,24\r\n", "\r\n3,12,13,25\r\n"}},
      {"example_rows_surface.vmg", 1,
       {"\r\n0,0.5,-1.25,0,0,0.6,0.8,1\r\n", "\r\n4,4,5,36,35\r\n"}},
      {"example_rows_curve.vmg", 2, {"\r\n0,0.5,-1.25,0,0,0,0\r\n", "\r\n0,0,1\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string original = Fixture(c.name);
    ASSERT_EQ(ReadGraphBytes(original, records()), c.kind);
    EXPECT_TRUE(services_.messages.shown.empty());
    const std::string written = WriteKind(c.kind);
    EXPECT_EQ(written, original);
    for (const std::string& row : c.rows) EXPECT_NE(written.find(row), std::string::npos) << row;
  }
  // The box of both parametric files is -2..2 on every axis: k = 1, no offset, so the points
  // read are those written.
  const mesh::SolidGraph& s = records().SolidA;
  EXPECT_EQ(s.Vertices[0].X, 0.5);
  EXPECT_EQ(s.Vertices[0].Y, -1.25);
  EXPECT_EQ(s.Vertices[0].NZ, 1);
  EXPECT_EQ(s.Vertices[0].RealValue, 0.0003);
  EXPECT_EQ(s.Polygons[7].Count, 4);
  EXPECT_EQ(s.Polygons[7].Indices, (std::vector<int32_t>{12, 13, 25, 24}));
  EXPECT_EQ(s.Triangles[3].P1, 12);
  EXPECT_EQ(s.Triangles[3].P3, 25);
  const mesh::ParamGraph& p = records().ParamSurface;
  EXPECT_EQ(p.Vertices[0].Y, -1.25);
  EXPECT_EQ(p.Vertices[0].NY, 0.6);
  EXPECT_TRUE(p.Vertices[0].Flag);
  EXPECT_EQ(p.Polygons[4].Indices, (std::vector<int32_t>{4, 5, 36, 35}));
  const mesh::CurveGraph& k = records().ParamCurve;
  EXPECT_EQ(k.Vertices[0].X, 0.5);
  EXPECT_FALSE(k.Vertices[0].Flag);
  EXPECT_EQ(k.Lines[0].P1, 0);
  EXPECT_EQ(k.Lines[0].P2, 1);
}

TEST_F(GraphFileTest, CylindricalSolidHasNoAngularLines) {
  ASSERT_EQ(ReadGraphBytes(Fixture("implicit_cylinder.vmg"), records()), 0);
  std::string text = *gbk::ToUtf8(WriteKind(0));
  EXPECT_EQ(text.find("RMin="), std::string::npos);
  EXPECT_EQ(records().SolidA.Def.Vars.size(), 0u);
  records().SolidA.Def.Coordinate = 2;
  text = *gbk::ToUtf8(WriteKind(0));
  for (const char* key : {"\r\nRMin=0\r\n", "\r\nThetaMin=0\r\n", "\r\nPhiMax=0\r\n"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
}

// A solid shown after its placement and "Change Scale" is written in data coordinates:
// write -> read -> write gives the same bytes as writing the unplaced solid.
TEST_F(GraphFileTest, PlacedAndStretchedGraphsWriteDataCoordinates) {
  LoadAllKinds();
  const std::string plain0 = WriteKind(0);
  const std::string plain1 = WriteKind(1);
  const std::string plain2 = WriteKind(2);

  // Kind 0: display = (data * Scale + Offset) * AxisScale, the offset not stretched.
  mesh::SolidGraph& s = records().SolidA;
  s.Scale = 0.8;
  s.OffsetX = -0.3;
  s.OffsetY = 0.7;
  s.OffsetZ = -0.5;
  s.AxisScaleX = 1.25;
  s.AxisScaleY = 2;
  s.AxisScaleZ = 0.5;
  for (auto& v : s.Vertices) {
    v.X = (v.X * s.Scale + s.OffsetX) * s.AxisScaleX;
    v.Y = (v.Y * s.Scale + s.OffsetY) * s.AxisScaleY;
    v.Z = (v.Z * s.Scale + s.OffsetZ) * s.AxisScaleZ;
  }
  // Kinds 1 and 2 store the offset stretched too, and their box as well.
  auto stretch = [](auto& g) {
    const double ax[3] = {1.5, 3, 0.25};
    double* box[6] = {&g.XMin, &g.YMin, &g.ZMin, &g.XMax, &g.YMax, &g.ZMax};
    for (int i = 0; i < 6; ++i) *box[i] *= ax[i % 3];
    for (auto& v : g.Vertices) {
      v.X *= ax[0];
      v.Y *= ax[1];
      v.Z *= ax[2];
    }
    g.OffsetX *= ax[0];
    g.OffsetY *= ax[1];
    g.OffsetZ *= ax[2];
    g.AxisScaleX = ax[0];
    g.AxisScaleY = ax[1];
    g.AxisScaleZ = ax[2];
  };
  stretch(records().ParamSurface);
  stretch(records().ParamCurve);

  for (int kind = 0; kind <= 2; ++kind) {
    SCOPED_TRACE(kind);
    const std::string first = WriteKind(kind);
    ASSERT_EQ(ReadGraphBytes(first, records()), kind);
    EXPECT_EQ(WriteKind(kind), first);
  }
  // The data coordinates come back apart from the last digits.
  ASSERT_EQ(ReadGraphBytes(plain0, records()), 0);
  EXPECT_NEAR(records().SolidA.Vertices[3].Z, 1.25, 1e-13);
  EXPECT_NEAR(records().SolidA.Vertices[1].Y, -0.5, 1e-13);
  ASSERT_EQ(ReadGraphBytes(plain1, records()), 1);
  EXPECT_EQ(records().ParamSurface.AxisScaleY, 1);
  ASSERT_EQ(ReadGraphBytes(plain2, records()), 2);
  EXPECT_NEAR(records().ParamCurve.Vertices[2].X, 2, 1e-13);
}

// A surface whose failed points sit between valid ones: every grid slot is written, and the
// record read back has its slots, its valid count and its polygons whole.
TEST_F(GraphFileTest, SurfaceWithFailedPointsReadsBackWhole) {
  ASSERT_EQ(ReadGraphBytes(Fixture("param_plane.vmg"), records()), 1);
  mesh::ParamGraph& p = records().ParamSurface;
  // Point 1 failed: the mesher leaves it all zero and keeps the polygons of valid corners.
  p.Vertices[1] = mesh::GraphVertex{};
  p.VerticesNumber = 5;
  p.Polygons[0].Indices = {0, 4, 3};
  p.Polygons[0].Count = 3;
  p.Polygons[1].Indices = {2, 5, 4};
  p.Polygons[1].Count = 3;

  const std::string first = WriteKind(1);
  EXPECT_NE(gbk::ToUtf8(first)->find("\r\nVerticesNumber=6\r\n"), std::string::npos);
  ASSERT_EQ(ReadGraphBytes(first, records()), 1);
  EXPECT_EQ(p.VerticesNumber, 5);
  ASSERT_EQ(p.Vertices.size(), 6u);
  EXPECT_FALSE(p.Vertices[1].Flag);
  EXPECT_TRUE(p.Vertices[5].Flag);
  EXPECT_EQ(p.Vertices[5].X, 2);
  EXPECT_EQ(p.Polygons[1].Indices, (std::vector<int32_t>{2, 5, 4}));
  EXPECT_EQ(WriteKind(1), first);
}

TEST_F(GraphFileTest, HeadLinesAndTimeOfWriting) {
  ASSERT_EQ(ReadGraphBytes(Fixture("curve_line.vmg"), records()), 2);
  const std::string a = *gbk::ToUtf8(WriteKind(2));
  auto later = GraphFileBytes(records(), 2, WriteTime{2031, 12, 24, 23, 5, 9});
  ASSERT_TRUE(later);
  const std::string b = *gbk::ToUtf8(*later);
  const size_t at = b.find("'记录时间:");
  EXPECT_EQ(b.substr(at, b.find("\r\n", at) + 2 - at), "'记录时间:12-24-2031 23:05:09\r\n");
  // Only line 3 differs.
  auto cut = [](const std::string& s) { return s.substr(s.find("\r\n\r\n[Surface]")); };
  EXPECT_EQ(cut(a), cut(b));
  EXPECT_EQ(a.substr(0, a.find("'记录时间")),
            "'***************曲面数据文件*************\r\n'注释请使用标记[']!\r\n");
}

TEST_F(GraphFileTest, HeadAndKeyVariants) {
  const std::string base = *gbk::ToUtf8(Fixture("curve_line.vmg"));
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = base;
    s.replace(s.find(from), from.size(), to);
    return *gbk::FromUtf8(s);
  };
  // Heads and keys in any case; blanks and a trailing comment around the kind.
  EXPECT_EQ(ReadGraphBytes(replaced("[Surface]\r\n", "[surface]\r\n"), records()), 2);
  EXPECT_EQ(ReadGraphBytes(replaced("Type=2", "type=2"), records()), 2);
  EXPECT_EQ(ReadGraphBytes(replaced("uMin=-1", "UMIN=-2 'lower bound"), records()), 2);
  EXPECT_EQ(records().ParamCurve.uMin, -2);
  // 1.5 goes to the even neighbour 2.
  EXPECT_EQ(ReadGraphBytes(replaced("Type=2", "Type=1.5"), records()), 2);
  // A key given twice takes its last value; unknown keys and lines without "=" are ignored.
  EXPECT_EQ(ReadGraphBytes(replaced("uDiv=2", "uDiv=5\r\nuDiv=2\r\nColour=red\r\nnothing"),
                           records()),
            2);
  EXPECT_EQ(records().ParamCurve.uDiv, 2);
  // A name holding "'" comes back cut before it.
  EXPECT_EQ(ReadGraphBytes(replaced("Name=Line", "Name=it's"), records()), 2);
  EXPECT_EQ(records().ParamCurve.Name, "it");
  EXPECT_TRUE(services_.messages.shown.empty());
}

// Blanks before the kind and a trailing comment after it; a lenient count that is not a
// number reads as 0.
TEST_F(GraphFileTest, KindWithBlanksAndCommentAndLenientCounts) {
  std::string s = *gbk::ToUtf8(Fixture("param_plane.vmg"));
  s.replace(s.find("Type=1"), 6, "Type=   1 'the surface");
  s.replace(s.find("VarsNumberX=1"), 13, "VarsNumberX=one");
  ASSERT_EQ(ReadGraphBytes(*gbk::FromUtf8(s), records()), 1);
  EXPECT_TRUE(services_.messages.shown.empty());
  EXPECT_EQ(records().ParamSurface.X.VarsNumber, 0);
  EXPECT_EQ(records().ParamSurface.Z.VarsNumber, 2);
}

// Texts are written in GBK; a character that GBK cannot hold is written as "?".
TEST_F(GraphFileTest, TextsAreWrittenInGbk) {
  ASSERT_EQ(ReadGraphBytes(Fixture("curve_line.vmg"), records()), 2);
  records().ParamCurve.Name = "螺线☃";
  const std::string bytes = WriteKind(2);
  EXPECT_NE(bytes.find("\r\nName=\xC2\xDD\xCF\xDF?\r\n"), std::string::npos);
  ASSERT_EQ(ReadGraphBytes(bytes, records()), 2);
  EXPECT_EQ(records().ParamCurve.Name, "螺线?");
}

TEST_F(GraphFileTest, ImplicitFilesWithoutMeshReadAsEmptySolids) {
  const std::string full = *gbk::ToUtf8(Fixture("implicit_tetrahedron.vmg"));
  // Ends after "[Function Definition]": the definition without a mesh.
  std::string noData = full.substr(0, full.find("[Data]"));
  ASSERT_EQ(ReadGraphBytes(*gbk::FromUtf8(noData), records()), 0);
  EXPECT_EQ(records().SolidA.Def.Expression, "x^2+y^2+z^2-1");
  EXPECT_EQ(records().SolidA.VerticesNumber, 0);
  EXPECT_EQ(records().SolidA.CentreZ, 0);
  // Nothing after the head: an empty definition and region.
  std::string headOnly = full.substr(0, full.find("[Function Definition]"));
  ASSERT_EQ(ReadGraphBytes(*gbk::FromUtf8(headOnly), records()), 0);
  EXPECT_EQ(records().SolidA.Def.Expression, "");
  EXPECT_EQ(records().SolidA.Def.X2, 0);
  EXPECT_EQ(records().SolidA.Scale, 1);
  // An empty name is the bare key.
  EXPECT_NE(gbk::ToUtf8(WriteKind(0))->find("\r\nName=\r\n"), std::string::npos);
}

TEST_F(GraphFileTest, SurfaceFlagsAndFoldedBox) {
  const std::string base = *gbk::ToUtf8(Fixture("param_plane.vmg"));
  std::string s = base;
  s.replace(s.find("0,-1,0,0,0,0,1,1"), 16, "0,-1,0,0,0,0,1,0");
  s.replace(s.find("2,1,0,0,0,0,1,1"), 15, "2,1,0,0,0,0,1,2");
  ASSERT_EQ(ReadGraphBytes(*gbk::FromUtf8(s), records()), 1);
  const mesh::ParamGraph& p = records().ParamSurface;
  EXPECT_FALSE(p.Vertices[0].Flag);
  EXPECT_FALSE(p.Vertices[2].Flag);
  EXPECT_EQ(p.Vertices[0].X, -2);  // moved and scaled like the others
  EXPECT_EQ(p.VerticesNumber, 4);
  // A box with the extents 3, 0 and 0 gives k = 4 / 3.
  s = base;
  for (const char* key : {"YMax=0.5", "ZMin=-0.5", "ZMax=0.5"}) {
    std::string k = key;
    s.replace(s.find(k), k.size(), k.substr(0, 5) + "0");
  }
  s.replace(s.find("XMax=1"), 6, "XMax=2");
  ASSERT_EQ(ReadGraphBytes(*gbk::FromUtf8(s), records()), 1);
  EXPECT_DOUBLE_EQ(records().ParamSurface.Scale, 4.0 / 3);
}

}  // namespace
}  // namespace velmora::files
