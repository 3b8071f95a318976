// The formula panel of the real main window under the X server: the toolbar's "Show
// Expression" button shows the default formula typeset above the view, and hides it again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QToolBar>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "platform/forms/qt_form.h"
#include "platform/gl/gl_host.h"
#include "platform/scripted_services.h"
#include "support/qt_app.h"
#include "ui/formula_panel.h"
#include "ui/main_window.h"
#include "ui/main_window_qt.h"
#include "ui/real_window_rig.h"

namespace velmora::ui {
namespace {

int InkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

class FormulaPanelX : public testing::RealWindowRig {
 protected:

  // The toolbar button as the user presses it.
  void PressShowExpression() {
    QWidget* bar = forms::qt::WidgetOf(w->Toolbar1);
    ASSERT_NE(bar, nullptr);
    QAction* button = bar->findChild<QAction*>(QStringLiteral("expred"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Show Expression"));
    button->trigger();
    QApplication::processEvents();
  }

};

TEST_F(FormulaPanelX, ScreenshotShowsTheTypesetDefaultFormula) {
  QWidget* panel = forms::qt::WidgetOf(w->Picture2);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());

  PressShowExpression();
  ASSERT_TRUE(w->ExpressionShown);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->width(), 640);
  EXPECT_EQ(panel->height(), w->Picture2.Height() / 15);

  // The window's screenshot at the panel's place shows what the panel's picture holds: the
  // formula of Solid A and the condition of Solid B below it.
  QWidget* window = panel->window();
  const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect place(panel->mapTo(window, QPoint(0, 0)), panel->size());
  const QImage shown = shot.copy(place);
  const QImage picture = FormulaPanelPicture().copy(0, 0, place.width(), place.height());
  EXPECT_EQ(shown, picture.convertToFormat(QImage::Format_RGB32));
  EXPECT_GT(InkPixels(shown.copy(0, 0, shown.width(), 60)), 100);  // Solid A's formula
  EXPECT_GT(InkPixels(shown.copy(0, 64, shown.width(), shown.height() - 64)), 50);  // Solid B's
  shot.save(QString::fromStdString(::testing::TempDir() + "velmora_formula_panel.png"));

  PressShowExpression();
  EXPECT_FALSE(w->ExpressionShown);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(w->Picture1.Width() / 15, 650);
}

}  // namespace
}  // namespace velmora::ui
