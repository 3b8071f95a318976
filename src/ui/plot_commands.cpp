// The plot commands of the main window: Plot A (Solid A), Plot B (Solid A cut by Solid B),
// the parametric plot (surface or curve), the second parametric surface and Calculate Value.
//
// Each command checks the panel's input in a fixed order and stops at the first failure with
// one message box; it prepares the evaluation texts, has the meshers build the graph, places
// it in the display space, writes the statistics and rebuilds the scene.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "eval/evaluation.h"
#include "eval/examples.h"
#include "eval/formula_text.h"
#include "eval/view_settings.h"
#include "mesh/graph_records.h"
#include "mesh/implicit_mesher.h"
#include "mesh/mapping.h"
#include "mesh/param_curve.h"
#include "mesh/param_surface.h"
#include "mesh/placement.h"
#include "mesh/roots.h"
#include "mesh/cut.h"
#include "mesh/stretch.h"
#include "platform/numtext.h"
#include "platform/services.h"
#include "ui/display_switch.h"
#include "ui/main_window.h"
#include "ui/solid_placement.h"

namespace velmora::ui {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;

constexpr const char* kEnterNumber = "Please enter number.";
constexpr const char* kEnterNumberB = "Please enter number!";
constexpr const char* kRadius = "Radius >0 in the coordinate system of  sylinder and of sphere.";
constexpr const char* kRegionZero = "The Region to plot must be over 0.";
constexpr const char* kUpperBelowLower = "Upper limit must be over lower limit.";
constexpr const char* kPhiRange = "The third region (angle) is from 0 to 180.";
constexpr const char* kExpressionError = "Expreesion is error!";
constexpr const char* kNoSolid = "Curved surface or solid is not exist.";
constexpr const char* kParamRegionZero = "The region to plot must be over 0.";
constexpr const char* kComputeFailed =
    "The graph could not be computed (not enough memory or a numeric failure). The previous "
    "graph is kept.";

void Say(const char* text) { platform::services().messages->Show(text); }

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

double Number(const forms::TextBox& box) { return numtext::ParseNumber(box.Text()).value_or(0); }

// The trailing "=0" of an implicit formula, cut off; false when it is missing.
bool CutEqualsZero(const std::string& s, std::string& out) {
  if (s.size() < 2 || s.compare(s.size() - 2, 2, "=0") != 0) return false;
  out = s.substr(0, s.size() - 2);
  return true;
}

// True when the grid was sampled and the formula failed at every sampled grid point (the
// outer layer of the grid is never sampled: its points keep the index 0).
bool EvaluationFailedEverywhere(const mesh::SolidGraph& g) {
  const size_t n = std::min<size_t>(static_cast<size_t>(std::max(g.GridPointsNumber, 0)) + 1,
                                    g.GridPoints.size());
  bool sampled = false;
  for (size_t i = 1; i < n; ++i) {
    const mesh::GridPoint& p = g.GridPoints[i];
    if (p.I == 0) continue;
    if (!p.Invalid) return false;
    sampled = true;
  }
  return sampled;
}

bool HasNoExtent(const mesh::SolidGraph& g) {
  return g.XMax == g.XMin && g.YMax == g.YMin && g.ZMax == g.ZMin;
}

// Runs one computation of a mesher. Any failure inside it (memory, a numeric error) is caught
// here and shown as one message; the caller then puts the previous graph back.
template <typename Compute>
bool Computed(Compute&& compute) {
  try {
    compute();
    return true;
  } catch (...) {
    platform::services().progress->SetVisible(false);
    Say(kComputeFailed);
    return false;
  }
}

bool BuildSolid(mesh::SolidGraph& g, const view::PlotRegion& r, bool tetrahedra) {
  return Computed([&] {
    mesh::BuildImplicitMesh(g, r.XMax, r.XMin, r.YMax, r.YMin, r.ZMax, r.ZMin, r.XDiv, r.YDiv,
                            r.ZDiv, tetrahedra);
  });
}

// The coordinate system chosen by the buttons "Rectangular", "Cylinder" and "Sphere".
int16_t PanelChoice(Fom3d& w) {
  return static_cast<int16_t>(w.optCood[1].Value() ? 1 : w.optCood[2].Value() ? 2 : 0);
}

void ClearCalculateValue(Fom3d& w) {
  auto& g = mesh::graphs();
  w.List1.Clear();
  g.RootCount = 0;
  g.RootPoints.clear();
  g.Roots.clear();
  g.LinePoints.clear();
  g.LinePointCount = 0;
}

// The checks shared by Plot A and Plot B, up to the φ range (steps 2 to 7 of Plot A). Fills
// the window's PlotRegion; returns false after showing the message of the first failure.
bool CheckImplicitRegion(Fom3d& w, const char* numberMessage) {
  for (int i = 0; i < 3; ++i) {
    if (!numtext::IsNumeric(w.Text1[i].Text()) || !numtext::IsNumeric(w.Text2[i].Text())) {
      Say(numberMessage);
      return false;
    }
  }
  const int coordinate = PanelChoice(w);
  if (coordinate != 0 && Number(w.Text1[0]) < 0) {
    Say(kRadius);
    w.Text1[0].SetFocus();
    w.Text1[0].SetSelStart(0);
    return false;
  }
  view::PlotRegion& r = w.state.Region;
  r.XMax = Number(w.Text2[0]);
  r.XMin = Number(w.Text1[0]);
  r.YMax = Number(w.Text2[1]);
  r.YMin = Number(w.Text1[1]);
  r.ZMax = Number(w.Text2[2]);
  r.ZMin = Number(w.Text1[2]);
  r.XDiv = static_cast<int16_t>(w.Hscroll1[0].Value());
  r.YDiv = static_cast<int16_t>(w.Hscroll1[1].Value());
  r.ZDiv = static_cast<int16_t>(w.Hscroll1[2].Value());
  if (r.XMax == r.XMin || r.YMax == r.YMin || r.ZMax == r.ZMin) {
    Say(kRegionZero);
    return false;
  }
  if (r.XMax < r.XMin || r.YMax < r.YMin || r.ZMax < r.ZMin) {
    Say(kUpperBelowLower);
    return false;
  }
  const double pi = eval::exampleData().Pi;
  if (w.chkUseDegree.Value() == 1 && coordinate != 0) {
    r.YMax = pi * r.YMax / 180;
    r.YMin = pi * r.YMin / 180;
    if (coordinate == 2) {
      r.ZMax = pi * r.ZMax / 180;
      r.ZMin = pi * r.ZMin / 180;
    }
  }
  if (coordinate == 2 && (r.ZMin < 0 || r.ZMax > pi)) {
    Say(kPhiRange);
    return false;
  }
  return true;
}

// Moves and scales the solids into the display space with Solid A's centre and scale, and
// writes the corner labels from Solid A's box. False (after the message) when a cylindrical
// or spherical Solid A has no extent.
bool PlaceSolids(Fom3d& w, bool withSolidB) {
  auto& g = mesh::graphs();
  mesh::SolidGraph& a = g.SolidA;
  if (a.Def.Coordinate != 0) mesh::MapToCartesian(a);
  if (withSolidB && g.SolidB.Def.Coordinate != 0) mesh::MapToCartesian(g.SolidB);
  const double cx = a.CentreX, cy = a.CentreY, cz = a.CentreZ;
  mesh::TranslateMesh(a, -cx, -cy, -cz);
  if (withSolidB) mesh::TranslateMesh(g.SolidB, -cx, -cy, -cz);
  if (a.Def.Coordinate != 0) {
    if (HasNoExtent(a)) {
      Say(kNoSolid);
      return false;
    }
    // The mesher runs the radius from -XMax; the definition keeps the user's bounds.
    a.Def.X1 = w.state.Region.XMin;
    a.Def.X2 = w.state.Region.XMax;
  }
  const double s = DisplayScale(a);
  mesh::ScaleMesh(a, s);
  if (withSolidB) mesh::ScaleMesh(g.SolidB, s);
  w.state.BorderMaxLabel = CornerLabel(a.XMax, a.YMax, a.ZMax);
  w.state.BorderMinLabel = CornerLabel(a.XMin, a.YMin, a.ZMin);
  return true;
}

}  // namespace

