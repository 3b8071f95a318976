// The main window: construction, the wiring of its handlers, loading with the layout by
// screen size, activation, the frames' mouse handlers and shutting down.
#include "ui/main_window.h"

#include "eval/evaluation.h"
#include "eval/examples.h"
#include "eval/view_settings.h"
#include "mesh/graph_records.h"
#include "mesh/graph_reset.h"
#include "platform/forms/qt_form.h"
#include "platform/numtext.h"
#include "ui/colour_window.h"
#include "ui/help_window.h"
#include "ui/software_host.h"

namespace velmora::ui {
namespace {

// Holds the first Fom3d constructed. The constructor fills it only while it is null, and the
// destructor clears it only when it points to that window, so mainWindow returns null before the
// first window exists and after it is destroyed.
Fom3d*& theWindow() {
  static Fom3d* w = nullptr;
  return w;
}

// Drives ProgressBar2 for the computations.
class ProgressBarService final : public platform::Progress {
 public:
  // Forwards each call to the bar it was given; the bar is held by pointer, not owned.
  explicit ProgressBarService(ProgressBar* bar) : bar_(bar) {}
  void SetMax(float max) override { bar_->SetMax(max); }
  void SetValue(float value) override { bar_->SetValue(value); }
  void SetVisible(bool visible) override { bar_->SetVisible(visible); }

