// The plot commands on the real main window under the X server: a formula typed into the
// formula box and plotted from the toolbar is drawn by OpenGL on Mesa, the statistics show
// in the labels' widgets, Calculate Value draws its roots, Plot B and the parametric plot
// draw their graphs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mesh/graph_records.h"
#include "platform/forms/qt_form.h"
#include "platform/gl/gl_host.h"
#include "platform/gl/view_widget.h"
#include "platform/scripted_services.h"
#include "support/qt_app.h"
#include "ui/main_window.h"
#include "ui/main_window_qt.h"
#include "ui/real_window_rig.h"

namespace velmora::ui {
namespace {

class PlotWindowX : public testing::RealWindowRig {
 protected:
  using Texts = std::vector<std::string>;


  // The toolbar button of `key`, pressed as the user presses it.
  void Toolbar(const char* key) {
    QWidget* top = w->Picture1Widget()->window();
    auto* action = top->findChild<QAction*>(QString::fromLatin1(key));
    ASSERT_NE(action, nullptr) << key;
    action->trigger();
    QApplication::processEvents();
  }
  void TypeFormula(const QString& text) {
    auto* edit = qobject_cast<QPlainTextEdit*>(forms::qt::WidgetOf(w->Text3));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QApplication::processEvents();
  }
  std::string Shown(const forms::Label& label) {
    auto* l = qobject_cast<QLabel*>(forms::qt::WidgetOf(label));
    return l ? l->text().toStdString() : std::string("<no widget>");
  }
  // What the view shows.
  QImage View() {
    auto* widget = dynamic_cast<platform::gl::ViewWidget*>(w->controls.Picture1Surface);
    return widget ? widget->Capture().convertToFormat(QImage::Format_RGB32) : QImage();
  }
  static double GreyShare(const QImage& img) {
    int grey = 0, all = 0;
    for (int y = 0; y < img.height(); y += 3)
      for (int x = 0; x < img.width(); x += 3) {
        ++all;
        if ((img.pixel(x, y) & 0xFFFFFF) == 0x7D7D7D) ++grey;
      }
    return all ? static_cast<double>(grey) / all : 1;
  }
  static int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++n;
    return n;
  }
  Texts Messages() const {
    Texts t;
    for (const auto& m : services.messages.shown) t.push_back(m.text);
    return t;
  }
};

TEST_F(PlotWindowX, TypedFormulaPlottedFromTheToolbarIsDrawn) {
  const QImage start = View();
  ASSERT_FALSE(start.isNull());
  EXPECT_GT(GreyShare(start), 0.99);  // no graph before the first plot

  TypeFormula(QStringLiteral("x^2+y^2+z^2-1=0"));
  EXPECT_EQ(w->Text3.Text(), "x^2+y^2+z^2-1=0");
  Toolbar("plotd");
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  ASSERT_NE(w->viewState.mGL, nullptr);
  const mesh::SolidGraph& a = mesh::graphs().SolidA;
  ASSERT_GT(a.VerticesNumber, 0);
  EXPECT_EQ(Shown(w->lblVNum), "顶点数量：" + std::to_string(a.VerticesNumber));
  EXPECT_EQ(Shown(w->lblTNum), "三角形数量：" + std::to_string(a.TrianglesNumber));
  EXPECT_EQ(Shown(w->lblPN), "多边形数量：" + std::to_string(a.PolygonsNumber));
  EXPECT_EQ(Shown(w->lblTime), "计算时间：" + std::to_string(a.TimeMs) + "ms");

  const QImage sphere = View();
  ASSERT_EQ(sphere.size(), start.size());
  EXPECT_LT(GreyShare(sphere), 0.9);
  // The sphere covers the middle of the view.
  EXPECT_NE(sphere.pixel(sphere.width() / 2, sphere.height() / 2) & 0xFFFFFF, 0x7D7D7Du);

  // Calculate Value from the toolbar: the roots are listed and drawn over the view; hiding
  // them ("Show" unchecked) gives the sphere's picture back.
  Toolbar("setdp");
  auto* list = qobject_cast<QListWidget*>(forms::qt::WidgetOf(w->List1));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text().toStdString(), "-1.000");
  EXPECT_EQ(list->item(1)->text().toStdString(), "1.000");
  const QImage roots = View();
  EXPECT_GT(Differing(sphere, roots), 0);
  w->chkShowInPic.UserClick();
  QApplication::processEvents();
  EXPECT_EQ(Differing(sphere, View()), 0);
}

TEST_F(PlotWindowX, PlotBAndTheParametricPlotAreDrawn) {
  Toolbar("plotd");
  const QImage solidA = View();
  Toolbar("cutd");
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  const mesh::GraphRecords& g = mesh::graphs();
  ASSERT_GT(g.SolidB.VerticesNumber, 0);
  EXPECT_EQ(Shown(w->lblVNum),
            "顶点数量：" + std::to_string(g.SolidA.VerticesNumber + g.SolidB.VerticesNumber));
  const QImage cut = View();
  EXPECT_LT(GreyShare(cut), 0.9);
  EXPECT_GT(Differing(solidA, cut), 0);  // Solid B and the cut line appear

  // The parametric tab and its plot button: the unit sphere of the tab's defaults.
  w->SSTab1.UserSelectTab(1);
  QApplication::processEvents();
  Toolbar("plotp");
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(Shown(w->lblVNum), "顶点数量: 961");
  EXPECT_EQ(Shown(w->lblPN), "多边形数量: 900");
  const QImage surface = View();
  EXPECT_LT(GreyShare(surface), 0.9);
  EXPECT_GT(Differing(cut, surface), 0);
}

}  // namespace
}  // namespace velmora::ui
