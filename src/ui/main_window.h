// The main window Fom3d: its controls (as forms models, named as the program names them),
// the state it keeps between commands, and its event handlers.
//
// Every handler is a member named after its control and event (Combo1_Click,
// Text1_Change(index), menuCl_Click, ...). The handlers of the window, the input panel and
// the menus live in main_window.cpp, input_panel.cpp and commands.cpp; the plot commands in
// plot_commands.cpp, the graph file commands in file_commands.cpp, the formula panel in
// formula_panel.cpp and the software renderer's host in software_host.cpp.
//
// Reaching the window: there is one main window, `mainWindow()` (null before it is created
// and after it is destroyed). Its controls, `state` (the WindowState the 3D view shares),
// `controls` (the MainControls handed to the view) and `viewContext()` are public.
//
// The 3D view (Picture1): the model `Picture1` is a PictureBox; in the running program its
// widget is the 3D view's own ViewWidget (platform/gl/view_widget.h), which shows either the
// last OpenGL frame or an image that the software renderer hands it (ShowFrame), over the
// background colour RGB(125, 125, 125). `Picture1Widget()` returns that widget (null in
// headless tests, where no widget exists).
//
// Picture2 (the formula panel) and the colour boxes are standard picture boxes: their widget
// shows the background colour and, through forms::qt::ShowPictureImage, an image.
//
// The window calls the 3D view through `view` (ViewHooks): ConnectRealView fills the hooks
// with the view's own functions and connects the view's handlers to the menus, check boxes
// and Picture1 (the program does this once, before showing the window); headless tests put
// their own hooks in to count or stub them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eval/parser.h"
#include "platform/forms/controls.h"
#include "platform/services.h"
#include "view/view_context.h"
#include "view/view_state.h"

class QWidget;

namespace velmora::ui {

class FrmColor;
class FomHelpSh;

// The most characters the user can give a formula box (the solids' formulas, the cutting
// condition and the parametric components): the longest text the evaluator's parser reads,
// and the "=0" after a solid's formula. A box taking megabytes would lay them out for minutes.
inline constexpr size_t kFormulaBoxLength = eval::Class1::kMaxTextLength + 2;

using forms::CheckBox;
using forms::ComboBox;
using forms::CommandButton;
using forms::ControlArray;
using forms::Frame;
using forms::HScrollBar;
using forms::Label;
using forms::ListBox;
using forms::MenuEntry;
using forms::OptionButton;
using forms::PictureBox;
using forms::ProgressBar;
using forms::TabControl;
using forms::TextBox;

// What the main window asks of the 3D view. Each hook may be empty (then nothing happens).
struct ViewHooks {
  std::function<void()> ChangeView;       // the display-settings hub
  std::function<void()> RebuildScene;     // compile the scene from the graph records
  std::function<void()> Picture1_Resize;  // resize and redraw the view
  std::function<void()> Picture1_Paint;   // redraw the view
  std::function<void()> DeleteSolidLists; // delete the solids' display lists
  std::function<void()> ReleaseGL;        // mGL = none: release the OpenGL object
  std::function<bool()> HasGL;            // mGL exists
  std::function<void()> CreateArcBall;    // ArcBall = new clsArcBall
  std::function<void()> SetMatrixIdentity;  // ViewMatrix = identity
  std::function<void()> menuOG_Click;     // display mode "OpenGL"
  std::function<void()> menuSf_Click;     // display mode "Site" (software renderer)
  // Connects the view's own menus, check boxes and Picture1 events to their handlers.
  std::function<void()> ConnectView;
};

class Fom3d {
 public:
  Fom3d();
  ~Fom3d();
  Fom3d(const Fom3d&) = delete;
  Fom3d& operator=(const Fom3d&) = delete;

  // ---- the window and its controls ----
  forms::Form form{"Fom3d"};
  forms::Toolbar Toolbar1{"Toolbar1"};
  forms::StatusBar StatusBar1{"StatusBar1"};
  PictureBox Picture1{"Picture1"};
  ProgressBar ProgressBar2{"ProgressBar2"};
  PictureBox Picture2{"Picture2"};
  PictureBox picRotat{"picRotat"};
  PictureBox picZoom{"picZoom"};
  TabControl SSTab1{"SSTab1", 2};
  ControlArray<Frame> Frame1{"Frame1", {0, 1, 2, 3, 4, 5, 7}};
  OptionButton optBase{"optBase"}, optPara{"optPara"};
  CommandButton Command1{"Command1"}, cmdCalCut{"cmdCalCut"}, Command2{"Command2"},
      Command5{"Command5"};

