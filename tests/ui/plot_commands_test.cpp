// The plot commands on a loaded main window without widgets: Plot A's checks in their order
// with the state each stop leaves, Plot A in the three coordinate systems, Plot B with the
// reuse of Solid A, the parametric plots, Calculate Value, the switch out of software mode
// and the handling of a failure inside a mesher.
#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <regex>
#include <string>
#include <vector>

#include "eval/evaluation.h"
#include "eval/examples.h"
#include "eval/view_settings.h"
#include "mesh/graph_records.h"
#include "mesh/param_surface.h"
#include "mesh/placement.h"
#include "mesh/stretch.h"
#include "platform/numtext.h"
#include "window_rig.h"

using namespace velmora;
using namespace velmora::ui;

namespace {

using Texts = std::vector<std::string>;

constexpr const char* kEnterNumber = "Please enter number.";
constexpr const char* kRadius = "Radius >0 in the coordinate system of  sylinder and of sphere.";
constexpr const char* kRegionZero = "The Region to plot must be over 0.";
constexpr const char* kUpperBelowLower = "Upper limit must be over lower limit.";
constexpr const char* kPhiRange = "The third region (angle) is from 0 to 180.";
constexpr const char* kExpressionError = "Expreesion is error!";
constexpr const char* kNoSolid = "Curved surface or solid is not exist.";
constexpr const char* kTooLarge = "顶点或三角形数目太多，启用OpenGL模式.";
constexpr const char* kComputeFailed =
    "The graph could not be computed (not enough memory or a numeric failure). The previous "
    "graph is kept.";

// Message boxes that also note the statistics label at the moment each box is shown.
class NotingMessages final : public platform::MessageBoxes {
 public:
  NotingMessages(platform::ScriptedMessages& inner, const forms::Label& label)
      : inner_(inner), label_(label) {}
  platform::MsgAnswer Show(std::string_view text, platform::MsgButtons b, platform::MsgIcon i,
                           std::string_view title) override {
    labelAtBox.push_back(label_.Caption());
    return inner_.Show(text, b, i, title);
  }
  Texts labelAtBox;

 private:
  platform::ScriptedMessages& inner_;
  const forms::Label& label_;
};

// A progress bar that fails like an allocation inside the mesher once it is armed.
class FailingProgress final : public platform::Progress {
 public:
  void SetMax(float) override { if (armed) throw std::bad_alloc(); }
  void SetValue(float) override { if (armed) throw std::bad_alloc(); }
  void SetVisible(bool v) override {
    if (v && buildsBeforeFailure >= 0 && buildsBeforeFailure-- == 0) throw std::bad_alloc();
    visible = v;
  }
  bool armed = false;
  bool visible = false;
  int buildsBeforeFailure = -1;  // once 0, the next build fails as it starts
};

// A clock that fails once it is armed (the parametric meshers read it).
class FailingClock final : public platform::Clock {
 public:
  uint32_t TickCount() override {
    if (armed) throw std::bad_alloc();
    return now += 3;
  }
  bool armed = false;
  uint32_t now = 0;
};

class PlotRig : public ui::testing::WindowRig {
 protected:
  Texts Messages() const {
    Texts t;
    for (const auto& m : services.messages.shown) t.push_back(m.text);
    return t;
  }
  void ForgetMessages() { services.messages.shown.clear(); }

  // The six bound boxes, lower then upper for each coordinate.
  void Bounds(const Texts& b) {
    for (int i = 0; i < 3; ++i) {
      w->Text1(i).SetText(b[static_cast<size_t>(2 * i)]);
      w->Text2(i).SetText(b[static_cast<size_t>(2 * i + 1)]);
    }
  }
  void Grid(int n) {
    for (int i = 0; i < 3; ++i) w->Hscroll1(i).SetValue(n);
  }
  void PlotA(const std::string& formula) {
    w->Text3.SetText(formula);
    w->Command1.Click();
  }
  int MeshBuilds() const {
    int n = 0;
    for (bool v : services.progress.visibleChanges) n += v ? 1 : 0;
    return n;
  }
  Texts ListItems() const { return w->List1.Items(); }
  static mesh::GraphRecords& G() { return mesh::graphs(); }

  // Largest distance from the origin of Solid A's vertices taken back to data units.
  static void DataRadiusRange(const mesh::SolidGraph& a, double& lo, double& hi) {
    lo = 1e300;
    hi = 0;
    for (int i = 0; i < a.VerticesNumber; ++i) {
      const mesh::GraphVertex& v = a.Vertices[static_cast<size_t>(i)];
      const double x = (v.X - a.OffsetX) / a.Scale, y = (v.Y - a.OffsetY) / a.Scale,
                   z = (v.Z - a.OffsetZ) / a.Scale;
      const double r = std::sqrt(x * x + y * y + z * z);
      lo = std::min(lo, r);
      hi = std::max(hi, r);
    }
  }
};

// Reads a corner label "(a,b,c)" into its three numbers.
bool ReadCorner(const std::string& label, double out[3]) {
  static const std::regex form(R"(\((-?\d+(?:\.\d{1,3})?),(-?\d+(?:\.\d{1,3})?),(-?\d+(?:\.\d{1,3})?)\))");
  std::smatch m;
  if (!std::regex_match(label, m, form)) return false;
  for (int i = 0; i < 3; ++i) out[i] = std::stod(m[i + 1].str());
  return true;
}

// ---- Plot A: the checks in their order and what each stop leaves -------------------------

TEST_F(PlotRig, PlotAChecksStopAtTheFirstFailureWithItsMessage) {
  struct Case {
    const char* what;
    int system;  // 0 rectangular, 1 cylindrical, 2 spherical
    bool degree;
    Texts bounds;
    std::string formula;
    std::string message;
    bool regionFilled;
  };
  const Case cases[] = {
      {"empty box", 0, false, {"-2", "", "-2", "2", "-2", "2"}, "x=0", kEnterNumber, false},
      {"lone sign", 0, false, {"-2", "2", "-2", "2", "+", "2"}, "x=0", kEnterNumber, false},
      {"numbers before the radius", 1, false, {"-1", "5", "0", "-", "-1", "1"}, "r=0", kEnterNumber, false},
      {"negative radius", 1, false, {"-1", "5", "0", "6.28", "-1", "1"}, "r=0", kRadius, false},
      {"radius read as converted", 2, false, {"-.5", "5", "0", "3", "0", "3"}, "r=0", kRadius, false},
      {"zero radius range", 1, false, {"0", "0", "0", "6.28", "-1", "1"}, "r=0", kRegionZero, true},
      {"equal bounds win", 0, false, {"2", "-2", "1", "1", "-2", "2"}, "x=0", kRegionZero, true},
      {"reversed bounds", 0, false, {"-2", "2", "2", "-2", "-2", "2"}, "x=0", kUpperBelowLower, true},
      {"phi above pi", 2, true, {"0", "2", "0", "360", "0", "181"}, "r-1=0", kPhiRange, true},
      {"phi below zero", 2, false, {"0", "2", "0", "6", "-0.1", "3"}, "r-1=0", kPhiRange, true},
      {"no =0", 0, false, {"-2", "2", "-2", "2", "-2", "2"}, "x^2+y^2+z^2-1", kExpressionError, true},
  };
  // A previous plot whose graph and definition every stop must keep.
  PlotA("x^2+y^2+z^2-1=0");
  ASSERT_TRUE(Messages().empty());
  const int vertices = G().SolidA.VerticesNumber;
  ASSERT_GT(vertices, 0);
  const std::string expression = G().SolidA.Def.Expression;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->Combo1.SetListIndex(3);  // fills formula and bounds, overwritten below
    w->optCood(c.system).UserClick();
    w->chkUseDegree.SetValue(c.degree ? 1 : 0);
    Bounds(c.bounds);
    w->state.Region = {};
    w->menuTET.SetChecked(true);
    w->Text3.SetText(c.formula);
    eval::evalState().UseExprB = true;
    eval::evalState().UseParser = false;
    eval::evalState().GraphType = 0;
    w->state.UseTetrahedra = false;
    ForgetMessages();
    const int rebuilds = calls.rebuild;
    w->Command1.Click();
    EXPECT_EQ(Messages(), Texts{c.message});
    EXPECT_FALSE(eval::evalState().UseExprB);
    EXPECT_EQ(w->state.Region.XMax != 0 || w->state.Region.XDiv != 0, c.regionFilled);
    // Only the formula test comes after the precision, the example and the evaluator.
    const bool formulaStop = c.message == kExpressionError;
    EXPECT_EQ(w->state.UseTetrahedra, formulaStop);
    EXPECT_EQ(eval::evalState().GraphType, formulaStop ? 3 : 0);
    EXPECT_EQ(eval::evalState().UseParser, formulaStop);
    // The previous graph and its definition stay (a refused formula does not replace it).
    EXPECT_EQ(G().SolidA.VerticesNumber, vertices);
    EXPECT_EQ(G().SolidA.Def.Expression, expression);
    EXPECT_EQ(calls.rebuild, rebuilds);
    w->menuTET.SetChecked(false);
  }
}

