// The graph file commands of the main window: Open (menuOpenFile), Save (menuSave) and
// Image (menuSaveP).
//
// Open reads a graph data file into its record and shows the graph without computing it:
// an implicit file continues the road of a plot where the mesh is placed in the display
// space; a parametric file has been placed by its reader. Save writes the graph that is
// shown. Image saves what the 3D view shows as a 24-bit bitmap. Files are replaced safely:
// a failed save or export leaves an old file of that name as it was.
#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "eval/evaluation.h"
#include "eval/formula_text.h"
#include "files/bmp_image.h"
#include "files/file_dialogs.h"
#include "files/graph_file.h"
#include "mesh/graph_records.h"
#include "mesh/placement.h"
#include "platform/gl/view_widget.h"
#include "platform/numtext.h"
#include "platform/services.h"
#include "ui/display_switch.h"
#include "ui/main_window.h"
#include "ui/solid_placement.h"

namespace velmora::ui {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

constexpr int kHideReadOnlyBox = 4;

void Say(const char* text) { platform::services().messages->Show(text); }

// Runs `change` on a control with its Click handler detached, so that the change raises
// nothing (fronting a tab without the tab switch, unticking a box without its conversion).
template <class Control, class Change>
void WithoutClick(Control& control, Change change) {
  auto handler = std::move(control.OnClick);
  control.OnClick = nullptr;
  change();
  control.OnClick = std::move(handler);
}

// The scale that fits an opened solid into the display space: 4 over the largest region
// range (rectangular) or over the diagonal of the vertex box. A file whose region or box has
// no extent (a head-only file, a single vertex) gives no finite scale; it keeps the scale 1.
// The kind of graph the view shows: 0 the solids, 1 the parametric surface, 2 the curve.
int ShownKind(const view::WindowState& state) {
  if (!state.ParamMode) return files::kImplicitGraph;
  return state.ParamIsCurve ? files::kParamCurveGraph : files::kParamSurfaceGraph;
}

int32_t ShownVertices(int kind) {
  const mesh::GraphRecords& g = mesh::graphs();
  switch (kind) {
    case files::kImplicitGraph: return g.SolidA.VerticesNumber;
    case files::kParamSurfaceGraph: return g.ParamSurface.VerticesNumber;
    default: return g.ParamCurve.VerticesNumber;
  }
}

// An opened formula as its box shows it: as stored, or without its blanks when it is longer
// than the box takes (the reader has made sure that it then fits, with "=0" after a solid's
// formula). Preparation squeezes the blanks out in any case, so the plot computes the same.
std::string FormulaForBox(const std::string& formula, const forms::TextBox& box) {
  if (box.MaxLength() == 0 || formula.size() + 2 <= box.MaxLength()) return formula;
  std::string squeezed = formula;
  eval::SqueezeSpaces(squeezed);
  return squeezed.size() + 2 <= box.MaxLength() ? squeezed : formula;
}

// True when a letter stands as a parameter in one of the formulas, read as the parametric
// plot reads them (lower case, without blanks): an occurrence that the plot writes a number
// into, not a letter of a built-in function's name.
bool UsesParameter(const eval::FunctionDef* const formulas[3], char letter) {
  for (int i = 0; i < 3; ++i) {
    const eval::FunctionDef* f = formulas[i];
    std::string t = f->Expression;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) {
      return static_cast<char>(std::tolower(c));
    });
    eval::SqueezeSpaces(t);
    bool used = false;
    eval::ForEachNumberSite(t, letter, [&used](std::size_t) { used = true; });
    if (used) return true;
  }
  return false;
}

// The parameter option under which the parametric plot recomputes an opened graph from its
// formulas: "t" for a curve in t (and for one in no parameter), "u, v" for formulas in u or
// v, "x, y" for formulas in x or y alone; a surface in no parameter takes "u, v".
forms::OptionButton& OptionForOpenedGraph(Fom3d& w, bool curve,
                                          const eval::FunctionDef* const formulas[3]) {
  auto uses = [&formulas](char letter) { return UsesParameter(formulas, letter); };
  const bool uv = uses('u') || uses('v'), xy = uses('x') || uses('y');
  if (curve && (uses('t') || (!uv && !xy))) return w.Option4;
  if (!uv && xy) return w.Option3;
  return w.Option2;
}

}  // namespace

