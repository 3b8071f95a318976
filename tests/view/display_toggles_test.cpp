// The display toggles as click sequences: the ticks they leave and the settings that
// ChangeView copies from them.
#include "view/display_toggles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "view/view_fixture.h"

namespace velmora::view {
namespace {

using testing::ViewFixture;

// The ticks of the entries that the toggles move, as one text, e.g. "Face Polygon Light".
std::string Ticks(ViewFixture& f) {
  // The fixed order of this table, not the order of clicks, sets the word order of the result, so
  // each expected string in the tests lists ticked entries in this order.
  const std::pair<const char*, forms::MenuEntry*> entries[] = {
      {"Points", &f.menuPoint},   {"Line", &f.menuW},          {"Face", &f.menuFace},
      {"Triangle", &f.menuTriangle}, {"Polygon", &f.menuE},    {"Error", &f.menuShowError},
      {"Smooth", &f.menuSmooth},  {"Staircase", &f.menuCT},    {"Light", &f.menuLight}};
  std::string out;
  // Each ticked entry adds its name, with a space before it unless it is the first; with nothing
  // ticked the result is "".
  for (const auto& [name, m] : entries)
    if (m->Checked()) out += (out.empty() ? "" : " ") + std::string(name);
  return out;
}

// Checks the fixture straight after loading, before any click; the later click cases start from
// these ticks.
TEST(DisplayToggles, StartStateAfterLoading) {
  ViewFixture f;
  EXPECT_EQ(Ticks(f), "Face Polygon Smooth Light");
  const eval::ViewSettings& s = f.settings();
  // The tests pair each DisplayMode with a tick: 2 with "Face", 1 with "Points", 0 with "Line".
  EXPECT_EQ(s.DisplayMode, 2);
  EXPECT_TRUE(s.Smooth);
  EXPECT_TRUE(s.UseLight);
  EXPECT_FALSE(s.ShowTriangles);
  EXPECT_TRUE(s.ShowPolygons);
  EXPECT_TRUE(s.ShowAPlus);
  EXPECT_FALSE(s.ShowAMinus);
  EXPECT_TRUE(s.ShowBPlus && s.ShowBMinus && s.ShowCutLine && s.ShowCalcValue);
  EXPECT_EQ(s.PickMode, 0);
}

// Each case replays its clicks on a fresh fixture, then compares the ticks, the DisplayMode and
// the flags that ChangeView copies from the ticks.
TEST(DisplayToggles, ClickSequencesGiveTheirTicksAndDisplayMode) {
  struct Case {
    std::vector<std::string> clicks;
    bool software;
    std::string ticks;
    int displayMode;
  } cases[] = {
      {{"Triangle"}, false, "Face Triangle Smooth Light", 2},
      {{"Triangle", "Points"}, false, "Points Triangle Smooth Light", 1},
      // Unticking "Triangle" ticks "Face" beside "Points": faces win over points.
      {{"Triangle", "Points", "Triangle"}, false, "Points Face Smooth Light", 2},
      {{"Triangle", "Points", "Triangle", "Line"}, false, "Line Smooth Light", 0},
      {{"Triangle", "Points", "Triangle", "Line", "Face"}, false, "Face Smooth Light", 2},
      // In line mode the same click leaves both ticked and "Line" wins.
      {{"Line", "Triangle", "Triangle"}, false, "Line Face Smooth Light", 0},
      {{"Points", "Error"}, false, "Face Error Smooth Light", 2},
      {{"Error", "Line"}, false, "Line Polygon Smooth Light", 0},
      {{"Staircase"}, false, "Face Triangle Smooth Staircase", 2},
      {{"Staircase", "Light"}, false, "Face Triangle Smooth Light", 2},
      {{"Polygon"}, false, "Face Smooth Light", 2},
      {{"Polygon", "Polygon"}, false, "Face Polygon Smooth Light", 2},
      {{"Triangle", "Polygon"}, false, "Face Polygon Smooth Light", 2},
      {{"Smooth"}, false, "Face Polygon Light", 2},
      {{"Face"}, false, "Face Polygon Smooth Light", 2},
      // Software mode: "Points" also unticks "Light"; "Triangle" and "Polygon" do nothing.
      {{"Points"}, true, "Points Smooth", 1},
      {{"Triangle", "Polygon"}, true, "Face Polygon Smooth Light", 2},
  };
  for (const Case& c : cases) {
    ViewFixture f;
    // Unlike IneffectiveClicksApplyNothing, where a "Light" click changes nothing, each case calls
    // graphsWithVertices before clicking; "Staircase" then "Light" also shows each of the two
    // unticking the other.
    f.graphsWithVertices();
    // Set before any click, so the software cases see the mode from their first click.
    f.state.SoftwareMode = c.software;
    const std::map<std::string, forms::MenuEntry*> entry = {
        {"Points", &f.menuPoint}, {"Line", &f.menuW},        {"Face", &f.menuFace},
        {"Triangle", &f.menuTriangle}, {"Polygon", &f.menuE}, {"Error", &f.menuShowError},
        {"Smooth", &f.menuSmooth}, {"Staircase", &f.menuCT}, {"Light", &f.menuLight}};
    // The clicks so far, joined by spaces, are streamed with each failed check so it names the
    // sequence that broke.
    std::string seq;
    for (const std::string& click : c.clicks) {
      // at() throws on a name missing from the map, so a misspelt click in the case table fails
      // loudly rather than clicking nothing.
      entry.at(click)->Click();
      seq += click + " ";
    }
    EXPECT_EQ(Ticks(f), c.ticks) << seq;
    EXPECT_EQ(f.settings().DisplayMode, c.displayMode) << seq;
    // These five checks hold in every case: the flags mirror their entries' ticks after the last
    // click.
    EXPECT_EQ(f.settings().ShowTriangles, f.menuTriangle.Checked()) << seq;
    EXPECT_EQ(f.settings().ShowPolygons, f.menuE.Checked()) << seq;
    EXPECT_EQ(f.settings().ShowError, f.menuShowError.Checked()) << seq;
    EXPECT_EQ(f.settings().UseLight, f.menuLight.Checked()) << seq;
    EXPECT_EQ(f.settings().Staircase, f.menuCT.Checked()) << seq;
  }
}

// A click that changes nothing does not apply ChangeView: a flag set behind the menu's back
// stays as it was.
TEST(DisplayToggles, IneffectiveClicksApplyNothing) {
  ViewFixture f;
  // ShowAxes is a marker: any run of ChangeView sets it back to true, so it staying false proves
  // that none ran.
  f.settings().ShowAxes = false;  // "Coordinate" is ticked; only ChangeView would restore it
  f.menuFace.Click();             // already ticked
  EXPECT_FALSE(f.settings().ShowAxes);
  f.menuLight.Click();            // no Solid A yet
  EXPECT_FALSE(f.settings().ShowAxes);
  EXPECT_TRUE(f.menuLight.Checked());
  f.chkTspCutFace.SetValue(1);    // repaints only
  // Setting check1[0] must not run ChangeView either: ShowAxes stays false below.
  f.check1[0].SetValue(1);
  EXPECT_FALSE(f.settings().ShowAxes);
  f.state.SoftwareMode = true;
  // In software mode the Cube click neither ticks the entry nor runs ChangeView.
  f.menuCube.Click();
  EXPECT_FALSE(f.menuCube.Checked());
  EXPECT_FALSE(f.settings().ShowAxes);
  f.state.SoftwareMode = false;
  // Out of software mode the same click ticks Cube and runs ChangeView, which copies both
  // ShowCubes and the ticked "Coordinate" entry back into ShowAxes.
  f.menuCube.Click();
  EXPECT_TRUE(f.menuCube.Checked());
  EXPECT_TRUE(f.settings().ShowCubes);
  EXPECT_TRUE(f.settings().ShowAxes);
}

// The cases share one fixture, so each entry is clicked twice to leave its flag as it found it
// before the next case.
TEST(DisplayToggles, PlainEntriesToggleTheirFlag) {
  ViewFixture f;
  const struct {
    forms::MenuEntry* entry;
    // A pointer to a bool member of ViewSettings, so one loop can read whichever flag goes with
    // the entry through f.settings().*flag.
    bool eval::ViewSettings::*flag;
  } cases[] = {{&f.menuNormal, &eval::ViewSettings::ShowVectors},
               {&f.menuAxis, &eval::ViewSettings::ShowAxes},
               {&f.menuAxisValue, &eval::ViewSettings::ShowGraduation},
               {&f.menuDefLine, &eval::ViewSettings::ShowRegion},
               {&f.menuBorderLine, &eval::ViewSettings::ShowBorder},
               {&f.menuBorderText, &eval::ViewSettings::ShowBorderText},
               {&f.menuCube, &eval::ViewSettings::ShowCubes}};
  for (const auto& c : cases) {
    const bool before = f.settings().*c.flag;
    c.entry->Click();
    EXPECT_EQ(f.settings().*c.flag, !before) << c.entry->Name();
    EXPECT_EQ(c.entry->Checked(), !before) << c.entry->Name();
    c.entry->Click();
    EXPECT_EQ(f.settings().*c.flag, before) << c.entry->Name();
  }
}

TEST(DisplayToggles, PickEntriesExcludeEachOther) {
  ViewFixture f;
  f.menuPickP.Click();
  // PickMode is 1 with "PickP" ticked, 2 with "PickFace" ticked and 0 with neither.
  EXPECT_EQ(f.settings().PickMode, 1);
  f.menuPickFace.Click();
  // Ticking one pick entry unticks the other.
  EXPECT_FALSE(f.menuPickP.Checked());
  EXPECT_EQ(f.settings().PickMode, 2);
  // Clicking the ticked entry again unticks it, leaving no pick mode.
  f.menuPickFace.Click();
  EXPECT_EQ(f.settings().PickMode, 0);
  // Both ticked (set from code): point picking wins.
  f.menuPickP.SetChecked(true);
  f.menuPickFace.SetChecked(true);
  // SetChecked does not run ChangeView, so it is called directly here to copy the two ticks.
  ChangeView(f.ctx);
  EXPECT_EQ(f.settings().PickMode, 1);
}

TEST(DisplayToggles, SetTransparencyBeforeTheFirstRebuildOnlyTicks) {
  ViewFixture f;
  // The same ShowAxes marker as in IneffectiveClicksApplyNothing: it stays false only while
  // ChangeView is not run.
  f.settings().ShowAxes = false;
  f.menuPerspective.Click();
  EXPECT_FALSE(f.menuPerspective.Checked());
  EXPECT_FALSE(f.settings().ShowAxes);  // no ChangeView
  f.menuSmooth.Click();
  EXPECT_FALSE(f.settings().Smooth);
}

TEST(DisplayToggles, SoftwareFaceAndLineRequestARedraw) {
  ViewFixture f;
  f.state.SoftwareMode = true;
  f.menuW.Click();
  EXPECT_TRUE(softrender::softwareView().RedrawNeeded);
  // Reset by hand so the next check sees only what the following click does.
  softrender::softwareView().RedrawNeeded = false;
  f.menuW.Click();  // already ticked: nothing
  EXPECT_FALSE(softrender::softwareView().RedrawNeeded);
  f.menuFace.Click();
  EXPECT_TRUE(softrender::softwareView().RedrawNeeded);
}

TEST(DisplayToggles, OpeningTheShowMenuEnablesByMode) {
  ViewFixture f;
  f.state.SoftwareMode = true;
  // The Show menu sets each entry's enabled state when it opens, from SoftwareMode at that moment;
  // the state set here holds until it is opened again.
  f.menuDisplay.Click();
  for (forms::MenuEntry* m : {&f.menuTriangle, &f.menuE, &f.menuNormal, &f.menuCube, &f.menuSmooth,
                              &f.menuShowError, &f.menuAxis, &f.menuAxisValue, &f.menuDefLine,
                              &f.menuBorderLine, &f.menuBorderText})
    EXPECT_FALSE(m->Enabled()) << m->Name();
  for (forms::MenuEntry* m : {&f.menuPoint, &f.menuW, &f.menuFace, &f.menuCT, &f.menuLight})
    EXPECT_TRUE(m->Enabled()) << m->Name();
  f.state.SoftwareMode = false;
  f.menuDisplay.Click();
  // Opening it again after leaving software mode enables "Triangle" once more.
  EXPECT_TRUE(f.menuTriangle.Enabled());
}

}  // namespace
}  // namespace velmora::view
