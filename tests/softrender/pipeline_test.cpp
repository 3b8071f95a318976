// Frames of the software engine: pixels of a triangle facing the camera in every render mode
// on a QImage, and the face tests, the sort and the one-face objects on the recording canvas.
#include <QImage>
#include <cmath>
#include <random>

#include "platform/canvas/qimage_canvas.h"
#include "platform/recording_canvas.h"
#include "softrender/color_math.h"
#include "softrender/engine_fixture.h"
#include "softrender/pipeline.h"
#include "softrender/software_view.h"
#include "support/qt_app.h"

namespace velmora::softrender {
namespace {

using platform::Rgb;

class PipelineTest : public testing::EngineTest {
 protected:
  // A camera on the engine's -z axis at `distance`, looking at the origin.
  int16_t Camera(int16_t mode, double distance = 5, bool twoSided = true) {
    int16_t c = AddCamera();
    CameraAt(c).RenderMode = mode;
    CameraAt(c).TwoSided = twoSided;
    CameraAt(c).OrthoScale = 1;
    OrbitCamera(c, {0, 0, 0}, distance, 0, 0);
    return c;
  }
  // A triangle mesh; the winding (p1, p2, p3) faces the camera when the normal
  // (p2 - p1) x (p3 - p1) points to it.
  int16_t Triangle(Vector3D p1, Vector3D p2, Vector3D p3, Color3 color) {
    int16_t m = AddMesh(3, 1);
    const IndexRange v = MeshAt(m).VertexRange;
    VertexAt(v.Start) = p1;
    VertexAt(v.Start + 1) = p2;
    VertexAt(v.Start + 2) = p3;
    Face& f = FaceAt(MeshAt(m).FaceRange.Start);
    f.V1 = v.Start;
    f.V2 = static_cast<int16_t>(v.Start + 1);
    f.V3 = static_cast<int16_t>(v.Start + 2);
    SetMeshColor(m, color, 0.5);
    return m;
  }
  // The triangle around the origin in the plane z = 0, facing the camera on -z.
  int16_t FrontTriangle(Color3 color = MakeColor(128, 128, 255)) {
    return Triangle({-1, -1, 0}, {0, 2, 0}, {1, -1, 0}, color);
  }
};

QColor Pixel(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
QColor Q(int r, int g, int b) { return QColor(r, g, b); }

TEST_F(PipelineTest, ATriangleFacingTheCameraInEveryRenderMode) {
  velmora::testing::EnsureApp();
  FrontTriangle();
  int16_t light = AddLight();
  int16_t cam = Camera(kRenderWire);
  LightAt(light).Position = CameraAt(cam).Position;
  QImage img(200, 200, QImage::Format_RGB32);
  platform::QImageCanvas canvas(&img);
  // Screen: x = 100 + 100 X / (5 tan 30), y = 100 - 100 Y / (5 tan 30).
  auto frame = [&](int16_t mode) {
    CameraAt(cam).RenderMode = mode;
    canvas.Clear({125, 125, 125});
    RenderScene(canvas, cam);
    canvas.Flush();
  };

  frame(kRenderWire);
  EXPECT_EQ(Pixel(img, 100, 110), Q(125, 125, 125));  // inside: not filled
  EXPECT_EQ(Pixel(img, 100, 135), Q(255, 255, 255));  // the lower edge, y = 134.6
  EXPECT_EQ(Pixel(img, 5, 5), Q(125, 125, 125));

  frame(kRenderFlat);
  EXPECT_EQ(Pixel(img, 100, 110), Q(128, 128, 255));
  EXPECT_EQ(Pixel(img, 100, 135), Q(255, 255, 255));  // white pen around the face
  EXPECT_EQ(Pixel(img, 5, 5), Q(125, 125, 125));

  // One white light straight along the normal: half the face colour and half the light.
  frame(kRenderLit);
  EXPECT_EQ(Pixel(img, 100, 110), Q(192, 192, 255));
  EXPECT_EQ(Pixel(img, 100, 60), Q(192, 192, 255));  // near the top corner (y = 30.7)
  EXPECT_EQ(Pixel(img, 5, 5), Q(125, 125, 125));

  frame(kRenderSmooth);
  QColor mid = Pixel(img, 100, 110);
  EXPECT_NEAR(mid.red(), 188, 4);
  EXPECT_EQ(mid.red(), mid.green());
  EXPECT_NEAR(mid.blue(), 251, 3);
  EXPECT_EQ(Pixel(img, 5, 5), Q(125, 125, 125));
}

// A two-sided camera shows a face whichever way it is wound, and lights the side it shows;
// a one-sided camera does not draw the face turned away at all.
TEST_F(PipelineTest, TwoSidedCameraLightsTheSideItShows) {
  velmora::testing::EnsureApp();
  Triangle({-1, -1, 0}, {1, -1, 0}, {0, 2, 0}, MakeColor(128, 128, 255));  // wound away
  int16_t light = AddLight();
  int16_t cam = Camera(kRenderLit);
  LightAt(light).Position = CameraAt(cam).Position;
  QImage img(200, 200, QImage::Format_RGB32);
  platform::QImageCanvas canvas(&img);
  canvas.Clear({125, 125, 125});
  RenderScene(canvas, cam);
  canvas.Flush();
  EXPECT_EQ(Pixel(img, 100, 110), Q(192, 192, 255));  // as lit as the face wound towards it

  CameraAt(cam).TwoSided = false;
  canvas.Clear({125, 125, 125});
  RenderScene(canvas, cam);
  canvas.Flush();
  EXPECT_EQ(Pixel(img, 100, 110), Q(125, 125, 125));
}

TEST_F(PipelineTest, TheRedrawLoopsFrameClearsToTheViewBackground) {
  velmora::testing::EnsureApp();
  SoftwareViewState& s = softwareView();
  s.SceneCamera = Camera(kRenderFlat);
  s.SceneLight = AddLight();
  s.CameraDistance = 5;
  FrontTriangle(MakeColor(10, 200, 30));
  s.RedrawNeeded = true;
  QImage img(120, 80, QImage::Format_RGB32);
  img.fill(Qt::black);
  platform::QImageCanvas canvas(&img);
  DrawSoftwareFrame(canvas, {125, 125, 125});
  canvas.Flush();
  EXPECT_FALSE(s.RedrawNeeded);
  EXPECT_EQ(Pixel(img, 0, 0), Q(125, 125, 125));
  EXPECT_EQ(Pixel(img, 119, 79), Q(125, 125, 125));
  EXPECT_EQ(Pixel(img, 60, 45), Q(10, 200, 30));
  // The light was put at the eye.
  EXPECT_DOUBLE_EQ(LightAt(s.SceneLight).Position.Z, -5);
}

TEST_F(PipelineTest, FacesMustLieWhollyInsideTheViewAndFaceTheCamera) {
  int16_t cam = Camera(kRenderFlat, 5, /*twoSided=*/false);
  struct Case {
    const char* what;
    Vector3D p1, p2, p3;
    bool drawn;
  } cases[] = {
      {"facing", {-1, -1, 0}, {0, 1, 0}, {1, -1, 0}, true},
      {"back side", {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, false},
      // camera z 0.999 (engine z -4.001) with Near 1
      {"one vertex before the near plane", {-0.1, -0.1, -4.001}, {0, 0.1, 0}, {0.1, -0.1, 0}, false},
      {"one vertex just past the near plane", {-0.1, -0.1, -3.99}, {0, 0.1, 0}, {0.1, -0.1, 0}, true},
      {"reaching out of the pyramid", {-1, -1, 0}, {0, 1, 0}, {3, -1, 0}, false},
      {"beyond far", {-1, -1, 1600}, {0, 1, 1600}, {1, -1, 1600}, false},
  };
  for (const auto& c : cases) {
    ClearScene(0, cam, 0);
    Triangle(c.p1, c.p2, c.p3, MakeColor(1, 2, 3));
    platform::RecordingCanvas canvas(200, 200);
    RenderScene(canvas, cam);
    EXPECT_EQ(canvas.Calls("Polygon").size(), c.drawn ? 1u : 0u) << c.what;
  }
  // Two-sided cameras keep the back side too.
  CameraAt(cam).TwoSided = true;
  ClearScene(0, cam, 0);
  Triangle({-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, MakeColor(1, 2, 3));
  platform::RecordingCanvas canvas(200, 200);
  RenderScene(canvas, cam);
  EXPECT_EQ(canvas.Calls("Polygon").size(), 1u);
}

TEST_F(PipelineTest, FacesAreDrawnFarthestFirst) {
  velmora::testing::EnsureApp();
  int16_t cam = Camera(kRenderFlat);
  Triangle({-1, -1, -1}, {0, 1, -1}, {1, -1, -1}, MakeColor(255, 0, 0));  // nearer, added first
  Triangle({-2, -2, 1}, {0, 2, 1}, {2, -2, 1}, MakeColor(0, 255, 0));     // farther
  QImage img(200, 200, QImage::Format_RGB32);
  platform::QImageCanvas canvas(&img);
  canvas.Clear({125, 125, 125});
  RenderScene(canvas, cam);
  canvas.Flush();
  EXPECT_EQ(Pixel(img, 100, 110), Q(255, 0, 0));
  EXPECT_EQ(engine().DrawList[0], MeshAt(2).FaceRange.Start);
  EXPECT_EQ(engine().DrawList[2], 0);
}

TEST_F(PipelineTest, TheDrawListEndsWithZeroAfterFewerFaces) {
  int16_t cam = Camera(kRenderFlat);
  for (int i = 0; i < 5; ++i) FrontTriangle();
  platform::RecordingCanvas canvas(200, 200);
  RenderScene(canvas, cam);
  EXPECT_NE(engine().DrawList[4], 0);
  EXPECT_EQ(engine().DrawList[5], 0);
  ClearScene(0, cam, 0);
  RenderScene(canvas, cam);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(engine().DrawList[i], 0) << i;
}

TEST_F(PipelineTest, SortingManyEqualKeysKeepsEveryFace) {
  // A flat surface seen face-on gives every face the same key.
  std::mt19937 rng(7);
  auto& e = engine();
  const int n = 25000;
  for (int i = 0; i < n; ++i) {
    e.DepthKeys[i] = (i % 3 == 0) ? -1.5 : -static_cast<double>(rng() % 4);
    e.DrawList[i] = static_cast<int16_t>(i + 1);
  }
  std::vector<double> keyOfFace(n + 1);
  for (int i = 0; i < n; ++i) keyOfFace[e.DrawList[i]] = e.DepthKeys[i];
  QuickSortFaces(e.DepthKeys, e.DrawList, 0, n - 1);
  std::vector<bool> seen(n + 1);
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      ASSERT_LE(e.DepthKeys[i - 1], e.DepthKeys[i]);
    }
    ASSERT_EQ(keyOfFace[e.DrawList[i]], e.DepthKeys[i]);  // each key travelled with its face
    seen[e.DrawList[i]] = true;
  }
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), n);
}

TEST_F(PipelineTest, ObjectsAreDrawnOnlyWhenEveryPointIsInsideTheDepthRange) {
  int16_t cam = Camera(kRenderWire);  // eye at engine z = -5
  SetMeshColor(AddLine({-1, 0, 0}, {1, 0, 0}), MakeColor(255, 0, 0), 0.5);  // in front
  SetMeshColor(AddLine({0, 0, 0}, {0.5, 0, -6}), MakeColor(0, 255, 0), 0.5);  // ends behind the eye
  SetMeshColor(AddLine({0, 0, -4.5}, {0.2, 0, -4.5}), MakeColor(0, 0, 9), 0.5);  // before Near
  SetMeshColor(AddText("x", {1, 0, 0}), MakeColor(0, 0, 255), 0.5);
  SetMeshColor(AddText("behind", {0, 0, -7}), MakeColor(0, 0, 255), 0.5);
  SetMeshColor(AddText("far", {0, 0, 2000}), MakeColor(0, 0, 255), 0.5);
  SetMeshColor(AddPoint({0, 1, 0}), MakeColor(0, 225, 50), 0.5);
  int16_t curve = AddMesh(4, 1);
  for (int k = 0; k < 4; ++k) VertexAt(MeshAt(curve).VertexRange.Start + k) = {k * 0.3, 0, 0};
  SetMeshColor(curve, MakeColor(9, 9, 9), 0.5);
  int16_t hidden = AddPoint({0, -1, 0});
  MeshAt(hidden).Visible = false;

  platform::RecordingCanvas canvas(200, 200);
  RenderScene(canvas, cam);
  auto lines = canvas.Calls("Polyline");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].color, (Rgb{255, 0, 0}));
  EXPECT_NEAR(lines[0].args[0], std::nearbyint(100 - 100 / (5 * std::tan(3.14159265358979 / 6))), 0);
  auto texts = canvas.Calls("TextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "x");
  EXPECT_EQ(texts[0].color, (Rgb{0, 0, 255}));
  auto pixels = canvas.Calls("SetPixel");
  ASSERT_EQ(pixels.size(), 1u);
  EXPECT_EQ(pixels[0].color, (Rgb{0, 225, 50}));
  EXPECT_EQ(canvas.Calls("Bezier").size(), 1u);
  EXPECT_TRUE(canvas.Calls("Polygon").empty());  // the objects' own faces are never drawn
}