// Plot A: Solid A from the formula box over the panel's region and grid.
void Fom3d::Command1_Click() {
  auto& ev = eval::evalState();
  auto& g = mesh::graphs();
  ev.UseExprB = false;
  if (!CheckImplicitRegion(*this, kEnterNumber)) return;
  state.UseTetrahedra = menuTET.Checked();
  ev.GraphType = static_cast<int16_t>(Combo1.ListIndex());
  // The formula text is evaluated when the custom-formula switch is on; otherwise the chosen
  // example's own evaluator computes the solid.
  ev.UseParser = chkUseMyEngine.Value() == 1;
  std::string s = Lower(Text3.Text());
  eval::SqueezeSpaces(s);
  std::string expr;
  if (!CutEqualsZero(s, expr)) {
    Say(kExpressionError);
    return;
  }
  mesh::SolidGraph& a = g.SolidA;
  // Kept for a failed computation, which leaves the previous graph and its function.
  const eval::FunctionDef previousDef = a.Def;
  const std::string previousExprA = ev.ExprA;
  a.Def.Expression = expr;
  expr = eval::PrepareSolidText(expr, state.PanelCoordinate != 0);
  ev.ExprA = expr;
  a.Def.Coordinate = PanelChoice(*this);
  if (!BuildSolid(a, state.Region, state.UseTetrahedra)) {
    a.Def = previousDef;
    ev.ExprA = previousExprA;
    return;
  }
  state.SolidAUsedParser = ev.UseParser;
  state.SolidAGraphType = ev.GraphType;
  const bool failedEverywhere = EvaluationFailedEverywhere(a);
  if (!PlaceSolids(*this, false)) {
    WriteSolidStatistics(*this, a.TimeMs, 0, 0, 0);
    if (failedEverywhere) Say(kExpressionError);
    return;
  }
  WriteSolidStatistics(*this, a.TimeMs, a.VerticesNumber, a.TrianglesNumber, a.PolygonsNumber);
  if (failedEverywhere) Say(kExpressionError);

  if (state.SoftwareMode && TooLargeForSoftware(a)) SwitchToOpenGLForLargeMesh(*this);

  auto& settings = eval::displaySettings().CurrentSettings;
  settings.ShowAPlus = true;
  settings.ShowAMinus = true;
  settings.ShowBPlus = false;
  settings.ShowBMinus = false;
  settings.ShowCutLine = false;
  chkStyle[0].SetValue(1);
  chkStyle[1].SetValue(1);
  chkStyle[2].SetValue(0);
  chkStyle[3].SetValue(0);
  chkStyle[2].SetEnabled(false);
  chkStyle[3].SetEnabled(false);
  // Solid B is no longer drawn: its mesh goes with its vertex count, so that showing "B+"
  // or "B-" again (the custom-formula switch checks them) cannot bring back an old cut.
  mesh::ClearMesh(g.SolidB);
  ClearCalculateValue(*this);
  state.ParamMode = false;
  optBase.SetValue(true);
  RebuildScene();
  if (state.Unloaded) return;
  ChangeView();
}

