// The input panel's handlers: coordinate systems with the degree switch, the number filters
// under the user's typing, the grid scroll bars and their labels, the example list, the
// custom-formula switch, the parameter names, the tab switch and the display-mode buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/evaluation.h"
#include "eval/examples.h"
#include "mesh/graph_records.h"
#include "platform/numtext.h"
#include "window_rig.h"

using namespace velmora;
using namespace velmora::ui;
using velmora::ui::testing::WindowRig;

namespace {

std::vector<std::string> Bounds(Fom3d& w) {
  std::vector<std::string> b;
  for (int i = 0; i < 3; ++i) {
    b.push_back(w.Text1(i).Text());
    b.push_back(w.Text2(i).Text());
  }
  return b;
}

using Texts = std::vector<std::string>;

TEST_F(WindowRig, CoordinateSystemsWriteTheirDefaults) {
  struct Case {
    int index;
    bool degree;
    Texts bounds;
    std::string formula, condition;
    Texts letters, fonts, planes;
  };
  const Case cases[] = {
      {1, true, {"0", "5", "0", "360", "-3.14", "3.14"}, "(5*cos(z)^2-1)/3-x=0", "1-x=0",
       {"r", "q", "z"}, {"arial", "symbol", "arial"}, {"rt", "tZ", "rZ"}},
      {1, false, {"0", "5", "0", "6.28", "-3.14", "3.14"}, "(5*cos(z)^2-1)/3-x=0", "1-x=0",
       {"r", "q", "z"}, {"arial", "symbol", "arial"}, {"rt", "tZ", "rZ"}},
      {2, true, {"0", "5", "0", "180", "0", "180"}, "sint*sin(p^2)-r=0", "",
       {"r", "q", "f"}, {"arial", "symbol", "symbol"}, {"rt", "tp", "rp"}},
      {2, false, {"0", "5", "0", "3.14", "0", "3.14"}, "sint*sin(p^2)-r=0", "",
       {"r", "q", "f"}, {"arial", "symbol", "symbol"}, {"rt", "tp", "rp"}},
      {0, false, {"-2", "2", "-2", "2", "-2", "2"}, "(x^2+y^2-1)*(x^2+z^2-1)-1=0", "y^2-x-z^2=0",
       {"x", "y", "z"}, {"arial", "arial", "arial"}, {"XY", "YZ", "XZ"}},
  };
  for (const Case& c : cases) {
    // The degree box is set from code with the system that is selected now; then the
    // system under test is chosen by the user.
    w->optCood(0).UserClick();
    w->chkUseDegree.SetValue(c.degree ? 1 : 0);
    if (c.index == 0) w->optCood(1).UserClick();
    w->optCood(c.index).UserClick();
    EXPECT_EQ(Bounds(*w), c.bounds) << c.index << c.degree;
    EXPECT_EQ(w->Text3.Text(), c.formula);
    EXPECT_EQ(w->txtCondition.Text(), c.condition);
    EXPECT_EQ(w->state.PanelCoordinate, c.index);
    EXPECT_EQ(w->chkUseDegree.Visible(), c.index != 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(w->Label1(i).Caption(), c.letters[i]);
      EXPECT_EQ(w->Label1(i).FontName(), c.fonts[i]);
      EXPECT_EQ(w->Option1(i).Caption(), c.planes[i]);
      EXPECT_EQ(w->optCood(i).Value(), i == c.index);
    }
  }
}

TEST_F(WindowRig, DegreeSwitchConvertsTheAngleBounds) {
  // Cylindrical, degrees: 0..360; unchecked 0.000..6.280; checked again 0.0..360.0.
  w->chkUseDegree.SetValue(1);
  w->optCood(1).UserClick();
  EXPECT_EQ(w->Text2(1).Text(), "360");
  w->chkUseDegree.UserClick();
  EXPECT_EQ(w->Text1(1).Text(), "0.000");
  EXPECT_EQ(w->Text2(1).Text(), "6.280");
  EXPECT_EQ(w->Text1(2).Text(), "-3.14");  // z is not an angle
  w->chkUseDegree.UserClick();
  EXPECT_EQ(w->Text1(1).Text(), "0.0");
  EXPECT_EQ(w->Text2(1).Text(), "360.0");

  // Spherical: the lower radius becomes "0" at every change; θ and φ are converted. A box
  // that holds no number is left as it is.
  w->optCood(2).UserClick();
  w->Text1(0).SetText("3");
  w->Text2(2).SetText("-");
  w->chkUseDegree.UserClick();  // to radians
  EXPECT_EQ(w->Text1(0).Text(), "0");
  EXPECT_EQ(w->Text2(1).Text(), "3.140");
  EXPECT_EQ(w->Text1(2).Text(), "0.000");
  EXPECT_EQ(w->Text2(2).Text(), "-");
  w->Text2(2).SetText("");
  w->chkUseDegree.UserClick();
  EXPECT_EQ(w->Text2(1).Text(), "180.0");
  EXPECT_EQ(w->Text2(2).Text(), "");

  // Rectangular: the box is hidden and nothing is converted.
  w->optCood(0).UserClick();
  w->chkUseDegree.SetValue(w->chkUseDegree.Value() == 1 ? 0 : 1);
  EXPECT_EQ(Bounds(*w), (Texts{"-2", "2", "-2", "2", "-2", "2"}));
}

// Back to radians the bound is multiplied by 3.14 / 180 and rounded to three decimals; the
// values below land on a half of the last decimal (31.5 * 3.14 / 180 = 0.5495), which
// rounds up.
TEST_F(WindowRig, RadianConversionMultipliesByThePanelFactor) {
  struct Case {
    const char* degrees;
    const char* radians;
  };
  const Case cases[] = {{"31.5", "0.550"}, {"58.5", "1.021"}, {"121.5", "2.120"},
                        {"229.5", "4.004"}, {"90", "1.570"}, {"-67.5", "-1.178"}};
  w->chkUseDegree.SetValue(1);
  w->optCood(1).UserClick();
  for (const Case& c : cases) {
    w->chkUseDegree.SetValue(1);
    w->Text2(1).SetText(c.degrees);
    w->chkUseDegree.UserClick();
    EXPECT_EQ(w->Text2(1).Text(), c.radians) << c.degrees;
  }
  // The parametric bounds use the same factor.
  w->chkUseDegree2.SetValue(1);
  w->Text2(3).SetText("31.5");
  w->chkUseDegree2.SetValue(0);
  EXPECT_EQ(w->Text2(3).Text(), "0.550");
}

TEST_F(WindowRig, ParameterDegreeSwitchConvertsHiddenBoxesToo) {
  w->Option4.SetValue(true);  // the second parameter's boxes are hidden
  w->chkUseDegree2.SetValue(0);
  EXPECT_EQ(w->Text2(3).Text(), "3.140");
  EXPECT_EQ(w->Text2(4).Text(), "6.280");
  w->chkUseDegree2.SetValue(1);
  EXPECT_EQ(w->Text2(4).Text(), "360.0");
}

TEST_F(WindowRig, NumberFiltersTakeBackWhatTheUserMistypes) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"1a", "1"}, {"-", "-"}, {"--", "-"}, {"0.5", "0.5"}, {"+", "+"},
                        {"-1e5", "-15"}, {"2.", "2."}, {"1,5", "15"}, {" 7", " 7"}, {"x", ""}};
  std::vector<TextBox*> boxes{&w->Text1(0), &w->Text2(2), &w->Text1(3), &w->Text2(4),
                              &w->txtVar1, &w->txtVar2};
  for (TextBox* box : boxes) {
    bool onParameterTab = box == &w->Text1(3) || box == &w->Text2(4);
    w->SSTab1.UserSelectTab(onParameterTab ? 1 : 0);
    for (const Case& c : cases) {
      box->SetText("");
      box->UserType(c.typed);
      EXPECT_EQ(box->Text(), c.shown) << box->Name() << box->Index() << " typed " << c.typed;
    }
  }
  // The user may empty a box completely.
  TextBox& b = w->Text2(0);
  b.SetText("");
  b.UserType("12");
  b.UserBackspace();
  b.UserBackspace();
  EXPECT_EQ(b.Text(), "");
  // Only the user's typing is corrected, and only in the box that changed.
  w->Text1(1).SetText("1a");
  EXPECT_EQ(w->Text1(1).Text(), "1a");
  w->Text2(1).UserType("3");
  EXPECT_EQ(w->Text1(1).Text(), "1a");
  EXPECT_EQ(w->Text2(1).Text(), " 23");
  // Formula boxes are not filtered.
  w->Text3.SetText("");
  w->Text3.UserType("sin(x)=0");
  EXPECT_EQ(w->Text3.Text(), "sin(x)=0");
}