TEST_F(PipelineTest, BadCameraSettingsLeaveTheScreenAsItWas) {
  int16_t cam = Camera(kRenderFlat);
  FrontTriangle();
  platform::RecordingCanvas canvas(200, 200);
  RenderScene(canvas, cam);
  ASSERT_EQ(canvas.Calls("Polygon").size(), 1u);
  Vector3D before = engine().ScreenCoords[1];
  CameraAt(cam).Near = 0;
  OrbitCamera(cam, {0, 0, 0}, 8, 0.4, 0.2);
  RenderScene(canvas, cam);
  EXPECT_EQ(Messages("Bad camera settings!"), 1);
  EXPECT_EQ(engine().ScreenCoords[1].X, before.X);
  CameraAt(cam).Near = 2000;  // beyond Far
  RenderScene(canvas, cam);
  EXPECT_EQ(Messages("Bad camera settings!"), 2);
}

TEST_F(PipelineTest, OrthographicCamerasScaleByPixelsPerUnit) {
  int16_t cam = Camera(kRenderFlat);
  CameraAt(cam).Ortho = true;
  CameraAt(cam).OrthoScale = 10;
  FrontTriangle();
  platform::RecordingCanvas canvas(200, 100);
  RenderScene(canvas, cam);
  auto polys = canvas.Calls("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].args[0], 90);   // x = 100 - 10
  EXPECT_EQ(polys[0].args[1], 60);   // y = 50 + 10
  EXPECT_EQ(polys[0].args[3], 30);   // the top corner, y = 50 - 20
}

TEST_F(PipelineTest, LightingFollowsTheOptionsOfTheCamera) {
  int16_t cam = Camera(kRenderLit);
  int16_t face = MeshAt(FrontTriangle()).FaceRange.Start;
  int16_t light = AddLight();
  LightAt(light).Position = {0, 0, -5};
  platform::RecordingCanvas canvas(200, 200);
  RenderScene(canvas, cam);  // fills the world coordinates
  const Vector3D centre = FaceCentroid(face), normal = FaceNormal(face);
  EXPECT_EQ(ShadePoint(centre, normal, face, cam), MakeColor(192, 192, 255));
  // A light beside the face: d = cos 60 degrees, 255 * 0.5 = 127.5 -> 128.
  LightAt(light).Position = {std::sqrt(75.0), 0, -5};
  EXPECT_EQ(ShadePoint(centre, normal, face, cam), MakeColor(128, 128, 192));
  // Two lights on the normal saturate at 255.
  LightAt(light).Position = {0, 0, -5};
  LightAt(AddLight()).Position = {0, 0, -9};
  EXPECT_EQ(ShadePoint(centre, normal, face, cam), MakeColor(192, 192, 255));
  // A disabled light adds nothing.
  LightAt(1).Enabled = false;
  LightAt(2).Enabled = false;
  EXPECT_EQ(ShadePoint(centre, normal, face, cam), MakeColor(64, 64, 128));
  // A spot whose cones are equal: the message, and the clamped cosine as its factor.
  LightAt(1).Enabled = true;
  LightAt(1).OuterCone = LightAt(1).InnerCone = 0.5;
  // Pointing along +z, from the light at the face: the factor is 1.
  EXPECT_EQ(ShadePoint(centre, normal, face, cam), MakeColor(192, 192, 255));
  EXPECT_EQ(Messages("Bad light settings!"), 1);
  LightAt(1).Yaw = 3.14159265358979;  // turned away: the cosine is clamped to 0
  EXPECT_EQ(ShadePoint(centre, normal, face, cam), MakeColor(64, 64, 128));
  LightAt(1).Enabled = false;
  // Depth cueing without a range: the message, and no cueing.
  CameraAt(cam).Attenuate = true;
  CameraAt(cam).CueFar = CameraAt(cam).CueNear;
  EXPECT_EQ(ShadePoint(centre, normal, face, cam), MakeColor(64, 64, 128));
  EXPECT_EQ(Messages("Bad camera settings!"), 1);
}

}  // namespace
}  // namespace velmora::softrender
