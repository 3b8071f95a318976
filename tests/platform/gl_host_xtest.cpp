// The OpenGL host: compatibility context with depth, framebuffer size, frames shown on the
// surface, and bitmap fonts that leave the unpack alignment alone.
#include "platform/gl/gl_host.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QImage>
#include <cstdlib>

#include "platform/gl/view_widget.h"
#include "support/qt_app.h"

namespace velmora::platform::gl {
namespace {

// Keeps the last frame the host shows and counts the frames, so tests can check what Present
// delivered; ClearFrame empties the kept image.
class Surface final : public ViewSurface {
 public:
  void ShowFrame(const QImage& f) override { frame = f; ++frames; }
  void ClearFrame() override { frame = QImage(); }
  QImage frame;
  int frames = 0;
};

// Skips every test in the fixture when DISPLAY is unset or empty; otherwise makes sure the Qt
// application exists before any widget or context is made.
class GlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (d == nullptr || *d == '\0') GTEST_SKIP() << "no X display";
    velmora::testing::EnsureApp();
  }
};

TEST_F(GlHostTest, CompatibilityContextWithDepthAndLegacyDrawing) {
  Surface s;
  GlHost host;
  ASSERT_EQ(host.Create(&s, 40, 30), HostStatus::Ok);
  EXPECT_TRUE(host.IsCurrent());
  EXPECT_GE(host.DepthBits(), 24);
  EXPECT_EQ(host.Width(), 40);
  EXPECT_EQ(host.Height(), 30);
  // Immediate mode and display lists work (a core profile would refuse them).
  GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glBegin(GL_QUADS);
  glColor3ub(255, 0, 0);
  glVertex2f(-1, -1); glVertex2f(0, -1); glVertex2f(0, 1); glVertex2f(-1, 1);
  glEnd();
  glEndList();
  // The quad spans x from -1 to 0 in normalized coordinates, the left half of the 40-pixel-wide
  // viewport, so pixel (5, 5) turns red and (35, 25) keeps the blue clear colour.
  glViewport(0, 0, 40, 30);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glCallList(list);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Present hands the surface one frame of the framebuffer's size and keeps a copy as LastFrame.
  host.Present();
  ASSERT_EQ(s.frames, 1);
  ASSERT_EQ(s.frame.size(), QSize(40, 30));
  EXPECT_EQ(s.frame.pixelColor(5, 5), QColor(255, 0, 0));    // left half, top row area
  EXPECT_EQ(s.frame.pixelColor(35, 25), QColor(0, 0, 255));  // right half
  EXPECT_EQ(host.LastFrame(), s.frame);
}

TEST_F(GlHostTest, ResizeKeepsAtLeastOnePixel) {
  Surface s;
  GlHost host;
  // A zero width and a negative height are each raised to one pixel instead of making creation
  // fail.
  ASSERT_EQ(host.Create(&s, 0, -3), HostStatus::Ok);
  EXPECT_EQ(host.Width(), 1);
  EXPECT_EQ(host.Height(), 1);
  // After Resize the framebuffer read back has the new size and still has at least 24 depth bits.
  host.Resize(300, 200);
  EXPECT_EQ(host.ReadFramebuffer().size(), QSize(300, 200));
  EXPECT_GE(host.DepthBits(), 24);
}

TEST_F(GlHostTest, BitmapFontDrawsGlyphsAndRestoresUnpackAlignment) {
  Surface s;
  GlHost host;
  ASSERT_EQ(host.Create(&s, 60, 20), HostStatus::Ok);
  // An alignment of 2 is set first, so the check afterwards shows whether building the font put
  // the caller's value back.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  // Builds lists for 96 characters starting at code 32; a character's list is base plus its code
  // minus 32, as used for 'H' below.
  const unsigned base = host.BuildBitmapFont("Courier New", 12, true, 32, 96);
  ASSERT_NE(base, 0u);
  GLint unpack = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
  EXPECT_EQ(unpack, 2);
  glViewport(0, 0, 60, 20);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 60, 0, 20, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(255, 255, 255);
  glRasterPos2i(2, 5);
  glCallList(base + ('H' - 32));
  host.Present();
  int lit = 0;
  // Counts the white pixels in the presented frame; more than ten shows a glyph was drawn over the
  // black clear colour.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) lit += s.frame.pixelColor(x, y) == QColor(255, 255, 255);
  EXPECT_GT(lit, 10);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlHostTest, DestroyReleasesTheContext) {
  Surface s;
  GlHost host;
  ASSERT_EQ(host.Create(&s, 8, 8), HostStatus::Ok);
  EXPECT_TRUE(host.Destroy());
  EXPECT_FALSE(host.Exists());
  EXPECT_FALSE(host.MakeCurrent());
  EXPECT_TRUE(host.Destroy());  // nothing left to release
  // Without a surface, creation reports NoSurface instead of Ok.
  EXPECT_EQ(host.Create(nullptr, 8, 8), HostStatus::NoSurface);
}

TEST_F(GlHostTest, AWidgetDestroyedFirstIsNoLongerShownFrames) {
  forms::PictureBox model("Picture1");
  auto widget = std::make_unique<ViewWidget>(&model);
  GlHost host;
  ASSERT_EQ(host.Create(widget.get(), 8, 8), HostStatus::Ok);
  host.Present();
  EXPECT_FALSE(widget->Frame().isNull());
  // Once the widget is gone, Present still produces a frame that the host keeps as LastFrame.
  widget.reset();
  host.Present();  // must not reach the destroyed widget
  EXPECT_FALSE(host.LastFrame().isNull());
}

}  // namespace
}  // namespace velmora::platform::gl