TEST_F(WindowRig, GridScrollBarsAndTheirLabels) {
  // "XYZ" checked: HScroll2 sets all three counts.
  w->HScroll2.UserSetValue(20);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w->Hscroll1(i).Value(), 20);
    EXPECT_EQ(w->Label3(i).Caption(), "20");
  }
  EXPECT_EQ(w->lblXYZ.Caption(), " 20× 20× 20");
  EXPECT_TRUE(w->Picture1.HasFocus());
  // Unchecked: one axis at a time, and HScroll2 only moves the focus.
  w->chkXYZ.UserClick();
  w->Hscroll1(1).UserSetValue(7);
  EXPECT_EQ(w->Label3(1).Caption(), "7");
  EXPECT_EQ(w->lblXYZ.Caption(), "20×7×20");
  w->txtVar1.SetFocus();
  w->HScroll2.UserSetValue(5);
  EXPECT_EQ(w->Hscroll1(0).Value(), 20);
  EXPECT_EQ(w->lblXYZ.Caption(), "20×7×20");
  EXPECT_TRUE(w->Picture1.HasFocus());
  // Parametric steps.
  w->HScroll3(1).SetValue(55);
  EXPECT_EQ(w->Label17(1).Caption(), "55");
}

TEST_F(WindowRig, ExampleListFillsFormulaAndRegionOnly) {
  w->optCood(1).UserClick();
  w->SSTab1.UserSelectTab(0);
  const auto& table = eval::exampleData().ExampleTable;
  int row = 5;
  w->Combo1.UserSelect(row);
  EXPECT_EQ(w->Text3.Text(), table[row].Expression + "=0");
  EXPECT_EQ(w->Text1(0).Text(), numtext::SignedNumberText(table[row].X1));
  EXPECT_EQ(w->Text2(2).Text(), numtext::SignedNumberText(table[row].Z2));
  EXPECT_EQ(w->state.PanelCoordinate, 1);  // the coordinate system stays
  EXPECT_EQ(w->txtCondition.Text(), "1-x=0");
  EXPECT_EQ(numtext::SignedNumberText(0.5), " .5");
}

