// cGL on real OpenGL: set-up and its failures, the projections, frames, the bitmap font and
// the bitmap file.
#include "view/gl_window.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/scripted_services.h"
#include "view/gl_test_support.h"

namespace velmora::view {
namespace {

using platform::gl::GlHost;
using platform::gl::HostStatus;
using testing::FrameSurface;

class GlWindowTest : public ::testing::Test {
 protected:
  // Tests are skipped when DISPLAY is unset or empty; otherwise the application object is set up
  // before any GL call.
  void SetUp() override { VELMORA_REQUIRE_DISPLAY(); }
  // Stands in for the message services, so tests read shown messages from services.messages.shown
  // instead of seeing a dialog.
  platform::ScopedServices services;
  FrameSurface surface;
};

// Reads the current context's projection in column-major order: p[0] and p[5] are the x and y
// scales, p[10] the depth scale, and p[11] is -1 for a perspective projection and 0 for an
// orthographic one.
void Projection(double p[16]) { glGetDoublev(GL_PROJECTION_MATRIX, p); }

TEST_F(GlWindowTest, CreatesAReadyContextWithDepthAndFont) {
  cGL gl;
  EXPECT_FALSE(gl.Ready());
  ASSERT_TRUE(gl.CreateGLWindow(&surface, 64, 48));
  EXPECT_TRUE(gl.Ready());
  EXPECT_GE(gl.Host().DepthBits(), 24);
  EXPECT_EQ(gl.ViewportWidth(), 64);
  EXPECT_EQ(gl.ViewportHeight(), 48);
  ASSERT_NE(gl.FontBase(), 0);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(gl.FontBase())));
  // FontBase + 95 is the last of 96 lists, one per character 32..127.
  EXPECT_TRUE(glIsList(static_cast<GLuint>(gl.FontBase() + 95)));
  GLint unpack = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
  EXPECT_EQ(unpack, 4);
  EXPECT_TRUE(services.messages.shown.empty());
  // No projection yet and no frame: the first ReSizeGLScene draws the first one.
  EXPECT_EQ(surface.frames, 0);
  gl.ReSizeGLScene(64, 48);
  EXPECT_EQ(surface.frames, 1);
  // The default clear colour (0.3, 0.1, 0.7).
  EXPECT_TRUE(testing::PixelNear(surface.frame, 10, 10, 77, 26, 179, 2));
  EXPECT_EQ(testing::GlErrors(), "");
}

TEST_F(GlWindowTest, NoWindowFailsSilently) {
  cGL gl;
  // A null surface returns false without a message, unlike the failed stages in the next test.
  EXPECT_FALSE(gl.CreateGLWindow(nullptr, 64, 48));
  EXPECT_FALSE(gl.Ready());
  EXPECT_TRUE(services.messages.shown.empty());
  gl.ReSizeGLScene(10, 10);
  gl.Refresh();
  EXPECT_EQ(gl.FramesDrawn(), 0);
}

