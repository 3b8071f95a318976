// The image export of the real main window in software display mode, under the X server:
// Plot A of the formula the window starts with, "Software" chosen on the window (the redraw
// loop runs nested in that click, so the rest is driven from timers inside it), one frame
// drawn, "Image" saved through the scripted file dialog, "OpenGL" chosen to end the loop.
// The file is read byte by byte: a 24-bit Windows bitmap of the view's size in pixels whose
// pixels are those the view widget paints; closing the window afterwards is clean.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "mesh/graph_records.h"
#include "platform/forms/qt_form.h"
#include "platform/gl/gl_host.h"
#include "platform/gl/view_widget.h"
#include "platform/scripted_services.h"
#include "softrender/engine.h"
#include "softrender/software_view.h"
#include "support/qt_app.h"
#include "ui/main_window.h"
#include "ui/main_window_qt.h"
#include "ui/software_host.h"
#include "ui/real_window_rig.h"

namespace velmora::ui {
namespace {

// A Windows bitmap file as its bytes, read through its own headers.
class BmpFile {
 public:
  explicit BmpFile(std::string bytes) : b_(std::move(bytes)) {}
  size_t Size() const { return b_.size(); }
  bool HasHeaders() const { return b_.size() >= 54; }
  std::string Magic() const { return b_.substr(0, 2); }
  uint32_t FileSize() const { return U32(2); }
  uint32_t PixelOffset() const { return U32(10); }
  uint32_t InfoSize() const { return U32(14); }
  int32_t Width() const { return static_cast<int32_t>(U32(18)); }
  int32_t Height() const { return static_cast<int32_t>(U32(22)); }
  int Planes() const { return U16(26); }
  int BitsPerPixel() const { return U16(28); }
  uint32_t Compression() const { return U32(30); }
  // Bytes from one row of pixels to the next: three per pixel, padded to four.
  size_t RowBytes() const { return (static_cast<size_t>(Width()) * 3 + 3) / 4 * 4; }
  int Rows() const { return Height() < 0 ? -Height() : Height(); }
  // The pixel (x, y), y counted from the top of the picture, as 0xRRGGBB.
  uint32_t Pixel(int x, int y) const {
    const int row = Height() > 0 ? Rows() - 1 - y : y;  // a positive height stores bottom-up
    const size_t at = PixelOffset() + static_cast<size_t>(row) * RowBytes() + size_t(x) * 3;
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(b_[i])); };
    return byte(at + 2) << 16 | byte(at + 1) << 8 | byte(at);
  }

 private:
  uint32_t U16(size_t at) const {
    return static_cast<uint8_t>(b_[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b_[at + 1])) << 8;
  }
  uint32_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
  std::string b_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

std::string Hex(uint32_t c) {
  std::ostringstream s;
  s << std::hex << c;
  return s.str();
}

using testing::IsFaceColour;
using testing::kBackground;

class SoftwareImageExportX : public testing::RealWindowRig {
 protected:
  void BeforeShow() override { w->Closed = [this] { ++closedCalls; }; }
  void TearDown() override {
    if (!path.empty()) std::remove((path + ".bmp").c_str());
    RealWindowRig::TearDown();
  }

  std::string Messages() const {
    std::string t;
    for (const auto& m : services.messages.shown) t += "[" + m.text + "] ";
    return t;
  }

