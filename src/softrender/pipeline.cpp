// The frame pipeline of the software engine.
#include "softrender/pipeline.h"

#include <algorithm>
#include <cmath>

#include "softrender/color_math.h"
#include "softrender/matrix_math.h"
#include "softrender/vector_math.h"

namespace velmora::softrender {
namespace {

// A pool index taken from a record: slot 0 when it lies outside the pool.
size_t Slot(int v) { return (v >= 0 && v <= kPoolLast) ? static_cast<size_t>(v) : 0; }

// The meshes in use, first..last, held within the pool.
struct MeshSpan {
  int first, last;
};
// Clamps the engine's mesh range to 1..kPoolLast, so loops never touch slot 0 or run past the
// pool. An empty range gives first > last, and the loops do nothing.
MeshSpan MeshesInUse() {
  const EngineState& e = engine();
  return {std::max<int>(e.MeshRange.Start, 1), std::min(RangeLast(e.MeshRange), kPoolLast)};
}

// A range of a record, held within slots 1..30000.
MeshSpan SlotsOf(IndexRange r) {
  // Applies the same clamping to a mesh's vertex or face range. For example, Start 0 with Count 3
  // becomes 1..2, dropping slot 0.
  return {std::max<int>(r.Start, 1), std::min(RangeLast(r), kPoolLast)};
}

// Orientation and position of a mesh, camera or light as a matrix: roll about z, pitch
// about x, yaw about y, then the translation.
Matrix4 Placement(double roll, double pitch, double yaw, Vector3D position) {
  // With p * M the left factor acts first, so the point is rolled, then pitched, then yawed, and
  // moved to the position last.
  Matrix4 m = MatrixMultiply(MatrixRotation(3, roll), MatrixRotation(1, pitch));
  m = MatrixMultiply(m, MatrixRotation(2, yaw));
  return MatrixMultiply(m, MatrixTranslation(position));
}

// The bounds are strict, so a point exactly on the near or far plane counts as outside.
bool InsideDepth(const Vector3D& s) { return s.Z > 0 && s.Z < 1; }

platform::PointF ScreenPointF(int vertex) {
  ScreenPoint p = ToScreenPoint(engine().ScreenCoords[Slot(vertex)]);
  return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

void SetState(int16_t rop, int16_t pen, int16_t fill) {
  DrawingState& d = engine().Drawing;
  d.RasterOp = rop;
  d.PenStyle = pen;
  d.FillStyle = fill;
}

// The triangle in the current pen and fill. The canvas paints every shape with the copy
// pen-mix; the merge and invert modes draw as copy.
void DrawTriangle(platform::Canvas& view, const platform::PointF pts[3]) {
  const DrawingState& d = engine().Drawing;
  bool pen = d.PenStyle != kPenInvisible, fill = d.FillStyle != kFillTransparent;
  if (fill && !pen) {
    // Without an outline the face is the canvas's shaded triangle with one colour at every
    // corner: it fills the pixels whose centres lie inside, as a polygon without a pen does,
    // at a fraction of the cost of a painted polygon (lit frames draw thousands of them).
    platform::Rgb inside = RgbOfNumber(d.FillColor);
    platform::Rgb corners[3] = {inside, inside, inside};
    view.GouraudTriangle(pts, corners);
  } else if (fill) {
    view.Polygon(pts, 3, RgbOfNumber(d.FillColor), RgbOfNumber(d.PenColor));
  } else if (pen) {
    platform::PointF loop[4] = {pts[0], pts[1], pts[2], pts[0]};
    view.Polyline(loop, 4, RgbOfNumber(d.PenColor));
  }
}

void DrawObjects(platform::Canvas& view);

}  // namespace

// Each stage reads the coordinates the previous one wrote into the engine's pools, and DrawScene
// reads the DrawList that SortVisibleFaces left.
void RenderScene(platform::Canvas& view, int camera) {
  UpdateWorld();
  UpdateView(camera);
  ProjectScene(view, camera);
  SortVisibleFaces(camera);
  DrawScene(view, camera);
}

void UpdateWorld() {
  EngineState& e = engine();
  MeshSpan meshes = MeshesInUse();
  // Marks each mesh whose parent is dirty before the next loop clears any flag. A flag set earlier
  // in this same loop counts for meshes checked after it.
  for (int m = meshes.first; m <= meshes.last; ++m) {
    Mesh& mesh = e.Meshes[Slot(m)];
    if (mesh.Parent != 0 && e.Meshes[Slot(mesh.Parent)].Dirty) mesh.Dirty = true;
  }
  for (int m = meshes.first; m <= meshes.last; ++m) {
    Mesh& mesh = e.Meshes[Slot(m)];
    if (mesh.Dirty) {
      mesh.Dirty = false;
      // Scale is applied first, then the placement, and the parent's World last, so a child moves
      // with its parent.
      Matrix4 world = MatrixMultiply(MatrixIdentity(), MatrixScaling(mesh.Scale));
      world = MatrixMultiply(world, Placement(mesh.Roll, mesh.Pitch, mesh.Yaw, mesh.Position));
      size_t parent = Slot(mesh.Parent);
      // A parent World equal to the zero matrix is skipped, since multiplying by it would send
      // every point of the child to the origin. The parent's World is used as it stands when this
      // mesh is reached.
      if (parent != 0 && !MatrixEqual(e.Meshes[parent].World, MatrixZero()))
        world = MatrixMultiply(world, e.Meshes[parent].World);
      mesh.World = world;
    }
    // World coordinates of every in-use mesh are rewritten each frame, whether the mesh is dirty
    // or not and visible or not.
    MeshSpan verts = SlotsOf(mesh.VertexRange);
    for (int v = verts.first; v <= verts.last; ++v)
      e.WorldCoords[Slot(v)] = TransformPoint(e.ModelVertices[Slot(v)], mesh.World);
  }
}

void UpdateView(int camera) {
  EngineState& e = engine();
  Camera& cam = CameraAt(camera);
  MeshSpan meshes = MeshesInUse();
  // The View matrix is rebuilt only when at least one mesh is in use. Otherwise a dirty camera
  // stays dirty for a later frame.
  if (meshes.first <= meshes.last && cam.Dirty) {
    cam.Dirty = false;
    // View is the inverse of the camera's placement, so the camera's own position maps to the
    // origin.
    cam.View = MatrixInverse(MatrixMultiply(MatrixIdentity(),
                                            Placement(cam.Roll, cam.Pitch, cam.Yaw, cam.Position)));
  }
  const Matrix4 view = cam.View;
  for (int m = meshes.first; m <= meshes.last; ++m) {
    MeshSpan verts = SlotsOf(e.Meshes[Slot(m)].VertexRange);
    for (int v = verts.first; v <= verts.last; ++v)
      e.ViewCoords[Slot(v)] = TransformPoint(e.WorldCoords[Slot(v)], view);
  }
}

Matrix4 BuildProjection(double w, double h, int camera) {
  const Camera& cam = CameraAt(camera);
  double cx = w / 2, cy = h / 2, s = std::max(w / 2, h / 2);
  double t = cam.TanHalfFov, n = cam.Near, f = cam.Far;
  // Near must be positive and below Far. A NaN Near fails the first test as well, because !(n > 0)
  // is true for it.
  if (!(n > 0) || n >= f) {
    EngineError(4);
    return MatrixZero();
  }
  if (cam.Ortho) {
    double k = cam.OrthoScale;
    // Orthographic: X = k*x + cx and Y = cy - k*y, with depth (z - n) / (f - n) and w = 1, so the
    // later division changes nothing.
    return MatrixFromRows({k, 0, 0, 0}, {0, -k, 0, 0}, {0, 0, 1 / (f - n), 0},
                          {cx, cy, -n / (f - n), 1});
  }
  // Perspective, with w = z*t after the row-vector product: X = cx + s*x/(z*t), Y = cy -
  // s*y/(z*t), Z = f*(z - n)/(z*(f - n)). With a 640x480 view, t = 1, Near 1 and Far 11, the point
  // (1, 0, 2) becomes (480, 240, 0.55).
  return MatrixFromRows({s, 0, 0, 0}, {0, -s, 0, 0}, {cx * t, cy * t, f * t / (f - n), t},
                        {0, 0, -f * n * t / (f - n), 0});
}

void ProjectScene(platform::Canvas& view, int camera) {
  EngineState& e = engine();
  const Matrix4 proj = BuildProjection(view.Width(), view.Height(), camera);
  MeshSpan meshes = MeshesInUse();
  for (int m = meshes.first; m <= meshes.last; ++m) {
    const Mesh& mesh = e.Meshes[Slot(m)];
    // Invisible meshes keep whatever screen coordinates they held before.
    if (!mesh.Visible) continue;
    MeshSpan verts = SlotsOf(mesh.VertexRange);
    for (int v = verts.first; v <= verts.last; ++v) {
      Vector4 hp = TransformPoint4(e.ViewCoords[Slot(v)], proj);
      // A zero w leaves the old screen coordinate in place. This happens for a point at camera z =
      // 0 in perspective, and for every point under the zero matrix from bad settings.
      if (hp.W != 0) e.ScreenCoords[Slot(v)] = {hp.X / hp.W, hp.Y / hp.W, hp.Z / hp.W};
    }
  }
}

Vector3D FaceCentroid(int face) {
  const EngineState& e = engine();
  const Face& f = e.Faces[Slot(face)];
  Vector3D sum = VectorAdd(VectorAdd(e.WorldCoords[Slot(f.V1)], e.WorldCoords[Slot(f.V2)]),
                           e.WorldCoords[Slot(f.V3)]);
  return VectorScale(sum, 1.0 / 3.0);
}

Vector3D FaceNormal(int face) {
  const EngineState& e = engine();
  const Face& f = e.Faces[Slot(face)];
  Vector3D w1 = e.WorldCoords[Slot(f.V1)];
  return VectorCross(VectorSubtract(e.WorldCoords[Slot(f.V2)], w1),
                     VectorSubtract(e.WorldCoords[Slot(f.V3)], w1));
}

int SortVisibleFaces(int camera) {
  EngineState& e = engine();
  const Camera& cam = CameraAt(camera);
  // ahead is the camera's viewing direction. behind is the camera position minus that direction,
  // and only the orthographic facing test below uses it.
  Vector3D ahead = DirectionFromAngles(cam.Roll, cam.Pitch, cam.Yaw);
  Vector3D behind = VectorSubtract(cam.Position, ahead);
  double t = cam.TanHalfFov;
  int n = 0;
  MeshSpan meshes = MeshesInUse();
  for (int m = meshes.first; m <= meshes.last; ++m) {
    const Mesh& mesh = e.Meshes[Slot(m)];
    if (!mesh.Visible) continue;
    MeshSpan faces = SlotsOf(mesh.FaceRange);
    // n stays below kPoolLast, so the terminating 0 written after the list always has a slot.
    for (int fi = faces.first; fi <= faces.last && n < kPoolLast; ++fi) {
      const Face& f = e.Faces[Slot(fi)];
      size_t v1 = Slot(f.V1), v2 = Slot(f.V2), v3 = Slot(f.V3);
      const Vector3D &s1 = e.ScreenCoords[v1], &s2 = e.ScreenCoords[v2], &s3 = e.ScreenCoords[v3];
      // Nothing is clipped, so a face that crosses the near or far plane is dropped whole.
      if (!InsideDepth(s1) || !InsideDepth(s2) || !InsideDepth(s3)) continue;
      // Perspective only: each vertex must lie strictly inside the square pyramid |x| < z*t, |y| <
      // z*t in camera space. With s the larger half-size, the x limit of a landscape view lands on
      // the canvas edge, while the y limit lies beyond the top and bottom.
      if (!cam.Ortho) {
        bool inside = true;
        for (size_t v : {v1, v2, v3}) {
          const Vector3D& c = e.ViewCoords[v];
          double r = c.Z * t;
          if (!(std::fabs(c.X) < r && std::fabs(c.Y) < r)) inside = false;
        }
        if (!inside) continue;
      }
      if (!cam.TwoSided) {
        // A face faces the camera when its normal, fixed by the winding V1, V2, V3, is within 90
        // degrees of the vector from its centroid to the camera. Orthographic cameras also accept
        // a positive cosine with behind.
        Vector3D normal = FaceNormal(fi);
        bool facing = VectorCosAngle(VectorSubtract(cam.Position, FaceCentroid(fi)), normal) > 0 ||
                      (cam.Ortho && VectorCosAngle(behind, normal) > 0);
        if (!facing) continue;
      }
      // The key is minus the summed depth, so the ascending sort puts the farthest face first.
      // Depth sums of 2.4 and 0.9 give keys -2.4 and -0.9, so the 2.4 face is drawn first.
      e.DepthKeys[static_cast<size_t>(n)] = -(s1.Z + s2.Z + s3.Z);
      e.DrawList[static_cast<size_t>(n)] = static_cast<int16_t>(fi);
      ++n;
    }
  }
  // Clears entries left by a longer earlier list, stopping at the first 0, so DrawList[n] is 0
  // when DrawScene scans for the end.
  for (int i = n; i < kPoolSize && e.DrawList[static_cast<size_t>(i)] != 0; ++i)
    e.DrawList[static_cast<size_t>(i)] = 0;
  // For zero or one face, n - 1 is -1 or 0, and the sort returns without change.
  QuickSortFaces(e.DepthKeys, e.DrawList, 0, n - 1);
  return n;
}

void QuickSortFaces(std::array<double, kPoolSize>& keys, std::array<int16_t, kPoolSize>& list,
                    int lo, int hi) {
  // Clamping keeps the copy inside the arrays. lo >= hi means at most one element, which is
  // already in order.
  lo = std::max(lo, 0);
  hi = std::min(hi, kPoolLast);
  if (lo >= hi) return;
  // Keys and faces are paired in the engine's scratch array so that one sort moves both. std::sort
  // is not stable, which is why equal keys end in no fixed order.
  auto& pairs = engine().SortScratch;
  size_t a = static_cast<size_t>(lo), b = static_cast<size_t>(hi) + 1;
  for (size_t i = a; i < b; ++i) pairs[i] = {keys[i], list[i]};
  std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(a),
            pairs.begin() + static_cast<std::ptrdiff_t>(b),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t i = a; i < b; ++i) {
    keys[i] = pairs[i].first;
    list[i] = pairs[i].second;
  }
}

Color3 ShadePoint(Vector3D q, Vector3D normal, int face, int camera) {
  const EngineState& e = engine();
  const Face& f = e.Faces[Slot(face)];
  const Camera& cam = CameraAt(camera);
  // The sum of the lights, kept wide so that many lights cannot wrap a channel.
  int32_t acc[3] = {0, 0, 0};
  // a is the specular cosine. It is set only when the camera has Specular on; otherwise it stays 0
  // for every light and all specular terms vanish.
  double a = 0;
  for (int li = std::max<int>(e.LightRange.Start, 1); li <= std::min(RangeLast(e.LightRange), kPoolLast);
       ++li) {
    const Light& light = e.Lights[Slot(li)];
    if (!light.Enabled) continue;
    double spot = 1;
    if (light.OuterCone > 0) {
      double g = VectorCosAngle(DirectionFromAngles(light.Roll, light.Pitch, light.Yaw),
                                VectorSubtract(q, light.Position));
      if (g < 0) g = 0;
      // g is the cosine between the spot direction and the light-to-point vector. With OuterCone
      // 0.8 and InnerCone 0.9, g = 0.85 gives spot 0.5; g at 0.9 or above gives 1, and g at 0.8 or
      // below gives 0.
      if (light.OuterCone != light.InnerCone)
        spot = std::clamp((light.OuterCone - g) / (light.OuterCone - light.InnerCone), 0.0, 1.0);
      else {
        // Equal cones would divide by zero, so the error is reported and the raw cosine is used as
        // the spot factor.
        EngineError(5);
        spot = g;
      }
    }
    Vector3D n = normal;
    // d is the Lambert term: the cosine between the normal and the vector from the point to the
    // light.
    double d = VectorCosAngle(VectorSubtract(light.Position, q), n);
    // A two-sided camera shows both sides of every face, so a face is lit on the side it
    // shows: its normal is turned towards the light when it points away.
    if (cam.TwoSided && d < 0) {
      n = VectorScale(n, -1);
      d = -d;
    }
    if (d < 0) d = 0;
    if (cam.Specular) {
      // The specular cosine is taken between the light ray reflected about the normal and the
      // vector from the point to the camera.
      a = VectorCosAngle(VectorReflect(VectorSubtract(q, light.Position), n),
                         VectorSubtract(cam.Position, q));
      if (a < 0) a = 0;
    }
    double u = 1;
    if (cam.Attenuate) {
      // Linear fall-off: with AttenuationNear 2, AttenuationFar 10 and the light 6 away, u = (10 -
      // 6) / 8 = 0.5. At 2 or closer u is 1, and at 10 or beyond it is 0. Equal distances report
      // an error and leave u at 1.
      if (light.AttenuationFar != light.AttenuationNear)
        u = std::clamp((light.AttenuationFar - VectorDistance(q, light.Position)) /
                           (light.AttenuationFar - light.AttenuationNear),
                       0.0, 1.0);
      else
        EngineError(5);
    }
    Color3 term;
    // Coloured mode scales the face's own colour by the diffuse term and adds the light's colour
    // for the highlight. Otherwise only the light's colour is scaled, and the face colour enters
    // in the final mix.
    if (cam.Colored)
      term = ColorScale(ColorAdd(ColorScale(f.Color, d), ColorScale(light.Color, a * f.Specular)),
                        spot * u);
    else
      term = ColorScale(light.Color, (a * f.Specular + d) * u * spot);
    acc[0] += term.R;
    acc[1] += term.G;
    acc[2] += term.B;
  }
  // Each channel is capped at 255 only after all lights are summed.
  Color3 sum{static_cast<int16_t>(std::min(acc[0], 255)), static_cast<int16_t>(std::min(acc[1], 255)),
             static_cast<int16_t>(std::min(acc[2], 255))};
  double r = 1;
  if (cam.Attenuate) {
    // The cue factor r falls linearly from 1 at CueNear or closer to 0 at CueFar or beyond, and
    // blends the lit colour with CueColor. With equal cue distances an error is reported and r
    // stays 1.
    if (cam.CueFar != cam.CueNear)
      r = std::clamp((cam.CueFar - VectorDistance(q, cam.Position)) / (cam.CueFar - cam.CueNear), 0.0, 1.0);
    else
      EngineError(4);
  }
  if (cam.Colored) return ColorMix(cam.CueColor, sum, r);
  // Outside coloured mode, the face's Specular weight blends the face colour with the light sum
  // before cueing.
  return ColorMix(cam.CueColor, ColorMix(f.Color, sum, f.Specular), r);
}

void DrawFace(platform::Canvas& view, int face, Color3 color) {
  const Face& f = engine().Faces[Slot(face)];
  // Only FillColor changes here. The pen colour and the styles come from the state DrawScene set
  // for the mode.
  engine().Drawing.FillColor = ColorToRGB(color);
  platform::PointF pts[3] = {ScreenPointF(f.V1), ScreenPointF(f.V2), ScreenPointF(f.V3)};
  DrawTriangle(view, pts);
}

void DrawGradientFace(platform::Canvas& view, int face, const Color3 colors[3]) {
  const Face& f = engine().Faces[Slot(face)];
  platform::PointF pts[3] = {ScreenPointF(f.V1), ScreenPointF(f.V2), ScreenPointF(f.V3)};
  platform::Rgb rgb[3] = {ToRgb(colors[0]), ToRgb(colors[1]), ToRgb(colors[2])};
  // Goes straight to the canvas, bypassing DrawTriangle and the drawing state, and the canvas
  // interpolates the three corner colours.
  view.GouraudTriangle(pts, rgb);
}

void DrawScene(platform::Canvas& view, int camera) {
  EngineState& e = engine();
  const Camera& cam = CameraAt(camera);
  int listed = 0;
  while (listed < kPoolSize && e.DrawList[static_cast<size_t>(listed)] != 0) ++listed;
  auto faceAt = [&](int i) { return static_cast<int>(e.DrawList[static_cast<size_t>(i)]); };
  const int16_t mode = cam.RenderMode;
  switch (mode) {
    case kRenderWire:
      // Wire mode draws white outlines with no fill, so FaceColors goes unused.
      SetState(kRopCopyPen, kPenSolid, kFillTransparent);
      e.Drawing.PenColor = 0xFFFFFF;
      break;
    case kRenderFlat:
      // Flat mode fills each face with its own colour and outlines it in white, as a painted
      // polygon.
      SetState(kRopCopyPen, kPenSolid, kFillSolid);
      e.Drawing.PenColor = 0xFFFFFF;
      for (int i = 0; i < listed; ++i) e.FaceColors[Slot(faceAt(i))] = e.Faces[Slot(faceAt(i))].Color;
      break;
    case kRenderLit:
    case kRenderLitMerged:
      // Lit modes have no pen, so each face is the one-colour shaded triangle, shaded once at its
      // centroid.
      SetState(mode == kRenderLit ? kRopCopyPen : kRopMergePen, kPenInvisible, kFillSolid);
      for (int i = 0; i < listed; ++i)
        e.FaceColors[Slot(faceAt(i))] = ShadePoint(FaceCentroid(faceAt(i)), FaceNormal(faceAt(i)),
                                                   faceAt(i), camera);
      break;
    case kRenderOutline:
      // Outline mode leaves PenColor as it was, and since the fill is transparent, FaceColors does
      // not matter.
      SetState(kRopInvert, kPenSolid, kFillTransparent);
      break;
    case kRenderSmooth: {
      e.Drawing.RasterOp = kRopCopyPen;
      // Smooth mode sums the unnormalised normals of the listed faces at each vertex, so larger
      // faces weigh more. Only the vertices these faces use are zeroed first.
      for (int i = 0; i < listed; ++i) {
        const Face& f = e.Faces[Slot(faceAt(i))];
        for (int v : {f.V1, f.V2, f.V3}) e.NormalSums[Slot(v)] = ZeroVector();
      }
      for (int i = 0; i < listed; ++i) {
        const Face& f = e.Faces[Slot(faceAt(i))];
        Vector3D n = FaceNormal(faceAt(i));
        for (int v : {f.V1, f.V2, f.V3}) e.NormalSums[Slot(v)] = VectorAdd(e.NormalSums[Slot(v)], n);
      }
      // A vertex shared by several faces is shaded once per face, with that face's colour and
      // weight. The last listed face, the nearest one, sets its colour.
      for (int i = 0; i < listed; ++i) {
        const Face& f = e.Faces[Slot(faceAt(i))];
        for (int v : {f.V1, f.V2, f.V3})
          e.VertexColors[Slot(v)] = ShadePoint(e.WorldCoords[Slot(v)], e.NormalSums[Slot(v)], faceAt(i), camera);
      }
      break;
    }
    default:
      break;
  }
  for (int i = 0; i < listed; ++i) {
    int fi = faceAt(i);
    if (mode == kRenderSmooth) {
      const Face& f = e.Faces[Slot(fi)];
      Color3 colors[3] = {e.VertexColors[Slot(f.V1)], e.VertexColors[Slot(f.V2)], e.VertexColors[Slot(f.V3)]};
      DrawGradientFace(view, fi, colors);
    } else if (mode >= kRenderWire && mode <= kRenderOutline) {
      DrawFace(view, fi, e.FaceColors[Slot(fi)]);
    }
  }
  // Objects are drawn last, over every face, whatever their depth.
  DrawObjects(view);
}

namespace {

// The point, text, line and curve objects: meshes of one face, drawn by their vertex count
// on top of the faces, not sorted with them. An object is drawn only when every one of its
// points lies between the near and far planes.
void DrawObjects(platform::Canvas& view) {
  EngineState& e = engine();
  MeshSpan meshes = MeshesInUse();
  for (int m = meshes.first; m <= meshes.last; ++m) {
    const Mesh& mesh = e.Meshes[Slot(m)];
    if (!mesh.Visible || mesh.FaceRange.Count != 1) continue;
    int v = mesh.VertexRange.Start, count = mesh.VertexRange.Count;
    // Meshes with a vertex count other than 1, 2 or 4 are not objects and are left to the face
    // path.
    if (count != 1 && count != 2 && count != 4) continue;
    bool inside = true;
    for (int k = 0; k < count; ++k)
      if (!InsideDepth(e.ScreenCoords[Slot(v + k)])) inside = false;
    if (!inside) continue;
    Color3 color = e.Faces[Slot(mesh.FaceRange.Start)].Color;
    platform::Rgb rgb = ToRgb(color);
    DrawingState& d = e.Drawing;
    platform::PointF pts[4];
    for (int k = 0; k < count; ++k) pts[k] = ScreenPointF(v + k);
    // A single point with a label is drawn as text at its screen position instead of as a pixel.
    if (count == 1 && !mesh.Label.empty()) {
      d.PenColor = ColorToRGB(color);
      view.TextOut(pts[0].x, pts[0].y, mesh.Label, rgb);
    } else if (count == 1) {
      d.RasterOp = kRopCopyPen;
      view.SetPixel(pts[0].x, pts[0].y, rgb);
    } else {
      d.RasterOp = kRopCopyPen;
      d.PenStyle = kPenSolid;
      d.PenColor = ColorToRGB(color);
      if (count == 2) view.Polyline(pts, 2, rgb);
      else view.Bezier(pts, 4, rgb);
    }
  }
}

}  // namespace
}  // namespace velmora::softrender
