// The main window as its widgets show it at start: title, menus with their ticks and hidden
// entries, the toolbar's tooltips, the places of the view and the tabs, the grey view.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>

#include "platform/forms/qt_form.h"
#include "support/qt_app.h"
#include "ui/main_window_qt.h"
#include "window_rig.h"

using namespace velmora;
using namespace velmora::ui;

namespace {

// Shows one Fom3d through the Qt presenter on a 1280 x 1024 screen and keeps its top-level
// QMainWindow for the tests to inspect.
class MainWindowWidgets : public ::testing::Test {
 protected:
  // The order matters: the application exists before any widget, the screen is set before Show so
  // the layout is chosen from it, and the presenter and the view counters are in place before the
  // window is made and shown.
  void SetUp() override {
    velmora::testing::EnsureApp();
    ui::testing::ResetProgramRecords();
    platform::services().screen = {1280, 1024};
    forms::qt::PresentFormsWithQt([this](forms::Form& f) {
      // While make_unique is still running, w is null, so a form presented then gets default
      // options; only the main form gets the main-window options.
      if (w && &f == &w->form) return MainWindowQtOptions(*w);
      return forms::qt::FormOptions{};
    });
    w = std::make_unique<Fom3d>();
    ui::testing::CountViewCalls(*w, calls);
    w->Show();
    window = qobject_cast<QMainWindow*>(forms::qt::WidgetOf(w->form));
  }
  // The widget is deleted before the Fom3d, and the presenter is cleared because its lambda
  // captures this fixture, which ends with the test.
  void TearDown() override {
    delete window;
    w.reset();
    forms::Form::SetPresenter(nullptr);
    ui::testing::ResetProgramRecords();
  }
  // Returns the first entry, in menu order, whose text matches exactly, or nullptr.
  QAction* Entry(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
      if (a->text() == text) return a;
    return nullptr;
  }

  // Declared first, so it is destroyed last, after the window and the counters.
  platform::ScopedServices services;
  std::unique_ptr<Fom3d> w;
  ui::testing::ViewCounters calls;
  QMainWindow* window = nullptr;
};

TEST_F(MainWindowWidgets, StartsAsTheUserSeesIt) {
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Velmora 3D");
  // At 15 twips per pixel, 14970 / 15 = 998 and 11115 / 15 = 741.
  EXPECT_EQ(window->size(), QSize(998, 741));  // 14970 x 11115 twips

  QStringList shownMenus;
  QMenu* show = nullptr;
  QMenu* help = nullptr;
  for (QAction* a : window->menuBar()->actions()) {
    // Hidden menus are left out, so the list holds only what the user sees.
    if (!a->isVisible()) continue;
    shownMenus << a->text();
    if (a->text() == "Show") show = a->menu();
    if (a->text() == "Help") help = a->menu();
  }
  EXPECT_EQ(shownMenus, (QStringList{"File", "Operate", "Show", "View", "Calculate", "Help"}));
  ASSERT_NE(show, nullptr);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(Entry(show, "Face")->isChecked());
  EXPECT_FALSE(Entry(show, "Line")->isChecked());
  EXPECT_TRUE(Entry(show, "Smooth")->isChecked());
  EXPECT_FALSE(Entry(show, "Staircase")->isVisible());
  EXPECT_FALSE(Entry(show, "计算误差")->isVisible());
  EXPECT_TRUE(Entry(help, "OpenGL")->isChecked());
  EXPECT_TRUE(Entry(help, "Site")->isVisible());

  auto* bar = qobject_cast<QToolBar*>(forms::qt::WidgetOf(w->Toolbar1));
  ASSERT_NE(bar, nullptr);
  QStringList tips;
  for (QAction* a : bar->actions()) tips << a->toolTip();
  EXPECT_EQ(tips, (QStringList{"Open file", "Save file", "Clean", "Plot A", "Plot In Paramater",
                               "Plot B", "Calculate Value", "Show Expression"}));

  QWidget* view = w->Picture1Widget();
  ASSERT_NE(view, nullptr);
  // 495 / 15 = 33, 540 / 15 = 36 and 9500 / 15 = 633.3, shown as 633 pixels.
  EXPECT_EQ(view->geometry(), QRect(33, 36, 633, 633));  // 495, 540, 9500 x 9500 twips
  EXPECT_NE(w->controls.Picture1Surface, nullptr);
  // The point (300, 300) lies inside the 633-pixel view; 125 is 0x7D, the grey the start-up test
  // reads from Picture1's back colour.
  EXPECT_EQ(view->grab().toImage().pixelColor(300, 300), QColor(125, 125, 125));
  auto* tabs = qobject_cast<QTabWidget*>(forms::qt::WidgetOf(w->SSTab1));
  ASSERT_NE(tabs, nullptr);
  // 690 and 30 are the large layout's tab place, 10350 and 450 twips, each divided by 15.
  EXPECT_EQ(tabs->geometry().topLeft(), QPoint(690, 30));
  EXPECT_EQ(tabs->tabText(1), "x,y,z--f(u,v),f(t)");
  EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(MainWindowWidgets, MenuTicksFollowTheHandlersOnly) {
  QMenu* calc = nullptr;
  for (QAction* a : window->menuBar()->actions())
    if (a->text() == "Calculate") calc = a->menu();
  ASSERT_NE(calc, nullptr);
  QAction* middle = Entry(calc, "Middle precision");
  QAction* higher = Entry(calc, "Higher precision");
  higher->trigger();
  EXPECT_TRUE(higher->isChecked());
  EXPECT_FALSE(middle->isChecked());
  middle->trigger();
  EXPECT_TRUE(middle->isChecked());
  EXPECT_FALSE(higher->isChecked());
  // A checkable QAction flips its own state when triggered, so this shows that the tick stays on
  // when the ticked entry is chosen again.
  middle->trigger();  // the ticked entry stays ticked
  EXPECT_TRUE(middle->isChecked());
}

}  // namespace
