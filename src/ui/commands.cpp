// The toolbar and the "File", "Operate", "Calculate" and "Help" menus: the dispatch to the
// work commands, the precision pair, "Clean", "New", "Set Color", "Help" and "Exit".
#include "mesh/graph_records.h"
#include "mesh/graph_reset.h"
#include "platform/numtext.h"
#include "ui/colour_window.h"
#include "ui/formula_panel.h"
#include "ui/help_window.h"
#include "ui/main_window.h"

namespace velmora::ui {

// Keys not listed do nothing. "plotd" and "plotp" act only when their own option button is
// selected.
void Fom3d::Toolbar1_ButtonClick(const std::string& key) {
  if (key == "opend") {
    menuOpenFile_Click();
  } else if (key == "saved") {
    menuSave_Click();
  } else if (key == "newd") {
    menuClear_Click();
  } else if (key == "plotd") {
    if (optBase.Value()) Command1_Click();
  } else if (key == "cutd") {
    cmdCalCut_Click();
  } else if (key == "plotp") {
    if (optPara.Value()) Command5_Click();
  } else if (key == "setdp") {
    Command2_Click();
  } else if (key == "expred") {
    ToggleExpressionView(*this);
  }
}

void Fom3d::menuPlotd_Click() {
  if (optBase.Value()) Command1_Click();
}

void Fom3d::menuCutd_Click() {
  if (optBase.Value()) cmdCalCut_Click();
}

void Fom3d::menuSetP_Click() { Command2_Click(); }

// The precision pair: the entry clicked becomes the ticked one, then Solid A is plotted
// again with that precision.
void Fom3d::menuTET_Click() {
  menuTET.SetChecked(true);
  menuCubes.SetChecked(false);
  Command1_Click();
}

void Fom3d::menuCubes_Click() {
  menuCubes.SetChecked(true);
  menuTET.SetChecked(false);
  Command1_Click();
}

void Fom3d::ClearAllGraphs() {
  // The graph data is cleared before RebuildScene, so the rebuilt scene holds no graph.
  mesh::ClearGraphData();
  RebuildScene();
  ReleaseGL();
  Picture1.Cls();
  Picture1.Refresh();
  Check1(0).SetValue(0);
  mesh::graphs().SolidA.Def.Expression.assign(1, ' ');  // a single blank
}

void Fom3d::menuCl_Click() { ClearAllGraphs(); }

// "New" is "Clean" followed by the default formulas, switches and bounds: the u range 0..3.14, the
// v range 0..6.28 and the first coordinate option.
void Fom3d::menuClear_Click() {
  ClearAllGraphs();
  Text3.SetText("(x^2+y^2-1)*(x^2+z^2-1)-1=0");
  txtCondition.SetText("y^2-x-z^2=0");
  txtVar1.SetText("");
  txtVar2.SetText("");
  chkUseDegree.SetValue(0);
  chkXYZ.SetValue(1);
  chkUseDegree2.SetValue(0);
  for (int i = 0; i < 3; ++i) txtFunction(i).SetText("");
  Text1(3).SetText(numtext::IntegerText(0));
  Text2(3).SetText(numtext::LocaleNumberText(3.14));
  Text1(4).SetText(numtext::IntegerText(0));
  Text2(4).SetText(numtext::LocaleNumberText(6.28));
  optCood(0).SetValue(true);
}

void Fom3d::menuColor_Click() {
  // An open window is only brought to the front. Otherwise a new FrmColor is built, and the
  // unique_ptr destroys the old one.
  if (colour_ && colour_->form.Loaded() && !colour_->form.Unloaded()) {
    colour_->form.Show();
    colour_->form.SetFocus();
    return;
  }
  colour_ = std::make_unique<FrmColor>(*this);
  colour_->form.Show();
}

void Fom3d::helpd_Click() {
  if (help_ && help_->form.Loaded() && !help_->form.Unloaded()) {
    help_->form.Show();
    help_->form.SetFocus();
    return;
  }
  // This follows the same rule as the colour window: reuse while loaded, otherwise replace.
  help_ = std::make_unique<FomHelpSh>();
  help_->form.Show();
}

void Fom3d::menuExit_Click() { form.Unload(); }

}  // namespace velmora::ui