  // Frame "Solid A".
  ComboBox Combo1{"Combo1"};
  TextBox Text3{"Text3"};
  Label Label13{"Label13"};
  ControlArray<OptionButton> optCood{"optCood", 3};
  ControlArray<TextBox> Text1{"Text1", 5};  // 0..2 region, 3..4 parameters
  ControlArray<TextBox> Text2{"Text2", 5};
  ControlArray<Label> Label1{"Label1", 3};
  ControlArray<Label> Label2{"Label2", 1};
  Label lblXYZ{"lblXYZ"};
  CheckBox chkUseDegree{"chkUseDegree"};
  Label Label9{"Label9"}, Label10{"Label10"}, Label11{"Label11"};
  ControlArray<HScrollBar> Hscroll1{"Hscroll1", 3};
  ControlArray<Label> Label3{"Label3", 3};
  CheckBox chkXYZ{"chkXYZ"};
  HScrollBar HScroll2{"HScroll2"};
  CheckBox chkUseMyEngine{"chkUseMyEngine"};

  // Frame "Solid B".
  TextBox txtCondition{"txtCondition"};
  ControlArray<CheckBox> chkStyle{"chkStyle", 4};
  CheckBox chkCutLine{"chkCutLine"};
  CheckBox chkTspCutFace{"chkTspCutFace"};

  // Frame "Calculate Value".
  TextBox txtVar1{"txtVar1"}, txtVar2{"txtVar2"};
  Label Label8{"Label8"};
  ListBox List1{"List1"};
  ControlArray<OptionButton> Option1{"Option1", 3};
  CheckBox chkShowInPic{"chkShowInPic"};

  // Frame "Paramater".
  CheckBox chkv{"chkv"};
  ControlArray<CheckBox> Check1{"Check1", 2};
  ControlArray<Label> Label14{"Label14", 3};
  ControlArray<TextBox> txtFunction{"txtFunction", 3};
  Label Label4{"Label4"};
  OptionButton Option2{"Option2"}, Option3{"Option3"}, Option4{"Option4"};
  ControlArray<Label> Label15{"Label15", 2};
  CheckBox chkUseDegree2{"chkUseDegree2"};
  ControlArray<Label> Label16{"Label16", 2};
  ControlArray<HScrollBar> HScroll3{"HScroll3", 2};
  ControlArray<Label> Label17{"Label17", 2};

  // Frame "Paramater2".
  ControlArray<Label> Label18{"Label18", 3};
  ControlArray<TextBox> Text4{"Text4", 3};
  ControlArray<TextBox> Text5{"Text5", 2};
  ControlArray<Label> Label19{"Label19", 2};
  ControlArray<TextBox> Text6{"Text6", 2};
  CommandButton Command4{"Command4"};

  // Display mode and statistics.
  OptionButton optOG{"optOG"}, optSF{"optSF"};
  Label lblTime{"lblTime"}, lblVNum{"lblVNum"}, lblTNum{"lblTNum"}, lblPN{"lblPN"};

  // Menus.
  MenuEntry menuFile{"menuFile"}, menuOpenFile{"menuOpenFile"}, menuSave{"menuSave"},
      menuClear{"menuClear"}, menuSaveP{"menuSaveP"}, menuExit{"menuExit"};
  MenuEntry menuOptd{"menuOptd"}, menuCl{"menuCl"}, menuPlotd{"menuPlotd"}, menuCutd{"menuCutd"},
      manuPara{"manuPara"}, menuSetP{"menuSetP"};
  MenuEntry menuDisplay{"menuDisplay"}, menuPoint{"menuPoint"}, menuW{"menuW"},
      menuFace{"menuFace"}, menuTriangle{"menuTriangle"}, menuE{"menuE"},
      menuNormal{"menuNormal"}, menuShowError{"menuShowError"}, menuCube{"menuCube"},
      menuAxis{"menuAxis"}, menuAxisValue{"menuAxisValue"}, menuDefLine{"menuDefLine"},
      menuBorderLine{"menuBorderLine"}, menuBorderText{"menuBorderText"},
      menuSmooth{"menuSmooth"}, menuCT{"menuCT"}, menuLight{"menuLight"},
      menuCenter{"menuCenter"}, menuScale{"menuScale"}, menuColor{"menuColor"};
  MenuEntry menuPick{"menuPick"}, menuPickP{"menuPickP"}, menuPickFace{"menuPickFace"};
  MenuEntry menuView{"menuView"}, menuResetView{"menuResetView"}, menuFront{"menuFront"},
      menuBack{"menuBack"}, menuLeft{"menuLeft"}, menuRight{"menuRight"}, menuTop{"menuTop"},
      menuBottom{"menuBottom"}, menuPresv{"menuPresv"}, menuZoomIn{"menuZoomIn"},
      menuZoomOut{"menuZoomOut"}, menuPerspective{"menuPerspective"};
  MenuEntry menuCal{"menuCal"}, menuTET{"menuTET"}, menuCubes{"menuCubes"};
  MenuEntry helpp{"helpp"}, helpd{"helpd"}, menuOG{"menuOG"}, menuSf{"menuSf"};