// Plot B: Solid A (rebuilt or reused) and Solid B, each cut by the other's function.
void Fom3d::cmdCalCut_Click() {
  auto& ev = eval::evalState();
  auto& g = mesh::graphs();
  std::string condition = Lower(Trim(txtCondition.Text()));
  for (const char* gap : {" ", "\r\n"})
    for (size_t p; (p = condition.find(gap)) != std::string::npos;) condition.erase(p, std::string(gap).size());
  state.ConditionText = condition;
  if (condition.empty()) return;
  const uint32_t t0 = platform::services().clock->TickCount();
  if (!CheckImplicitRegion(*this, kEnterNumberB)) return;
  const int16_t c = PanelChoice(*this);
  state.UseTetrahedra = menuTET.Checked();
  std::string s = Lower(Text3.Text());
  eval::SqueezeSpaces(s);
  std::string exprA;
  if (!CutEqualsZero(s, exprA)) {
    Say(kExpressionError);
    return;
  }
  // Solid B's formula is checked before anything of Solid A changes.
  std::string b = state.ConditionText;
  eval::SqueezeSpaces(b);
  std::string exprB;
  if (!CutEqualsZero(b, exprB)) {
    Say(kExpressionError);
    return;
  }

  mesh::SolidGraph& a = g.SolidA;
  mesh::SolidGraph& sb = g.SolidB;
  const view::PlotRegion& r = state.Region;
  const bool reuse = exprA == a.Def.Expression && r.XMin == a.Def.X1 && r.YMin == a.Def.Y1 &&
                     r.ZMin == a.Def.Z1 && r.XMax == a.Def.X2 && r.YMax == a.Def.Y2 &&
                     r.ZMax == a.Def.Z2 && r.XDiv == a.XDiv && r.YDiv == a.YDiv &&
                     r.ZDiv == a.ZDiv && c == 0 && a.VerticesNumber > 0;
  // A failed computation puts both solids and their functions back as they were.
  const mesh::SolidGraph previousA = a;
  const mesh::SolidGraph previousB = sb;
  const std::string previousExprA = ev.ExprA, previousExprB = ev.ExprB;
  const int16_t previousRootCount = g.RootCount;
  const auto restore = [&] {
    a = previousA;
    sb = previousB;
    g.RootCount = previousRootCount;
    ev.ExprA = previousExprA;
    ev.ExprB = previousExprB;
    ev.UseExprB = false;
  };
  if (reuse) {
    exprA = eval::PrepareSolidText(exprA, false);
    ev.ExprA = exprA;
    if (a.AxisScaleX != 1 || a.AxisScaleY != 1 || a.AxisScaleZ != 1)
      mesh::ToggleEqualScale(a, false);
    // Back to the solid's own coordinates: undo the scale, then the whole accumulated move
    // (which also covers a later "Change Centrel").
    if (a.Scale != 0) mesh::ScaleMesh(a, 1 / a.Scale);
    mesh::TranslateMesh(a, -a.OffsetX, -a.OffsetY, -a.OffsetZ);
  } else {
    ev.GraphType = static_cast<int16_t>(Combo1.ListIndex());
    a.Def.Expression = exprA;
    ev.UseParser = chkUseMyEngine.Value() == 1;
    ev.UseExprB = false;
    exprA = eval::PrepareSolidText(exprA, state.PanelCoordinate != 0);
    ev.ExprA = exprA;
    a.Def.Coordinate = c;
    if (!BuildSolid(a, r, state.UseTetrahedra)) {
      restore();
      return;
    }
  }
  const bool solidAUsedParser = ev.UseParser;
  const int16_t solidAGraphType = ev.GraphType;

  sb.Def.Coordinate = c;
  sb.Def.Expression = b;
  ev.UseParser = true;
  exprB = eval::PrepareSolidText(exprB, c != 0);
  ev.ExprB = exprB;
  a.OtherDef = sb.Def;
  sb.OtherDef = a.Def;
  ev.UseExprB = true;
  const bool built = BuildSolid(sb, r, state.UseTetrahedra) && Computed([&] {
    mesh::CutMesh(a);
    ev.UseExprB = false;
    mesh::CutMesh(sb);
  });
  ev.UseExprB = false;
  if (!built) {
    restore();
    return;
  }
  // A new Solid A: its evaluator is recorded and the values found on the old one go.
  if (!reuse) {
    state.SolidAUsedParser = solidAUsedParser;
    state.SolidAGraphType = solidAGraphType;
    ClearCalculateValue(*this);
  }
  const bool failedEverywhere = EvaluationFailedEverywhere(sb) || EvaluationFailedEverywhere(a);
  if (!PlaceSolids(*this, true)) {
    if (failedEverywhere) Say(kExpressionError);
    return;
  }
  const uint32_t elapsed = platform::services().clock->TickCount() - t0;
  WriteSolidStatistics(*this, static_cast<int32_t>(elapsed), a.VerticesNumber + sb.VerticesNumber,
                       a.TrianglesNumber + sb.TrianglesNumber, a.PolygonsNumber + sb.PolygonsNumber);
  if (failedEverywhere) Say(kExpressionError);
  if (state.SoftwareMode && (TooLargeForSoftware(a) || TooLargeForSoftware(sb)))
    SwitchToOpenGLForLargeMesh(*this);
  chkStyle[2].SetEnabled(true);
  chkStyle[3].SetEnabled(true);
  state.ParamMode = false;
  RebuildScene();
  if (state.Unloaded) return;
  optBase.SetValue(true);
  ChangeView();
}