  int closedCalls = 0;
  std::string path;
};

TEST_F(SoftwareImageExportX, SoftwareViewIsSavedAsA24BitBitmapWithTheViewsSizeAndPixels) {
  // Plot A of the formula the window starts with.
  w->Command1_Click();
  QApplication::processEvents();
  ASSERT_EQ(Messages(), "");
  ASSERT_GT(mesh::graphs().SolidA.TrianglesNumber, 0);
  platform::gl::ViewWidget* view = View();
  ASSERT_NE(view, nullptr);
  SoftwareHost* host = softwareHost();
  ASSERT_NE(host, nullptr);

  path = ::testing::TempDir() + "velmora_software_view_export";  // ".bmp" is added
  std::remove((path + ".bmp").c_str());
  const long framesBefore = host->Frames();
  QImage drawn, painted;        // the renderer's frame and what the widget paints
  QSize viewSize, widgetSize;
  bool exported = false, inSoftwareMode = false;
  long framesAtExport = 0;
  std::string exportMessages;

  // Inside the redraw loop: ask for a redraw, wait for the frame, export, back to OpenGL.
  When([&] { return w->state.SoftwareMode && !w->state.SoftwareLoopIdle; }, [&] {
    inSoftwareMode = w->state.SoftwareMode && !w->state.SoftwareLoopIdle;
    w->Picture1.Resized();
  });
  When([&] { return host->Frames() > framesBefore; }, [&] {
    drawn = host->Image().copy();
    painted = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    viewSize = QSize(w->Picture1.ScaleWidth(), w->Picture1.ScaleHeight());
    widgetSize = view->size();
    services.fileDialogs.answers.push_back(path);
    framesAtExport = host->Frames();
    w->menuSaveP_Click();
    exported = true;
    exportMessages = Messages();
    ClickOption(w->optOG);
  });
  ClickOption(w->optSF);  // returns when software mode has ended
  QApplication::processEvents();

  ASSERT_FALSE(timedOut) << "no frame was drawn in software mode";
  ASSERT_TRUE(inSoftwareMode);
  ASSERT_TRUE(exported);
  EXPECT_EQ(exportMessages, "");
  EXPECT_FALSE(w->state.SoftwareMode);
  EXPECT_TRUE(w->state.SoftwareLoopIdle);
  EXPECT_TRUE(w->optOG.Value());
  EXPECT_TRUE(w->menuOG.Checked());
  // The export drew nothing itself: the image is the frame the view showed.
  EXPECT_EQ(host->Frames(), framesAtExport);
  ASSERT_EQ(services.fileDialogs.requests.size(), 1u);

  // The file: "BM", the 40-byte info header, 24 bits per pixel, uncompressed, the view's size.
  EXPECT_FALSE(Exists(path));
  const BmpFile bmp(ReadAll(path + ".bmp"));
  ASSERT_TRUE(bmp.HasHeaders()) << "no bitmap at " << path << ".bmp";
  EXPECT_EQ(bmp.Magic(), "BM");
  EXPECT_EQ(bmp.FileSize(), bmp.Size());
  EXPECT_EQ(bmp.InfoSize(), 40u);
  EXPECT_EQ(bmp.Planes(), 1);
  EXPECT_EQ(bmp.BitsPerPixel(), 24);
  EXPECT_EQ(bmp.Compression(), 0u);
  ASSERT_GT(viewSize.width(), 0);
  ASSERT_EQ(widgetSize, viewSize);
  ASSERT_EQ(bmp.Width(), viewSize.width());
  ASSERT_EQ(bmp.Rows(), viewSize.height());
  ASSERT_EQ(bmp.Size(), bmp.PixelOffset() + bmp.RowBytes() * size_t(bmp.Rows()));
  ASSERT_EQ(drawn.size(), viewSize);
  ASSERT_EQ(painted.size(), viewSize);

  // Chosen places: the grey background in the corners, and points of the mesh, found in the
  // renderer's frame on the view's middle row and column.
  const int width = viewSize.width(), height = viewSize.height();
  for (QPoint p : {QPoint(2, 2), QPoint(width - 3, 2), QPoint(2, height - 3),
                   QPoint(width - 3, height - 3)}) {
    EXPECT_EQ(Rgb(drawn, p.x(), p.y()), kBackground) << p.x() << "," << p.y();
    EXPECT_EQ(Rgb(painted, p.x(), p.y()), kBackground) << p.x() << "," << p.y();
    EXPECT_EQ(bmp.Pixel(p.x(), p.y()), kBackground) << p.x() << "," << p.y();
  }
  int meshPoints = 0;
  for (int x = 0; x < width; x += 7) {
    const int y = height / 2;
    if (!IsFaceColour(Rgb(drawn, x, y))) continue;
    ++meshPoints;
    EXPECT_EQ(bmp.Pixel(x, y), Rgb(drawn, x, y)) << x << "," << y;
    EXPECT_EQ(bmp.Pixel(x, y), Rgb(painted, x, y)) << x << "," << y;
  }
  for (int y = 0; y < height; y += 7) {
    const int x = width / 2;
    if (!IsFaceColour(Rgb(drawn, x, y))) continue;
    ++meshPoints;
    EXPECT_EQ(bmp.Pixel(x, y), Rgb(painted, x, y)) << x << "," << y;
  }
  EXPECT_GT(meshPoints, 10) << "the solid is not in the middle of the view: "
                            << Hex(Rgb(drawn, width / 2, height / 2));

  // Every pixel: the file holds what the widget painted, which is the renderer's frame.
  int differing = 0, background = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (bmp.Pixel(x, y) != Rgb(painted, x, y)) ++differing;
      if (Rgb(painted, x, y) != Rgb(drawn, x, y)) ++differing;
      if (bmp.Pixel(x, y) == kBackground) ++background;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(background, width * height / 10);
  EXPECT_LT(background, width * height * 99 / 100);

  // Closing the window afterwards, as the user closes it.
  QWidget* top = view->window();
  ASSERT_NE(top, nullptr);
  top->close();
  QApplication::processEvents();
  EXPECT_EQ(closedCalls, 1);
  EXPECT_TRUE(w->state.Unloaded);
  EXPECT_FALSE(w->form.Visible());
  EXPECT_FALSE(w->state.SoftwareMode);
  EXPECT_EQ(w->viewState.mGL, nullptr);
  EXPECT_EQ(mesh::graphs().SolidA.VerticesNumber, 0);
  EXPECT_EQ(Messages(), "");
}

}  // namespace
}  // namespace velmora::ui
