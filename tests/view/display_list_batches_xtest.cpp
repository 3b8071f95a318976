// The face lists hold one batch of faces each, whatever the number of faces. Mesa keeps a
// table entry for every begin/end pair of faces in a list and does not give it back when
// the list is deleted or its context ends, so lists of one pair per face would hold on to
// memory in proportion to the mesh at every rebuild and every return from software mode.
// glBegin is counted here on its way to the GL library while the lists are compiled.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <dlfcn.h>

#include <map>

#include "view/display_lists.h"
#include "view/scene_fixture.h"

namespace {

struct BeginCounter {
  bool counting = false;
  std::map<GLenum, int> begins;  // by primitive
};

BeginCounter& counter() {
  static BeginCounter c;
  return c;
}

}  // namespace

// Every glBegin of this test program passes here (the view's code included), then goes on
// to the GL library's own.
extern "C" void glBegin(GLenum mode) {
  using Begin = void (*)(GLenum);
  static const Begin next = reinterpret_cast<Begin>(dlsym(RTLD_NEXT, "glBegin"));
  if (counter().counting) ++counter().begins[mode];
  if (next != nullptr) next(mode);
}

namespace velmora::view {
namespace {

using testing::GlErrors;
using testing::GlViewFixture;

// The begin/end pairs of faces (of every face primitive) that BuildDisplayLists compiles,
// and how many of them are polygon pairs.
struct FaceBegins {
  int faces = 0, polygons = 0;
};

FaceBegins CountFaceBegins(GlViewFixture& f) {
  counter() = BeginCounter{};
  counter().counting = true;
  BuildDisplayLists(f.ctx);
  counter().counting = false;
  FaceBegins n;
  for (const auto& [mode, count] : counter().begins)
    if (mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN ||
        mode == GL_QUADS || mode == GL_QUAD_STRIP || mode == GL_POLYGON)
      n.faces += count;
  n.polygons = counter().begins[GL_POLYGON];
  return n;
}

TEST(DisplayListBatches, EachFaceListHoldsOneBatchWhateverTheNumberOfFaces) {
  VELMORA_REQUIRE_DISPLAY();
  for (int rings : {4, 24}) {
    GlViewFixture f;
    mesh::GraphRecords& g = mesh::graphs();
    testing::UnitSphere(g.SolidA, rings, 2 * rings);
    testing::UnitSphere(g.SolidB, rings, 2 * rings);
    f.Rebuild();
    ASSERT_NE(f.view.mGL, nullptr);
    ASSERT_TRUE(f.view.mGL->Live());
    // The triangles and polygons of each side of both solids, and the error surface.
    const FaceBegins solids = CountFaceBegins(f);
    EXPECT_EQ(solids.faces, 9) << g.SolidA.PolygonsNumber << " polygons";
    EXPECT_EQ(solids.polygons, 0);
    // The polygons of the parametric surface and of the second surface.
    for (mesh::ParamGraph* s : {&g.ParamSurface, &g.ParamSurface2}) {
      s->Vertices = g.SolidA.Vertices;
      s->VerticesNumber = g.SolidA.VerticesNumber;
      s->Polygons = g.SolidA.Polygons;
      s->PolygonsNumber = g.SolidA.PolygonsNumber;
    }
    f.state.ParamMode = true;
    const FaceBegins surfaces = CountFaceBegins(f);
    EXPECT_EQ(surfaces.faces, 2) << g.ParamSurface.PolygonsNumber << " polygons";
    EXPECT_EQ(surfaces.polygons, 0);
    EXPECT_EQ(GlErrors(), "");
  }
}

}  // namespace
}  // namespace velmora::view
