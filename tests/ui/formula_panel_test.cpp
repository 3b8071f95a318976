// The formula panel of the main window: "Show Expression" shows and hides Picture2 with the
// layouts of both screen sizes and both input modes, and typesets the formula into it.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "formula/formula_box.h"
#include "platform/canvas/qimage_canvas.h"
#include "support/qt_app.h"
#include "ui/formula_panel.h"
#include "window_rig.h"

namespace velmora::ui {
namespace {

constexpr int kTwips = 15;

// A control's place and size in pixels.
struct Place {
  int left, top, width, height;
};
Place PlaceOf(const forms::Control& c) {
  return {c.Left() / kTwips, c.Top() / kTwips, c.Width() / kTwips, c.Height() / kTwips};
}

// The formula's height as the panel measures it: real fonts at 260 twips.
float MeasuredHeight(const std::string& text) {
  QImage scratch(8, 8, QImage::Format_RGB32);
  platform::QImageCanvas canvas(&scratch, kTwips);
  canvas.SetFontName("Arial");
  canvas.SetFontSize(9);
  return formula::MeasureFormula(canvas, text, 260).Height;
}

int InkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

class PanelRig : public testing::WindowRig {
 protected:
  void SetUp() override {
    velmora::testing::EnsureApp();
    WindowRig::SetUp();
  }
  // A fresh window on a screen of the given width.
  void UseScreen(int width, int height) {
    w.reset();
    testing::ResetProgramRecords();
    platform::services().screen = {width, height};
    w = std::make_unique<Fom3d>();
    testing::CountViewCalls(*w, calls);
    w->Show();
  }
  void Press() { w->Toolbar1_ButtonClick("expred"); }
  void ChooseParametric() { w->SSTab1.SetTab(1); }
};

TEST_F(PanelRig, ShowingInTheImplicitModeOnALargeScreen) {
  ASSERT_EQ(w->state.LargeScreen, 1);
  ASSERT_FALSE(w->ExpressionShown);
  const int clears = w->Picture2.ClsCount();
  Press();
  EXPECT_TRUE(w->ExpressionShown);
  EXPECT_TRUE(w->Picture2.Visible());
  EXPECT_EQ(w->Picture2.ClsCount(), clears + 1);
  Place p = PlaceOf(w->Picture2);
  EXPECT_EQ(p.left, 30);
  EXPECT_EQ(p.top, 40);
  EXPECT_EQ(p.width, 640);
  Place v = PlaceOf(w->Picture1);
  EXPECT_EQ(v.left, 90);
  EXPECT_EQ(v.top, 160);
  EXPECT_EQ(v.width, 500);
  EXPECT_EQ(v.height, 500);
  EXPECT_EQ(PlaceOf(w->SSTab1).left, 690);
  EXPECT_EQ(PlaceOf(w->ProgressBar2).top, 460);

  // The height: the first formula's, at least 80, then the condition's thirteenth added.
  const float first = std::max(80.0f, MeasuredHeight(w->Text3.Text()) / 10);
  const float grown = static_cast<float>(std::lround(first * kTwips)) / kTwips +
                      MeasuredHeight(w->txtCondition.Text()) / 13;
  EXPECT_EQ(w->Picture2.Height(), std::lround(grown * kTwips));

  // Solid A's formula from 200 twips down, the condition from 12 twips a pixel of the first
  // height: two lines of ink, the second starting below 960 twips (64 pixels).
  const QImage& picture = FormulaPanelPicture();
  EXPECT_GT(InkPixels(picture.copy(0, 0, 640, 60)), 100);
  EXPECT_GT(InkPixels(picture.copy(0, 64, 640, 40)), 50);
  EXPECT_EQ(InkPixels(picture.copy(0, 0, 6, 200)), 0);  // nothing left of x = 100 twips
}

TEST_F(PanelRig, ShowingInTheImplicitModeOnASmallScreen) {
  UseScreen(980, 768);
  ASSERT_EQ(w->state.LargeScreen, 0);
  const int tabsTop = w->SSTab1.Top();
  Press();
  Place p = PlaceOf(w->Picture2);
  EXPECT_EQ(p.left, 20);
  EXPECT_EQ(p.top, 40);
  EXPECT_EQ(p.width, 490);
  Place v = PlaceOf(w->Picture1);
  EXPECT_EQ(v.left, 90);
  EXPECT_EQ(v.top, 160);
  EXPECT_EQ(v.width, 360);
  EXPECT_EQ(v.height, 360);
  EXPECT_EQ(PlaceOf(w->SSTab1).left, 520);
  EXPECT_EQ(PlaceOf(w->ProgressBar2).top, 460);

  // Hiding puts the view back; on a small screen the tabs keep their top.
  Press();
  EXPECT_FALSE(w->ExpressionShown);
  EXPECT_FALSE(w->Picture2.Visible());
  v = PlaceOf(w->Picture1);
  EXPECT_EQ(v.left, 25);
  EXPECT_EQ(v.top, 30);
  EXPECT_EQ(v.width, 480);
  EXPECT_EQ(v.height, 480);
  EXPECT_EQ(PlaceOf(w->SSTab1).left, 520);
  EXPECT_EQ(w->SSTab1.Top(), tabsTop);
  EXPECT_EQ(PlaceOf(w->ProgressBar2).top, 600);
}

TEST_F(PanelRig, HidingOnALargeScreenAlsoSetsTheTabsTop) {
  w->SSTab1.SetTop(777);
  Press();
  Press();
  EXPECT_FALSE(w->ExpressionShown);
  Place v = PlaceOf(w->Picture1);
  EXPECT_EQ(v.width, 650);
  EXPECT_EQ(v.height, 650);
  EXPECT_EQ(v.left, 25);
  EXPECT_EQ(v.top, 30);
  EXPECT_EQ(PlaceOf(w->SSTab1).left, 690);
  EXPECT_EQ(PlaceOf(w->SSTab1).top, 30);
}

TEST_F(PanelRig, PanelHeightFollowsTheFormulaWithAMinimum) {
  w->txtCondition.SetText("");
  for (const std::string text : {"x=0", "list(a;b;c;d;e;f)=0", ""}) {
    SCOPED_TRACE(text);
    w->Text3.SetText(text);
    Press();
    const float expected = std::max(80.0f, MeasuredHeight(text) / 10);
    EXPECT_EQ(w->Picture2.Height(), std::lround(expected * kTwips));
    if (text.empty()) {
      EXPECT_EQ(InkPixels(FormulaPanelPicture()), 0);
    }
    Press();
  }
  EXPECT_GT(MeasuredHeight("list(a;b;c;d;e;f)=0"), 800);  // the tall one is above the minimum
}

TEST_F(PanelRig, ParametricModeOnBothScreens) {
  for (bool large : {true, false}) {
    SCOPED_TRACE(large ? "large" : "small");
    if (!large) UseScreen(980, 768);
    ChooseParametric();
    ASSERT_TRUE(w->optPara.Value());
    const Place tabs = PlaceOf(w->SSTab1);
    const int barTop = w->ProgressBar2.Top();
    Press();
    EXPECT_TRUE(w->ExpressionShown);
    Place p = PlaceOf(w->Picture2);
    EXPECT_EQ(p.top, large ? 40 : 30);
    EXPECT_EQ(p.left, large ? 30 : 20);
    EXPECT_EQ(p.width, large ? 600 : 480);
    const float expected = std::max(100.0f, MeasuredHeight("(cosu*cosv,cosu*sinv,sinu)") / 12);
    EXPECT_EQ(w->Picture2.Height(), std::lround(expected * kTwips));
    Place v = PlaceOf(w->Picture1);
    EXPECT_EQ(v.top, large ? 160 : 150);
    EXPECT_EQ(v.left, large ? 80 : 60);
    EXPECT_EQ(v.width, large ? 500 : 360);
    EXPECT_EQ(v.height, large ? 500 : 360);
    EXPECT_GT(InkPixels(FormulaPanelPicture()), 100);
    Press();
    EXPECT_FALSE(w->ExpressionShown);
    EXPECT_FALSE(w->Picture2.Visible());
    v = PlaceOf(w->Picture1);
    EXPECT_EQ(v.width, large ? 650 : 480);
    EXPECT_EQ(v.top, 30);
    EXPECT_EQ(v.left, 25);
    // The parametric mode never moves the tabs or the progress bar.
    Place t = PlaceOf(w->SSTab1);
    EXPECT_EQ(t.left, tabs.left);
    EXPECT_EQ(t.top, tabs.top);
    EXPECT_EQ(w->ProgressBar2.Top(), barTop);
  }
}

TEST_F(PanelRig, ChangingTheTabHidesThePanelInTheNewModesLayout) {
  Press();
  ASSERT_TRUE(w->ExpressionShown);
  ChooseParametric();
  EXPECT_FALSE(w->ExpressionShown);
  EXPECT_FALSE(w->Picture2.Visible());
  Place v = PlaceOf(w->Picture1);
  EXPECT_EQ(v.width, 650);
  EXPECT_EQ(v.left, 25);
  EXPECT_EQ(v.top, 30);
  // The next press shows the parametric triple.
  Press();
  EXPECT_TRUE(w->ExpressionShown);
  EXPECT_EQ(PlaceOf(w->Picture2).width, 600);
}

TEST_F(PanelRig, FormulasTypedOnSeveralLinesAreShownOnOne) {
  w->txtCondition.SetText("");
  w->Text3.SetText("x^2+y^2=1");
  Press();
  const QImage oneLine = FormulaPanelPicture().copy();
  const int height = w->Picture2.Height();
  Press();
  w->Text3.SetText("x^2+\r\ny^2\r\n=1");
  Press();
  EXPECT_EQ(FormulaPanelPicture(), oneLine);
  EXPECT_EQ(w->Picture2.Height(), height);
}

TEST_F(PanelRig, ThePictureStaysWhenTheFormulaChangesWhileShown) {
  Press();
  const QImage shown = FormulaPanelPicture().copy();
  w->Text3.SetText("z=0");
  EXPECT_EQ(FormulaPanelPicture(), shown);
}

TEST(RemoveLineBreaks, RemovesBreaksAndNothingElse) {
  EXPECT_EQ(RemoveLineBreaks("a\r\nb"), "ab");
  EXPECT_EQ(RemoveLineBreaks("a\nb"), "ab");  // a bare line feed keeps the character before it
  EXPECT_EQ(RemoveLineBreaks("a\rb"), "ab");
  EXPECT_EQ(RemoveLineBreaks("\nab"), "ab");
  EXPECT_EQ(RemoveLineBreaks("\r\n\r\n"), "");
  EXPECT_EQ(RemoveLineBreaks("x^2 + y"), "x^2 + y");
  EXPECT_EQ(RemoveLineBreaks(""), "");
}

}  // namespace
}  // namespace velmora::ui