namespace {

// The parameter option of the frame "Paramater", as the evaluator reads it.
int32_t ParameterOption(const Fom3d& w) {
  if (w.Option2.Value()) return eval::kParamUV;
  if (w.Option3.Value()) return eval::kParamXY;
  if (w.Option4.Value()) return eval::kParamT;
  return eval::kParamNone;
}

// A component definition: the box text without blanks, in its own case.
eval::FunctionDef ComponentDef(const char* name, const std::string& text) {
  eval::FunctionDef d;
  d.Name = name;
  std::string e = text;
  e.erase(std::remove(e.begin(), e.end(), ' '), e.end());
  e.erase(std::remove(e.begin(), e.end(), '\t'), e.end());
  d.Expression = e;
  return d;
}

// Builds a parametric graph; after a failure inside the mesher the graph is put back as it
// was (its formulas included).
template <typename Graph, typename Build>
bool BuildParam(Graph& graph, Build&& build) {
  const Graph previous = graph;
  if (Computed(build)) return true;
  graph = previous;
  return false;
}

void EmptySurface(mesh::ParamGraph& p) {
  p.Vertices.clear();
  p.VerticesNumber = 0;
  p.Polygons.clear();
  p.PolygonsNumber = 0;
  p.BorderLines1.clear();
  p.BorderLines2.clear();
  p.BorderLines1Number = 0;
  p.BorderLines2Number = 0;
}

// Shows the parametric object just built: its "Show" box checked, the parametric mode, the
// scene rebuilt and drawn.
void ShowParametric(Fom3d& w, forms::CheckBox& show) {
  show.SetValue(1);
  w.state.ParamMode = true;
  w.optBase.SetValue(false);
  w.optPara.SetValue(true);
  w.RebuildScene();
  if (w.state.Unloaded) return;
  w.ChangeView();
  w.Picture1_Paint();
}

bool ReadBound(const forms::TextBox& box, double& out) {
  auto v = numtext::ParseNumber(Trim(box.Text()));
  if (!v) return false;
  out = *v;
  return true;
}

}  // namespace