// ---- Open ----

void Fom3d::menuOpenFile_Click() {
  const std::string path =
      files::ShowOpenDialog(files::OpenGraphFilters(), "Open File", kHideReadOnlyBox);
  if (path.empty()) return;
  const int kind = files::ReadGraphFile(path);
  if (kind < 0 || kind > 2) {
    Say("Fail in opening file.");
    return;
  }
  // The "Show" switch of the first parametric object, set only for a graph that was read; a
  // curve is shown like a surface.
  Check1(1).SetValue(kind == files::kImplicitGraph ? 0 : 1);
  auto& g = mesh::graphs();
  auto& ev = eval::evalState();

  if (kind == files::kImplicitGraph) {
    mesh::SolidGraph& a = g.SolidA;
    const int32_t coordinate = a.Def.Coordinate;
    const int button = coordinate == 0 ? 0 : coordinate == 1 ? 1 : 2;
    for (int i = 0; i < 3; ++i) optCood(i).SetValue(false);
    optCood(button).SetValue(true);  // the system's defaults, overwritten below
    if (coordinate != 0) chkUseDegree.SetValue(0);  // the file's angles are radians
    Text3.SetText(FormulaForBox(a.Def.Expression, Text3) + "=0");
    ev.ExprA = eval::PrepareSolidText(a.Def.Expression, coordinate != 0);  // as Plot A does
    Text1(0).SetText(numtext::SignedNumberText(a.Def.X1));
    Text1(1).SetText(numtext::SignedNumberText(a.Def.Y1));
    Text1(2).SetText(numtext::SignedNumberText(a.Def.Z1));
    Text2(0).SetText(numtext::SignedNumberText(a.Def.X2));
    Text2(1).SetText(numtext::SignedNumberText(a.Def.Y2));
    Text2(2).SetText(numtext::SignedNumberText(a.Def.Z2));
    chkXYZ.SetValue(0);
    // The scroll bars keep to their range 1..30 whatever the file says.
    Hscroll1(0).SetValue(a.XDiv);
    Hscroll1(1).SetValue(a.YDiv);
    Hscroll1(2).SetValue(a.ZDiv);

    mesh::TranslateMesh(a, -a.CentreX, -a.CentreY, -a.CentreZ);
    mesh::ScaleMesh(a, DisplayScale(a));
    state.BorderMaxLabel = CornerLabel(a.XMax, a.YMax, a.ZMax);
    state.BorderMinLabel = CornerLabel(a.XMin, a.YMin, a.ZMin);
    WriteSolidStatistics(*this, a.TimeMs, a.VerticesNumber, a.TrianglesNumber, a.PolygonsNumber);
    if (state.SoftwareMode && TooLargeForSoftware(a))
      SwitchToOpenGLForLargeMesh(*this);

    // A file holds no Solid B.
    chkStyle(0).SetValue(1);
    chkStyle(1).SetValue(1);
    chkStyle(2).SetValue(0);
    chkStyle(3).SetValue(0);
    chkStyle(2).SetEnabled(false);
    chkStyle(3).SetEnabled(false);
    List1.Clear();
    g.RootPoints.clear();
    g.Roots.clear();
    g.RootCount = 0;
    state.ParamMode = false;
    optPara.SetValue(false);
    optBase.SetValue(true);
    RebuildScene();
    if (state.Unloaded) return;
    ChangeView();
    WithoutClick(SSTab1, [this] { SSTab1.SetTab(0); });
    ev.UseParser = true;
    ev.UseExprB = false;
    // Calculate Value evaluates the opened formula's text.
    state.SolidAUsedParser = true;
    return;
  }

  const bool curve = kind == files::kParamCurveGraph;
  const mesh::ParamGraph& p = g.ParamSurface;
  const mesh::CurveGraph& c = g.ParamCurve;
  const eval::FunctionDef* components[3] = {curve ? &c.X : &p.X, curve ? &c.Y : &p.Y,
                                            curve ? &c.Z : &p.Z};
  chkv.SetValue(curve ? 0 : 1);
  lblVNum.SetCaption("顶点数量:" +
                     numtext::SignedNumberText(curve ? c.VerticesNumber : p.VerticesNumber));
  lblPN.SetCaption(curve ? "线段数量:" + numtext::SignedNumberText(c.LinesNumber)
                         : "多边形数量:" + numtext::SignedNumberText(p.PolygonsNumber));
  lblTime.SetCaption("计算时间:0 ms");
  lblTNum.SetCaption("");
  for (int i = 0; i < 3; ++i)
    txtFunction(i).SetText(FormulaForBox(components[i]->Expression, txtFunction(i)));
  // The parameter option the formulas are written in, so that "Plot In Paramater" recomputes
  // the opened graph (selecting it names the parameters as its click does).
  OptionForOpenedGraph(*this, curve, components).SetValue(true);
  // The file's bounds are radians: the box is unticked without converting any bound.
  WithoutClick(chkUseDegree2, [this] { chkUseDegree2.SetValue(0); });
  if (curve) {
    Text1(3).SetText(numtext::LocaleNumberText(c.uMin));
    Text2(3).SetText(numtext::LocaleNumberText(c.uMax));
    HScroll3(0).SetValue(c.uDiv);
  } else {
    Text1(3).SetText(numtext::PatternText(p.uMin, "0.00"));
    Text2(3).SetText(numtext::PatternText(p.uMax, "0.00"));
    Text1(4).SetText(numtext::PatternText(p.vMin, "0.00"));
    Text2(4).SetText(numtext::PatternText(p.vMax, "0.00"));
    HScroll3(0).SetValue(p.uDiv);
    HScroll3(1).SetValue(p.vDiv);
  }
  state.ParamIsCurve = curve;
  state.ParamMode = true;
  optBase.SetValue(false);
  optPara.SetValue(true);
  RebuildScene();
  if (state.Unloaded) return;
  ChangeView();
  Picture1_Paint();
  WithoutClick(SSTab1, [this] { SSTab1.SetTab(1); });
}

