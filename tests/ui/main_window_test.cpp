// The main window's start-up state, its layout by screen size, closing, and the splash
// window's hand-over.
#include <gtest/gtest.h>

#include "mesh/graph_records.h"
#include "ui/colour_window.h"
#include "ui/help_window.h"
#include "ui/splash.h"
#include "window_rig.h"

using namespace velmora;
using namespace velmora::ui;
using velmora::ui::testing::WindowRig;

namespace {

// Checks the window as it stands right after the rig has made it, before any user action.
TEST_F(WindowRig, StartUpStateOfTheWindowAndPanel) {
  EXPECT_EQ(w->form.Caption(), "Velmora 3D");
  EXPECT_TRUE(w->form.Visible());
  EXPECT_EQ(mainWindow(), w.get());
  // The first example is selected, but the formula box shows the default formula that
  // loading writes afterwards; the example's bounds stay, with their leading blanks.
  EXPECT_EQ(w->Combo1.ListCount(), 48);
  EXPECT_EQ(w->Combo1.ListIndex(), 0);
  EXPECT_EQ(w->Text3.Text(), "(x^2+y^2-1)*(x^2+z^2-1)-1=0");
  EXPECT_EQ(w->txtCondition.Text(), "y^2-x-z^2=0");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w->Text1(i).Text(), "-2");
    EXPECT_EQ(w->Text2(i).Text(), " 2");
    // Each grid count shows as " 12", with the same leading blank as the upper bounds, and agrees
    // with its scroll bar.
    EXPECT_EQ(w->Label3(i).Caption(), " 12");
    EXPECT_EQ(w->Hscroll1(i).Value(), 12);
  }
  EXPECT_EQ(w->lblXYZ.Caption(), " 12× 12× 12");
  EXPECT_FALSE(w->chkUseDegree.Visible());
  EXPECT_TRUE(w->optCood(0).Value());
  EXPECT_TRUE(w->Option2.Value());
  EXPECT_TRUE(w->optBase.Value());
  EXPECT_FALSE(w->optPara.Value());
  EXPECT_TRUE(w->optOG.Value());
  EXPECT_FALSE(w->optSF.Value());
  EXPECT_EQ(w->SSTab1.Tab(), 0);
  EXPECT_EQ(w->chkUseMyEngine.Value(), 1);
  EXPECT_TRUE(eval::evalState().UseParser);
  // Indexes 3 and 4 are the u and v bounds of the parametric tab, given in degrees because
  // chkUseDegree2 is ticked.
  EXPECT_EQ(w->Text2(3).Text(), "180");
  EXPECT_EQ(w->Text2(4).Text(), "360");
  EXPECT_EQ(w->chkUseDegree2.Value(), 1);
  EXPECT_TRUE(w->txtFunction(0).Text().empty());
  // At start the label has no count and an ASCII colon; a Plot A rewrites it with a full-width
  // colon and the number.
  EXPECT_EQ(w->lblVNum.Caption(), "顶点数量:");
  EXPECT_EQ(w->Frame1(5).Caption(), "结果统计");
  // Mode flags, view and records.
  EXPECT_FALSE(w->state.SoftwareMode);
  EXPECT_TRUE(w->state.SoftwareLoopIdle);
  EXPECT_FALSE(w->state.ParamMode);
  EXPECT_EQ(w->state.Region.XDiv, 0);
  // 0x7D7D7D is the grey 125, 125, 125 that the Qt test reads in the middle of the view.
  EXPECT_EQ(w->Picture1.BackColor(), 0x7D7D7Du);
  EXPECT_FALSE(w->ProgressBar2.Visible());
  EXPECT_FALSE(w->HasGL());
  EXPECT_EQ(calls.rebuild, 0);  // nothing is computed or drawn at start
  EXPECT_EQ(mesh::graphs().SolidA.VerticesNumber, 0);
  EXPECT_EQ(eval::displaySettings().CurrentSettings, eval::DefaultViewSettings());
  // Menu ticks and hidden entries.
  for (MenuEntry* m : {&w->menuFace, &w->menuE, &w->menuAxis, &w->menuAxisValue, &w->menuDefLine,
                       &w->menuBorderLine, &w->menuBorderText, &w->menuSmooth, &w->menuLight,
                       &w->menuPerspective, &w->menuCubes, &w->menuOG})
    EXPECT_TRUE(m->Checked()) << m->Name();
  // menuCT is both unticked and hidden, while menuBorderText is ticked yet hidden, so a tick and
  // visibility are set apart from each other.
  for (MenuEntry* m : {&w->menuPoint, &w->menuW, &w->menuTET, &w->menuSf, &w->menuCT})
    EXPECT_FALSE(m->Checked()) << m->Name();
  for (MenuEntry* m : {&w->menuCT, &w->menuShowError, &w->menuCube, &w->menuBorderText, &w->menuPick})
    EXPECT_FALSE(m->Visible()) << m->Name();
  EXPECT_TRUE(w->menuSf.Visible());
  // Eight buttons, as many as the Qt toolbar's tooltips; key "newd" is the button whose tooltip is
  // "Clean".
  ASSERT_EQ(w->Toolbar1.Buttons().size(), 8u);
  EXPECT_EQ(w->Toolbar1.Buttons()[2].key, "newd");
  EXPECT_EQ(w->Toolbar1.Buttons()[2].toolTip, "Clean");
  // The view receives the window's controls and state.
  view::ViewContext ctx = w->viewContext();
  EXPECT_EQ(ctx.controls->Picture1, &w->Picture1);
  EXPECT_EQ(ctx.controls->chkStyle[3], &w->chkStyle(3));
  EXPECT_EQ(ctx.state, &w->state);
}

