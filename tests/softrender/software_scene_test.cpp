// Solid A and its frame as engine meshes, the height colouring and the camera distance.
#include <gtest/gtest.h>

#include "softrender/color_math.h"
#include "softrender/engine_fixture.h"
#include "softrender/software_scene.h"
#include "softrender/solid_fixture.h"

namespace velmora::softrender {
namespace {

using testing::EngineTest;
using testing::TwoTriangleSolid;

const FrameLabels kLabels{"(1.5,-0.5,0.5)", "(-1.5,-1.5,-0.5)"};

Color3 ObjectColor(int mesh) { return FaceAt(MeshAt(mesh).FaceRange.Start).Color; }

TEST_F(EngineTest, TheFrameOfARectangularSolid) {
  mesh::SolidGraph solid = TwoTriangleSolid();
  solid.VerticesNumber = 0;  // frame only
  int16_t last = BuildSoftwareScene(solid, kLabels);
  EXPECT_EQ(last, 32);
  EXPECT_EQ(engine().MeshRange.Count, 32);
  EXPECT_EQ(RangeLast(MeshAt(32).VertexRange), 59);
  EXPECT_EQ(MeshAt(last).Label, "z");
  const Color3 red = MakeColor(255, 0, 0), green = MakeColor(0, 255, 0), blue = MakeColor(0, 0, 255),
               grey = MakeColor(128, 128, 128);
  // The region box: the three edges from its lower corner in the axis colours.
  const Color3 region[12] = {blue, grey, grey, green, grey, grey, grey, grey, red, grey, grey, grey};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(ObjectColor(1 + i), region[i]) << "edge " << i;
    EXPECT_EQ(FaceAt(MeshAt(1 + i).FaceRange.Start).Specular, 0.5);
  }
  // Edge 0-1 runs from (-2,-2,-2) to (-2,-2,2), z negated.
  EXPECT_EQ(VertexAt(MeshAt(1).VertexRange.Start).Z, 2);
  EXPECT_EQ(VertexAt(MeshAt(1).VertexRange.Start + 1).Z, -2);
  for (int i = 13; i <= 24; ++i) EXPECT_EQ(ObjectColor(i), grey) << i;
  EXPECT_EQ(MeshAt(25).Label, kLabels.BorderMax);
  EXPECT_EQ(VertexAt(MeshAt(25).VertexRange.Start).X, 1.5);  // border corner 6
  EXPECT_EQ(VertexAt(MeshAt(25).VertexRange.Start).Z, -0.5);
  EXPECT_EQ(MeshAt(26).Label, kLabels.BorderMin);
  EXPECT_EQ(ObjectColor(26), green);
  const Color3 axes[6] = {red, green, blue, red, green, blue};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ObjectColor(27 + i), axes[i]) << i;
  EXPECT_EQ(MeshAt(30).Label, "x");
  EXPECT_EQ(VertexAt(MeshAt(29).VertexRange.Start + 1).Z, -1);  // the z axis ends at data z 1
}

TEST_F(EngineTest, CylindricalAndSphericalSolidsHaveNoRegionBox) {
  for (int32_t coordinate : {1, 2}) {
    ClearScene(0, 0, 0);
    mesh::SolidGraph solid = TwoTriangleSolid();
    solid.Def.Coordinate = coordinate;
    solid.OffsetX = 0.25;
    BuildSoftwareFrame(solid, kLabels);
    EXPECT_EQ(engine().MeshRange.Count, 20);
    EXPECT_EQ(ObjectColor(1), MakeColor(128, 128, 128));
    EXPECT_EQ(VertexAt(MeshAt(15).VertexRange.Start).X, 0.25);  // the axes start at the offset
  }
}

TEST_F(EngineTest, SolidAMeshHasItsVerticesWithZNegatedAndItsTriangles) {
  mesh::SolidGraph solid = TwoTriangleSolid();
  int16_t m = BuildSoftwareScene(solid, kLabels);
  ASSERT_EQ(m, 33);
  const Mesh& mesh = MeshAt(m);
  EXPECT_EQ(mesh.VertexRange.Count, 6);
  EXPECT_EQ(mesh.FaceRange.Count, 2);
  int v0 = mesh.VertexRange.Start;
  EXPECT_EQ(VertexAt(v0 + 1).X, -1);
  EXPECT_EQ(VertexAt(v0 + 1).Z, -0.5);
  EXPECT_EQ(VertexAt(v0 + 5).Z, 0.5);
  const Face& second = FaceAt(mesh.FaceRange.Start + 1);
  EXPECT_EQ(second.V1, v0 + 3);
  EXPECT_EQ(second.V2, v0 + 4);
  EXPECT_EQ(second.V3, v0 + 5);
  // A triangle naming a vertex the solid does not have names slot 0 and is never drawn.
  ClearScene(0, 0, 0);
  solid.Triangles[1].P2 = 6;
  solid.Triangles[1].P3 = -1;
  m = BuildSoftwareScene(solid, kLabels);
  EXPECT_EQ(FaceAt(MeshAt(m).FaceRange.Start + 1).V2, 0);
  EXPECT_EQ(FaceAt(MeshAt(m).FaceRange.Start + 1).V3, 0);
}

