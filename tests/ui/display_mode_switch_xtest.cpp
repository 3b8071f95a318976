// The display-mode switch on the real main window under the X server: "Software" shows the
// software renderer's first picture at once, without a drag or a resize (the OpenGL picture
// with its gradient background does not stay), and OpenGL -> software -> OpenGL round trips
// leave the same resources behind each time: as many display lists in each new OpenGL
// context, the OpenGL object released while software mode lasts, and the software scene in
// the same engine slots. The redraw loop runs nested in the click on "Software", so each
// trip is driven from timers inside it.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "mesh/graph_records.h"
#include "platform/gl/view_widget.h"
#include "softrender/engine.h"
#include "softrender/software_view.h"
#include "ui/main_window.h"
#include "ui/real_window_rig.h"
#include "ui/software_host.h"

namespace velmora::ui {
namespace {

using testing::IsFaceColour;
using testing::kBackground;

uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

class DisplayModeSwitchX : public testing::RealWindowRig {
 protected:
  // Plot A of the formula the window starts with, drawn by OpenGL.
  void PlotInOpenGL() {
    w->Command1_Click();
    QApplication::processEvents();
    ASSERT_TRUE(services.messages.shown.empty()) << services.messages.shown[0].text;
    ASSERT_GT(mesh::graphs().SolidA.TrianglesNumber, 0);
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(softwareHost(), nullptr);
  }
  // The corners of a picture of the view's size: all the background grey, or none.
  int GreyCorners(const QImage& image) const {
    const int width = image.width(), height = image.height();
    int grey = 0;
    for (QPoint p : {QPoint(2, 2), QPoint(width - 3, 2), QPoint(2, height - 3),
                     QPoint(width - 3, height - 3)})
      grey += Rgb(image, p.x(), p.y()) == kBackground;
    return grey;
  }
  // Display lists in the OpenGL object's context (numbers 1 .. 4096).
  int ListsInContext() {
    if (w->viewState.mGL == nullptr || !w->viewState.mGL->Live()) return -1;
    int n = 0;
    for (GLuint id = 1; id <= 4096; ++id) n += glIsList(id) == GL_TRUE;
    return n;
  }
};

TEST_F(DisplayModeSwitchX, SoftwareModeShowsItsFirstPictureAtTheSwitch) {
  PlotInOpenGL();
  platform::gl::ViewWidget* view = View();
  SoftwareHost* host = softwareHost();
  const QImage openGL = view->Frame().copy();
  ASSERT_FALSE(openGL.isNull());
  ASSERT_EQ(GreyCorners(openGL), 0) << "the OpenGL picture has its gradient background";
  const long framesBefore = host->Frames();

  QImage shown, painted;
  long frames = -1;
  bool redrawPending = true;
  // Inside the loop, once it has drawn: nothing asked it to (no drag, no resize); the
  // switch's own picture is the one frame.
  When([&] { return InSoftwareLoop() && host->Frames() > framesBefore; }, [&] {
    shown = view->Frame().copy();
    painted = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    frames = host->Frames() - framesBefore;
    redrawPending = softrender::softwareView().RedrawNeeded;
    ClickOption(w->optOG);
  });
  ClickOption(w->optSF);  // returns when software mode has ended
  QApplication::processEvents();

  ASSERT_FALSE(timedOut) << "no software picture without a drag";
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(redrawPending);
  const QSize viewSize(w->Picture1.ScaleWidth(), w->Picture1.ScaleHeight());
  ASSERT_EQ(shown.size(), viewSize);
  ASSERT_EQ(painted.size(), viewSize);
  // The software renderer's background in every corner, on the widget as well.
  EXPECT_EQ(GreyCorners(shown), 4);
  EXPECT_EQ(GreyCorners(painted), 4);
  // The solid in its staircase colours across the middle of the view.
  int face = 0;
  for (int x = 0; x < shown.width(); x += 5) face += IsFaceColour(Rgb(shown, x, shown.height() / 2));
  for (int y = 0; y < shown.height(); y += 5) face += IsFaceColour(Rgb(shown, shown.width() / 2, y));
  EXPECT_GT(face, 20);
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), painted);
  // Back in OpenGL mode, the OpenGL picture again.
  EXPECT_FALSE(w->state.SoftwareMode);
  EXPECT_EQ(GreyCorners(view->Frame()), 0);
}

TEST_F(DisplayModeSwitchX, RoundTripsLeaveTheSameResourcesEachTime) {
  PlotInOpenGL();
  struct Trip {
    int lists = -1;            // in the OpenGL context before the switch
    bool glReleased = false;   // no OpenGL object while software mode lasts
    int meshes = 0, nextVertex = 0, nextFace = 0;  // the software scene in the engine
    bool operator==(const Trip&) const = default;
  };
  std::vector<Trip> trips;
  for (int i = 0; i < 4; ++i) {
    Trip t;
    t.lists = ListsInContext();
    When([&] { return InSoftwareLoop(); }, [&] {
      const softrender::EngineState& e = softrender::engine();
      t.glReleased = w->viewState.mGL == nullptr;
      t.meshes = e.MeshRange.Count;
      for (int m = e.MeshRange.Start; m <= softrender::RangeLast(e.MeshRange); ++m) {
        const softrender::Mesh& mesh = e.Meshes[static_cast<size_t>(m)];
        t.nextVertex = std::max(t.nextVertex, softrender::RangeLast(mesh.VertexRange) + 1);
        t.nextFace = std::max(t.nextFace, softrender::RangeLast(mesh.FaceRange) + 1);
      }
      ClickOption(w->optOG);
    });
    ClickOption(w->optSF);
    QApplication::processEvents();
    ASSERT_FALSE(timedOut) << "trip " << i;
    ASSERT_FALSE(w->state.SoftwareMode) << "trip " << i;
    trips.push_back(t);
  }
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  // The font's 96 glyph lists and the scene's lists of Solid A.
  EXPECT_GT(trips[0].lists, 96);
  EXPECT_TRUE(trips[0].glReleased);
  // The frame's objects, then Solid A's mesh with all its vertices and faces.
  EXPECT_GT(trips[0].meshes, 1);
  EXPECT_GT(trips[0].nextVertex, a.VerticesNumber);
  EXPECT_GT(trips[0].nextFace, a.TrianglesNumber);
  for (size_t i = 1; i < trips.size(); ++i) EXPECT_TRUE(trips[i] == trips[0]) << "trip " << i;
  EXPECT_EQ(ListsInContext(), trips[0].lists);
  EXPECT_TRUE(services.messages.shown.empty());
}

}  // namespace
}  // namespace velmora::ui