TEST_F(GlWindowTest, EachFailedStageShowsItsMessageAndLeavesTheObjectUnready) {
  const struct {
    HostStatus stage;
    const char* text;
  } cases[] = {
      {HostStatus::NoPixelFormat, "Can't Find A Suitable PixelFormat."},
      {HostStatus::FormatRefused, "Can't Set The PixelFormat."},
      {HostStatus::NoContext, "Can't Create A GL Rendering Context."},
      {HostStatus::NotCurrent, "Can't Activate The GL Rendering Context."},
  };
  for (const auto& c : cases) {
    services.messages.shown.clear();
    cGL gl;
    int drawn = 0;
    gl.DrawGLScene = [&] { ++drawn; };
    // Makes the next window creation fail at this stage; each case uses a new cGL so earlier
    // failures leave nothing behind.
    GlHost::FailNextCreateAt(c.stage);
    EXPECT_FALSE(gl.CreateGLWindow(&surface, 32, 32)) << c.text;
    EXPECT_FALSE(gl.Ready());
    ASSERT_EQ(services.messages.shown.size(), 1u) << c.text;
    EXPECT_EQ(services.messages.shown[0].text, c.text);
    EXPECT_EQ(services.messages.shown[0].title, "ERROR");
    EXPECT_EQ(services.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    // A failed object never draws and never calls GL.
    gl.ReSizeGLScene(32, 32);
    gl.Refresh();
    gl.SetPerspective(false);
    gl.glPrint("abc");
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(gl.FontBase(), 0);
  }
}

TEST_F(GlWindowTest, ProjectionsFollowTheSizeAndThePerspectiveFlag) {
  cGL gl;
  ASSERT_TRUE(gl.CreateGLWindow(&surface, 400, 200));
  double p[16];
  struct Case {
    int w, h;
    double sx, sy;  // expected scales 2/(right-left), 2/(top-bottom)
  } ortho[] = {{400, 200, 2.0 / 12, 2.0 / 6}, {200, 400, 2.0 / 6, 2.0 / 12}, {300, 300, 2.0 / 6, 2.0 / 6}};
  gl.SetPerspective(false);
  for (const Case& c : ortho) {
    gl.ReSizeGLScene(static_cast<int16_t>(c.w), static_cast<int16_t>(c.h));
    Projection(p);
    EXPECT_NEAR(p[0], c.sx, 1e-6) << c.w << "x" << c.h;
    EXPECT_NEAR(p[5], c.sy, 1e-6) << c.w << "x" << c.h;
    EXPECT_NEAR(p[10], -2.0 / 19, 1e-6);  // near 1, far 20
    EXPECT_EQ(p[11], 0);                  // orthographic
  }
  const int before = gl.FramesDrawn();
  // Changing the flag redraws at once: one frame more.
  gl.SetPerspective(true);
  EXPECT_EQ(gl.FramesDrawn(), before + 1);
  Projection(p);
  // With a 60-degree vertical field of view the y scale is 1/tan(30°); p[0] is that divided by the
  // aspect, 1 for the last size 300x300.
  const double f = 1.0 / std::tan(30 * 3.14159265358979 / 180);
  EXPECT_NEAR(p[5], f, 1e-6);
  EXPECT_NEAR(p[0], f, 1e-6);  // square view
  EXPECT_EQ(p[11], -1);

  // A height of 0 is stored as 1 and gives the aspect 640.
  gl.ReSizeGLScene(640, 0);
  EXPECT_EQ(gl.ViewportHeight(), 1);
  Projection(p);
  // With the aspect 640/1 the x scale becomes f / 640.
  EXPECT_NEAR(p[0], f / 640, 1e-6);
  // A width of 0 is drawn as one pixel: no NaN in the projection.
  gl.ReSizeGLScene(0, 50);
  Projection(p);
  EXPECT_TRUE(std::isfinite(p[0]));
  EXPECT_EQ(gl.ViewportWidth(), 1);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], 1);
  EXPECT_EQ(vp[3], 50);
  EXPECT_EQ(testing::GlErrors(), "");
}

TEST_F(GlWindowTest, FrameRaisesTheEventOnceAndDropsNestedFrames) {
  cGL gl;
  ASSERT_TRUE(gl.CreateGLWindow(&surface, 32, 32));
  int events = 0;
  GLdouble mv[16] = {};
  // The handler counts frames and records the model-view matrix as the frame starts; its nested
  // Refresh must be dropped, or events would exceed one per frame.
  gl.DrawGLScene = [&] {
    ++events;
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    gl.Refresh();  // must not start a second frame
  };
  gl.ReSizeGLScene(32, 32);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(mv[0], 1);  // the model-view matrix is the identity after a resize
  EXPECT_EQ(mv[12], 0);
  gl.Refresh();
  EXPECT_EQ(events, 2);
  // One frame from the resize and one from the Refresh; the nested Refresh calls added none.
  EXPECT_EQ(surface.frames, 2);
}

TEST_F(GlWindowTest, SettersTakeEffectAtOnce) {
  cGL gl;
  ASSERT_TRUE(gl.CreateGLWindow(&surface, 32, 32));
  gl.ReSizeGLScene(32, 32);
  int frames = gl.FramesDrawn();
  gl.SetEnableSmooth(true);
  EXPECT_EQ(gl.FramesDrawn(), ++frames);
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  gl.SetEnableSmooth(false);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  // SetEnableSmooth(false) also drew one frame, counted here before the light setter's.
  ++frames;
  gl.SetEnableLight(true);
  EXPECT_EQ(gl.FramesDrawn(), ++frames);
  const double ka[4] = {0.5, 0.25, 0.125, 1};
  gl.SetLightKa(ka);
  EXPECT_EQ(gl.FramesDrawn(), ++frames);
  double out[4];
  gl.GetLightKa(out);
  EXPECT_EQ(out[1], 0.25);
  gl.SetBackColor(0, 1, 0, 1);
  EXPECT_TRUE(testing::PixelNear(surface.frame, 5, 5, 0, 255, 0, 1));
  // A new font name rebuilds the glyphs but draws no frame.
  frames = gl.FramesDrawn() ;
  gl.SetFontName("Liberation Sans");
  EXPECT_NE(gl.FontBase(), 0);
  EXPECT_EQ(gl.FramesDrawn(), frames);
  EXPECT_EQ(testing::GlErrors(), "");
}