// The parametric plot of the frame "Paramater": a surface over u, v (or x, y), or a curve
// over t.
void Fom3d::Command5_Click() {
  auto& ev = eval::evalState();
  auto& g = mesh::graphs();
  // The option "t" always means a curve, which reads only the bounds of t; otherwise the
  // hidden "激活参数v" box chooses between surface (checked) and curve.
  const int32_t option = ParameterOption(*this);
  const int surfaceState = option == eval::kParamT ? 0 : chkv.Value();
  double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
  if (!ReadBound(Text1[3], uMin) || !ReadBound(Text2[3], uMax) ||
      (option != eval::kParamT && (!ReadBound(Text1[4], vMin) || !ReadBound(Text2[4], vMax)))) {
    Say(kEnterNumber);
    return;
  }
  if (chkUseDegree2.Value() == 1) {
    const double pi = eval::exampleData().Pi;
    uMin = pi * uMin / 180;
    uMax = pi * uMax / 180;
    vMin = pi * vMin / 180;
    vMax = pi * vMax / 180;
  }
  if (uMin == uMax) {
    Say(kParamRegionZero);
    return;
  }
  ev.ParamOption = option;
  std::string* texts[3] = {&ev.ParamX, &ev.ParamY, &ev.ParamZ};
  for (int i = 0; i < 3; ++i) {
    std::string t = Lower(Trim(txtFunction[i].Text()));
    eval::SqueezeSpaces(t);
    eval::ReplaceE(t);
    if (option == eval::kParamUV) {
      eval::Replacequ(t);
      eval::Replaceqv(t);
    } else if (option == eval::kParamXY) {
      eval::Replaceq(t);
      eval::Replaceqy(t);
    } else if (option == eval::kParamT) {
      eval::Replaceqt(t);
    }
    eval::ReplaceRlog(t);
    *texts[i] = t;
  }
  eval::FunctionDef dx = ComponentDef("x", txtFunction[0].Text());
  eval::FunctionDef dy = ComponentDef("y", txtFunction[1].Text());
  eval::FunctionDef dz = ComponentDef("z", txtFunction[2].Text());
  g.ParamFailed = false;
  if (surfaceState == 2) return;
  if (surfaceState == 1) {
    if (vMin == vMax) {
      Say(kParamRegionZero);
      return;
    }
    mesh::ParamGraph& p = g.ParamSurface;
    if (!BuildParam(p, [&] {
          p.X = dx;
          p.Y = dy;
          p.Z = dz;
          mesh::BuildParamSurface(p, uMax, vMax, uMin, vMin,
                                  static_cast<int16_t>(HScroll3[0].Value()),
                                  static_cast<int16_t>(HScroll3[1].Value()));
        }))
      return;
    // A surface without extent: the mesher has said why. Only this surface is emptied; the
    // panel keeps what the user typed.
    if (g.ParamFailed) EmptySurface(p);
    lblVNum.SetCaption("顶点数量:" + numtext::SignedNumberText(p.VerticesNumber));
    lblPN.SetCaption("多边形数量:" + numtext::SignedNumberText(p.PolygonsNumber));
    lblTime.SetCaption("计算时间:" + numtext::SignedNumberText(p.TimeMs) + "ms");
    state.ParamIsCurve = false;
  } else {
    mesh::CurveGraph& cv = g.ParamCurve;
    if (!BuildParam(cv, [&] {
          cv.X = dx;
          cv.Y = dy;
          cv.Z = dz;
          mesh::BuildParamCurve(cv, uMax, uMin, static_cast<int16_t>(HScroll3[0].Value()));
        }))
      return;
    lblVNum.SetCaption("顶点数量:" + numtext::SignedNumberText(cv.VerticesNumber));
    lblPN.SetCaption("线段数量:" + numtext::SignedNumberText(cv.LinesNumber));
    lblTime.SetCaption("计算时间:" + numtext::SignedNumberText(cv.TimeMs) + "ms");
    state.ParamIsCurve = true;
  }
  lblTNum.SetCaption("");
  ShowParametric(*this, Check1[1]);
}

