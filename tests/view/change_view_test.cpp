// ChangeView: the nine light and material arrays, the display mode's precedence and the
// flags copied from the menus and check boxes.
#include "view/change_view.h"

#include <gtest/gtest.h>

#include "view/view_fixture.h"

namespace velmora::view {
namespace {

using testing::ViewFixture;

void ExpectArray(const float got[4], float a, float b, float c, float d, const char* name) {
  EXPECT_FLOAT_EQ(got[0], a) << name;
  EXPECT_FLOAT_EQ(got[1], b) << name;
  EXPECT_FLOAT_EQ(got[2], c) << name;
  EXPECT_FLOAT_EQ(got[3], d) << name;
}

TEST(ChangeView, FillsTheArraysFromTheDefaultSettings) {
  ViewFixture f;
  const ViewState& v = f.view;
  ExpectArray(v.GlLightAmbient, 0, 0, 0, 0, "GlLightAmbient");
  ExpectArray(v.GlLightDiffuse, 1, 1, 1, 1, "GlLightDiffuse");
  ExpectArray(v.GlModelAmbient, 0.2f, 0.2f, 0.2f, 1, "GlModelAmbient");
  ExpectArray(v.GlLocalViewer, 1, 0, 0, 0, "GlLocalViewer");
  ExpectArray(v.GlLightPosition, 0, 0, -3, 0, "GlLightPosition");
  ExpectArray(v.GlMaterialAFront, 249 / 255.0f, 170 / 255.0f, 0, 1, "GlMaterialAFront");
  ExpectArray(v.GlMaterialBFront, 249 / 255.0f, 170 / 255.0f, 0, 1, "GlMaterialBFront");
  ExpectArray(v.GlMaterialARear, 0, 179 / 255.0f, 0, 1, "GlMaterialARear");
  ExpectArray(v.GlMaterialBRear, 0, 179 / 255.0f, 0, 1, "GlMaterialBRear");
}

TEST(ChangeView, ColourChangesReachTheArraysAtTheNextCall) {
  ViewFixture f;
  f.settings().ARearColor = {10, 20, 30, 0.25};
  f.settings().LightAmbient = {255, 0, 0, 0.9};  // its alpha is never used
  EXPECT_FLOAT_EQ(f.view.GlMaterialARear[0], 0);
  ChangeView(f.ctx);
  ExpectArray(f.view.GlMaterialARear, 10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 0.25f, "ARear");
  ExpectArray(f.view.GlLightAmbient, 1, 0, 0, 0, "ambient");
}

TEST(ChangeView, DisplayModePrecedence) {
  const struct {
    bool points, face, line;
    int before, after;
  } cases[] = {
      {false, false, false, 1, 1}, {false, false, false, 0, 0},  // none: kept
      {true, false, false, 2, 1},  {false, true, false, 0, 2},
      {false, false, true, 2, 0},  {true, true, false, 0, 2},   // Face over Points
      {false, true, true, 2, 0},   {true, false, true, 2, 0},   // Line over both
      {true, true, true, 1, 0},
  };
  for (const auto& c : cases) {
    ViewFixture f;
    f.menuPoint.SetChecked(c.points);
    f.menuFace.SetChecked(c.face);
    f.menuW.SetChecked(c.line);
    f.settings().DisplayMode = c.before;
    ChangeView(f.ctx);
    EXPECT_EQ(f.settings().DisplayMode, c.after)
        << c.points << c.face << c.line << " from " << c.before;
  }
}

TEST(ChangeView, CheckBoxesCountOnlyWhenSet) {
  ViewFixture f;
  f.chkStyle[1].SetValue(1);  // the handler applies ChangeView
  EXPECT_TRUE(f.settings().ShowAMinus);
  f.chkStyle[0].SetValue(2);  // greyed counts as clear
  EXPECT_FALSE(f.settings().ShowAPlus);
  f.chkCutLine.SetValue(0);
  EXPECT_FALSE(f.settings().ShowCutLine);
  f.chkShowInPic.SetValue(0);
  EXPECT_FALSE(f.settings().ShowCalcValue);
  // Flags set by a command behind the boxes' backs last only until the next ChangeView.
  f.settings().ShowBPlus = false;
  ChangeView(f.ctx);
  EXPECT_TRUE(f.settings().ShowBPlus);
}

TEST(ChangeView, WithoutTheOpenGLObjectNothingIsDrawn) {
  ViewFixture f;
  ChangeView(f.ctx);
  EXPECT_EQ(f.view.mGL, nullptr);
  // The arcball's bounds are not touched while there is no OpenGL object.
  EXPECT_EQ(f.view.ArcBall->BoundsWidth(), 640);
}

}  // namespace
}  // namespace velmora::view