TEST_F(WindowRig, CustomFormulaSwitch) {
  w->Combo1.UserSelect(3);
  w->Text3.SetText("x+y+z=0");
  w->chkStyle(2).SetValue(0);
  w->chkUseMyEngine.UserClick();
  EXPECT_FALSE(eval::evalState().UseParser);
  EXPECT_TRUE(w->Text3.Locked());
  EXPECT_TRUE(w->txtCondition.Locked());
  EXPECT_EQ(w->Text3.Text(), eval::exampleData().ExampleTable[3].Expression + "=0");
  EXPECT_EQ(w->txtCondition.Text(), "y^2-x-z^2=0");
  EXPECT_FALSE(w->chkStyle(2).Enabled());
  EXPECT_EQ(w->chkStyle(2).Value(), 1);
  EXPECT_EQ(w->chkStyle(3).Value(), 1);
  w->Text3.UserType("zz");  // read-only for the user
  EXPECT_EQ(w->Text3.Text(), eval::exampleData().ExampleTable[3].Expression + "=0");
  w->chkUseMyEngine.UserClick();
  EXPECT_TRUE(eval::evalState().UseParser);
  EXPECT_FALSE(w->Text3.Locked());
  EXPECT_TRUE(w->chkStyle(3).Enabled());
  EXPECT_EQ(w->Text3.Text(), eval::exampleData().ExampleTable[3].Expression + "=0");
}

