// The input panel's handlers: coordinate systems with their defaults, the degree and radian
// conversions, the example list, the custom-formula switch, the grid counts, the number
// filters of the bound boxes, the parameter names, the tab switch and the two modes.
#include <array>
#include <cmath>

#include "eval/evaluation.h"
#include "eval/example_check.h"
#include "eval/examples.h"
#include "platform/numtext.h"
#include "ui/formula_panel.h"
#include "ui/main_window.h"

namespace velmora::ui {
namespace {

// The defaults that a coordinate system writes into the panel.
struct CoordinateDefaults {
  const char* degreeBounds[6];   // lower, upper of each coordinate, "Degree" checked
  const char* radianBounds[6];   // the same, "Degree" unchecked
  const char* formula;
  const char* condition;
  const char* letters[3];        // captions of Label1(0..2)
  const char* letterFonts[3];    // their fonts ("" keeps the font)
  const char* planes[3];         // captions of Option1(0..2)
};

const std::array<CoordinateDefaults, 3> kCoordinates = {{
    {{"-2", "2", "-2", "2", "-2", "2"},
     {"-2", "2", "-2", "2", "-2", "2"},
     "(x^2+y^2-1)*(x^2+z^2-1)-1=0",
     "y^2-x-z^2=0",
     {"x", "y", "z"},
     {"", "arial", "arial"},
     {"XY", "YZ", "XZ"}},
    {{"0", "5", "0", "360", "-3.14", "3.14"},
     {"0", "5", "0", "6.28", "-3.14", "3.14"},
     "(5*cos(z)^2-1)/3-x=0",
     "1-x=0",
     {"r", "q", "z"},
     {"", "symbol", "arial"},
     {"rt", "tZ", "rZ"}},
    {{"0", "5", "0", "180", "0", "180"},
     {"0", "5", "0", "3.14", "0", "3.14"},
     "sint*sin(p^2)-r=0",
     "",
     {"r", "q", "f"},
     {"", "symbol", "symbol"},
     {"rt", "tp", "rp"}},
}};

constexpr double kDegreesPerUnit = 180 / 3.14;  // the panel's own factors (not pi)
constexpr double kUnitsPerDegree = 3.14 / 180;

// The parametric panel's defaults (the unit sphere, radians).
const char* const kParamFormulas[3] = {"cosu*cosv", "cosu*sinv", "sinu"};

}  // namespace

void Fom3d::optCood_Click(int index) {
  if (index < 0 || index > 2) return;
  for (int i = 0; i < 3; ++i)
    if (i != index) optCood(i).SetValue(false);
  const CoordinateDefaults& d = kCoordinates[static_cast<size_t>(index)];
  chkUseDegree.SetVisible(index != 0);
  const char* const* bounds = chkUseDegree.Value() == 1 ? d.degreeBounds : d.radianBounds;
  for (int i = 0; i < 3; ++i) {
    Text1(i).SetText(bounds[2 * i]);
    Text2(i).SetText(bounds[2 * i + 1]);
  }
  Text3.SetText(d.formula);
  txtCondition.SetText(d.condition);
  for (int i = 0; i < 3; ++i) {
    Label1(i).SetCaption(d.letters[i]);
    if (*d.letterFonts[i] != '\0') Label1(i).SetFontName(d.letterFonts[i]);
  }
  state.PanelCoordinate = static_cast<int16_t>(index);
  for (int i = 0; i < 3; ++i) Option1(i).SetCaption(d.planes[i]);
}

// Converts each box between degrees and radians with the panel's factor. A box whose text is
// not a number (empty, a lone sign) is left as it is.
void Fom3d::ConvertDegreeBoxes(std::initializer_list<TextBox*> boxes, bool toDegrees) {
  for (TextBox* box : boxes) {
    std::optional<double> v = numtext::ParseNumber(box->Text());
    if (!v) continue;
    if (toDegrees) {
      box->SetText(numtext::PatternText(*v * kDegreesPerUnit, "0.0"));
    } else {
      box->SetText(numtext::PatternText(*v * kUnitsPerDegree, "0.000"));
    }
  }
}

void Fom3d::chkUseDegree_Click() {
  bool toDegrees = chkUseDegree.Value() == 1;
  switch (state.PanelCoordinate) {
    case 1:
      ConvertDegreeBoxes({&Text1(1), &Text2(1)}, toDegrees);
      break;
    case 2:
      Text1(0).SetText(numtext::IntegerText(0));
      ConvertDegreeBoxes({&Text1(1), &Text2(1), &Text1(2), &Text2(2)}, toDegrees);
      break;
    default:
      break;
  }
}

void Fom3d::chkUseDegree2_Click() {
  ConvertDegreeBoxes({&Text1(3), &Text2(3), &Text1(4), &Text2(4)}, chkUseDegree2.Value() == 1);
}

void Fom3d::Combo1_Click() {
  const auto& table = eval::exampleData().ExampleTable;
  int i = Combo1.ListIndex();
  if (i < 0 || i >= static_cast<int>(table.size())) return;
  const eval::FunctionDef& row = table[static_cast<size_t>(i)];
  Text3.SetText(row.Expression + "=0");
  const double bounds[6] = {row.X1, row.X2, row.Y1, row.Y2, row.Z1, row.Z2};
  for (int k = 0; k < 3; ++k) {
    Text1(k).SetText(numtext::SignedNumberText(bounds[2 * k]));
    Text2(k).SetText(numtext::SignedNumberText(bounds[2 * k + 1]));
  }
  // An example whose text the parser does not read (a name it does not know, a number
  // written ".1") plots only through its own evaluator: choosing it unticks "自定义". The
  // example without a text leaves the switch, so that its box stays open for a formula (its
  // evaluator's x^2+y^2+z^2 is 0 only at the origin). The selection made while the window
  // loads leaves the switch ticked, as the program starts.
  if (form.Visible() && chkUseMyEngine.Value() == 1 && !row.Expression.empty() &&
      !eval::ParserReadsExample(row, state.PanelCoordinate != 0))
    chkUseMyEngine.SetValue(0);
}

void Fom3d::chkUseMyEngine_Click() {
  if (chkUseMyEngine.Value() == 1) {
    eval::evalState().UseParser = true;
    Text3.SetLocked(false);
    txtCondition.SetLocked(false);
    chkStyle(2).SetEnabled(true);
    chkStyle(3).SetEnabled(true);
    return;
  }
  eval::evalState().UseParser = false;
  Text3.SetLocked(true);
  txtCondition.SetLocked(true);
  txtCondition.SetText("y^2-x-z^2=0");
  const auto& table = eval::exampleData().ExampleTable;
  int i = Combo1.ListIndex();
  if (i >= 0 && i < static_cast<int>(table.size()))
    Text3.SetText(table[static_cast<size_t>(i)].Expression + "=0");
  chkStyle(2).SetEnabled(false);
  chkStyle(3).SetEnabled(false);
  chkStyle(2).SetValue(1);
  chkStyle(3).SetValue(1);
}

void Fom3d::Hscroll1_Change(int index) {
  if (!form.Visible()) return;
  Label3(index).SetCaption(numtext::IntegerText(Hscroll1(index).Value()));
  if (chkXYZ.Value() == 0)
    lblXYZ.SetCaption(Label3(0).Caption() + "×" + Label3(1).Caption() + "×" + Label3(2).Caption());
  Picture1.SetFocus();
}

void Fom3d::HScroll2_Change() {
  if (chkXYZ.Value() == 1) {
    std::string n = numtext::SignedNumberText(HScroll2.Value());
    lblXYZ.SetCaption(n + "×" + n + "×" + n);
    if (!form.Visible()) return;
    for (int i = 0; i < 3; ++i) Hscroll1(i).SetValue(HScroll2.Value());
  }
  Picture1.SetFocus();
}

void Fom3d::HScroll3_Change(int index) {
  Label17(index).SetCaption(numtext::IntegerText(HScroll3(index).Value()));
  Picture1.SetFocus();
}

// The filter of the number boxes: the text, without blanks at its ends, must be empty, a
// single sign or digit, or a number. Anything else the user types is taken back at once;
// a text written by the program is never changed here.
void Fom3d::NumberFilter(TextBox& box) {
  std::string_view t = box.Text();
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  bool ok;
  if (t.empty()) {
    ok = true;
  } else if (t.size() == 1) {
    ok = t[0] == '-' || t[0] == '+' || (t[0] >= '0' && t[0] <= '9');
  } else {
    ok = numtext::IsNumeric(t);
  }
  if (!ok && box.UserTyping()) box.TakeBackTyping();
}

void Fom3d::Text1_Change(int index) { NumberFilter(Text1(index)); }
void Fom3d::Text2_Change(int index) { NumberFilter(Text2(index)); }
void Fom3d::txtVar1_Change() { NumberFilter(txtVar1); }
void Fom3d::txtVar2_Change() { NumberFilter(txtVar2); }

// Names the parameters for the options "u, v" and "x, y" (two parameters, both shown) or
// "t" (second == nullptr: one parameter, the second's controls hidden), selects the
// option's button and tells the evaluator which letters to write the parameters into.
void Fom3d::NameParameters(OptionButton& chosen, const char* first, const char* second) {
  bool two = second != nullptr;
  Label15(0).SetCaption(first);
  if (two) Label15(1).SetCaption(second);
  for (forms::Control* c : std::initializer_list<forms::Control*>{&Label15(1), &Text1(4), &Text2(4)})
    c->SetVisible(two);
  chosen.SetValue(true);
  for (OptionButton* o : paramGroup_)
    if (o != &chosen) o->SetValue(false);
  Label16(0).SetCaption(first);
  if (two) Label16(1).SetCaption(second);
  for (forms::Control* c : std::initializer_list<forms::Control*>{&Label16(1), &HScroll3(1), &Label17(1)})
    c->SetVisible(two);
  eval::evalState().ParamOption = &chosen == &Option2 ? eval::kParamUV
                                  : &chosen == &Option3 ? eval::kParamXY
                                                        : eval::kParamT;
}

void Fom3d::Option2_Click() { NameParameters(Option2, "u", "v"); }
void Fom3d::Option3_Click() { NameParameters(Option3, "x", "y"); }
void Fom3d::Option4_Click() { NameParameters(Option4, "t", nullptr); }

void Fom3d::SSTab1_Click(int previousTab) {
  auto hideFormulaPanel = [this] {
    if (Picture2.Visible()) {
      Picture2.SetVisible(false);
      ToggleExpressionView(*this);
    }
  };
  if (SSTab1.Tab() == 0) {
    optPara.SetValue(false);
    optBase.SetValue(true);
    hideFormulaPanel();
    return;
  }
  optBase.SetValue(false);
  optPara.SetValue(true);
  // The unit sphere goes only into an empty panel: formulas the user wrote stay, and so do
  // the bounds, the parameter names and the "Degree" box that belong to them.
  bool allEmpty = true;
  for (int i = 0; i < 3; ++i) allEmpty = allEmpty && txtFunction(i).Text().empty();
  Check1(1).SetValue(1);
  if (allEmpty) {
    Option2.SetValue(true);
    Option3.SetValue(false);
    Option4.SetValue(false);
    chkUseDegree2.SetValue(0);
  }
  hideFormulaPanel();
  for (int i = 0; i < 3; ++i)
    if (txtFunction(i).Text().empty()) txtFunction(i).SetText(kParamFormulas[i]);
  if (allEmpty) {
    Text1(3).SetText("-1.00");
    Text2(3).SetText("1.00");
    Text1(4).SetText("0.00");
    Text2(4).SetText("6.28");
  }
}

void Fom3d::optBase_Click() {
  optPara.SetValue(!optBase.Value());
  state.ParamMode = optPara.Value();
  ChangeView();
  Picture1.SetFocus();
}

void Fom3d::optPara_Click() {
  optBase.SetValue(!optPara.Value());
  state.ParamMode = optPara.Value();
  ChangeView();
  Picture1.SetFocus();
}

void Fom3d::optOG_Click() {
  if (view.menuOG_Click) view.menuOG_Click();
  if (state.Unloaded) return;
  optOG.SetValue(menuOG.Checked());
  optSF.SetValue(!menuOG.Checked());
}

void Fom3d::optSF_Click() {
  if (view.menuSf_Click) view.menuSf_Click();
  // The software loop may have run until the window was closed.
  if (state.Unloaded) return;
  optSF.SetValue(menuSf.Checked());
  optOG.SetValue(!menuSf.Checked());
}

}  // namespace velmora::ui
