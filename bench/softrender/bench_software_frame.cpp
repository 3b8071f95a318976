// One frame of the software renderer: a closed surface of 30000 triangles (a sphere of
// radius 2, the size of the normalised display space) drawn at 600 x 600 pixels from the
// camera distance of the default region, through the QImage canvas the view shows.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/canvas/qimage_canvas.h"
#include "softrender/color_math.h"
#include "softrender/engine.h"
#include "softrender/software_view.h"

namespace sr = velmora::softrender;

namespace {

constexpr int kRings = 100, kSegments = 150;  // 2 * 100 * 150 = 30000 triangles

void EnsureGuiApp() {
  if (QCoreApplication::instance() != nullptr) return;
  // With overwrite set to 0, the offscreen platform is used only when QT_QPA_PLATFORM is unset, so
  // a platform already chosen in the environment stands; it must be set before the application
  // below is constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "bench_software_frame";
  static char* argv[] = {name, nullptr};
  // The application is made once and never deleted, so later calls return at the instance check
  // above.
  new QGuiApplication(argc, argv);
}

// The sphere mesh, the camera and the light of the program's software scene.
void BuildScene(int16_t mode) {
  sr::ResetEngine();
  sr::ResetSoftwareView();
  sr::InitEngine();
  const int columns = kSegments + 1;
  // (kRings + 1) * columns = 101 * 151 = 15251 vertices, 30000 faces; v0 and f0 are the first
  // slots of the ranges this mesh holds.
  int16_t m = sr::AddMesh((kRings + 1) * columns, 2 * kRings * kSegments);
  const int v0 = sr::MeshAt(m).VertexRange.Start, f0 = sr::MeshAt(m).FaceRange.Start;
  const double pi = 3.14159265358979;
  for (int i = 0; i <= kRings; ++i)
    for (int j = 0; j <= kSegments; ++j) {
      // theta runs pole to pole along y, and at j = kSegments phi reaches 2 * pi, so that column
      // repeats the position of column 0 and the seam closes without wrapping indices.
      double theta = pi * i / kRings, phi = 2 * pi * j / kSegments;
      sr::VertexAt(v0 + i * columns + j) = {2 * std::sin(theta) * std::cos(phi), 2 * std::cos(theta),
                                            2 * std::sin(theta) * std::sin(phi)};
    }
  int f = f0;
  for (int i = 0; i < kRings; ++i)
    for (int j = 0; j < kSegments; ++j) {
      // The largest index is v0 + 15250, which has to stay below 32768 to survive the int16_t
      // casts.
      int16_t a = static_cast<int16_t>(v0 + i * columns + j), b = static_cast<int16_t>(a + 1),
              c = static_cast<int16_t>(a + columns), d = static_cast<int16_t>(c + 1);
      sr::Face& t1 = sr::FaceAt(f++);
      // Each quad a b / c d splits along b-c into two triangles with the same winding.
      t1.V1 = a, t1.V2 = c, t1.V3 = b;
      sr::Face& t2 = sr::FaceAt(f++);
      t2.V1 = b, t2.V2 = c, t2.V3 = d;
    }
  sr::SetMeshColor(m, sr::MakeColor(128, 128, 255), 0.5);
  sr::SoftwareViewState& s = sr::softwareView();
  s.SceneCamera = sr::AddCamera();
  sr::CameraAt(s.SceneCamera).RenderMode = mode;
  sr::CameraAt(s.SceneCamera).TwoSided = true;
  sr::CameraAt(s.SceneCamera).OrthoScale = 1;
  s.SceneLight = sr::AddLight();
  s.CameraDistance = 6.8;
  s.CameraAzimuth = 0.3;
  s.CameraElevation = 0.2;
}

void Frame(benchmark::State& state, int16_t mode) {
  EnsureGuiApp();
  BuildScene(mode);
  QImage image(600, 600, QImage::Format_RGB32);
  velmora::platform::QImageCanvas canvas(&image);
  for (auto _ : state) {
    sr::DrawSoftwareFrame(canvas, {125, 125, 125});
    canvas.Flush();
    benchmark::DoNotOptimize(image.constBits());
  }
  // Counts the draw list of the last frame up to its first zero entry, or the whole list when it
  // holds no zero.
  state.counters["faces_drawn"] = static_cast<double>(
      std::find(sr::engine().DrawList.begin(), sr::engine().DrawList.end(), 0) - sr::engine().DrawList.begin());
}

void BM_LitFrame(benchmark::State& state) { Frame(state, sr::kRenderLit); }
void BM_FlatFrame(benchmark::State& state) { Frame(state, sr::kRenderFlat); }
void BM_WireFrame(benchmark::State& state) { Frame(state, sr::kRenderWire); }

}  // namespace

BENCHMARK(BM_LitFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WireFrame)->Unit(benchmark::kMillisecond);