// The panel "Paramater2" lies on the parametric tab but is not shown: its controls hold their
// start values and take no gesture, while code may still set them.
TEST_F(WindowRig, SecondSurfacePanelIsOnTheFormButHidden) {
  w->SSTab1.UserSelectTab(1);
  EXPECT_TRUE(w->Frame1(1).Visible());
  EXPECT_FALSE(w->Frame1(7).Visible());
  EXPECT_EQ(w->Frame1(7).Caption(), "Paramater2");
  EXPECT_EQ(w->Frame1(7).Parent(), &w->SSTab1.Page(1));
  EXPECT_EQ(w->Check1(0).Value(), 0);
  EXPECT_EQ(w->Check1(1).Value(), 1);  // the tab switch ticks the main object's box
  EXPECT_EQ(w->Text6(1).Text(), "6.28");
  // User gestures on controls in the hidden frame change nothing and start no plot, as the checks
  // below show.
  w->Check1(0).UserClick();
  w->Text4(0).UserType("u");
  w->Command4.UserClick();
  EXPECT_EQ(w->Check1(0).Value(), 0);
  EXPECT_EQ(w->Text4(0).Text(), "");
  EXPECT_EQ(mesh::graphs().ParamSurface2.VerticesNumber, 0);
  EXPECT_EQ(calls.rebuild, 0);
  // A value set from code still takes, even though the frame is hidden.
  w->Check1(0).SetValue(1);
  EXPECT_EQ(w->Check1(0).Value(), 1);
}

// The limit lies between 980 and 981 pixels wide: 980 gives the small layout, sized from the
// screen, and 981 and above give the fixed large one.
TEST(MainWindowLayout, ScreenWidthChoosesTheLayout) {
  struct Case {
    int width, height;
    int16_t large;
    int formWidth, pictureSide, tabsLeft, tabsTop;
  };
  // Small layout at 980 x 735: the form is 980 * 15 = 14700 twips, the picture side 11025 - 1700 =
  // 9325, the tabs at 9325 + 500 = 9825 with top 300.
  const Case cases[] = {
      {980, 735, 0, 980 * 15, 735 * 15 - 1700, 735 * 15 - 1700 + 500, 300},
      {981, 735, 1, 14970, 9500, 10350, 450},
      {1280, 1024, 1, 14970, 9500, 10350, 450},
  };
  for (const Case& c : cases) {
    // Each case starts from cleared records and fresh services, so one window cannot set up the
    // next.
    ui::testing::ResetProgramRecords();
    platform::ScopedServices s;
    platform::services().screen = {c.width, c.height};
    Fom3d w;
    w.Show();
    EXPECT_EQ(w.state.LargeScreen, c.large) << c.width;
    EXPECT_EQ(w.form.Width(), c.formWidth) << c.width;
    EXPECT_EQ(w.Picture1.Width(), c.pictureSide) << c.width;
    EXPECT_EQ(w.Picture1.Height(), c.pictureSide) << c.width;
    EXPECT_EQ(w.SSTab1.Left(), c.tabsLeft) << c.width;
    EXPECT_EQ(w.SSTab1.Top(), c.tabsTop) << c.width;
    // Only the small layout checks the picture's left edge and the progress bar sitting right
    // below the picture.
    if (!c.large) {
      EXPECT_EQ(w.Picture1.Left(), 150);
      EXPECT_EQ(w.ProgressBar2.Top(), c.pictureSide);
    }
    for (int i : {1, 2, 3, 4}) EXPECT_EQ(w.Frame1(i).Width(), 3705);
  }
  // Cleared once more so the last window's records do not reach later tests.
  ui::testing::ResetProgramRecords();
}