// ---- Save ----

void Fom3d::menuSave_Click() {
  const int kind = ShownKind(state);
  if (ShownVertices(kind) == 0) {
    Say("None is requirted to save.");
    return;
  }
  std::string path = files::ShowSaveDialog(files::SaveGraphFilters());
  if (path.empty()) return;
  path = files::WithExtension(path, ".vmg");
  if (files::FileExists(path) &&
      platform::services().messages->Show("File is existed. Replace it?", MsgButtons::OkCancel,
                                          MsgIcon::Information, "Graph File") != MsgAnswer::Ok)
    return;
  // The old file is not deleted first: the writer replaces it only once the new one is
  // complete, so a failed save keeps it.
  Say(files::WriteGraphFile(path, kind) ? "File has be saved." : "Fail in saving file!");
}

// ---- Image ----

void Fom3d::menuSaveP_Click() {
  std::string path = files::ShowSaveDialog(files::ImageFilters());
  if (path.empty()) return;
  path = files::WithExtension(path, ".bmp");
  // Redraws the view so that it shows the current frame (in software mode this only asks
  // for a redraw: the image holds the view as last drawn).
  Picture1_Resize();
  Picture1_Resize();
  bool saved = false;
  if (auto* widget = dynamic_cast<platform::gl::ViewWidget*>(controls.Picture1Surface)) {
    const QImage shown = widget->Capture().convertToFormat(QImage::Format_RGB32);
    const files::PixelView pixels{shown.width(), shown.height(),
                                  reinterpret_cast<const uint32_t*>(shown.constBits()),
                                  static_cast<size_t>(shown.bytesPerLine()) / 4};
    saved = files::SaveBmp24(path, pixels);
  }
  if (!saved) Say(files::kCannotSaveMessage);
}

}  // namespace velmora::ui
