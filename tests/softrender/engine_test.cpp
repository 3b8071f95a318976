// The engine's pools: slot allocation and reuse, removal with parents, scene clearing, the
// range checks of every slot and the error messages.
#include <algorithm>
#include <random>
#include <vector>

#include "softrender/color_math.h"
#include "softrender/engine.h"
#include "softrender/engine_fixture.h"

namespace velmora::softrender {
namespace {

using testing::EngineTest;
// Shown when a mesh, or the vertex or face slots it needs, cannot be allocated.
constexpr const char* kMeshFull = "Unable to allocate memory for mesh!";

// Three meshes of 10 vertices take slots 1-10, 11-20 and 21-30; removing mesh 1 frees 1-10, so the
// two meshes of 5 fill 1-5 and 6-10, and 12 vertices fit no gap and go after the highest range,
// 31-42. Faces: the freed face 1 goes to `a`, and `b` gets 4, after faces 2 and 3.
TEST_F(EngineTest, FreedVertexRunsAreReusedByTheFirstMeshWhoseGapFits) {
  ASSERT_EQ(AddMesh(10, 1), 1);
  ASSERT_EQ(AddMesh(10, 1), 2);
  ASSERT_EQ(AddMesh(10, 1), 3);
  EXPECT_EQ(MeshAt(2).VertexRange.Start, 11);
  EXPECT_EQ(MeshAt(3).VertexRange.Start, 21);
  RemoveMesh(1);
  EXPECT_EQ(engine().MeshRange.Count, 2);
  // Meshes stay packed from slot 1: removing one shifts each later mesh down a slot, its ranges
  // unchanged.
  EXPECT_EQ(MeshAt(1).VertexRange.Start, 11);  // the later meshes moved down one slot

  int16_t a = AddMesh(5, 1);
  EXPECT_EQ(MeshAt(a).VertexRange.Start, 1);
  int16_t b = AddMesh(5, 1);
  EXPECT_EQ(MeshAt(b).VertexRange.Start, 6);
  int16_t c = AddMesh(12, 1);
  EXPECT_EQ(MeshAt(c).VertexRange.Start, 31);
  EXPECT_EQ(RangeLast(MeshAt(c).VertexRange), 42);
  // The face slots went the same way: the removed mesh's face was reused first.
  EXPECT_EQ(MeshAt(a).FaceRange.Start, 1);
  EXPECT_EQ(MeshAt(b).FaceRange.Start, 4);
  EXPECT_TRUE(services.messages.shown.empty());
}

// RangeLast is Start + Count - 1, so an empty range starting at 11 ends at 10 and holds nothing,
// and the next mesh also starts at 11.
TEST_F(EngineTest, AMeshWithoutVerticesStartsAfterTheHighestRangeAndTakesNothing) {
  AddMesh(10, 2);
  int16_t empty = AddMesh(0, 0);
  ASSERT_NE(empty, 0);
  EXPECT_EQ(MeshAt(empty).VertexRange.Start, 11);
  EXPECT_EQ(MeshAt(empty).VertexRange.Count, 0);
  EXPECT_EQ(RangeLast(MeshAt(empty).VertexRange), 10);
  EXPECT_EQ(MeshAt(AddMesh(3, 1)).VertexRange.Start, 11);
}

TEST_F(EngineTest, NewMeshesGetTheirDefaults) {
  int16_t m = AddMesh(3, 1);
  const Mesh& mesh = MeshAt(m);
  EXPECT_EQ(mesh.Scale.X, 1);
  EXPECT_EQ(mesh.Scale.Z, 1);
  EXPECT_TRUE(mesh.Dirty);
  EXPECT_TRUE(mesh.Visible);
  EXPECT_EQ(mesh.Parent, 0);
  EXPECT_TRUE(mesh.Label.empty());

  // AddText makes a one-vertex mesh at the given point, with the text as its label and a face
  // whose three vertex numbers add up to 0.
  int16_t t = AddText("x", {1, 2, 3});
  EXPECT_EQ(MeshAt(t).Label, "x");
  EXPECT_EQ(VertexAt(MeshAt(t).VertexRange.Start).Y, 2);
  const Face& f = FaceAt(MeshAt(t).FaceRange.Start);
  EXPECT_EQ(f.V1 + f.V2 + f.V3, 0);
  int16_t l = AddLine({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(MeshAt(l).VertexRange.Count, 2);
  EXPECT_EQ(VertexAt(MeshAt(l).VertexRange.Start + 1).Y, 1);
}

// 20000 + 10000 vertices fill the 30000 slots exactly; then AddMesh and AddPoint each fail with 0
// and a message, and no mesh record is left behind.
TEST_F(EngineTest, ThePoolsHoldExactly30000SlotsAndAFullPoolChangesNothing) {
  ASSERT_NE(AddMesh(20000, 10), 0);
  ASSERT_NE(AddMesh(10000, 10), 0);  // vertex slots 1..30000 exactly
  EXPECT_TRUE(services.messages.shown.empty());
  int meshes = engine().MeshRange.Count;

  EXPECT_EQ(AddMesh(1, 1), 0);
  EXPECT_EQ(AddPoint({0, 0, 0}), 0);
  ASSERT_EQ(services.messages.shown.size(), 2u);
  EXPECT_EQ(services.messages.shown[0].text, kMeshFull);
  EXPECT_EQ(services.messages.shown[0].icon, platform::MsgIcon::Critical);
  EXPECT_EQ(services.messages.shown[0].title, "Error");
  EXPECT_EQ(engine().MeshRange.Count, meshes);
  EXPECT_EQ(engine().Meshes[3].VertexRange.Count, 0);
  // Counts that do not fit a 16-bit slot number are refused, not wrapped.
  EXPECT_EQ(AddMesh(40000, 1), 0);
  EXPECT_EQ(AddMesh(1, -1), 0);
  EXPECT_EQ(services.messages.shown.size(), 4u);
}

// kPoolLast meshes without vertices fill every mesh slot; the next add fails, and clearing the
// scene with nothing kept makes slot 1 free again.
TEST_F(EngineTest, TheMeshPoolRunsOutAfter30000Objects) {
  for (int i = 0; i < kPoolLast; ++i) ASSERT_EQ(AddMesh(0, 0), i + 1);
  EXPECT_EQ(NextMeshIndex(), 0);
  EXPECT_EQ(AddMesh(0, 0), 0);
  EXPECT_EQ(Messages(kMeshFull), 1);
  ClearScene(0, 0, 0);
  EXPECT_EQ(engine().MeshRange.Count, 0);
  EXPECT_EQ(AddMesh(1, 1), 1);
}

// Without InitEngine each kind of add fails and shows its own allocation message.
TEST_F(EngineTest, NothingCanBeAddedBeforeTheEngineIsInitialised) {
  ResetEngine();
  EXPECT_EQ(AddMesh(1, 1), 0);
  EXPECT_EQ(AddCamera(), 0);
  EXPECT_EQ(AddLight(), 0);
  EXPECT_EQ(Messages(kMeshFull), 1);
  EXPECT_EQ(Messages("Unable to allocate memory for camera!"), 1);
  EXPECT_EQ(Messages("Unable to allocate memory for light!"), 1);
}

TEST_F(EngineTest, CamerasAndLightsStartWithTheirDefaults) {
  int16_t c = AddCamera();
  ASSERT_EQ(c, 1);
  const Camera& cam = CameraAt(c);
  // 0.57735 is tan 30°, half of a 60° field of view.
  EXPECT_NEAR(cam.TanHalfFov, 0.57735, 1e-5);
  EXPECT_EQ(cam.Near, 1);
  EXPECT_EQ(cam.Far, 1600);
  EXPECT_EQ(cam.CueNear, 1);
  EXPECT_EQ(cam.CueFar, 1600);
  EXPECT_TRUE(cam.Dirty);
  EXPECT_FALSE(cam.TwoSided);
  EXPECT_FALSE(cam.Ortho);
  EXPECT_EQ(cam.RenderMode, 0);
  EXPECT_EQ(cam.OrthoScale, 0);

  int16_t l = AddLight();
  ASSERT_EQ(l, 1);
  const Light& light = LightAt(l);
  EXPECT_EQ(light.Color, MakeColor(255, 255, 255));
  EXPECT_EQ(light.AttenuationNear, 1);
  EXPECT_EQ(light.AttenuationFar, 1600);
  EXPECT_TRUE(light.Enabled);
  EXPECT_EQ(light.OuterCone, 0);
}

// ClearScene keeps the mesh, camera and light of the given slots, 0 keeping none, and moves each
// kept one to slot 1; here camera 2 and light 1 stay.
TEST_F(EngineTest, ClearSceneKeepsTheGivenObjectsInTheFirstSlot) {
  AddCamera();
  AddCamera();
  CameraAt(2).Name = "second";
  AddLight();
  AddMesh(3, 1);
  AddMesh(3, 1);
  ClearScene(0, 2, 1);
  EXPECT_EQ(engine().CameraRange.Count, 1);
  EXPECT_EQ(CameraAt(1).Name, "second");
  EXPECT_TRUE(CameraAt(2).Name.empty());  // the freed slot is a zeroed record again
  EXPECT_EQ(CameraAt(2).Far, 0);
  EXPECT_EQ(engine().LightRange.Count, 1);
  EXPECT_EQ(engine().MeshRange.Count, 0);

  // A kept mesh above removed ones moves down to slot 1.
  AddMesh(1, 1);
  AddMesh(2, 1);
  AddMesh(3, 1);
  // Keeping mesh 2, the one with 2 vertices, moves it down to slot 1.
  ClearScene(2, 0, 0);
  EXPECT_EQ(engine().MeshRange.Count, 1);
  EXPECT_EQ(MeshAt(1).VertexRange.Count, 2);
  EXPECT_EQ(engine().CameraRange.Count, 0);
  EXPECT_EQ(engine().LightRange.Count, 0);
}

// Before the removal 2 and 4 hang from 1 and 3 hangs from 4; afterwards they sit in slots 1 to 3
// and their parents are renumbered or cleared.
TEST_F(EngineTest, RemovingAMeshFixesTheParentsOfTheOthers) {
  for (int i = 0; i < 4; ++i) AddMesh(1, 1);
  MeshAt(2).Parent = 1;
  MeshAt(3).Parent = 4;
  MeshAt(4).Parent = 1;
  RemoveMesh(1);
  EXPECT_EQ(MeshAt(1).Parent, 0);  // the former 2: its parent is gone
  EXPECT_EQ(MeshAt(2).Parent, 3);  // the former 3: its parent moved down
  EXPECT_EQ(MeshAt(3).Parent, 0);
  // Slots outside the meshes in use are ignored.
  RemoveMesh(0);
  RemoveMesh(7);
  RemoveMesh(-3);
  RemoveCamera(5);
  RemoveLight(30001);
  EXPECT_EQ(engine().MeshRange.Count, 3);
}

// Any slot outside 1..30000 maps to slot 0. Slot 0 has no faces, so the three bad calls change
// nothing. Mesh m owns faces 1 and 2, and face 3 lies past them.
TEST_F(EngineTest, SlotsOutsideThePoolReachOnlySlotZero) {
  int16_t m = AddMesh(3, 2);
  Face before = FaceAt(1);
  SetMeshColor(0, MakeColor(1, 2, 3), 0.5);
  SetMeshColor(-1, MakeColor(1, 2, 3), 0.5);
  SetMeshColor(31000, MakeColor(1, 2, 3), 0.5);
  EXPECT_EQ(FaceAt(1).Color, before.Color);
  EXPECT_EQ(FaceAt(0).Color, Color3{});
  SetMeshColor(m, MakeColor(1, 2, 3), 0.25);
  EXPECT_EQ(FaceAt(2).Color, MakeColor(1, 2, 3));
  EXPECT_EQ(FaceAt(2).Specular, 0.25);
  EXPECT_EQ(FaceAt(3).Color, Color3{});  // past the mesh's faces

  EXPECT_EQ(&MeshAt(-1), &engine().Meshes[0]);
  EXPECT_EQ(&MeshAt(30001), &engine().Meshes[0]);
  EXPECT_EQ(&CameraAt(40000), &engine().Cameras[0]);
  EXPECT_EQ(&LightAt(-7), &engine().Lights[0]);
  EXPECT_EQ(&FaceAt(30001), &engine().Faces[0]);
  // 30000 is the last real slot; one past it falls back to slot 0.
  EXPECT_EQ(&VertexAt(30000), &engine().ModelVertices[30000]);
  EXPECT_EQ(&VertexAt(30001), &engine().ModelVertices[0]);
}

// Codes 1 to 5 have their own texts and any other code gets "Unknown error!"; each shows as a
// critical box titled "Error".
TEST_F(EngineTest, ErrorMessagesByCode) {
  const std::pair<int, const char*> table[] = {
      {1, "Unable to allocate memory for mesh!"}, {2, "Unable to allocate memory for camera!"},
      {3, "Unable to allocate memory for light!"}, {4, "Bad camera settings!"},
      {5, "Bad light settings!"},                  {0, "Unknown error!"},
      {99, "Unknown error!"}};
  for (auto [code, text] : table) {
    EngineError(code);
    ASSERT_FALSE(services.messages.shown.empty());
    EXPECT_EQ(services.messages.shown.back().text, text) << code;
    EXPECT_EQ(services.messages.shown.back().title, "Error");
    EXPECT_EQ(services.messages.shown.back().icon, platform::MsgIcon::Critical);
  }
}

// The free-run search written out as the plain scan over every mesh, to check the engine's
// bookkeeping against.
int ReferenceRun(IndexRange Mesh::*which, int n) {
  const EngineState& e = engine();
  // For each mesh, in slot order, b is the highest last slot of the ranges starting below its
  // range, and the gap from b + 1 up to its start is taken if it holds n; e.g. with 1-10 freed and
  // ranges 11-20 and 21-30, the range at 11 has b = 0 and a gap of 10, enough for 5, giving 1.
  if (n != 0) {
    for (int i = e.MeshRange.Start; i <= RangeLast(e.MeshRange); ++i) {
      int start = (e.Meshes[i].*which).Start, b = 0;
      for (int j = e.MeshRange.Start; j <= RangeLast(e.MeshRange); ++j)
        if ((e.Meshes[j].*which).Start < start) b = std::max(b, RangeLast(e.Meshes[j].*which));
      if (start - (b + 1) >= n) return b + 1;
    }
  }
  // Otherwise the run goes after the highest last slot, or gives 0 when it would pass kPoolLast; a
  // count of 0 always lands here.
  int a = 0;
  for (int i = e.MeshRange.Start; i <= RangeLast(e.MeshRange); ++i)
    a = std::max(a, RangeLast(e.Meshes[i].*which));
  return a + n > kPoolLast ? 0 : a + 1;
}

// A fixed seed makes the 3000 steps repeat: 60 % adds (and every step on an empty scene), 30 %
// removals, 10 % clears that keep one mesh.
TEST_F(EngineTest, FreeRunSearchMatchesThePlainScanOverRandomAddsAndRemovals) {
  std::mt19937 rng(12345);
  for (int step = 0; step < 3000; ++step) {
    int count = engine().MeshRange.Count;
    int op = static_cast<int>(rng() % 10);
    if (op < 6 || count == 0) {
      int nv = static_cast<int>(rng() % 40), nf = static_cast<int>(rng() % 8);
      // One add in 50 asks for 3000 vertices, which fills the 30000-slot pool after a few such
      // adds and so tests the 0 answer too.
      if (rng() % 50 == 0) nv = 3000;
      int expectV = ReferenceRun(&Mesh::VertexRange, nv);
      int expectF = ReferenceRun(&Mesh::FaceRange, nf);
      // AllocVertexRange and AllocFaceRange are asked before AddMesh, and the mesh then added must
      // still sit at the starts they gave.
      ASSERT_EQ(AllocVertexRange(nv), expectV) << "step " << step;
      ASSERT_EQ(AllocFaceRange(nf), expectF) << "step " << step;
      int16_t m = AddMesh(nv, nf);
      if (m != 0) {
        ASSERT_EQ(MeshAt(m).VertexRange.Start, expectV);
        ASSERT_EQ(MeshAt(m).FaceRange.Start, expectF);
      }
    } else if (op < 9) {
      RemoveMesh(1 + static_cast<int>(rng() % static_cast<unsigned>(count)));
    } else {
      // Keeps only the chosen mesh, which moves to slot 1.
      ClearScene(1 + static_cast<int>(rng() % static_cast<unsigned>(count)), 0, 0);
    }
  }
}

}  // namespace
}  // namespace velmora::softrender