TEST_F(WindowRig, ClosingReleasesEverythingAndClosesTheOtherWindows) {
  // Opens the colour and help windows, so closing must unload them too.
  w->menuColor_Click();
  w->helpd_Click();
  ASSERT_TRUE(w->colourWindow()->form.Visible());
  services.messages.shown.clear();
  // Vectors and counts are filled together, to see that closing empties both.
  mesh::GraphRecords& g = mesh::graphs();
  g.SolidA.Vertices.resize(5);
  g.SolidA.VerticesNumber = 5;
  g.SolidB.Triangles.resize(3);
  g.SolidB.TrianglesNumber = 3;
  g.ParamCurve.Vertices.resize(2);
  g.ParamCurve.VerticesNumber = 2;
  // Marks an OpenGL object as present, so closing must delete its lists once and drop it.
  calls.gl = true;
  bool closed = false;
  w->Closed = [&] { closed = true; };
  w->state.SoftwareMode = true;
  w->menuExit_Click();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(w->form.Unloaded());
  EXPECT_FALSE(w->form.Visible());
  EXPECT_TRUE(w->state.Unloaded);
  EXPECT_FALSE(w->state.SoftwareMode);
  EXPECT_TRUE(w->colourWindow()->form.Unloaded());
  EXPECT_TRUE(w->helpWindow()->form.Unloaded());
  EXPECT_TRUE(g.SolidA.Vertices.empty());
  EXPECT_EQ(g.SolidA.VerticesNumber, 0);
  EXPECT_EQ(g.SolidB.TrianglesNumber, 0);
  EXPECT_EQ(g.ParamCurve.VerticesNumber, 0);
  EXPECT_EQ(calls.deleteLists, 1);
  EXPECT_FALSE(calls.gl);
  // A dead window runs no more handlers.
  int before = calls.changeView;
  // A code-set option and a toolbar click both reach handlers that must now do nothing.
  w->optPara.SetValue(true);
  w->Toolbar1.UserClickButton("newd");
  EXPECT_EQ(calls.changeView, before);
  EXPECT_EQ(calls.rebuild, 0);
}

TEST_F(WindowRig, FramesComeToTheFrontWhenGrabbedAtTheirTop) {
  // A press at y 150, near the frame's top, sets pointer 15 and a z-order stamp; the press at y
  // 900 further down sets neither.
  w->Frame1_MouseDown(3, forms::MouseButton::Left, 0, 100, 150);
  EXPECT_EQ(w->Frame1(3).MousePointer(), 15);
  int stamp = w->Frame1(3).ZOrderStamp();
  EXPECT_GT(stamp, 0);
  w->Frame1_MouseUp(3, forms::MouseButton::Left, 0, 100, 150);
  EXPECT_EQ(w->Frame1(3).MousePointer(), 0);
  w->Frame1_MouseDown(4, forms::MouseButton::Left, 0, 100, 900);  // lower down: nothing
  EXPECT_EQ(w->Frame1(4).MousePointer(), 0);
  EXPECT_EQ(w->Frame1(4).ZOrderStamp(), 0);
}

TEST_F(WindowRig, ActivationRedrawsOnlyWithAnOpenGLObject) {
  // Without an OpenGL object, activation asks for no resize; with one, Activate and GotFocus each
  // ask once, giving 2.
  w->form.Activate();
  EXPECT_EQ(calls.resize, 0);
  calls.gl = true;
  w->form.Activate();
  w->form.GotFocus();
  EXPECT_EQ(calls.resize, 2);
}

// Each splash hands over only once, on its first timer tick or on a click, whichever comes first;
// shown counts across both blocks.
TEST(Splash, TimerOrClickHandsOverOnce) {
  int shown = 0;
  {
    Fomsplash splash([&] { ++shown; });
    splash.form.Show();
    EXPECT_EQ(splash.Timer1.Interval(), 1000);
    EXPECT_EQ(splash.Label1.Caption(), "Velmora3D");
    splash.Timer1.Tick();
    EXPECT_TRUE(splash.form.Unloaded());
    // A second tick on the unloaded splash does not hand over again.
    splash.Timer1.Tick();
    EXPECT_EQ(shown, 1);
  }
  {
    Fomsplash splash([&] { ++shown; });
    splash.form.Show();
    splash.form.UserClick();  // within the first second
    EXPECT_TRUE(splash.form.Unloaded());
    splash.Timer1.Tick();  // a closed window's timer does nothing
    EXPECT_EQ(shown, 2);
    // Ticks stays 0 because the click came before any tick and the tick after closing was not
    // counted.
    EXPECT_EQ(splash.Ticks(), 0);
  }
}

}  // namespace