TEST_F(PlotRig, RadiusMessageFocusesTheLowerRadiusBox) {
  w->optCood(1).UserClick();
  w->Text1(0).SetText("-1");
  w->Command1.Click();
  EXPECT_EQ(Messages(), Texts{kRadius});
  EXPECT_TRUE(w->Text1(0).HasFocus());
  EXPECT_EQ(w->Text1(0).SelStart(), 0u);
}

TEST_F(PlotRig, StopsLeaveTheRegionAsTheirRowSays) {
  // Equal bounds: the region holds the new texts and grid, unconverted.
  w->optCood(1).UserClick();
  w->chkUseDegree.SetValue(1);
  Bounds({"0", "3", "0", "360", "1", "1"});
  Grid(7);
  w->Command1.Click();
  EXPECT_EQ(Messages(), Texts{kRegionZero});
  EXPECT_EQ(w->state.Region.YMax, 360);
  EXPECT_EQ(w->state.Region.XMax, 3);
  EXPECT_EQ(w->state.Region.ZDiv, 7);
  // The φ message: the angle bounds are already in radians.
  ForgetMessages();
  w->optCood(2).UserClick();
  w->chkUseDegree.SetValue(1);
  Bounds({"0", "2", "0", "90", "10", "200"});
  w->Command1.Click();
  EXPECT_EQ(Messages(), Texts{kPhiRange});
  const double pi = eval::exampleData().Pi;
  EXPECT_DOUBLE_EQ(w->state.Region.YMax, pi * 90 / 180);
  EXPECT_DOUBLE_EQ(w->state.Region.ZMin, pi * 10 / 180);
  EXPECT_DOUBLE_EQ(w->state.Region.ZMax, pi * 200 / 180);
}

TEST_F(PlotRig, DegreeBoundsConvertOnlyInCurvedSystems) {
  // Spherical, φ from 0 to 180 degrees: exactly π passes.
  w->optCood(2).UserClick();
  w->chkUseDegree.SetValue(1);
  Bounds({"0", "2", "0", "360", "0", "180"});
  PlotA("r-1=0");
  EXPECT_TRUE(Messages().empty());
  EXPECT_DOUBLE_EQ(w->state.Region.ZMax, eval::exampleData().Pi);
  // Rectangular with the (hidden) degree box checked: nothing is converted.
  w->optCood(0).UserClick();
  w->chkUseDegree.SetValue(1);
  Bounds({"-2", "2", "-90", "90", "-2", "2"});
  PlotA("x^2+y^2+z^2-1=0");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(w->state.Region.YMax, 90);
  EXPECT_EQ(G().SolidA.Def.Y1, -90);
}

// ---- Plot A: the graph, its labels and the scene ------------------------------------------

TEST_F(PlotRig, PlotAOfTheDefaultFormula) {
  // Leftovers of earlier commands that Plot A resets.
  G().SolidB.VerticesNumber = 5;
  G().RootCount = 2;
  G().Roots = {1, 2};
  G().RootPoints.resize(2);
  w->List1.AddItem("1.000");
  w->chkStyle(1).SetValue(0);
  w->chkStyle(2).SetValue(1);
  w->SSTab1.SetTab(1);  // parametric mode
  ASSERT_TRUE(w->optPara.Value());
  services.clock.step = 1250;  // every tick read moves the clock on by 1250 ms

  w->Command1.Click();
  ASSERT_TRUE(Messages().empty());
  const mesh::SolidGraph& a = G().SolidA;
  ASSERT_GT(a.VerticesNumber, 0);
  EXPECT_EQ(a.Def.Expression, "(x^2+y^2-1)*(x^2+z^2-1)-1");
  EXPECT_EQ(eval::evalState().ExprA, "((x)^2+(y)^2-1)*((x)^2+(z)^2-1)-1");
  EXPECT_EQ(a.XDiv, 12);
  EXPECT_DOUBLE_EQ(a.Scale, 1.0);  // 4 over the region's largest range, 4
  EXPECT_GT(a.TimeMs, 0);
  EXPECT_EQ(w->lblTime.Caption(), "计算时间：" + std::to_string(a.TimeMs) + "ms");
  EXPECT_EQ(w->lblVNum.Caption(), "顶点数量：" + std::to_string(a.VerticesNumber));
  EXPECT_EQ(w->lblTNum.Caption(), "三角形数量：" + std::to_string(a.TrianglesNumber));
  EXPECT_EQ(w->lblPN.Caption(), "多边形数量：" + std::to_string(a.PolygonsNumber));
  // The box centre moved to the origin.
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < a.VerticesNumber; ++i) {
    lo = std::min(lo, a.Vertices[static_cast<size_t>(i)].X);
    hi = std::max(hi, a.Vertices[static_cast<size_t>(i)].X);
  }
  EXPECT_NEAR(lo + hi, 0, 1e-9);
  // Parts: A+ and A- shown, B+ and B- off and disabled; Solid B and the results gone.
  const eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
  EXPECT_TRUE(s.ShowAPlus && s.ShowAMinus);
  EXPECT_FALSE(s.ShowBPlus || s.ShowBMinus || s.ShowCutLine);
  EXPECT_EQ(w->chkStyle(0).Value(), 1);
  EXPECT_EQ(w->chkStyle(1).Value(), 1);
  EXPECT_EQ(w->chkStyle(2).Value(), 0);
  EXPECT_EQ(w->chkStyle(3).Value(), 0);
  EXPECT_FALSE(w->chkStyle(2).Enabled());
  EXPECT_FALSE(w->chkStyle(3).Enabled());
  EXPECT_EQ(G().SolidB.VerticesNumber, 0);
  EXPECT_EQ(G().RootCount, 0);
  EXPECT_TRUE(G().Roots.empty());
  EXPECT_TRUE(G().RootPoints.empty());
  EXPECT_TRUE(ListItems().empty());
  // Function mode, the scene rebuilt and redrawn.
  EXPECT_TRUE(w->optBase.Value());
  EXPECT_FALSE(w->optPara.Value());
  EXPECT_FALSE(w->state.ParamMode);
  EXPECT_EQ(calls.rebuild, 1);
  EXPECT_GE(calls.changeView, 1);
}

