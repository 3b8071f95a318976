// The default display settings, checked field by field, and the copy into the current ones.
#include "eval/view_settings.h"

#include <gtest/gtest.h>

namespace velmora::eval {
namespace {

// The fixture resets the shared displaySettings() object before and after each test, so one test's
// changes never reach another, and SetDefaultSettings always starts from a freshly constructed
// DisplaySettings.
class ViewSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { displaySettings() = DisplaySettings{}; }
  void TearDown() override { displaySettings() = DisplaySettings{}; }
};

TEST_F(ViewSettingsTest, DefaultsTable) {
  SetDefaultSettings();
  // Each field is checked against a table that carries the field's name, so a failing expectation
  // says which field is wrong.
  const ViewSettings& d = displaySettings().DefaultSettings;

  const struct {
    const char* name;
    bool value;
    // The flags are copied into the table after SetDefaultSettings has run, so the table holds the
    // default values themselves.
    bool expected;
  } flags[] = {
      {"SpareFlag", d.SpareFlag, true},         {"ShowCutLine", d.ShowCutLine, true},
      {"ShowAPlus", d.ShowAPlus, false},        {"ShowAMinus", d.ShowAMinus, false},
      {"ShowBPlus", d.ShowBPlus, false},        {"ShowBMinus", d.ShowBMinus, false},
      {"UseLight", d.UseLight, true},           {"Staircase", d.Staircase, false},
      {"Smooth", d.Smooth, true},               {"ShowTriangles", d.ShowTriangles, false},
      {"ShowPolygons", d.ShowPolygons, true},   {"GradientBack", d.GradientBack, true},
      {"Transparent", d.Transparent, false},    {"ShowVectors", d.ShowVectors, false},
      {"ShowCubes", d.ShowCubes, false},        {"ShowBorder", d.ShowBorder, true},
      {"ShowBorderText", d.ShowBorderText, true}, {"ShowRegion", d.ShowRegion, true},
      {"ShowAxes", d.ShowAxes, true},           {"ShowGraduation", d.ShowGraduation, true},
      {"ShowError", d.ShowError, false},        {"ShowCalcValue", d.ShowCalcValue, false},
  };
  for (const auto& f : flags) EXPECT_EQ(f.value, f.expected) << f.name;

  const struct {
    const char* name;
    ColorEntry value;
    ColorEntry expected;
  } colours[] = {
      {"FaceColor", d.FaceColor, {128, 128, 255, 0.5}},
      {"VectorColor", d.VectorColor, {255, 0, 255, 0}},
      {"CutLineColor", d.CutLineColor, {255, 0, 0, 0}},
      {"FrameColor", d.FrameColor, {255, 255, 255, 0}},
      {"GridColor", d.GridColor, {0, 0, 0, 0}},
      {"PointColor", d.PointColor, {0, 0, 0, 0}},
      {"BackColor", d.BackColor, {0, 0, 0, 0}},
      {"BackTopColor", d.BackTopColor, {128, 128, 204, 0}},
      {"BackBottomColor", d.BackBottomColor, {128, 255, 255, 0}},
      {"SpareColor", d.SpareColor, {255, 255, 255, 0.5}},
      {"LightAmbient", d.LightAmbient, {0, 0, 0, 0}},
      {"LightDiffuse", d.LightDiffuse, {255, 255, 255, 1}},
      {"ModelAmbient", d.ModelAmbient, {51, 51, 51, 1}},
      {"AFrontColor", d.AFrontColor, {249, 170, 0, 1}},
      {"ARearColor", d.ARearColor, {0, 179, 0, 1}},
      {"BFrontColor", d.BFrontColor, {249, 170, 0, 1}},
      {"BRearColor", d.BRearColor, {0, 179, 0, 1}},
  };
  // ColorEntry is compared as a whole with ==, so a difference in any one of its four numbers
  // fails the entry.
  for (const auto& c : colours) EXPECT_EQ(c.value, c.expected) << c.name;

  EXPECT_EQ(d.DisplayMode, 0);
  EXPECT_EQ(d.PickMode, 0);
  EXPECT_EQ(d.LocalViewer, 1);
  // The braced array is put in parentheses because its commas would otherwise split the macro's
  // arguments.
  EXPECT_EQ(d.LightPosition, (std::array<double, 4>{0, 0, -3, 0}));
  EXPECT_EQ(d.NormalLength, 0.25);
  EXPECT_EQ(d.SpareAngles, (std::array<double, 3>{45, -45, 0}));
  EXPECT_EQ(d.EyeX, 0);
  EXPECT_EQ(d.EyeY, 0);
  EXPECT_EQ(d.EyeZ, 1);
}

// SetDefaultSettings also copies the defaults into CurrentSettings. The copy is separate, so
// changing three of its fields leaves DefaultSettings equal to DefaultViewSettings().
TEST_F(ViewSettingsTest, CurrentIsACopyOfTheDefaults) {
  SetDefaultSettings();
  DisplaySettings& s = displaySettings();
  EXPECT_EQ(s.CurrentSettings, s.DefaultSettings);
  // DefaultViewSettings() gives the same values that SetDefaultSettings stores.
  EXPECT_EQ(s.DefaultSettings, DefaultViewSettings());
  // Changing the current settings leaves the defaults alone.
  s.CurrentSettings.FaceColor.Alpha = 0.9;
  s.CurrentSettings.EyeZ = -3;
  s.CurrentSettings.ShowAPlus = true;
  EXPECT_EQ(s.DefaultSettings, DefaultViewSettings());
  EXPECT_NE(s.CurrentSettings, s.DefaultSettings);
}

}  // namespace
}  // namespace velmora::eval