TEST_F(WindowRig, ParameterNamesShowAndHideTheSecondParameter) {
  w->SSTab1.UserSelectTab(1);
  w->Option4.UserClick();
  EXPECT_EQ(w->Label15(0).Caption(), "t");
  EXPECT_EQ(w->Label16(0).Caption(), "t");
  for (forms::Control* c : std::initializer_list<forms::Control*>{&w->Label15(1), &w->Text1(4), &w->Text2(4),
                                                                  &w->Label16(1), &w->HScroll3(1), &w->Label17(1)})
    EXPECT_FALSE(c->Visible()) << c->Name();
  EXPECT_EQ(eval::evalState().ParamOption, eval::kParamT);
  EXPECT_FALSE(w->Option2.Value());
  w->Option3.UserClick();
  EXPECT_EQ(w->Label15(1).Caption(), "y");
  EXPECT_EQ(w->Label16(0).Caption(), "x");
  EXPECT_TRUE(w->Text2(4).Visible());
  EXPECT_TRUE(w->HScroll3(1).Visible());
  EXPECT_EQ(eval::evalState().ParamOption, eval::kParamXY);
  w->Option2.UserClick();
  EXPECT_EQ(w->Label15(0).Caption(), "u");
  EXPECT_EQ(eval::evalState().ParamOption, eval::kParamUV);
}

TEST_F(WindowRig, TabSwitchSetsTheModeAndFillsOnlyAnEmptyParametricPanel) {
  int before = calls.changeView;
  w->SSTab1.UserSelectTab(1);
  EXPECT_TRUE(w->optPara.Value());
  EXPECT_FALSE(w->optBase.Value());
  EXPECT_TRUE(w->state.ParamMode);
  EXPECT_GT(calls.changeView, before);
  EXPECT_EQ(w->Check1(1).Value(), 1);
  EXPECT_EQ(w->chkUseDegree2.Value(), 0);
  EXPECT_EQ(w->txtFunction(0).Text(), "cosu*cosv");
  EXPECT_EQ(w->txtFunction(1).Text(), "cosu*sinv");
  EXPECT_EQ(w->txtFunction(2).Text(), "sinu");
  EXPECT_EQ(w->Text1(3).Text(), "-1.00");
  EXPECT_EQ(w->Text2(3).Text(), "1.00");
  EXPECT_EQ(w->Text1(4).Text(), "0.00");
  EXPECT_EQ(w->Text2(4).Text(), "6.28");
  EXPECT_TRUE(w->Picture1.HasFocus());

  // The user's own formulas and bounds survive a switch away and back.
  w->txtFunction(0).SetText("u");
  w->txtFunction(1).SetText("v");
  w->txtFunction(2).SetText("u*v");
  w->Text2(3).SetText("2");
  w->Option4.UserClick();
  w->SSTab1.UserSelectTab(0);
  EXPECT_TRUE(w->optBase.Value());
  EXPECT_FALSE(w->state.ParamMode);
  w->SSTab1.UserSelectTab(1);
  EXPECT_EQ(w->txtFunction(2).Text(), "u*v");
  EXPECT_EQ(w->Text2(3).Text(), "2");
  EXPECT_TRUE(w->Option4.Value());  // the option stays with the formulas
  EXPECT_FALSE(w->Text2(4).Visible());
  // A box the user emptied gets its default back.
  w->txtFunction(1).SetText("");
  w->SSTab1.UserSelectTab(0);
  w->SSTab1.UserSelectTab(1);
  EXPECT_EQ(w->txtFunction(1).Text(), "cosu*sinv");
  EXPECT_EQ(w->txtFunction(0).Text(), "u");
}