TEST_F(PlotRig, CornerLabelsDropTheDanglingPoint) {
  // The plane x = 0.5 over -2..2: its box from (0.5,-2,-2) to (0.5,2,2).
  PlotA("x-0.5=0");
  EXPECT_EQ(w->state.BorderMaxLabel, "(0.5,2,2)");
  EXPECT_EQ(w->state.BorderMinLabel, "(0.5,-2,-2)");
  PlotA("z=0");
  EXPECT_EQ(w->state.BorderMaxLabel, "(2,2,0)");
  EXPECT_EQ(w->state.BorderMinLabel, "(-2,-2,0)");
  // A region of x from 0 to 10 gives the scale 4 / 10.
  Bounds({"0", "10", "-1", "1", "-1", "1"});
  PlotA("x-1.25=0");
  EXPECT_DOUBLE_EQ(G().SolidA.Scale, 0.4);
  EXPECT_EQ(w->state.BorderMaxLabel, "(1.25,1,1)");
  EXPECT_EQ(w->state.BorderMinLabel, "(1.25,-1,-1)");
}

TEST_F(PlotRig, SphereInAllThreeCoordinateSystems) {
  struct Case {
    int system;
    Texts bounds;
    std::string formula, exprA;
  };
  const Case cases[] = {
      {0, {"-2", "2", "-2", "2", "-2", "2"}, "x^2+y^2+z^2-1=0", "(x)^2+(y)^2+(z)^2-1"},
      {1, {"0", "2", "0", "6.2832", "-2", "2"}, "r^2+z^2-1=0", "(x)^2+(z)^2-1"},
      {2, {"0", "2", "0", "6.2832", "0", "3.14159"}, "R-1=0", "(x)-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    w->optCood(c.system).UserClick();
    Bounds(c.bounds);
    const int rebuilds = calls.rebuild;
    PlotA(c.formula);
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    const mesh::SolidGraph& a = G().SolidA;
    EXPECT_EQ(a.Def.Coordinate, c.system);
    EXPECT_EQ(eval::evalState().ExprA, c.exprA);
    ASSERT_GT(a.VerticesNumber, 100);
    // Mapped to x, y, z: every vertex lies on the unit sphere in data units.
    double lo, hi;
    DataRadiusRange(a, lo, hi);
    EXPECT_NEAR(lo, 1, 0.08);
    EXPECT_NEAR(hi, 1, 0.08);
    // The definition keeps the user's radius bounds; the scale fits the box.
    EXPECT_EQ(a.Def.X1, std::stod(c.bounds[0]));
    EXPECT_EQ(a.Def.X2, std::stod(c.bounds[1]));
    const double diagonal = std::sqrt((a.XMax - a.XMin) * (a.XMax - a.XMin) +
                                      (a.YMax - a.YMin) * (a.YMax - a.YMin) +
                                      (a.ZMax - a.ZMin) * (a.ZMax - a.ZMin));
    EXPECT_DOUBLE_EQ(a.Scale, c.system == 0 ? 1.0 : 4 / diagonal);
    // The corner labels give the Cartesian box with at most three decimals.
    double top[3], bottom[3];
    ASSERT_TRUE(ReadCorner(w->state.BorderMaxLabel, top)) << w->state.BorderMaxLabel;
    ASSERT_TRUE(ReadCorner(w->state.BorderMinLabel, bottom)) << w->state.BorderMinLabel;
    EXPECT_NEAR(top[0], a.XMax, 0.0005);
    EXPECT_NEAR(top[2], a.ZMax, 0.0005);
    EXPECT_NEAR(bottom[1], a.YMin, 0.0005);
    EXPECT_NEAR(top[0], 1, 0.08);
    EXPECT_NEAR(bottom[2], -1, 0.08);
    EXPECT_EQ(w->lblVNum.Caption(), "顶点数量：" + std::to_string(a.VerticesNumber));
    EXPECT_EQ(w->lblPN.Caption(), "多边形数量：" + std::to_string(a.PolygonsNumber));
    EXPECT_EQ(w->chkStyle(0).Value(), 1);
    EXPECT_FALSE(w->chkStyle(3).Enabled());
    EXPECT_EQ(calls.rebuild, rebuilds + 1);
  }
  // Rectangular: the grid puts points on the sphere's poles, so the labels are exact.
  w->optCood(0).UserClick();
  PlotA("x^2+y^2+z^2-1=0");
  EXPECT_EQ(w->state.BorderMaxLabel, "(1,1,1)");
  EXPECT_EQ(w->state.BorderMinLabel, "(-1,-1,-1)");
}

TEST_F(PlotRig, CurvedSolidWithoutExtentStopsBeforeTheScene) {
  PlotA("x^2+y^2+z^2-1=0");
  const int rebuilds = calls.rebuild;
  const std::string label = w->state.BorderMaxLabel;
  w->optCood(1).UserClick();
  services.clock.step = 40;
  PlotA("r+9=0");  // no point of the region is on it
  EXPECT_EQ(Messages(), Texts{kNoSolid});
  const mesh::SolidGraph& a = G().SolidA;
  EXPECT_EQ(a.Def.Expression, "r+9");
  EXPECT_EQ(a.Def.Coordinate, 1);
  EXPECT_EQ(eval::evalState().ExprA, "(x)+9");
  EXPECT_EQ(a.VerticesNumber, 0);
  EXPECT_EQ(w->lblTime.Caption(), "计算时间：" + std::to_string(a.TimeMs) + "ms");
  EXPECT_EQ(w->lblVNum.Caption(), "顶点数量：0");
  EXPECT_EQ(w->lblTNum.Caption(), "三角形数量：0");
  EXPECT_EQ(w->lblPN.Caption(), "多边形数量：0");
  EXPECT_EQ(calls.rebuild, rebuilds);  // the view keeps the previous picture
  EXPECT_EQ(w->state.BorderMaxLabel, label);
}

// A formula longer than the parser reads is prepared without work and fails at every point at
// once, as any formula that fails everywhere.
TEST_F(PlotRig, FormulaBeyondTheParsersLengthFailsEverywhereAtOnce) {
  PlotA(std::string(1 << 20, 'x') + "=0");
  EXPECT_EQ(Messages(), Texts{kExpressionError});
  EXPECT_EQ(G().SolidA.VerticesNumber, 0);
}

TEST_F(PlotRig, FormulaThatFailsEverywhereIsReportedAfterTheStatistics) {
  NotingMessages noting(services.messages, w->lblVNum);
  platform::services().messages = &noting;
  PlotA("sin(x=0");  // the bracket is never closed: no grid point evaluates
  EXPECT_EQ(Messages(), Texts{kExpressionError});
  EXPECT_EQ(noting.labelAtBox, Texts{"顶点数量：0"});
  EXPECT_EQ(calls.rebuild, 1);  // the empty mesh is shown as any other
  // In cylindrical coordinates the empty mesh has no extent: both messages.
  ForgetMessages();
  noting.labelAtBox.clear();
  w->optCood(1).UserClick();
  PlotA("sin(r=0");
  EXPECT_EQ(Messages(), (Texts{kNoSolid, kExpressionError}));
  EXPECT_EQ(noting.labelAtBox, (Texts{"顶点数量：0", "顶点数量：0"}));
  // A formula that fails only somewhere is no error.
  ForgetMessages();
  w->optCood(0).UserClick();
  PlotA("sqr(x)-1=0");  // no square root of the negative x
  EXPECT_TRUE(Messages().empty());
  EXPECT_GT(G().SolidA.VerticesNumber, 0);
  // The example's own evaluator failing everywhere is reported the same way: x^100 is beyond
  // the number range at every point of 2000..3000.
  w->Combo1.SetListIndex(17);
  ASSERT_EQ(w->Text3.Text(), "x^100 + y^100 + z^100 -1=0");
  w->chkUseMyEngine.SetValue(0);
  Bounds({"2000", "3000", "2000", "3000", "2000", "3000"});
  ForgetMessages();
  noting.labelAtBox.clear();
  w->Command1.Click();
  EXPECT_FALSE(eval::evalState().UseParser);
  EXPECT_EQ(G().SolidA.VerticesNumber, 0);
  EXPECT_EQ(Messages(), Texts{kExpressionError});
  EXPECT_EQ(noting.labelAtBox, Texts{"顶点数量：0"});
  // Plot B of that solid with a Solid B that evaluates: Solid A's failure is still reported.
  ForgetMessages();
  noting.labelAtBox.clear();
  w->txtCondition.SetText("x-2500=0");
  w->cmdCalCut.Click();
  EXPECT_EQ(Messages(), Texts{kExpressionError});
  EXPECT_GT(G().SolidB.VerticesNumber, 0);
}

TEST_F(PlotRig, UntickedCustomSwitchPlotsTheExampleAndCalculateValueFollowsIt) {
  // "Sinus" is written with "pi", which the formula parser does not know: only the
  // example's own evaluator can build it.
  w->Combo1.SetListIndex(14);
  ASSERT_EQ(w->Text3.Text(), "sin(pi*((x)^2+(y)^2))/2 +z=0");
  w->chkUseMyEngine.SetValue(0);
  w->Command1.Click();
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_FALSE(eval::evalState().UseParser);
  EXPECT_EQ(eval::evalState().GraphType, 14);
  ASSERT_GT(G().SolidA.VerticesNumber, 0);
  // Ticked again: Calculate Value still finds the root of the solid that is shown,
  // sin(0) / 2 + z = 0 at z = 0, although the text would evaluate nowhere.
  w->chkUseMyEngine.SetValue(1);
  w->Command2.Click();
  EXPECT_EQ(ListItems(), Texts{"0.000"});
  EXPECT_TRUE(eval::evalState().UseParser);
  // Ticked, the text is evaluated: nowhere, so nothing is plotted and the formula is blamed.
  w->Command1.Click();
  EXPECT_EQ(G().SolidA.VerticesNumber, 0);
  EXPECT_EQ(Messages(), Texts{kExpressionError});
  w->Command2.Click();
  EXPECT_TRUE(ListItems().empty());  // no vertex: nothing to search
}

TEST_F(PlotRig, ExampleThatTheParserDoesNotReadPlotsFromTheStartState) {
  ASSERT_EQ(w->chkUseMyEngine.Value(), 1);  // the start state, with row 0 selected
  ASSERT_EQ(w->Combo1.ListIndex(), 0);
  // "Torus" is written with sqrt: choosing it unticks "自定义" and its evaluator builds it.
  w->Combo1.UserSelect(15);
  EXPECT_EQ(w->chkUseMyEngine.Value(), 0);
  EXPECT_TRUE(w->Text3.Locked());
  EXPECT_EQ(w->Text3.Text(), "(sqrt(x*x+y*y)-3)^2 + z*z - 1=0");
  w->Toolbar1.UserClickButton("plotd");
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_FALSE(eval::evalState().UseParser);
  EXPECT_EQ(eval::evalState().GraphType, 15);
  const mesh::SolidGraph& a = G().SolidA;
  ASSERT_GT(a.VerticesNumber, 100);
  // Every vertex lies near the torus: 1 from the circle of radius 3 about the z axis.
  for (int i = 0; i < a.VerticesNumber; ++i) {
    const mesh::GraphVertex& v = a.Vertices[static_cast<size_t>(i)];
    const double x = (v.X - a.OffsetX) / a.Scale, y = (v.Y - a.OffsetY) / a.Scale,
                 z = (v.Z - a.OffsetZ) / a.Scale;
    const double tube = std::hypot(std::hypot(x, y) - 3, z);
    ASSERT_NEAR(tube, 1, 0.15) << "vertex " << i;
  }
  // A second choice keeps the switch as it is; ticked again, an example the parser reads
  // leaves it ticked and plots through the text.
  w->Combo1.UserSelect(3);
  EXPECT_EQ(w->chkUseMyEngine.Value(), 0);
  w->chkUseMyEngine.UserClick();
  w->Combo1.UserSelect(5);
  EXPECT_EQ(w->chkUseMyEngine.Value(), 1);
  EXPECT_FALSE(w->Text3.Locked());
  w->Toolbar1.UserClickButton("plotd");
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_TRUE(eval::evalState().UseParser);
  EXPECT_GT(G().SolidA.VerticesNumber, 0);
}

TEST_F(PlotRig, ChoosingTheExampleWithoutTextLeavesTheSwitch) {
  // Row 0 has no formula text, and its own evaluator, x^2+y^2+z^2, is 0 only at the
  // origin: the box stays open for a formula and Plot A says that it holds none.
  w->Combo1.UserSelect(1);
  w->Combo1.UserSelect(0);
  EXPECT_EQ(w->chkUseMyEngine.Value(), 1);
  EXPECT_FALSE(w->Text3.Locked());
  EXPECT_EQ(w->Text3.Text(), "=0");
  w->Command1.Click();
  EXPECT_EQ(Messages(), Texts{kExpressionError});
}

// ---- leaving software mode ----------------------------------------------------------------

TEST_F(PlotRig, LargeMeshInSoftwareModeSwitchesToOpenGL) {
  w->menuSf.UserClick();
  ASSERT_TRUE(w->state.SoftwareMode);
  // What "Site" changed, for the switch back to undo.
  w->menuCT.SetVisible(true);
  w->menuLight.SetChecked(false);
  w->txtCondition.SetEnabled(false);
  w->Frame1(3).SetEnabled(false);
  w->menuColor.SetEnabled(false);
  w->chkShowInPic.SetEnabled(false);
  w->menuE.SetChecked(false);
  w->optSF.SetValue(true);
  // A small mesh stays in software mode.
  PlotA("x^2+y^2+z^2-1=0");
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(w->state.SoftwareMode);

  // An oscillating surface at 30 divisions by tetrahedra has far more than 30000 vertices.
  Grid(30);
  w->menuTET.SetChecked(true);
  const int cls = w->Picture1.ClsCount();
  const int rebuilds = calls.rebuild;
  PlotA("cos(6*x)+cos(6*y)+cos(6*z)=0");
  ASSERT_GT(G().SolidA.VerticesNumber, 30000);
  ASSERT_EQ(services.messages.shown.size(), 1u);
  const platform::ShownMessage& m = services.messages.shown[0];
  EXPECT_EQ(m.text, kTooLarge);
  EXPECT_EQ(m.icon, platform::MsgIcon::Information);
  EXPECT_EQ(m.title, "Velmora 3D");
  EXPECT_FALSE(w->state.SoftwareMode);
  EXPECT_TRUE(w->menuOG.Checked());
  EXPECT_FALSE(w->menuSf.Checked());
  EXPECT_FALSE(w->menuCT.Visible());
  EXPECT_TRUE(w->menuLight.Checked());
  EXPECT_TRUE(w->optOG.Value());
  EXPECT_FALSE(w->optSF.Value());
  EXPECT_TRUE(w->txtCondition.Enabled());
  EXPECT_TRUE(w->Frame1(3).Enabled());
  EXPECT_TRUE(w->menuColor.Enabled());
  EXPECT_TRUE(w->chkShowInPic.Enabled());
  EXPECT_TRUE(w->menuE.Checked());  // "Face" is ticked
  EXPECT_EQ(w->Picture1.ClsCount(), cls + 1);
  EXPECT_EQ(calls.rebuild, rebuilds + 1);  // Plot A's own rebuild, now in OpenGL mode

  // Plot B applies the same switch.
  w->menuSf.UserClick();
  ASSERT_TRUE(w->state.SoftwareMode);
  ForgetMessages();
  w->txtCondition.SetText("x=0");
  w->cmdCalCut.Click();
  EXPECT_EQ(Messages(), Texts{kTooLarge});
  EXPECT_FALSE(w->state.SoftwareMode);
}

// ---- Plot B ---------------------------------------------------------------------------------

TEST_F(PlotRig, PlotBCutsBothSolidsAndReusesSolidA) {
  w->Command1.Click();  // Solid A of the default formula
  const int aVertices = G().SolidA.VerticesNumber;
  w->chkStyle(1).SetValue(0);
  w->SSTab1.SetTab(1);
  services.clock.step = 10;
  const int builds = MeshBuilds();
  w->cmdCalCut.Click();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  mesh::SolidGraph& a = G().SolidA;
  mesh::SolidGraph& b = G().SolidB;
  EXPECT_EQ(MeshBuilds(), builds + 1);  // Solid A reused, Solid B built
  EXPECT_EQ(w->state.ConditionText, "y^2-x-z^2=0");
  EXPECT_EQ(eval::evalState().ExprB, "(y)^2-(x)-(z)^2");
  EXPECT_EQ(b.Def.Expression, "y^2-x-z^2=0");
  EXPECT_EQ(a.OtherDef.Expression, b.Def.Expression);
  EXPECT_EQ(b.OtherDef.Expression, a.Def.Expression);
  EXPECT_FALSE(eval::evalState().UseExprB);
  // Both cut: their parts and the cut line.
  EXPECT_EQ(a.UncutVerticesNumber, aVertices);
  ASSERT_GT(b.VerticesNumber, 0);
  EXPECT_GT(a.CutLinesNumber, 0);
  EXPECT_GT(b.CutLinesNumber, 0);
  int plus = 0, minus = 0;
  for (int i = 0; i < a.UncutVerticesNumber; ++i) (a.Vertices[static_cast<size_t>(i)].Flag ? plus : minus)++;
  EXPECT_GT(plus, 0);
  EXPECT_GT(minus, 0);
  // Placed with Solid A's centre and scale.
  EXPECT_DOUBLE_EQ(b.Scale, a.Scale);
  EXPECT_DOUBLE_EQ(b.OffsetX, a.OffsetX);
  // Summed statistics; the part boxes enabled and otherwise left alone.
  const std::regex time(R"(计算时间：\d+ms)");
  EXPECT_TRUE(std::regex_match(w->lblTime.Caption(), time)) << w->lblTime.Caption();
  EXPECT_EQ(w->lblVNum.Caption(), "顶点数量：" + std::to_string(a.VerticesNumber + b.VerticesNumber));
  EXPECT_EQ(w->lblTNum.Caption(), "三角形数量：" + std::to_string(a.TrianglesNumber + b.TrianglesNumber));
  EXPECT_EQ(w->lblPN.Caption(), "多边形数量：" + std::to_string(a.PolygonsNumber + b.PolygonsNumber));
  EXPECT_TRUE(w->chkStyle(2).Enabled());
  EXPECT_TRUE(w->chkStyle(3).Enabled());
  EXPECT_EQ(w->chkStyle(1).Value(), 0);
  EXPECT_TRUE(w->optBase.Value());
  EXPECT_FALSE(w->state.ParamMode);

  // A second run with nothing changed: Solid A reused again, the same counts and places.
  const std::vector<mesh::GraphVertex> placed(a.Vertices.begin(), a.Vertices.begin() + a.UncutVerticesNumber);
  const int vn = a.VerticesNumber, bn = b.VerticesNumber, tn = a.TrianglesNumber;
  const std::string label = w->state.BorderMaxLabel;
  w->cmdCalCut.Click();
  EXPECT_EQ(MeshBuilds(), builds + 2);
  EXPECT_EQ(a.VerticesNumber, vn);
  EXPECT_EQ(a.TrianglesNumber, tn);
  EXPECT_EQ(b.VerticesNumber, bn);
  EXPECT_EQ(w->state.BorderMaxLabel, label);
  for (int i = 0; i < a.UncutVerticesNumber; ++i) {
    EXPECT_NEAR(a.Vertices[static_cast<size_t>(i)].X, placed[static_cast<size_t>(i)].X, 1e-9);
    EXPECT_NEAR(a.Vertices[static_cast<size_t>(i)].Z, placed[static_cast<size_t>(i)].Z, 1e-9);
  }

  // Plot A leaves no Solid B to draw, even when "B+" and "B-" are shown again.
  w->Command1.Click();
  EXPECT_EQ(b.VerticesNumber, 0);
  EXPECT_EQ(b.TrianglesNumber, 0);
  EXPECT_EQ(b.PolygonsNumber, 0);
  EXPECT_EQ(b.CutPolygonsNumber, 0);
  EXPECT_TRUE(b.Polygons.empty());
}

TEST_F(PlotRig, ReusedSolidAReturnsFromTheViewCommandsMoves) {
  w->Command1.Click();
  w->cmdCalCut.Click();
  mesh::SolidGraph& a = G().SolidA;
  const std::vector<mesh::GraphVertex> placed(a.Vertices.begin(), a.Vertices.begin() + a.UncutVerticesNumber);
  const double scale = a.Scale;
  // "Change Scale" and "Change Centrel" have moved it since.
  mesh::ToggleEqualScale(a, false);
  mesh::TranslateMesh(a, 0.3, -0.2, 0.1);
  const int builds = MeshBuilds();
  w->cmdCalCut.Click();
  EXPECT_EQ(MeshBuilds(), builds + 1);
  EXPECT_EQ(a.AxisScaleX, 1);
  EXPECT_DOUBLE_EQ(a.Scale, scale);
  for (int i = 0; i < a.UncutVerticesNumber; ++i) {
    EXPECT_NEAR(a.Vertices[static_cast<size_t>(i)].X, placed[static_cast<size_t>(i)].X, 1e-9);
    EXPECT_NEAR(a.Vertices[static_cast<size_t>(i)].Y, placed[static_cast<size_t>(i)].Y, 1e-9);
  }
}

TEST_F(PlotRig, PlotBRebuildsSolidAWhenItChanged) {
  w->Command1.Click();
  // Calculate Value results of this Solid A.
  w->txtVar1.SetText("0");
  w->txtVar2.SetText("0");
  w->Command2.Click();
  ASSERT_FALSE(ListItems().empty());
  int builds = MeshBuilds();
  // A new formula: Solid A is built anew and the results go.
  w->Text3.SetText("x^2+y^2+z^2-1=0");
  w->cmdCalCut.Click();
  EXPECT_EQ(MeshBuilds(), builds + 2);
  EXPECT_EQ(G().SolidA.Def.Expression, "x^2+y^2+z^2-1");
  EXPECT_TRUE(ListItems().empty());
  EXPECT_TRUE(G().Roots.empty());
  // After "Clean" the same formula is built anew too.
  w->menuCl.UserClick();
  builds = MeshBuilds();
  w->cmdCalCut.Click();
  EXPECT_EQ(MeshBuilds(), builds + 2);
  // Another grid, or cylindrical coordinates, never reuse.
  Grid(8);
  builds = MeshBuilds();
  w->cmdCalCut.Click();
  EXPECT_EQ(MeshBuilds(), builds + 2);
  w->optCood(1).UserClick();
  w->Text3.SetText("r-1=0");
  w->txtCondition.SetText("z=0");
  w->cmdCalCut.Click();
  builds = MeshBuilds();
  w->cmdCalCut.Click();
  EXPECT_EQ(MeshBuilds(), builds + 2);
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
}

TEST_F(PlotRig, PlotBInputAndItsStops) {
  w->Command1.Click();
  const int vertices = G().SolidA.VerticesNumber;
  const double offset = G().SolidA.OffsetX;
  // An empty or blank Solid B does nothing at all.
  w->txtCondition.SetText("  ");
  const int builds = MeshBuilds(), rebuilds = calls.rebuild;
  w->cmdCalCut.Click();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(w->state.ConditionText, "");
  EXPECT_EQ(MeshBuilds(), builds);
  // Its own number message.
  w->txtCondition.SetText("x=0");
  w->Text1(2).SetText("");
  w->cmdCalCut.Click();
  EXPECT_EQ(Messages(), Texts{"Please enter number!"});
  w->Text1(2).SetText("-2");
  // Solid B's formula without "=0" stops before Solid A is touched.
  ForgetMessages();
  w->Text3.SetText("x^2+y^2+z^2-1=0");
  w->txtCondition.SetText("x-y");
  w->cmdCalCut.Click();
  EXPECT_EQ(Messages(), Texts{kExpressionError});
  EXPECT_EQ(G().SolidA.VerticesNumber, vertices);
  EXPECT_DOUBLE_EQ(G().SolidA.OffsetX, offset);
  EXPECT_EQ(G().SolidA.Def.Expression, "(x^2+y^2-1)*(x^2+z^2-1)-1");
  EXPECT_FALSE(eval::evalState().UseExprB);
  EXPECT_EQ(MeshBuilds(), builds);
  EXPECT_EQ(calls.rebuild, rebuilds);
  // Blanks and line breaks are removed: two lines that end in "=0" together.
  ForgetMessages();
  w->txtCondition.SetText(" Y^2 - X\r\n - Z^2 = 0 ");
  w->cmdCalCut.Click();
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(w->state.ConditionText, "y^2-x-z^2=0");
  EXPECT_GT(G().SolidB.VerticesNumber, 0);
  // A Solid B that evaluates nowhere: the statistics of Solid A alone, then the message.
  NotingMessages noting(services.messages, w->lblVNum);
  platform::services().messages = &noting;
  w->txtCondition.SetText("sin(x=0");
  w->cmdCalCut.Click();
  EXPECT_EQ(Messages(), Texts{kExpressionError});
  EXPECT_EQ(noting.labelAtBox, Texts{"顶点数量：" + std::to_string(G().SolidA.VerticesNumber)});
  EXPECT_EQ(G().SolidB.VerticesNumber, 0);
}

TEST_F(PlotRig, PlotBKeepsRectangularLettersOfSolidB) {
  // The r of "sqr" is no radius in rectangular coordinates.
  w->txtCondition.SetText("sqrx-1=0");
  w->cmdCalCut.Click();
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(eval::evalState().ExprB, "sqr(x)-1");
  ASSERT_GT(G().SolidB.VerticesNumber, 0);
  EXPECT_NEAR(G().SolidB.XMax, 1, 1e-6);
}

TEST_F(PlotRig, PlotBInCylindricalCoordinates) {
  w->optCood(1).UserClick();
  Bounds({"0", "2", "0", "6.2832", "-2", "2"});
  w->Text3.SetText("r-1=0");
  w->txtCondition.SetText("z-0.5=0");
  w->cmdCalCut.Click();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  const mesh::SolidGraph& a = G().SolidA;
  // The definition keeps the user's radius bounds, as after Plot A.
  EXPECT_EQ(a.Def.X1, 0);
  EXPECT_EQ(a.Def.X2, 2);
  EXPECT_EQ(eval::evalState().ExprA, "(x)-1");
  EXPECT_EQ(eval::evalState().ExprB, "(z)-0.5");
  // The corner labels give the Cartesian box of the mapped cylinder.
  double top[3], bottom[3];
  ASSERT_TRUE(ReadCorner(w->state.BorderMaxLabel, top)) << w->state.BorderMaxLabel;
  ASSERT_TRUE(ReadCorner(w->state.BorderMinLabel, bottom)) << w->state.BorderMinLabel;
  EXPECT_NEAR(top[0], 1, 0.01);
  EXPECT_NEAR(bottom[0], -1, 0.05);
  EXPECT_NEAR(top[2], 2, 1e-9);
  EXPECT_GT(a.CutLinesNumber, 0);
}

// ---- a failure inside a mesher ------------------------------------------------------------

TEST_F(PlotRig, FailureInsideTheMesherKeepsThePreviousGraph) {
  PlotA("x^2+y^2+z^2-1=0");
  const mesh::SolidGraph before = G().SolidA;
  const std::string exprA = eval::evalState().ExprA;
  const int rebuilds = calls.rebuild;
  FailingProgress failing;
  platform::services().progress = &failing;
  failing.armed = true;
  PlotA("x-0.5=0");
  EXPECT_EQ(Messages(), Texts{kComputeFailed});
  EXPECT_FALSE(failing.visible);
  EXPECT_EQ(G().SolidA.VerticesNumber, before.VerticesNumber);
  EXPECT_EQ(G().SolidA.Def.Expression, before.Def.Expression);
  EXPECT_EQ(eval::evalState().ExprA, exprA);
  EXPECT_EQ(calls.rebuild, rebuilds);

  // Plot B: Solid A reused and unplaced, then Solid B fails; both come back as they were.
  ForgetMessages();
  w->Text3.SetText("x^2+y^2+z^2-1=0");
  w->cmdCalCut.Click();
  EXPECT_EQ(Messages(), Texts{kComputeFailed});
  EXPECT_FALSE(eval::evalState().UseExprB);
  const mesh::SolidGraph& a = G().SolidA;
  EXPECT_DOUBLE_EQ(a.OffsetX, before.OffsetX);
  EXPECT_DOUBLE_EQ(a.Scale, before.Scale);
  ASSERT_EQ(a.VerticesNumber, before.VerticesNumber);
  EXPECT_DOUBLE_EQ(a.Vertices[3].Y, before.Vertices[3].Y);
  EXPECT_EQ(G().SolidB.VerticesNumber, 0);

  // The parametric meshers: the surface and its formulas stay.
  failing.armed = false;
  w->SSTab1.SetTab(1);
  w->Command5.Click();
  const int surface = G().ParamSurface.VerticesNumber;
  ASSERT_GT(surface, 0);
  ForgetMessages();
  FailingClock clock;
  platform::services().clock = &clock;
  clock.armed = true;
  w->txtFunction(0).SetText("u");
  w->Command5.Click();
  EXPECT_EQ(Messages(), Texts{kComputeFailed});
  EXPECT_EQ(G().ParamSurface.VerticesNumber, surface);
  EXPECT_EQ(G().ParamSurface.X.Expression, "cosu*cosv");
}

TEST_F(PlotRig, PlotBFailingAfterRebuildingSolidAKeepsItsRoots) {
  PlotA("x^2+y^2+z^2-1=0");
  w->Option1(0).UserClick();
  w->txtVar1.SetText("0");
  w->txtVar2.SetText("0");
  w->Command2.Click();
  ASSERT_EQ(ListItems(), (Texts{"-1.000", "1.000"}));
  FailingProgress failing;
  platform::services().progress = &failing;
  failing.buildsBeforeFailure = 1;  // the new Solid A is built, then Solid B fails
  w->Text3.SetText("x^2+y^2+z^2-2=0");
  w->txtCondition.SetText("x=0");
  w->cmdCalCut.Click();
  EXPECT_EQ(Messages(), Texts{kComputeFailed});
  // The previous Solid A is back, and with it the values found on it.
  EXPECT_EQ(G().SolidA.Def.Expression, "x^2+y^2+z^2-1");
  EXPECT_EQ(ListItems(), (Texts{"-1.000", "1.000"}));
  EXPECT_EQ(G().RootCount, 2);
  EXPECT_EQ(G().Roots.size(), 2u);
  EXPECT_EQ(G().RootPoints.size(), 2u);
}

// ---- parametric plots ---------------------------------------------------------------------

TEST_F(PlotRig, ParametricDefaultsGiveTheUnitSphere) {
  w->SSTab1.SetTab(1);  // the tab's defaults: the unit sphere over u, v
  ASSERT_EQ(w->txtFunction(0).Text(), "cosu*cosv");
  const int rebuilds = calls.rebuild, paints = calls.paint;
  w->Command5.Click();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  const mesh::ParamGraph& p = G().ParamSurface;
  EXPECT_EQ(p.VerticesNumber, 961);
  EXPECT_EQ(p.PolygonsNumber, 900);
  EXPECT_EQ(eval::evalState().ParamX, "cos(u)*cos(v)");
  EXPECT_EQ(eval::evalState().ParamZ, "sin(u)");
  EXPECT_EQ(p.X.Name, "x");
  EXPECT_EQ(p.X.Expression, "cosu*cosv");
  EXPECT_EQ(p.Z.Expression, "sinu");
  EXPECT_EQ(w->lblVNum.Caption(), "顶点数量: 961");
  EXPECT_EQ(w->lblPN.Caption(), "多边形数量: 900");
  EXPECT_EQ(w->lblTime.Caption(), "计算时间:" + numtext::SignedNumberText(p.TimeMs) + "ms");
  EXPECT_EQ(w->lblTNum.Caption(), "");
  EXPECT_FALSE(w->state.ParamIsCurve);
  EXPECT_EQ(w->Check1(1).Value(), 1);
  EXPECT_TRUE(w->state.ParamMode);
  EXPECT_TRUE(w->optPara.Value());
  EXPECT_FALSE(w->optBase.Value());
  EXPECT_EQ(calls.rebuild, rebuilds + 1);
  EXPECT_EQ(calls.paint, paints + 1);
  // Fitted into a box 4 units wide around the origin.
  double lo = 1e9, hi = -1e9;
  for (const mesh::GraphVertex& v : p.Vertices) {
    if (!v.Flag) continue;
    lo = std::min({lo, v.X, v.Y, v.Z});
    hi = std::max({hi, v.X, v.Y, v.Z});
  }
  EXPECT_NEAR(hi - lo, 4, 1e-6);
}

TEST_F(PlotRig, ParametricBoundsDegreesAndMessages) {
  w->SSTab1.SetTab(1);
  // Degrees: 0..180 and 0..360 become 0..π and 0..2π.
  w->chkUseDegree2.SetValue(1);
  w->Text1(3).SetText("0");
  w->Text2(3).SetText("180");
  w->Text1(4).SetText("0");
  w->Text2(4).SetText("360");
  w->Command5.Click();
  const double pi = eval::exampleData().Pi;
  EXPECT_DOUBLE_EQ(G().ParamSurface.uMax, pi);
  EXPECT_DOUBLE_EQ(G().ParamSurface.vMax, 2 * pi);
  w->chkUseDegree2.SetValue(0);
  struct Case {
    Texts bounds;  // u lower, u upper, v lower, v upper
    const char* message;
  };
  const Case cases[] = {
      {{"1", "1", "0", "6"}, "The region to plot must be over 0."},
      {{"0", "1", "2", "2"}, "The region to plot must be over 0."},
      {{"", "1", "0", "6"}, kEnterNumber},
      {{"0", "1", "-", "6"}, kEnterNumber},
  };
  for (const Case& c : cases) {
    ForgetMessages();
    w->Text1(3).SetText(c.bounds[0]);
    w->Text2(3).SetText(c.bounds[1]);
    w->Text1(4).SetText(c.bounds[2]);
    w->Text2(4).SetText(c.bounds[3]);
    const int rebuilds = calls.rebuild;
    w->Command5.Click();
    EXPECT_EQ(Messages(), Texts{c.message}) << c.bounds[0] << c.bounds[2];
    EXPECT_EQ(calls.rebuild, rebuilds);
  }
  // A curve (the hidden box unchecked, as after opening a curve file) accepts equal v bounds.
  ForgetMessages();
  w->chkv.SetValue(0);
  w->Text1(3).SetText("0");
  w->Text2(3).SetText("1");
  w->Text1(4).SetText("2");
  w->Text2(4).SetText("2");
  w->Command5.Click();
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(w->state.ParamIsCurve);
  EXPECT_EQ(G().ParamCurve.VerticesNumber, 31);
}

TEST_F(PlotRig, OptionTPlotsACurveOverT) {
  w->SSTab1.SetTab(1);
  w->Option4.UserClick();  // "t": the v bounds are hidden and not read
  ASSERT_TRUE(w->chkv.Value() == 1);
  w->Text1(4).SetText("");
  w->txtFunction(0).SetText("cos t");
  w->txtFunction(1).SetText("sint");
  w->txtFunction(2).SetText("t/5");
  w->Text1(3).SetText("0");
  w->Text2(3).SetText("6.28");
  w->HScroll3(0).SetValue(40);
  w->Command5.Click();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  const mesh::CurveGraph& c = G().ParamCurve;
  EXPECT_TRUE(w->state.ParamIsCurve);
  EXPECT_EQ(eval::evalState().ParamX, "cos(t)");
  EXPECT_EQ(c.X.Expression, "cost");
  EXPECT_EQ(c.VerticesNumber, 41);
  EXPECT_EQ(c.LinesNumber, 40);
  EXPECT_EQ(w->lblVNum.Caption(), "顶点数量: 41");
  EXPECT_EQ(w->lblPN.Caption(), "线段数量: 40");
  EXPECT_EQ(w->lblTNum.Caption(), "");
  EXPECT_EQ(w->Check1(1).Value(), 1);
  EXPECT_TRUE(w->state.ParamMode);
  // The helix climbs: its first and last points are the lowest and the highest.
  EXPECT_LT(c.Vertices[0].Z, c.Vertices[40].Z);
  // A greyed surface box ends the command after the texts are prepared.
  w->Option2.UserClick();
  w->chkv.SetValue(2);
  w->Text1(4).SetText("0");
  const int rebuilds = calls.rebuild;
  w->Command5.Click();
  EXPECT_EQ(calls.rebuild, rebuilds);
  EXPECT_EQ(eval::evalState().ParamX, "cost");  // no t bracketed for "u, v"
}

TEST_F(PlotRig, FailedSurfaceEmptiesOnlyItselfAndKeepsThePanel) {
  w->Command1.Click();
  const int solid = G().SolidA.VerticesNumber;
  w->SSTab1.SetTab(1);
  w->Command5.Click();  // a good surface first
  ASSERT_EQ(G().ParamSurface.VerticesNumber, 961);
  ForgetMessages();
  // Formulas that fail at every point: a surface without extent.
  w->txtFunction(0).SetText("cos(u");
  w->txtFunction(1).SetText("k*v");
  w->txtFunction(2).SetText("sinu+");
  w->Command5.Click();
  EXPECT_EQ(Messages(), Texts{mesh::kParamExpressionError});
  EXPECT_EQ(G().ParamSurface.VerticesNumber, 0);
  EXPECT_EQ(G().ParamSurface.PolygonsNumber, 0);
  EXPECT_TRUE(G().ParamSurface.Vertices.empty());
  EXPECT_EQ(w->lblVNum.Caption(), "顶点数量: 0");
  // Nothing else is cleared: the solid, the formulas and the bounds stay as typed.
  EXPECT_EQ(G().SolidA.VerticesNumber, solid);
  EXPECT_EQ(w->txtFunction(0).Text(), "cos(u");
  EXPECT_EQ(w->Text2(4).Text(), "6.28");
  EXPECT_EQ(w->Text3.Text(), "(x^2+y^2-1)*(x^2+z^2-1)-1=0");
}

TEST_F(PlotRig, SecondSurfaceIsAlways30By30) {
  w->SSTab1.SetTab(1);
  w->HScroll3(0).SetValue(5);
  w->HScroll3(1).SetValue(7);
  w->Text4(0).SetText("cosu*cosv");
  w->Text4(1).SetText("cosu*sinv");
  w->Text4(2).SetText("sinu");
  w->Text5(0).SetText("-1.57");
  w->Text6(0).SetText("1.57");
  const std::string vnum = w->lblVNum.Caption();
  w->Command4.Click();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  const mesh::ParamGraph& p = G().ParamSurface2;
  EXPECT_EQ(p.VerticesNumber, 961);
  EXPECT_EQ(p.PolygonsNumber, 900);
  EXPECT_EQ(p.Y.Expression, "cosu*sinv");
  EXPECT_EQ(w->Check1(0).Value(), 1);
  EXPECT_TRUE(w->state.ParamMode);
  EXPECT_EQ(w->lblVNum.Caption(), vnum);  // no statistics of its own
  EXPECT_EQ(G().ParamSurface.VerticesNumber, 0);
  // Its bounds: both pairs checked, never converted from degrees.
  w->chkUseDegree2.SetValue(1);
  w->Text6(1).SetText("0");
  w->Command4.Click();
  EXPECT_EQ(Messages(), Texts{"The region to plot must be over 0."});
  ForgetMessages();
  w->Text6(1).SetText("180");
  w->Command4.Click();
  EXPECT_DOUBLE_EQ(G().ParamSurface2.vMax, 180);
  w->Text5(1).SetText("");
  w->Command4.Click();
  EXPECT_EQ(Messages(), Texts{kEnterNumber});
}

// ---- Calculate Value ----------------------------------------------------------------------

TEST_F(PlotRig, CalculateValueOnTheUnitSphere) {
  // Before any plot: nothing at all happens.
  w->List1.AddItem("keep");
  const int views = calls.changeView;
  w->Command2.Click();
  EXPECT_EQ(ListItems(), Texts{"keep"});
  EXPECT_EQ(calls.changeView, views);

  PlotA("x^2+y^2+z^2-1=0");
  EXPECT_TRUE(ListItems().empty());  // Plot A empties the list
  struct Case {
    int plane;
    std::string a, b;
    Texts values;
  };
  const Case cases[] = {
      {0, "0", "0", {"-1.000", "1.000"}},
      {1, "0", "0", {"-1.000", "1.000"}},
      {2, "0", "0", {"-1.000", "1.000"}},
      {0, "2", "0", {"No"}},
      {0, "0.6", "0", {"-0.800", "0.800"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plane);
    w->Option1(c.plane).UserClick();
    w->txtVar1.SetText(c.a);
    w->txtVar2.SetText(c.b);
    const int before = calls.changeView;
    w->Command2.Click();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ListItems(), c.values) << c.a << " " << c.b;
    EXPECT_EQ(w->state.RootPlane, c.plane);
    EXPECT_EQ(calls.changeView, before + 1);
  }
  // The two roots along z, placed in the display space (scale 1, centre at the origin).
  w->Option1(0).UserClick();
  w->txtVar1.SetText("0");
  w->txtVar2.SetText("0");
  w->Command2.Click();
  ASSERT_EQ(G().RootCount, 2);
  EXPECT_NEAR(G().RootPoints[0].Z, -1, 0.001);
  EXPECT_NEAR(G().RootPoints[1].Z, 1, 0.001);
  EXPECT_NEAR(G().RootPoints[1].X, 0, 1e-12);
  // An empty box (as after "New").
  w->txtVar1.SetText("");
  w->Command2.Click();
  EXPECT_EQ(Messages(), Texts{kEnterNumber});
  EXPECT_EQ(ListItems(), (Texts{"-1.000", "1.000"}));
}

// ---- bounds at the ends of the number range -----------------------------------------------

TEST_F(PlotRig, ExtremeBoundsNeitherCrashNorHang) {
  const Texts regions[] = {
      {"-1e308", "1e308", "-2", "2", "-2", "2"},
      {"0", "1e-300", "0", "1e-300", "0", "1e-300"},
  };
  for (const Texts& r : regions) {
    SCOPED_TRACE(r[1]);
    Bounds(r);
    PlotA("x^2+y^2+z^2-1=0");
    w->cmdCalCut.Click();
    w->Command2.Click();
    const mesh::SolidGraph& a = G().SolidA;
    for (int i = 0; i < a.VerticesNumber; ++i)
      EXPECT_TRUE(std::isfinite(a.Vertices[static_cast<size_t>(i)].X)) << i;
  }
}

}  // namespace
