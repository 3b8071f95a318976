// Starts the program under the X server, drives it as a user would with xdotool (menus,
// the toolbar, typing into the formula and bound boxes) and checks screenshots of the view.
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

// Places in the main window, in pixels from its top-left corner, for the layout of a large
// screen: the menu bar's entries, the toolbar's "Plot A", the formula box, the upper x
// bound and the middle of the 3D view.
constexpr int kMenuY = 9;
constexpr int kFileX = 19, kOperateX = 63;
constexpr int kPlotAButtonX = 118, kPlotAButtonY = 33;
constexpr int kFormulaX = 900, kFormulaY = 148;
constexpr int kUpperXBoundX = 910, kUpperXBoundY = 190;
constexpr QRect kViewInterior(60, 90, 560, 560);  // inside the view, away from its edges

QString Xdotool(const QStringList& args, int timeoutMs = 10000) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void Pause(int ms) {
  QThread::msleep(static_cast<unsigned long>(ms));
  QCoreApplication::processEvents();
}

class ProgramE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "no xdotool";
    const char* program = std::getenv("VELMORA_PROGRAM");
    ASSERT_NE(program, nullptr);
    velmora::testing::EnsureApp();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process_.setProcessEnvironment(env);
    process_.start(QString::fromLocal8Bit(program), {});
    ASSERT_TRUE(process_.waitForStarted(10000));
    pid_ = QString::number(process_.processId());
  }

  void TearDown() override {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  // The visible windows of the program titled "Velmora 3D" (the main window, message boxes).
  QStringList Windows() {
    QString out = Xdotool({"search", "--onlyvisible", "--pid", pid_, "--name", "^Velmora 3D$"});
    return out.isEmpty() ? QStringList{} : out.split('\n');
  }

  // Waits for the main window (the splash window before it is smaller) and notes its place.
  bool WaitForMainWindow() {
    for (int i = 0; i < 150; ++i) {
      for (const QString& id : Windows()) {
        QString geometry = Xdotool({"getwindowgeometry", "--shell", id});
        QPoint origin;
        int width = 0;
        for (const QString& line : geometry.split('\n')) {
          if (line.startsWith("X=")) origin.setX(line.mid(2).toInt());
          if (line.startsWith("Y=")) origin.setY(line.mid(2).toInt());
          if (line.startsWith("WIDTH=")) width = line.mid(6).toInt();
        }
        if (width < 900) continue;
        window_ = id;
        origin_ = origin;
        Pause(700);  // let it paint
        return true;
      }
      Pause(100);
    }
    return false;
  }

  void Click(int x, int y) {
    Xdotool({"mousemove", QString::number(origin_.x() + x), QString::number(origin_.y() + y), "click", "1"});
    Pause(300);
  }
  void Keys(const QStringList& keys) {
    Xdotool(QStringList{"key", "--delay", "80"} + keys);
    Pause(300);
  }
  void Type(const QString& text) {
    Xdotool({"type", "--delay", "60", text});
    Pause(300);
  }
  // Opens a menu of the menu bar and chooses its n-th entry (separators do not count).
  void ChooseMenu(int menuX, int n) {
    Click(menuX, kMenuY);
    QStringList keys;
    for (int i = 0; i < n; ++i) keys << "Down";
    keys << "Return";
    Keys(keys);
    Pause(1200);
  }

  QImage Grab(const char* name) {
    QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (const char* out = std::getenv("VELMORA_E2E_OUT"))
      shot.save(QString::fromLocal8Bit(out) + "/" + name + ".png");
    return shot;
  }
  QColor At(const QImage& img, int x, int y) { return img.pixelColor(origin_.x() + x, origin_.y() + y); }

  // Share of the view's interior that shows the grey background.
  double GreyShare(const QImage& img) {
    int grey = 0, all = 0;
    for (int y = kViewInterior.top(); y <= kViewInterior.bottom(); y += 4)
      for (int x = kViewInterior.left(); x <= kViewInterior.right(); x += 4) {
        QColor c = At(img, x, y);
        ++all;
        if (std::abs(c.red() - 125) <= 2 && std::abs(c.green() - 125) <= 2 && std::abs(c.blue() - 125) <= 2) ++grey;
      }
    return static_cast<double>(grey) / all;
  }
  double DifferentShare(const QImage& a, const QImage& b) {
    int diff = 0, all = 0;
    for (int y = kViewInterior.top(); y <= kViewInterior.bottom(); y += 4)
      for (int x = kViewInterior.left(); x <= kViewInterior.right(); x += 4) {
        QColor p = At(a, x, y), q = At(b, x, y);
        ++all;
        if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 30) ++diff;
      }
    return static_cast<double>(diff) / all;
  }
  bool IsWhite(const QImage& img, int x, int y) { return At(img, x, y) == QColor(255, 255, 255); }

  QProcess process_;
  QString pid_, window_;
  QPoint origin_;
};

TEST_F(ProgramE2E, PlotTypeAndCleanAsAUser) {
  ASSERT_TRUE(WaitForMainWindow()) << "the main window \"Velmora 3D\" did not appear";
  QImage start = Grab("e2e-start");
  EXPECT_GT(GreyShare(start), 0.99) << "the view is not grey at start";

  // Operate > Plot A: the default formula is computed and drawn.
  ChooseMenu(kOperateX, 2);
  QImage first = Grab("e2e-plot-a");
  EXPECT_LT(GreyShare(first), 0.05) << "Plot A drew nothing";

  // A new formula typed into the formula box, plotted with the toolbar's "Plot A".
  ASSERT_TRUE(IsWhite(first, kFormulaX, kFormulaY)) << "the formula box is not where expected";
  Click(kFormulaX, kFormulaY);
  Keys({"ctrl+a"});
  Type("x^2+y^2+z^2-1=0");
  Click(kPlotAButtonX, kPlotAButtonY);
  Pause(1000);
  QImage sphere = Grab("e2e-sphere");
  EXPECT_GT(DifferentShare(first, sphere), 0.02) << "the typed formula did not change the picture";

  // The bound box takes back what is not a number: "0a" leaves "0", so Plot A cuts the
  // sphere at x = 0 and shows no message box.
  ASSERT_TRUE(IsWhite(sphere, kUpperXBoundX, kUpperXBoundY)) << "the bound box is not where expected";
  Click(kUpperXBoundX, kUpperXBoundY);
  Keys({"ctrl+a"});
  Type("0a");
  Click(kPlotAButtonX, kPlotAButtonY);
  Pause(1000);
  QImage half = Grab("e2e-half");
  EXPECT_EQ(Windows().size(), 1) << "a message box appeared";
  EXPECT_GT(DifferentShare(sphere, half), 0.02) << "the new bound did not change the picture";

  // File > New: no graph, the grey view again.
  ChooseMenu(kFileX, 3);
  QImage cleared = Grab("e2e-new");
  EXPECT_GT(GreyShare(cleared), 0.99) << "New left a picture in the view";

  // File > Exit ends the program.
  ChooseMenu(kFileX, 5);
  // (The pauses run the event loop, so the process may be known to have ended already.)
  bool ended = process_.state() == QProcess::NotRunning || process_.waitForFinished(10000);
  EXPECT_TRUE(ended) << "the program did not end after Exit";
  EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process_.exitCode(), 0);
}

}  // namespace