TEST_F(GlWindowTest, GlPrintDrawsOneGlyphPerPrintableCharacter) {
  cGL gl;
  ASSERT_TRUE(gl.CreateGLWindow(&surface, 200, 40));
  auto advance = [&](std::string_view text) {
    glRasterPos2i(0, 0);
    GLfloat before[4], after[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, before);
    gl.glPrint(text);
    glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
    return after[0] - before[0];
  };
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 200, 0, 40, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const float one = advance("W");
  EXPECT_GT(one, 0);
  // An empty string moves the raster position by nothing.
  EXPECT_EQ(advance(""), 0);
  EXPECT_FLOAT_EQ(advance("WWWWWW"), 6 * one);
  // Characters outside 32..127 are left out (they have no glyph list).
  EXPECT_FLOAT_EQ(advance("W\x01W\tW"), 3 * one);
  // The two bytes between the "W"s are both above 127 and are skipped like control characters.
  EXPECT_FLOAT_EQ(advance("W\xc3\xa9W"), 2 * one);
  EXPECT_EQ(testing::GlErrors(), "");
}

TEST_F(GlWindowTest, KillTwiceAndUseAfterwardsIsHarmless) {
  cGL gl;
  ASSERT_TRUE(gl.CreateGLWindow(&surface, 16, 16));
  gl.KillGLWindow();
  gl.KillGLWindow();
  EXPECT_TRUE(services.messages.shown.empty());
  const int frames = gl.FramesDrawn();
  // Each call after the kill must do nothing rather than draw into a context that is gone.
  gl.Refresh();            // Ready stays set, but there is no context any more
  gl.ReSizeGLScene(8, 8);
  gl.glPrint("x");
  EXPECT_EQ(gl.FramesDrawn(), frames);
}

TEST_F(GlWindowTest, MoveScreenShiftsTheViewportAndRestoreTakesItBack) {
  cGL gl;
  ASSERT_TRUE(gl.CreateGLWindow(&surface, 100, 80));
  gl.ReSizeGLScene(100, 80);
  const int frames = gl.FramesDrawn();
  // The viewport shifts right by 10 and down by 5 and grows by the same amounts, so the picture
  // keeps its place on the far edges: 100+10 wide, 80-5 high.
  gl.MoveScreen(10, 5);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[0], 10);
  EXPECT_EQ(vp[1], -5);
  EXPECT_EQ(vp[2], 110);
  EXPECT_EQ(vp[3], 75);
  EXPECT_EQ(gl.ViewportWidth(), 100);  // the stored size stays
  gl.Restore();
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[0], 0);
  EXPECT_EQ(vp[1], 0);
  EXPECT_EQ(vp[2], 100);
  EXPECT_EQ(vp[3], 80);
  // MoveScreen and Restore each draw one frame.
  EXPECT_EQ(gl.FramesDrawn(), frames + 2);
  double r, g, b, a;
  gl.GetBackColor(r, g, b, a);
  EXPECT_FLOAT_EQ(static_cast<float>(r), 0.3f);
  // Alpha 0.5 comes with the default clear colour, not from any setter here.
  EXPECT_FLOAT_EQ(static_cast<float>(a), 0.5f);
  EXPECT_EQ(testing::GlErrors(), "");
}

TEST_F(GlWindowTest, SaveImageWritesA24BitBitmap) {
  cGL gl;
  // A 5x2 image keeps the file small: each row is 5*3 = 15 bytes padded to 16, so 54 header bytes
  // plus 2*16 give 86.
  ASSERT_TRUE(gl.CreateGLWindow(&surface, 5, 2));
  gl.SetBackColor(1, 0, 0, 1);  // red: blue-green-red bytes 0, 0, 255
  gl.ReSizeGLScene(5, 2);
  QTemporaryDir dir;
  const std::string path = (dir.path() + "/v.bmp").toStdString();
  ASSERT_TRUE(gl.SaveImage(path));
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  ASSERT_EQ(b.size(), 86);
  auto le32 = [&](int at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
  };
  // The header fields checked are the BMP layout: total size at 2, pixel data offset at 10, width
  // at 18, height at 22 and pixel data size 2*16 = 32 at 34.
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(le32(2), 86u);
  EXPECT_EQ(le32(10), 54u);
  EXPECT_EQ(le32(18), 5u);
  EXPECT_EQ(le32(22), 2u);
  EXPECT_EQ(le32(34), 32u);
  // First pixel blue-green-red, and the padding of each 16-byte row stays 0.
  EXPECT_EQ(static_cast<uint8_t>(b[54]), 0);
  EXPECT_EQ(static_cast<uint8_t>(b[56]), 255);
  // Byte 54+15 is the one padding byte after the first row's five pixels.
  EXPECT_EQ(static_cast<uint8_t>(b[54 + 15]), 0);
}

}  // namespace
}  // namespace velmora::view