TEST_F(EngineTest, ASolidThatDoesNotFitLeavesTheFrameOnly) {
  mesh::SolidGraph solid = TwoTriangleSolid();
  solid.Vertices.resize(30000);
  solid.VerticesNumber = 30000;  // the frame holds 59 vertex slots already
  EXPECT_EQ(BuildSoftwareScene(solid, kLabels), 0);
  EXPECT_EQ(Messages("Unable to allocate memory for mesh!"), 1);
  EXPECT_EQ(engine().MeshRange.Count, 32);
}

TEST_F(EngineTest, PointsModeAddsOneGreenPointPerVertex) {
  mesh::SolidGraph solid = TwoTriangleSolid();
  int16_t last = BuildSoftwarePoints(solid, kLabels);
  EXPECT_EQ(last, 38);
  for (int m = 33; m <= 38; ++m) {
    EXPECT_EQ(MeshAt(m).VertexRange.Count, 1);
    EXPECT_EQ(ObjectColor(m), MakeColor(0, 225, 50));
    EXPECT_TRUE(MeshAt(m).Label.empty());
  }
  EXPECT_EQ(VertexAt(MeshAt(38).VertexRange.Start).Z, 0.5);
  ClearScene(0, 0, 0);
  solid.VerticesNumber = 0;
  EXPECT_EQ(BuildSoftwarePoints(solid, kLabels), 32);  // the "z" label
}

TEST_F(EngineTest, PointsThatFindNoSlotAreLeftOutEachWithItsMessage) {
  mesh::SolidGraph solid = TwoTriangleSolid();
  solid.Vertices.resize(29970);
  solid.VerticesNumber = 29970;
  // The frame holds 59 vertex slots: 29941 points fit, the last 29 do not.
  int16_t last = BuildSoftwarePoints(solid, kLabels);
  EXPECT_EQ(last, 32 + 29941);
  EXPECT_EQ(Messages("Unable to allocate memory for mesh!"), 29);
  EXPECT_EQ(engine().MeshRange.Count, 32 + 29941);
}

TEST_F(EngineTest, StaircaseColouringRunsFromRedAtTheTopToBlueAtTheBottom) {
  mesh::SolidGraph solid = TwoTriangleSolid();
  int16_t m = BuildSoftwareScene(solid, kLabels);
  EXPECT_EQ(MeshMin(m, 3), -0.5);
  EXPECT_EQ(MeshMax(m, 3), 0.5);
  EXPECT_EQ(MeshMin(m, 1), -1.5);
  EXPECT_EQ(MeshMax(m, 4), 0);
  GradientMeshColor(m, 3, ColorFromRGB(255), ColorFromRGB(16711680), 0.5);
  int f = MeshAt(m).FaceRange.Start;
  EXPECT_EQ(FaceAt(f).Color, MakeColor(255, 0, 0));      // data z 0.5: the largest
  EXPECT_EQ(FaceAt(f + 1).Color, MakeColor(0, 0, 255));  // data z -0.5
  EXPECT_EQ(FaceAt(f).Specular, 0.5);
  // Along x the faces lie at -1 and 1 of -1.5..1.5: 1/6 and 5/6 of the way.
  GradientMeshColor(m, 1, MakeColor(0, 0, 0), MakeColor(60, 120, 240), 0.25);
  EXPECT_EQ(FaceAt(f).Color, MakeColor(10, 20, 40));
  EXPECT_EQ(FaceAt(f + 1).Color, MakeColor(50, 100, 200));
  // No extent on the axis: the low colour.
  GradientMeshColor(m, 4, MakeColor(1, 2, 3), MakeColor(60, 120, 240), 0.5);
  EXPECT_EQ(FaceAt(f + 1).Color, MakeColor(1, 2, 3));
  GradientMeshColor(0, 3, MakeColor(9, 9, 9), MakeColor(9, 9, 9), 0.5);  // nothing happens
  EXPECT_EQ(FaceAt(0).Color, Color3{});
}

TEST(SoftwareCamera, DistanceIsTakenInDisplayUnits) {
  mesh::SolidGraph solid = TwoTriangleSolid();  // z -2..2 at scale 1
  EXPECT_DOUBLE_EQ(SoftwareCameraDistance(solid), 6.8);
  // A small region scaled up to the same display size gives the same distance.
  solid.Def.Z1 = -0.1;
  solid.Def.Z2 = 0.1;
  solid.Scale = 20;
  EXPECT_NEAR(SoftwareCameraDistance(solid), 6.8, 1e-12);
  solid.AxisScaleZ = 0.5;
  EXPECT_NEAR(SoftwareCameraDistance(solid), 3.4, 1e-12);
}

}  // namespace
}  // namespace velmora::softrender
