// "Clean" and "New", the precision pair, the plot menus' mode test and the toolbar's
// dispatch of the window's own commands.
#include <gtest/gtest.h>

#include "mesh/graph_records.h"
#include "ui/colour_window.h"
#include "ui/help_window.h"
#include "window_rig.h"

using namespace velmora;
using namespace velmora::ui;
using velmora::ui::testing::WindowRig;

namespace {

void FillGraphs() {
  mesh::GraphRecords& g = mesh::graphs();
  g.SolidA.Vertices.resize(8);
  g.SolidA.VerticesNumber = 8;
  g.SolidA.Triangles.resize(4);
  g.SolidA.TrianglesNumber = 4;
  g.SolidA.Def.Expression = "x+y";
  g.SolidB.Vertices.resize(3);
  g.SolidB.VerticesNumber = 3;
  g.ParamSurface.Polygons.resize(2);
  g.ParamSurface.PolygonsNumber = 2;
  g.ParamSurface2.VerticesNumber = 4;
  g.ParamSurface2.Vertices.resize(4);
  g.ParamCurve.Lines.resize(1);
  g.ParamCurve.LinesNumber = 1;
  g.Roots = {1.0};
  g.RootCount = 1;
}

void ExpectNoGraph() {
  const mesh::GraphRecords& g = mesh::graphs();
  EXPECT_EQ(g.SolidA.VerticesNumber, 0);
  EXPECT_TRUE(g.SolidA.Vertices.empty());
  EXPECT_EQ(g.SolidA.TrianglesNumber, 0);
  EXPECT_EQ(g.SolidB.VerticesNumber, 0);
  EXPECT_EQ(g.ParamSurface.PolygonsNumber, 0);
  EXPECT_EQ(g.ParamSurface2.VerticesNumber, 0);
  EXPECT_EQ(g.ParamCurve.LinesNumber, 0);
  EXPECT_EQ(g.RootCount, 0);
  EXPECT_EQ(g.SolidA.Def.Expression, " ");  // so Plot B cannot reuse Solid A
}

TEST_F(WindowRig, CleanEmptiesTheGraphsButKeepsThePanel) {
  w->optCood(1).UserClick();
  w->Text3.SetText("x-1=0");
  w->Text2(0).SetText("4");
  w->Check1(0).SetValue(1);
  FillGraphs();
  calls.gl = true;
  int cls = w->Picture1.ClsCount();
  w->menuCl.UserClick();
  ExpectNoGraph();
  EXPECT_EQ(calls.rebuild, 1);
  EXPECT_FALSE(calls.gl);
  EXPECT_EQ(w->Picture1.ClsCount(), cls + 1);
  EXPECT_EQ(w->Check1(0).Value(), 0);
  EXPECT_EQ(w->Text3.Text(), "x-1=0");
  EXPECT_EQ(w->Text2(0).Text(), "4");
  EXPECT_EQ(w->state.PanelCoordinate, 1);
}

TEST_F(WindowRig, NewResetsThePanelAndTheRegionOnlyFromAnotherSystem) {
  // From cylindrical coordinates: the rectangular region and formulas come back.
  w->optCood(1).UserClick();
  w->chkUseDegree.SetValue(1);
  w->chkXYZ.SetValue(0);
  w->txtVar1.SetText("3");
  w->txtFunction(1).SetText("v");
  w->Hscroll1(2).SetValue(7);
  FillGraphs();
  w->Toolbar1.UserClickButton("newd");  // the "Clean" button runs "New"
  ExpectNoGraph();
  EXPECT_EQ(w->Text3.Text(), "(x^2+y^2-1)*(x^2+z^2-1)-1=0");
  EXPECT_EQ(w->txtCondition.Text(), "y^2-x-z^2=0");
  EXPECT_EQ(w->txtVar1.Text(), "");
  EXPECT_EQ(w->txtVar2.Text(), "");
  EXPECT_EQ(w->chkUseDegree.Value(), 0);
  EXPECT_EQ(w->chkXYZ.Value(), 1);
  EXPECT_EQ(w->chkUseDegree2.Value(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w->txtFunction(i).Text(), "");
  EXPECT_EQ(w->Text1(3).Text(), "0");
  EXPECT_EQ(w->Text2(3).Text(), "3.14");
  EXPECT_EQ(w->Text1(4).Text(), "0");
  EXPECT_EQ(w->Text2(4).Text(), "6.28");
  EXPECT_TRUE(w->optCood(0).Value());
  EXPECT_EQ(w->state.PanelCoordinate, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w->Text1(i).Text(), "-2");
    EXPECT_EQ(w->Text2(i).Text(), "2");
  }
  EXPECT_EQ(w->Hscroll1(2).Value(), 7);  // grid counts stay

  // Already rectangular: the region boxes keep their texts.
  w->Text2(1).SetText("9");
  w->menuClear.UserClick();
  EXPECT_EQ(w->Text2(1).Text(), "9");
  EXPECT_EQ(calls.rebuild, 2);
}

TEST_F(WindowRig, PrecisionPairTicksTheClickedEntry) {
  w->menuCubes.UserClick();  // the ticked one: stays ticked
  EXPECT_TRUE(w->menuCubes.Checked());
  EXPECT_FALSE(w->menuTET.Checked());
  EXPECT_FALSE(w->state.UseTetrahedra);  // Plot A ran with cubes
  EXPECT_GT(mesh::graphs().SolidA.VerticesNumber, 0);
  w->menuTET.UserClick();
  EXPECT_TRUE(w->menuTET.Checked());
  EXPECT_FALSE(w->menuCubes.Checked());
  EXPECT_TRUE(w->state.UseTetrahedra);  // and again with tetrahedra
  w->menuTET.UserClick();
  EXPECT_TRUE(w->menuTET.Checked());
  w->menuCubes.UserClick();
  EXPECT_TRUE(w->menuCubes.Checked());
  EXPECT_FALSE(w->menuTET.Checked());
  EXPECT_FALSE(w->state.UseTetrahedra);
  // In parametric mode a precision entry still runs Plot A, which shows the solids.
  w->SSTab1.UserSelectTab(1);
  w->menuTET.UserClick();
  EXPECT_FALSE(w->state.ParamMode);
}

TEST_F(WindowRig, CleanAndNewReleaseTheStorageKeptForTheNextBuild) {
  auto kept = [] {
    const mesh::SolidGraph& g = mesh::graphs().SpareStorage;
    return g.GridPoints.capacity() + g.GridEdges.capacity() + g.Vertices.capacity() +
           g.Triangles.capacity() + g.Polygons.capacity();
  };
  for (forms::MenuEntry* command : {&w->menuCl, &w->menuClear}) {
    SCOPED_TRACE(command->Name());
    // A 30-division tetrahedra build, then a small plot: the large arrays are kept.
    for (int i = 0; i < 3; ++i) w->Hscroll1(i).SetValue(30);
    w->menuTET.UserClick();
    for (int i = 0; i < 3; ++i) w->Hscroll1(i).SetValue(4);
    w->menuCubes.UserClick();
    ASSERT_TRUE(services.messages.shown.empty()) << services.messages.shown[0].text;
    ASSERT_GT(kept(), std::size_t{30 * 30 * 30});
    command->UserClick();
    EXPECT_EQ(kept(), 0u);
  }
}

TEST_F(WindowRig, ColourAndHelpMenusOpenOneWindowEach) {
  w->menuColor.UserClick();
  FrmColor* colour = w->colourWindow();
  ASSERT_NE(colour, nullptr);
  EXPECT_TRUE(colour->form.Visible());
  EXPECT_EQ(colour->form.Owner(), &w->form);
  w->menuColor.UserClick();  // already open: the same window
  EXPECT_EQ(w->colourWindow(), colour);
  colour->Command1.UserClick();  // "Close"
  EXPECT_TRUE(colour->form.Unloaded());
  w->menuColor.UserClick();  // loads a fresh one
  EXPECT_NE(w->colourWindow(), nullptr);
  EXPECT_FALSE(w->colourWindow()->form.Unloaded());

  w->helpd.UserClick();
  ASSERT_NE(w->helpWindow(), nullptr);
  EXPECT_TRUE(w->helpWindow()->form.Visible());
  EXPECT_EQ(w->helpWindow()->form.Owner(), nullptr);
}

TEST_F(WindowRig, PlotButtonsAndMenusFollowThePanelMode) {
  // Parametric mode: "Plot A" (button and menu) and the menu "Plot B" do nothing.
  w->SSTab1.UserSelectTab(1);
  ASSERT_TRUE(w->state.ParamMode);
  w->Toolbar1.UserClickButton("plotd");
  w->menuPlotd.UserClick();
  w->menuCutd.UserClick();
  EXPECT_TRUE(w->state.ParamMode);
  EXPECT_EQ(mesh::graphs().SolidA.VerticesNumber, 0);
  // The button "Plot B" runs Plot B in either mode, which shows the solids again.
  w->Toolbar1.UserClickButton("cutd");
  EXPECT_FALSE(w->state.ParamMode);
  EXPECT_GT(mesh::graphs().SolidA.VerticesNumber, 0);
  // Function mode: the parametric plot button does nothing.
  mesh::graphs().ParamSurface.VerticesNumber = 0;
  w->SSTab1.UserSelectTab(0);
  w->Toolbar1.UserClickButton("plotp");
  EXPECT_EQ(mesh::graphs().ParamSurface.VerticesNumber, 0);
  EXPECT_FALSE(w->state.ParamMode);
}

TEST_F(WindowRig, ToolbarDispatchOfTheWindowsOwnCommands) {
  w->Toolbar1.UserClickButton("nothing");  // an unknown key does nothing
  w->Toolbar1.UserClickButton("Newd");     // keys compare exactly
  EXPECT_EQ(calls.rebuild, 0);
  w->Toolbar1.UserClickButton("newd");
  EXPECT_EQ(calls.rebuild, 1);
}

}  // namespace