 private:
  ProgressBar* bar_;
};

}  // namespace

Fom3d* mainWindow() { return theWindow(); }

// The controls and menus are created first, because the option groups, FillMainControls and
// ConnectHandlers all take their addresses.
Fom3d::Fom3d() {
  CreateControls();
  CreateMenus();
  coordGroup_ = {&optCood(0), &optCood(1), &optCood(2)};
  planeGroup_ = {&Option1(0), &Option1(1), &Option1(2)};
  paramGroup_ = {&Option2, &Option3, &Option4};
  modeGroup_ = {&optOG, &optSF};
  panelGroup_ = {&optBase, &optPara};
  // Every button listed in one of the five vectors is given that vector's address as its group.
  for (auto* group : {&coordGroup_, &planeGroup_, &paramGroup_, &modeGroup_, &panelGroup_})
    for (OptionButton* o : *group) o->SetGroup(group);
  // The selections as designed (set before loading, so no handler runs).
  optCood(0).SetValue(true);
  Option1(0).SetValue(true);
  Option2.SetValue(true);
  optOG.SetValue(true);
  optBase.SetValue(true);
  FillMainControls();
  ConnectHandlers();
  if (theWindow() == nullptr) theWindow() = this;
}

// The services are reset only when the progress service is still this window's, so a service
// installed after this one stays in place.
Fom3d::~Fom3d() {
  if (theWindow() == this) theWindow() = nullptr;
  if (progress_ && platform::services().progress == progress_.get())
    platform::ResetServices();
}

QWidget* Fom3d::Picture1Widget() const { return forms::qt::WidgetOf(Picture1); }

// Replaces whatever progress service was installed; the destructor resets the services only while
// this one is still installed.
void Fom3d::InstallProgressService() {
  progress_ = std::make_unique<ProgressBarService>(&ProgressBar2);
  platform::services().progress = progress_.get();
}

// Copies the addresses of the controls and menus that the view code uses into controls; Frame1(3)
// serves as FrameSolidB.
void Fom3d::FillMainControls() {
  view::MainControls& c = controls;
  c.Fom3d = &form;
  c.Picture1 = &Picture1;
  c.picRotat = &picRotat;
  c.picZoom = &picZoom;
  c.ProgressBar2 = &ProgressBar2;
  c.FrameSolidB = &Frame1(3);
  c.txtCondition = &txtCondition;
  c.chkCutLine = &chkCutLine;
  for (int i = 0; i < 4; ++i) c.chkStyle[i] = &chkStyle(i);
  c.chkTspCutFace = &chkTspCutFace;
  c.chkShowInPic = &chkShowInPic;
  c.Check1[0] = &Check1(0);
  c.Check1[1] = &Check1(1);
  c.chkv = &chkv;
  c.optOG = &optOG;
  c.optSF = &optSF;
  c.menuDisplay = &menuDisplay;
  c.menuPoint = &menuPoint;
  c.menuW = &menuW;
  c.menuFace = &menuFace;
  c.menuTriangle = &menuTriangle;
  c.menuE = &menuE;
  c.menuNormal = &menuNormal;
  c.menuShowError = &menuShowError;
  c.menuCube = &menuCube;
  c.menuAxis = &menuAxis;
  c.menuAxisValue = &menuAxisValue;
  c.menuDefLine = &menuDefLine;
  c.menuBorderLine = &menuBorderLine;
  c.menuBorderText = &menuBorderText;
  c.menuSmooth = &menuSmooth;
  c.menuCT = &menuCT;
  c.menuLight = &menuLight;
  c.menuCenter = &menuCenter;
  c.menuScale = &menuScale;
  c.menuColor = &menuColor;
  c.menuPick = &menuPick;
  c.menuPickP = &menuPickP;
  c.menuPickFace = &menuPickFace;
  c.menuResetView = &menuResetView;
  c.menuFront = &menuFront;
  c.menuBack = &menuBack;
  c.menuLeft = &menuLeft;
  c.menuRight = &menuRight;
  c.menuTop = &menuTop;
  c.menuBottom = &menuBottom;
  c.menuPresv = &menuPresv;
  c.menuZoomIn = &menuZoomIn;
  c.menuZoomOut = &menuZoomOut;
  c.menuPerspective = &menuPerspective;
  c.menuOG = &menuOG;
  c.menuSf = &menuSf;
}

// Each handler captures this. The handlers of control arrays also capture the element's index by
// value, so each element's handler calls the shared method with its own index.
void Fom3d::ConnectHandlers() {
  form.OnLoad = [this] { Form_Load(); };
  form.OnUnload = [this](bool* cancel) { Form_Unload(cancel); };
  form.OnActivate = [this] { Form_Activate(); };
  form.OnGotFocus = [this] { Form_GotFocus(); };
  Frame1.ForEach([this](Frame& f) {
    int i = f.Index();
    f.OnMouseDown = [this, i](forms::MouseButton b, int s, double x, double y) { Frame1_MouseDown(i, b, s, x, y); };
    f.OnMouseUp = [this, i](forms::MouseButton b, int s, double x, double y) { Frame1_MouseUp(i, b, s, x, y); };
    f.OnMouseMove = [this, i](forms::MouseButton b, int s, double x, double y) { Frame1_MouseMove(i, b, s, x, y); };
  });

  // Input panel.
  for (int i = 0; i < 3; ++i) optCood(i).OnClick = [this, i] { optCood_Click(i); };
  chkUseDegree.OnClick = [this] { chkUseDegree_Click(); };
  chkUseDegree2.OnClick = [this] { chkUseDegree2_Click(); };
  Combo1.OnClick = [this] { Combo1_Click(); };
  chkUseMyEngine.OnClick = [this] { chkUseMyEngine_Click(); };
  for (int i = 0; i < 3; ++i) Hscroll1(i).OnChange = [this, i] { Hscroll1_Change(i); };
  HScroll2.OnChange = [this] { HScroll2_Change(); };
  for (int i = 0; i < 2; ++i) HScroll3(i).OnChange = [this, i] { HScroll3_Change(i); };
  for (int i = 0; i < 5; ++i) {
    Text1(i).OnChange = [this, i] { Text1_Change(i); };
    Text2(i).OnChange = [this, i] { Text2_Change(i); };
  }
  txtVar1.OnChange = [this] { txtVar1_Change(); };
  txtVar2.OnChange = [this] { txtVar2_Change(); };
  Option2.OnClick = [this] { Option2_Click(); };
  Option3.OnClick = [this] { Option3_Click(); };
  Option4.OnClick = [this] { Option4_Click(); };
  SSTab1.OnClick = [this](int previous) { SSTab1_Click(previous); };
  optBase.OnClick = [this] { optBase_Click(); };
  optPara.OnClick = [this] { optPara_Click(); };
  optOG.OnClick = [this] { optOG_Click(); };
  optSF.OnClick = [this] { optSF_Click(); };

  // Commands.
  Command1.OnClick = [this] { Command1_Click(); };
  cmdCalCut.OnClick = [this] { cmdCalCut_Click(); };
  Command2.OnClick = [this] { Command2_Click(); };
  Command5.OnClick = [this] { Command5_Click(); };
  Command4.OnClick = [this] { Command4_Click(); };
  Toolbar1.OnButtonClick = [this](const std::string& key) { Toolbar1_ButtonClick(key); };
  menuOpenFile.OnClick = [this] { menuOpenFile_Click(); };
  menuSave.OnClick = [this] { menuSave_Click(); };
  menuClear.OnClick = [this] { menuClear_Click(); };
  menuSaveP.OnClick = [this] { menuSaveP_Click(); };
  menuExit.OnClick = [this] { menuExit_Click(); };
  menuCl.OnClick = [this] { menuCl_Click(); };
  menuPlotd.OnClick = [this] { menuPlotd_Click(); };
  menuCutd.OnClick = [this] { menuCutd_Click(); };
  menuSetP.OnClick = [this] { menuSetP_Click(); };
  menuTET.OnClick = [this] { menuTET_Click(); };
  menuCubes.OnClick = [this] { menuCubes_Click(); };
  menuColor.OnClick = [this] { menuColor_Click(); };
  helpd.OnClick = [this] { helpd_Click(); };
  // Unlike optOG_Click and optSF_Click, the menu entries only run the view's callback, when one is
  // set, and leave the option buttons as they are.
  menuOG.OnClick = [this] { if (view.menuOG_Click) view.menuOG_Click(); };
  menuSf.OnClick = [this] { if (view.menuSf_Click) view.menuSf_Click(); };
}

void Fom3d::Show() {
  form.Show();  // loads the window first (Form_Load shows it)
}

void Fom3d::Form_Load() {
  // 1. The grid labels from the scroll bars.
  for (int i = 0; i < 3; ++i) Label3(i).SetCaption(numtext::IntegerText(Hscroll1(i).Value()));
  // 2. The examples, the first one selected (which fills the formula and the region).
  eval::LoadExamples();
  Combo1.Clear();
  for (const eval::FunctionDef& row : eval::exampleData().ExampleTable) Combo1.AddItem(row.Name);
  // While the window is hidden, Combo1_Click writes the example's formula and bounds but leaves
  // the custom-formula switch ticked.
  Combo1.SetListIndex(0);
  // 3. The default formulas.
  Text3.SetText("(x^2+y^2-1)*(x^2+z^2-1)-1=0");
  txtCondition.SetText("y^2-x-z^2=0");
  // The custom-formula switch starts checked: the formula texts are evaluated.
  eval::evalState().UseParser = chkUseMyEngine.Value() == 1;
  // 4.
  ExpressionShown = false;
  menuCT.SetVisible(false);
  // 5. No region and no graph yet.
  state.Region = {};
  state.ConditionText.clear();
  mesh::GraphRecords& g = mesh::graphs();
  g.SolidA.VerticesNumber = 0;
  g.SolidB.VerticesNumber = 0;
  g.ParamCurve.VerticesNumber = 0;
  g.ParamSurface.VerticesNumber = 0;
  // 6. The panel's frames as wide as "Solid A".
  for (int i : {1, 2, 3, 4}) Frame1(i).SetWidth(Frame1(0).Width());
  // 7. Layout by screen size.
  const platform::ScreenInfo& screen = platform::services().screen;
  LayOutForScreen(screen.widthPx, screen.heightPx);
  // 8. Display settings.
  eval::SetDefaultSettings();
  // 9. OpenGL display mode, lit and smooth.
  ReleaseGL();
  menuSf.SetChecked(false);
  menuSf.SetVisible(true);
  menuOG.SetChecked(true);
  optOG.SetValue(true);
  optSF.SetValue(false);
  menuLight.SetChecked(true);
  menuSmooth.SetChecked(true);
  // 10. The arcball and the view matrix.
  if (view.CreateArcBall) view.CreateArcBall();
  if (view.SetMatrixIdentity) view.SetMatrixIdentity();
  // 11. All three grid counts from HScroll2.
  for (int i = 0; i < 3; ++i) Hscroll1(i).SetValue(HScroll2.Value());
  for (int i = 0; i < 3; ++i) Label3(i).SetCaption(numtext::SignedNumberText(Hscroll1(i).Value()));
  lblXYZ.SetCaption(Label3(0).Caption() + "×" + Label3(1).Caption() + "×" + Label3(2).Caption());
  // 12.
  if (optCood(0).Value()) chkUseDegree.SetVisible(false);
  // 13. The window becomes visible.
  form.Show();
  // 14. Pixel scale; the view's grey background.
  Picture1.SetBackColor(0x7D7D7D);
  // 15.
  state.SoftwareLoopIdle = true;
  // menuSf was unchecked in step 9, so this starts false.
  state.SoftwareMode = menuSf.Checked();
  // 16. The software renderer's drawing area.
  InstallSoftwareHost(*this);
  // 17.
  ChangeView();
  // 18. Parameter names "u, v", the progress bar hidden, the implicit mode.
  if (Option2.Value()) Option2_Click(); else Option2.SetValue(true);
  ProgressBar2.SetVisible(false);
  if (optBase.Value()) optBase_Click(); else optBase.SetValue(true);
}

// Chooses the layout by screen width in pixels. Above 980, the window gets a fixed 14970 × 11115
// twips and a 9500-twip view; otherwise it fills the screen, and the view is a square 1700 twips
// shorter than the screen. For example, 800 × 600 gives a form of 12000 × 9000 twips, a view 7300
// twips square at (150, 450), the tabs at left 7800 and the progress bar at top 7300. LargeScreen
// records the choice for the formula panel's layouts.
void Fom3d::LayOutForScreen(int screenWidthPx, int screenHeightPx) {
  constexpr int kTwips = 15;
  // Multiplying and then dividing by the same factor gives back screenWidthPx, so the threshold
  // 980 is in pixels.
  int w = (screenWidthPx * kTwips) / kTwips;
  if (w > 980) {
    form.Move(form.Left(), form.Top(), 14970, 11115);
    Picture1.Move(Picture1.Left(), Picture1.Top(), 9500, 9500);
    SSTab1.SetLeft(Picture1.Width() + 850);
    state.LargeScreen = 1;
  } else {
    form.Move(form.Left(), form.Top(), screenWidthPx * kTwips, screenHeightPx * kTwips);
    int side = screenHeightPx * kTwips - 1700;
    Picture1.Move(150, 450, side, side);
    SSTab1.Move(Picture1.Width() + 500, 300, SSTab1.Width(), SSTab1.Height());
    ProgressBar2.SetTop(Picture1.Height());
    state.LargeScreen = 0;
  }
  // The display-mode and statistics frames stay below the tabs.
  Frame1(2).Move(SSTab1.Left(), SSTab1.Top() + SSTab1.Height() + 60, Frame1(2).Width(), Frame1(2).Height());
  Frame1(5).Move(SSTab1.Left(), Frame1(2).Top() + Frame1(2).Height() + 60, Frame1(5).Width(), Frame1(5).Height());
  Toolbar1.SetWidth(form.Width());
}

// Picture1_Resize runs only when an OpenGL object exists, on activation as on focus.
void Fom3d::Form_Activate() {
  if (HasGL()) Picture1_Resize();
}

void Fom3d::Form_GotFocus() {
  if (HasGL()) Picture1_Resize();
}

// A left press in a frame's top 200 units brings that frame in front of the others and sets mouse
// pointer 15; releasing there sets pointer 0. Moving does nothing.
void Fom3d::Frame1_MouseDown(int index, forms::MouseButton button, int shift, double x, double y) {
  if (button == forms::MouseButton::Left && y < 200) {
    Frame1(index).ZOrder();
    Frame1(index).SetMousePointer(15);
  }
}

// A release at y 200 or below leaves the pointer that MouseDown set.
void Fom3d::Frame1_MouseUp(int index, forms::MouseButton button, int shift, double x, double y) {
  if (button == forms::MouseButton::Left && y < 200) Frame1(index).SetMousePointer(0);
}

void Fom3d::Frame1_MouseMove(int, forms::MouseButton, int, double, double) {}

// cancel is never written, so closing the window is never refused here.
void Fom3d::Form_Unload(bool* cancel) {
  // 1. Hidden at once; 2. the software redraw loop ends at its next turn without drawing.
  form.Hide();
  state.SoftwareMode = false;
  // The colour and help windows go with the main window.
  if (colour_ && colour_->form.Loaded() && !colour_->form.Unloaded()) colour_->form.Unload();
  if (help_ && help_->form.Loaded() && !help_->form.Unloaded()) help_->form.Unload();
  // 3. Every graph array is released together with its count, so nothing refers to it.
  mesh::ClearGraphData();
  // 4., 5. The display lists while the context still exists, then the OpenGL object.
  if (view.DeleteSolidLists) view.DeleteSolidLists();
  ReleaseGL();
  // This is set only after the OpenGL object is gone. optOG_Click and optSF_Click read it after
  // their view callbacks return and then leave the option buttons alone. Closed runs last, when
  // the window's state is final.
  state.Unloaded = true;
  if (Closed) Closed();
}

}  // namespace velmora::ui