// The second parametric surface of the frame "Paramater2", always on a 30 x 30 grid.
void Fom3d::Command4_Click() {
  auto& ev = eval::evalState();
  auto& g = mesh::graphs();
  double uMin, uMax, vMin, vMax;
  if (!ReadBound(Text5[0], uMin) || !ReadBound(Text6[0], uMax) || !ReadBound(Text5[1], vMin) ||
      !ReadBound(Text6[1], vMax)) {
    Say(kEnterNumber);
    return;
  }
  if (uMin == uMax || vMin == vMax) {
    Say(kParamRegionZero);
    return;
  }
  ev.ParamOption = ParameterOption(*this);
  std::string* texts[3] = {&ev.ParamX, &ev.ParamY, &ev.ParamZ};
  for (int i = 0; i < 3; ++i) {
    std::string t = Lower(Trim(Text4[i].Text()));
    eval::SqueezeSpaces(t);
    eval::Replacequ(t);
    eval::Replaceqv(t);
    *texts[i] = t;
  }
  mesh::ParamGraph& p = g.ParamSurface2;
  if (!BuildParam(p, [&] {
        p.X = ComponentDef("x", Text4[0].Text());
        p.Y = ComponentDef("y", Text4[1].Text());
        p.Z = ComponentDef("z", Text4[2].Text());
        mesh::BuildParamSurface(p, uMax, vMax, uMin, vMin, 30, 30);
      }))
    return;
  ShowParametric(*this, Check1[0]);
}

// Calculate Value: the roots of Solid A's function on a line parallel to an axis.
void Fom3d::Command2_Click() {
  auto& ev = eval::evalState();
  auto& g = mesh::graphs();
  if (!numtext::IsNumeric(txtVar1.Text()) || !numtext::IsNumeric(txtVar2.Text())) {
    Say(kEnterNumber);
    return;
  }
  if (g.SolidA.VerticesNumber <= 0) return;
  int plane = Option1[0].Value() ? 0 : Option1[1].Value() ? 1 : Option1[2].Value() ? 2 : -1;
  if (plane >= 0) {
    // The roots are those of the function that built Solid A: its evaluator and example.
    const bool useParser = ev.UseParser;
    ev.UseParser = state.SolidAUsedParser;
    ev.GraphType = state.SolidAGraphType;
    ev.UseExprB = false;
    mesh::FindRootsOnLine(g.SolidA, Number(txtVar1), Number(txtVar2), plane);
    ev.UseParser = useParser;
    state.RootPlane = plane;
  }
  List1.Clear();
  if (g.RootCount <= 0) {
    List1.AddItem("No");
  } else {
    for (int i = 0; i < g.RootCount && i < static_cast<int>(g.Roots.size()); ++i)
      List1.AddItem(numtext::PatternText(g.Roots[static_cast<size_t>(i)], "0.000"));
  }
  ChangeView();
}

}  // namespace velmora::ui
