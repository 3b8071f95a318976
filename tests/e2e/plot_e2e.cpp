// Starts the program under the X server and plots as a user would: a formula typed into the
// formula box, Plot A and Plot B from the toolbar. Checks the view's pixels and the text of
// the statistics labels (their ink grows from the bare captions to captions with numbers,
// and changes with the counts).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <cstdlib>

#include "support/qt_app.h"

namespace {

// Places in the main window, in pixels from its top-left corner (the layout of a large
// screen): the toolbar's buttons, the formula box, the view and the statistics labels.
constexpr QPoint kPlotAButton(119, 34), kPlotBButton(185, 34);
constexpr QPoint kFormulaBox(900, 148);
constexpr QRect kView(60, 90, 560, 560);  // inside the view, away from its edges
// "计算时间", "顶点数量", "三角形数量", "多边形数量", one below the other.
constexpr QRect kStatistics[4] = {{698, 640, 231, 15}, {698, 655, 231, 15},
                                  {698, 670, 231, 15}, {698, 685, 231, 15}};

QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(10000)) {  // never wait for ever on the X server
    p.kill();
    p.waitForFinished();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void Wait(int ms) {
  QThread::msleep(static_cast<unsigned long>(ms));
  QCoreApplication::processEvents();
}

class PlotE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server";
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "no xdotool";
    const char* program = std::getenv("VELMORA_PROGRAM");
    ASSERT_NE(program, nullptr);
    velmora::testing::EnsureApp();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "C.UTF-8");
    env.remove("QT_QPA_PLATFORM");
    program_.setProcessEnvironment(env);
    program_.start(QString::fromLocal8Bit(program), {});
    ASSERT_TRUE(program_.waitForStarted(10000));
  }
  void TearDown() override {
    if (program_.state() == QProcess::NotRunning) return;
    program_.kill();
    program_.waitForFinished(5000);
  }

  // The program's visible windows titled "Velmora 3D": the main window and any message box.
  QStringList Windows() {
    const QString pid = QString::number(program_.processId());
    const QString out = RunTool("xdotool", {"search", "--onlyvisible", "--pid", pid, "--name", "^Velmora 3D$"});
    return out.isEmpty() ? QStringList{} : out.split('\n');
  }
  // The main window (wider than the splash window) and its place on the screen.
  bool FindMainWindow() {
    for (int tries = 0; tries < 150; ++tries, Wait(100)) {
      for (const QString& id : Windows()) {
        int width = 0;
        for (const QString& line : RunTool("xdotool", {"getwindowgeometry", "--shell", id}).split('\n')) {
          if (line.startsWith("X=")) origin_.setX(line.mid(2).toInt());
          if (line.startsWith("Y=")) origin_.setY(line.mid(2).toInt());
          if (line.startsWith("WIDTH=")) width = line.mid(6).toInt();
        }
        if (width >= 900) {
          Wait(700);
          return true;
        }
      }
    }
    return false;
  }
  void Click(QPoint at) {
    const QPoint p = origin_ + at;
    RunTool("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    Wait(300);
  }
  void TypeFormula(const QString& formula) {
    Click(kFormulaBox);
    RunTool("xdotool", {"key", "ctrl+a"});
    RunTool("xdotool", {"type", "--delay", "50", formula});
    Wait(300);
  }
  // The screen, also kept as a picture for a look after a failure.
  QImage Screen(const char* name) {
    QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (const char* out = std::getenv("VELMORA_E2E_OUT"))
      shot.save(QString::fromLocal8Bit(out) + "/plot-" + name + ".png");
    return shot;
  }
  QRgb At(const QImage& img, int x, int y) const { return img.pixel(origin_.x() + x, origin_.y() + y) & 0xFFFFFF; }

  // Share of the view's interior that shows the grey background RGB(125, 125, 125).
  double GreyShare(const QImage& img) const {
    int grey = 0, all = 0;
    for (int y = kView.top(); y <= kView.bottom(); y += 4)
      for (int x = kView.left(); x <= kView.right(); x += 4, ++all)
        if (At(img, x, y) == 0x7D7D7D) ++grey;
    return static_cast<double>(grey) / all;
  }
  int ViewDifference(const QImage& a, const QImage& b) const {
    int n = 0;
    for (int y = kView.top(); y <= kView.bottom(); y += 2)
      for (int x = kView.left(); x <= kView.right(); x += 2)
        if (At(a, x, y) != At(b, x, y)) ++n;
    return n;
  }
  // Dark pixels of a label: its text.
  int Ink(const QImage& img, const QRect& r) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QRgb c = At(img, x, y);
        if (qRed(c) + qGreen(c) + qBlue(c) < 300) ++n;
      }
    return n;
  }
  bool SameLabel(const QImage& a, const QImage& b, const QRect& r) const {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (At(a, x, y) != At(b, x, y)) return false;
    return true;
  }

  QProcess program_;
  QPoint origin_;
};

TEST_F(PlotE2E, TypedFormulaPlottedFromTheToolbar) {
  ASSERT_TRUE(FindMainWindow()) << "the main window did not appear";
  const QImage start = Screen("start");
  ASSERT_GT(GreyShare(start), 0.99) << "the view is not grey before the first plot";
  for (const QRect& label : kStatistics) ASSERT_GT(Ink(start, label), 20) << "no caption at the label";

  // A sphere typed into the formula box and plotted with the toolbar's "Plot A".
  TypeFormula("x^2+y^2+z^2-1=0");
  Click(kPlotAButton);
  Wait(1200);
  const QImage sphere = Screen("sphere");
  EXPECT_EQ(Windows().size(), 1) << "a message box appeared";
  EXPECT_LT(GreyShare(sphere), 0.9) << "Plot A drew nothing";
  EXPECT_NE(At(sphere, kView.center().x(), kView.center().y()), 0x7D7D7Du) << "no solid in the middle";
  // Every statistics label now carries its number after the caption.
  for (int i = 0; i < 4; ++i)
    EXPECT_GT(Ink(sphere, kStatistics[i]), Ink(start, kStatistics[i]) + 10) << "label " << i;

  // Another formula: another picture, other counts.
  TypeFormula("x^2+y^2+z^2-0.3=0");
  Click(kPlotAButton);
  Wait(1200);
  const QImage small = Screen("small");
  EXPECT_EQ(Windows().size(), 1) << "a message box appeared";
  EXPECT_GT(ViewDifference(sphere, small), 500) << "the new formula did not change the picture";
  EXPECT_FALSE(SameLabel(sphere, small, kStatistics[1])) << "the vertex count did not change";

  // Plot B from the toolbar cuts the sphere by the default Solid B: the sphere is split and
  // the cut line drawn (Solid B's own parts stay hidden, as Plot A unchecked them), and the
  // counts are the sums of both solids.
  Click(kPlotBButton);
  Wait(1500);
  const QImage cut = Screen("cut");
  EXPECT_EQ(Windows().size(), 1) << "a message box appeared";
  EXPECT_GT(ViewDifference(small, cut), 50) << "Plot B did not change the picture";
  EXPECT_FALSE(SameLabel(small, cut, kStatistics[1])) << "the vertex count did not change";
}

}  // namespace
