// The software engine's pools: slot allocation, adders, removals and error messages.
#include "softrender/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/services.h"
#include "softrender/color_math.h"

namespace velmora::softrender {
namespace {

// Value-initialisation zeroes any member that lacks an initialiser of its own.
EngineState* NewEngine() { return new EngineState(); }

// Returns a reference to the pointer itself so that ResetEngine can swap in a new state. The
// function-local static creates the first state on first use.
EngineState*& EnginePtr() {
  static EngineState* state = NewEngine();
  return state;
}

bool InRange(int slot) { return slot >= 0 && slot <= kPoolLast; }

template <typename T>
T& Checked(std::array<T, kPoolSize>& pool, int slot) {
  // Negative indices and indices above kPoolLast share slot 0, so MeshAt(-1) and MeshAt(30001)
  // return the same record.
  return pool[static_cast<size_t>(InRange(slot) ? slot : 0)];
}

// The slot after the last one of a range in use, or 0 past the pool.
int16_t NextIndex(IndexRange r) {
  int next = RangeLast(r) + 1;
  // A range whose last slot is 4 gives 5, and a range already ending at kPoolLast gives 0. A Start
  // of 0 or less means InitEngine has not prepared the range, which also gives 0.
  if (r.Start <= 0 || next > kPoolLast) return 0;
  return static_cast<int16_t>(next);
}

// --- free-run search -------------------------------------------------------------------

// Rebuilds the gaps of one pool's ranges (`which` selects the vertex or the face range).
void RebuildRuns(FreeRunIndex& runs, IndexRange Mesh::*which) {
  EngineState& e = engine();
  runs.count = 0;
  int first = e.MeshRange.Start, last = RangeLast(e.MeshRange);
  // Slot 0 is skipped even when MeshRange.Start is 0.
  for (int m = std::max(first, 1); m <= last && m <= kPoolLast; ++m)
    runs.order[static_cast<size_t>(runs.count++)] = static_cast<int16_t>(m);
  auto start = [&](int16_t m) { return (e.Meshes[static_cast<size_t>(m)].*which).Start; };
  // Sorting by start, with ties broken by mesh slot, lets one pass find every gap. The tie order
  // matches the order in which NoteAppended adds meshes later.
  std::sort(runs.order.begin(), runs.order.begin() + runs.count, [&](int16_t a, int16_t b) {
    return start(a) != start(b) ? start(a) < start(b) : a < b;
  });
  runs.maxLast = 0;
  runs.maxStart = 0;
  runs.maxGap = 0;
  runs.belowMaxStart = 0;
  bool anyGap = false;
  int below = 0;  // largest last slot of the ranges that start before the current group
  int groupMax = 0;
  for (int i = 0; i < runs.count; ++i) {
    int16_t m = runs.order[static_cast<size_t>(i)];
    IndexRange r = e.Meshes[static_cast<size_t>(m)].*which;
    // below moves on only when the start changes, so meshes that share a start measure against the
    // same lower ranges. Ranges 1..3 and 6..7 give gaps 0 and 2, the free slots 4 and 5. A range
    // nested inside a lower one, such as 5..6 inside 1..10, gets -6.
    if (i > 0 && r.Start != start(runs.order[static_cast<size_t>(i - 1)])) below = groupMax;
    int gap = r.Start - (below + 1);
    runs.gap[static_cast<size_t>(m)] = gap;
    // maxGap starts from the first gap rather than 0, so it can be negative. With no meshes it
    // becomes -1, which no positive n fits.
    if (!anyGap || gap > runs.maxGap) runs.maxGap = gap;
    anyGap = true;
    groupMax = std::max(groupMax, RangeLast(r));
    runs.maxLast = std::max(runs.maxLast, RangeLast(r));
    // Because the walk runs in start order, the last mesh leaves the largest start and its group's
    // lower bound, which NoteAppended continues from.
    runs.maxStart = r.Start;
    runs.belowMaxStart = below;
  }
  if (!anyGap) runs.maxGap = -1;
  runs.valid = true;
}

int16_t FindRun(FreeRunIndex& runs, IndexRange Mesh::*which, int n) {
  // A count outside 0..kPoolLast never fits, and 0 is the failure value.
  if (n < 0 || n > kPoolLast) return 0;
  if (!runs.valid) RebuildRuns(runs, which);
  EngineState& e = engine();
  // n = 0 skips the hole search. The scan runs in mesh slot order, so it returns the hole before
  // the lowest-numbered mesh that fits, not always the lowest free slot.
  if (n != 0 && n <= runs.maxGap) {
    // The first mesh in slot order whose preceding gap holds n slots.
    for (int m = e.MeshRange.Start; m <= RangeLast(e.MeshRange); ++m)
      if (runs.gap[static_cast<size_t>(m)] >= n)
        return static_cast<int16_t>((e.Meshes[static_cast<size_t>(m)].*which).Start -
                                    runs.gap[static_cast<size_t>(m)]);
  }
  // Otherwise the run is appended after the highest used slot. With no meshes it starts at 1. With
  // maxLast 29999, n = 1 gives 30000 and n = 2 gives 0.
  if (runs.maxLast + n > kPoolLast) return 0;
  return static_cast<int16_t>(runs.maxLast + 1);
}

// Takes note of a mesh appended in slot m with the range r.
void NoteAppended(FreeRunIndex& runs, int m, IndexRange r) {
  // An invalid index stays invalid; the next FindRun rebuilds it from all meshes, this one
  // included.
  if (!runs.valid) return;
  if (runs.count > 0 && r.Start < runs.maxStart) {
    runs.valid = false;  // it starts inside the earlier ranges: rebuild at the next search
    return;
  }
  // No earlier range starts after this one, so their gaps stay as they are.
  if (runs.count == 0 || r.Start > runs.maxStart) runs.belowMaxStart = runs.maxLast;
  int gap = r.Start - (runs.belowMaxStart + 1);
  runs.gap[static_cast<size_t>(m)] = gap;
  runs.maxGap = runs.count == 0 ? gap : std::max(runs.maxGap, gap);
  // m is the highest mesh slot, so adding it last keeps ties in slot order.
  runs.order[static_cast<size_t>(runs.count++)] = static_cast<int16_t>(m);
  runs.maxLast = std::max(runs.maxLast, RangeLast(r));
  runs.maxStart = r.Start;
}

// Removals shift mesh slots, so the per-slot gaps and order no longer match. Both indexes are
// rebuilt at the next allocation.
void ForgetRuns() {
  engine().VertexRuns.valid = false;
  engine().FaceRuns.valid = false;
}

// --- removal ---------------------------------------------------------------------------

// Moves the records after `slot` down one slot, clears the last one and shortens the range.
template <typename T>
void RemoveSlot(std::array<T, kPoolSize>& pool, IndexRange& range, int slot) {
  // The slot must lie inside the range. For range 1..5, removing 2 moves 3..5 down to 2..4 and
  // resets slot 5 to T{}, so slots past the range stay default.
  int last = RangeLast(range);
  for (int i = slot; i < last; ++i)
    pool[static_cast<size_t>(i)] = std::move(pool[static_cast<size_t>(i + 1)]);
  pool[static_cast<size_t>(last)] = T{};
  --range.Count;
}

bool InUse(IndexRange range, int slot) {
  // slot >= 1 keeps slot 0 out even for a range that starts at 0.
  return slot >= 1 && slot >= range.Start && slot <= RangeLast(range) && slot <= kPoolLast;
}

void RemoveMeshSlot(int m, bool fixParents) {
  EngineState& e = engine();
  if (!InUse(e.MeshRange, m)) return;
  // Meshes above m move down one slot, so links to them drop by one and links to m become 0.
  // Removing 3 turns Parent 3 into 0 and Parent 5 into 4.
  if (fixParents) {
    for (int i = e.MeshRange.Start; i <= RangeLast(e.MeshRange); ++i) {
      if (i == m) continue;
      Mesh& other = e.Meshes[static_cast<size_t>(i)];
      if (other.Parent == m) other.Parent = 0;
      else if (other.Parent > m) --other.Parent;
    }
  }
  // The removed mesh's vertex and face slots are not cleared. After the rebuild they count as a
  // hole that a later mesh may reuse.
  RemoveSlot(e.Meshes, e.MeshRange, m);
  ForgetRuns();
}

// Lets ClearScene skip the parent scan on every removal when no mesh has a parent.
bool AnyParent() {
  EngineState& e = engine();
  for (int i = e.MeshRange.Start; i <= RangeLast(e.MeshRange); ++i)
    if (e.Meshes[static_cast<size_t>(i)].Parent != 0) return true;
  return false;
}

template <typename T>
void ClearPool(std::array<T, kPoolSize>& pool, IndexRange& range, int keep) {
  // The kept record moves down each time a slot below it is removed and ends in the first slot.
  // For range 1..5 keeping 3, it ends alone in slot 1, so a caller's slot number for it changes. A
  // keep outside the range removes everything.
  for (int i = RangeLast(range); i >= std::max<int>(range.Start, 1); --i)
    if (i != keep) RemoveSlot(pool, range, i);
}

}  // namespace

EngineState& engine() { return *EnginePtr(); }

void ResetEngine() {
  EngineState*& state = EnginePtr();
  // Any reference taken from engine() before this call dangles afterwards.
  delete state;
  state = NewEngine();
}

Mesh& MeshAt(int slot) { return Checked(engine().Meshes, slot); }
Camera& CameraAt(int slot) { return Checked(engine().Cameras, slot); }
Light& LightAt(int slot) { return Checked(engine().Lights, slot); }
Face& FaceAt(int slot) { return Checked(engine().Faces, slot); }
Vector3D& VertexAt(int slot) { return Checked(engine().ModelVertices, slot); }

bool InitEngine() {
  // Only the range starts are set. Counts and pool contents are untouched, so a second call keeps
  // existing objects. ForgetRuns makes the next allocation rebuild against these starts.
  EngineState& e = engine();
  e.MeshRange.Start = 1;
  e.CameraRange.Start = 1;
  e.LightRange.Start = 1;
  ForgetRuns();
  return true;
}

int16_t NextMeshIndex() { return NextIndex(engine().MeshRange); }
int16_t NextCameraIndex() { return NextIndex(engine().CameraRange); }
int16_t NextLightIndex() { return NextIndex(engine().LightRange); }

// The member pointer picks which range of each mesh FindRun reads, and each pool keeps its own
// index.
int16_t AllocVertexRange(int n) { return FindRun(engine().VertexRuns, &Mesh::VertexRange, n); }
int16_t AllocFaceRange(int n) { return FindRun(engine().FaceRuns, &Mesh::FaceRange, n); }

int16_t AddMesh(int32_t vertexCount, int32_t faceCount) {
  int16_t m = 0, v = 0, f = 0;
  // The counts are checked first, so a negative or oversized count fails with the same message.
  // All three slots are found before anything is written.
  if (vertexCount >= 0 && vertexCount <= kPoolLast && faceCount >= 0 && faceCount <= kPoolLast) {
    m = NextMeshIndex();
    v = AllocVertexRange(vertexCount);
    f = AllocFaceRange(faceCount);
  }
  if (m == 0 || v == 0 || f == 0) {
    EngineError(1);
    return 0;
  }
  EngineState& e = engine();
  Mesh& mesh = e.Meshes[static_cast<size_t>(m)];
  mesh.VertexRange = {v, static_cast<int16_t>(vertexCount)};
  mesh.FaceRange = {f, static_cast<int16_t>(faceCount)};
  mesh.Scale = {1, 1, 1};
  mesh.Dirty = true;
  mesh.Visible = true;
  // Count grows only here, so the searches above did not see this mesh. NoteAppended then adds it
  // to both indexes.
  ++e.MeshRange.Count;
  NoteAppended(e.VertexRuns, m, mesh.VertexRange);
  NoteAppended(e.FaceRuns, m, mesh.FaceRange);
  return m;
}

namespace {
// A one-face object with the given vertices; its face names no vertex.
int16_t AddObject(const Vector3D* points, int count) {
  // After AddMesh fails (and shows its message) this returns 0. Otherwise the points are copied
  // into consecutive vertex slots from the range start.
  int16_t m = AddMesh(count, 1);
  if (m == 0) return 0;
  Mesh& mesh = MeshAt(m);
  for (int i = 0; i < count; ++i) VertexAt(mesh.VertexRange.Start + i) = points[i];
  Face& face = FaceAt(mesh.FaceRange.Start);
  face.V1 = face.V2 = face.V3 = 0;
  return m;
}
}  // namespace

int16_t AddPoint(Vector3D p) { return AddObject(&p, 1); }

int16_t AddText(const std::string& text, Vector3D p) {
  int16_t m = AddObject(&p, 1);
  // The label is written only on success, so a failed add never touches slot 0.
  if (m != 0) MeshAt(m).Label = text;
  return m;
}

int16_t AddLine(Vector3D p, Vector3D q) {
  Vector3D pts[2] = {p, q};
  return AddObject(pts, 2);
}

int16_t AddCamera() {
  int16_t c = NextCameraIndex();
  if (c == 0) {
    EngineError(2);
    return 0;
  }
  EngineState& e = engine();
  Camera& cam = e.Cameras[static_cast<size_t>(c)];
  // 60 degrees in radians, so TanHalfFov becomes tan 30°, about 0.577. c already lies within
  // 0..kPoolLast, so CameraAt reaches the new camera before Count grows.
  SetTanHalfFov(c, 60 * 3.14159265358979 / 180);
  cam.Near = 1;
  cam.Far = 1600;
  cam.CueNear = 1;
  cam.CueFar = 1600;
  cam.Dirty = true;
  ++e.CameraRange.Count;
  return c;
}

// fov is the full angle in radians, and only the tangent of its half is kept.
void SetTanHalfFov(int camera, double fov) { CameraAt(camera).TanHalfFov = std::tan(fov / 2); }

int16_t AddLight() {
  int16_t l = NextLightIndex();
  if (l == 0) {
    EngineError(3);
    return 0;
  }
  EngineState& e = engine();
  Light& light = e.Lights[static_cast<size_t>(l)];
  // 16777215 has all three low bytes set, giving 255 in each channel.
  light.Color = ColorFromRGB(16777215);
  light.AttenuationNear = 1;
  light.AttenuationFar = 1600;
  light.Enabled = true;
  ++e.LightRange.Count;
  return l;
}

void SetMeshColor(int mesh, Color3 color, double specular) {
  // Checking first keeps an unknown mesh from colouring faces through slot 0's range.
  if (!InUse(engine().MeshRange, mesh)) return;
  IndexRange r = MeshAt(mesh).FaceRange;
  for (int f = r.Start; f <= RangeLast(r); ++f) {
    Face& face = FaceAt(f);
    face.Color = color;
    face.Specular = specular;
  }
}

// The remaining meshes get their parent links adjusted. Cameras and lights have no links to fix.
void RemoveMesh(int mesh) { RemoveMeshSlot(mesh, true); }

void RemoveCamera(int camera) {
  EngineState& e = engine();
  if (InUse(e.CameraRange, camera)) RemoveSlot(e.Cameras, e.CameraRange, camera);
}

void RemoveLight(int light) {
  EngineState& e = engine();
  if (InUse(e.LightRange, light)) RemoveSlot(e.Lights, e.LightRange, light);
}

void ClearScene(int keepMesh, int keepCamera, int keepLight) {
  EngineState& e = engine();
  // Going downward, each removal moves at most the kept record above it. Parents need
  // fixing only when some mesh has one.
  bool fixParents = AnyParent();
  // Each removal goes through RemoveMeshSlot, so parent links and the free-run indexes follow
  // every shift. The kept mesh ends in the first mesh slot.
  for (int i = RangeLast(e.MeshRange); i >= std::max<int>(e.MeshRange.Start, 1); --i)
    if (i != keepMesh) RemoveMeshSlot(i, fixParents);
  ClearPool(e.Cameras, e.CameraRange, keepCamera);
  ClearPool(e.Lights, e.LightRange, keepLight);
}

void EngineNoOp() {}

const char* EngineErrorText(int32_t code) {
  // Codes outside 1..5 give the generic text. In this file the adders raise codes 1, 2 and 3.
  switch (code) {
    case 1: return "Unable to allocate memory for mesh!";
    case 2: return "Unable to allocate memory for camera!";
    case 3: return "Unable to allocate memory for light!";
    case 4: return "Bad camera settings!";
    case 5: return "Bad light settings!";
    default: return "Unknown error!";
  }
}

void EngineError(int32_t code) {
  // The box goes through the installed message service and its answer is ignored. The quiet
  // default returns at once, and ScriptedMessages records the text.
  platform::services().messages->Show(EngineErrorText(code), platform::MsgButtons::Ok,
                                      platform::MsgIcon::Critical, "Error");
}

}  // namespace velmora::softrender