  // ---- state ----
  view::WindowState state;        // the Parts' PlotRegion, mode flags, labels, ...
  view::MainControls controls;    // pointers to the controls above, for the view
  view::ViewState viewState;      // the view's own state: matrix, arcball, lists, mGL
  view::ViewContext viewContext() { return view::ViewContext{&state, &controls, &viewState}; }
  bool ExpressionShown = false;   // the formula panel shows the formula
  ViewHooks view;                 // how the window reaches the 3D view

  // The colour and help windows while they exist (closed ones are dropped when the next one
  // opens, never from inside their own handlers).
  FrmColor* colourWindow() const { return colour_.get(); }
  FomHelpSh* helpWindow() const { return help_.get(); }

  // The Qt widget of Picture1, or null when the window has no widgets (headless tests).
  QWidget* Picture1Widget() const;

  // ---- the window's events (main_window.cpp) ----
  void Form_Load();
  void Form_Activate();
  void Form_GotFocus();
  void Form_Unload(bool* cancel);
  void Frame1_MouseDown(int index, forms::MouseButton button, int shift, double x, double y);
  void Frame1_MouseUp(int index, forms::MouseButton button, int shift, double x, double y);
  void Frame1_MouseMove(int index, forms::MouseButton button, int shift, double x, double y);
  // Shows and loads the window (the splash window's hand-over).
  void Show();
  // Layout by the screen's width and height in pixels (Form_Load step 7).
  void LayOutForScreen(int screenWidthPx, int screenHeightPx);
  // Makes the progress service of the computations drive ProgressBar2 (the program does
  // this; headless tests keep their recording progress).
  void InstallProgressService();
  // Called at the end of Form_Unload (the program quits there).
  std::function<void()> Closed;

  // ---- the input panel (input_panel.cpp) ----
  void optCood_Click(int index);
  void chkUseDegree_Click();
  void chkUseDegree2_Click();
  void Combo1_Click();
  void chkUseMyEngine_Click();
  void Hscroll1_Change(int index);
  void HScroll2_Change();
  void HScroll3_Change(int index);
  void Text1_Change(int index);
  void Text2_Change(int index);
  void txtVar1_Change();
  void txtVar2_Change();
  void Option2_Click();
  void Option3_Click();
  void Option4_Click();
  void SSTab1_Click(int previousTab);
  void optBase_Click();
  void optPara_Click();
  void optOG_Click();
  void optSF_Click();

  // ---- toolbar and menus (commands.cpp) ----
  void Toolbar1_ButtonClick(const std::string& key);
  void menuPlotd_Click();
  void menuCutd_Click();
  void menuSetP_Click();
  void menuTET_Click();
  void menuCubes_Click();
  void menuCl_Click();
  void menuClear_Click();
  void menuColor_Click();
  void helpd_Click();
  void menuExit_Click();

  // ---- plot commands (plot_commands.cpp) ----
  void Command1_Click();   // Plot A
  void cmdCalCut_Click();  // Plot B
  void Command5_Click();   // the parametric plot
  void Command4_Click();   // the second parametric surface
  void Command2_Click();   // Calculate Value

  // ---- graph files and image (file_commands.cpp) ----
  void menuOpenFile_Click();
  void menuSave_Click();
  void menuSaveP_Click();

  // ---- the view, through the hooks ----
  void ChangeView() { if (view.ChangeView) view.ChangeView(); }
  void RebuildScene() { if (view.RebuildScene) view.RebuildScene(); }
  void Picture1_Resize() { if (view.Picture1_Resize) view.Picture1_Resize(); }
  void Picture1_Paint() { if (view.Picture1_Paint) view.Picture1_Paint(); }
  bool HasGL() const { return view.HasGL && view.HasGL(); }
  void ReleaseGL() { if (view.ReleaseGL) view.ReleaseGL(); }

 private:
  void CreateControls();      // captions, places and start values (main_window_controls.cpp)
  void CreateMenus();
  void ConnectHandlers();
  void FillMainControls();
  void ClearAllGraphs();      // steps 1 to 6 of "Clean"
  void ConvertDegreeBoxes(std::initializer_list<TextBox*> boxes, bool toDegrees);
  void NumberFilter(TextBox& box);
  void NameParameters(OptionButton& chosen, const char* first, const char* second);

  std::unique_ptr<FrmColor> colour_;
  std::unique_ptr<FomHelpSh> help_;
  std::vector<std::unique_ptr<MenuEntry>> separators_;
  // Groups of option buttons that exclude each other.
  std::vector<OptionButton*> coordGroup_, planeGroup_, paramGroup_, modeGroup_, panelGroup_;
  std::unique_ptr<platform::Progress> progress_;
};

// The one main window (null when there is none).
Fom3d* mainWindow();

// Fills the hooks with the 3D view's own functions for this window.
void ConnectRealView(Fom3d& w);

}  // namespace velmora::ui