TEST_F(WindowRig, TabRoundTripKeepsTheOptionAndDegreeOfTheUsersCurve) {
  w->SSTab1.UserSelectTab(1);
  w->Option4.UserClick();
  w->chkUseDegree2.UserClick();
  ASSERT_EQ(w->chkUseDegree2.Value(), 1);
  w->txtFunction(0).SetText("cost");
  w->txtFunction(1).SetText("sint");
  w->txtFunction(2).SetText("t/5");
  w->Text1(3).SetText("0");
  w->Text2(3).SetText("360");
  w->Command5.Click();
  ASSERT_TRUE(services.messages.shown.empty()) << services.messages.shown[0].text;
  ASSERT_TRUE(w->state.ParamIsCurve);
  const int vertices = mesh::graphs().ParamCurve.VerticesNumber;
  ASSERT_GT(vertices, 0);

  w->SSTab1.UserSelectTab(0);
  w->SSTab1.UserSelectTab(1);
  EXPECT_TRUE(w->Option4.Value());
  EXPECT_FALSE(w->Option2.Value());
  EXPECT_EQ(w->Label15(0).Caption(), "t");
  EXPECT_FALSE(w->Text1(4).Visible());
  EXPECT_EQ(eval::evalState().ParamOption, eval::kParamT);
  EXPECT_EQ(w->chkUseDegree2.Value(), 1);
  EXPECT_EQ(w->Text1(3).Text(), "0");
  EXPECT_EQ(w->Text2(3).Text(), "360");
  // The same curve plots again, in degrees: one turn of the helix.
  mesh::graphs().ParamCurve = {};
  w->Command5.Click();
  EXPECT_TRUE(services.messages.shown.empty()) << services.messages.shown[0].text;
  EXPECT_TRUE(w->state.ParamIsCurve);
  EXPECT_EQ(mesh::graphs().ParamCurve.VerticesNumber, vertices);
  EXPECT_EQ(eval::evalState().ParamX, "cos(t)");

  // An emptied panel gets the unit sphere with its own settings back.
  for (int i = 0; i < 3; ++i) w->txtFunction(i).SetText("");
  w->SSTab1.UserSelectTab(0);
  w->SSTab1.UserSelectTab(1);
  EXPECT_TRUE(w->Option2.Value());
  EXPECT_FALSE(w->Option4.Value());
  EXPECT_TRUE(w->Text2(4).Visible());
  EXPECT_EQ(w->chkUseDegree2.Value(), 0);
  EXPECT_EQ(w->txtFunction(0).Text(), "cosu*cosv");
  EXPECT_EQ(w->Text2(3).Text(), "1.00");
  EXPECT_EQ(w->Text2(4).Text(), "6.28");
}

TEST_F(WindowRig, DisplayModeButtonsFollowTheMenus) {
  calls.refuseSoftware = true;
  w->optSF.UserClick();
  EXPECT_EQ(calls.menuSf, 1);
  EXPECT_TRUE(w->optOG.Value());
  EXPECT_FALSE(w->optSF.Value());
  calls.refuseSoftware = false;
  w->optSF.UserClick();
  EXPECT_TRUE(w->optSF.Value());
  EXPECT_FALSE(w->optOG.Value());
  EXPECT_TRUE(w->state.SoftwareMode);
  w->optOG.UserClick();
  EXPECT_TRUE(w->optOG.Value());
  EXPECT_FALSE(w->state.SoftwareMode);
  EXPECT_TRUE(w->menuOG.Checked());
}

}  // namespace
