// What the 3D view shares with the main window: the window's state flags and region, and the
// controls (menus, check boxes, option buttons, picture boxes) whose state the view reads
// and writes. The main window owns the controls and the state and hands the view one
// ViewContext; tests build their own from free-standing controls.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/controls.h"

namespace velmora::platform::gl {
class ViewSurface;
}

namespace velmora::view {

// The region and grid of the last implicit plot (all zero at start). While a parametric
// surface is shown the display-list builder replaces the six bounds with the surface's box.
struct PlotRegion {
  double XMax = 0, XMin = 0, YMax = 0, YMin = 0, ZMax = 0, ZMin = 0;
  int16_t XDiv = 0, YDiv = 0, ZDiv = 0;
};

// The main window's state that the view, the software renderer and the commands share.
struct WindowState {
  PlotRegion Region;              // the Parts' PlotRegion
  bool SoftwareMode = false;      // the software renderer draws the view
  bool SoftwareLoopIdle = true;   // the software redraw loop is not running
  bool ParamMode = false;         // the parametric object is shown instead of the solids
  bool ParamIsCurve = false;      // that object is the curve
  std::string BorderMaxLabel;     // "(x,y,z)" of the bounding box's upper corner
  std::string BorderMinLabel;     // the same of its lower corner
  int32_t RootPlane = 0;          // plane of the last Calculate Value: 0 XY, 1 YZ, 2 XZ
  bool UseTetrahedra = false;     // the tick of "Higher precision" as the plots last read it
  int16_t LargeScreen = 0;        // 1 when the screen is wider than 980 pixels
  int16_t PanelCoordinate = 0;    // 0 rectangular, 1 cylindrical, 2 spherical
  std::string ConditionText;      // Solid B's formula as Plot B last read it
  bool Unloaded = false;          // the main window has been closed
  // How Solid A was last computed, so that Calculate Value finds the roots of the same
  // function: the formula text (true) or the built-in evaluator of example SolidAGraphType.
  bool SolidAUsedParser = true;
  int16_t SolidAGraphType = 0;
};

// The controls of the main window that the view uses. Every pointer is set by the main
// window (or a test) before the view is used.
struct MainControls {
  forms::Form* Fom3d = nullptr;
  forms::PictureBox* Picture1 = nullptr;  // the 3D view
  // Picture1's Qt widget (platform/gl/view_widget.h), the window the OpenGL object is
  // created on; none when the window has no widget (headless), and then OpenGL mode draws
  // nothing.
  platform::gl::ViewSurface* Picture1Surface = nullptr;
  forms::PictureBox* picRotat = nullptr;  // hidden; carries the rotate pointer
  forms::PictureBox* picZoom = nullptr;   // hidden; carries the zoom pointer
  forms::ProgressBar* ProgressBar2 = nullptr;

  // Solid B frame and the check boxes of the panels.
  forms::Frame* FrameSolidB = nullptr;    // Frame1(3) "Solid B"
  forms::TextBox* txtCondition = nullptr;
  forms::CheckBox* chkCutLine = nullptr;  // "L"
  forms::CheckBox* chkStyle[4] = {};      // "A+", "A-", "B+", "B-"
  forms::CheckBox* chkTspCutFace = nullptr;  // "Transparent"
  forms::CheckBox* chkShowInPic = nullptr;   // "Show" of "Calculate Value"
  forms::CheckBox* Check1[2] = {};        // "Show" of "Paramater2" (0) and "Paramater" (1)
  forms::CheckBox* chkv = nullptr;        // hidden "激活参数v"
  forms::OptionButton* optOG = nullptr;   // "OpenGL"
  forms::OptionButton* optSF = nullptr;   // "Software"

  // "Show" menu.
  forms::MenuEntry* menuDisplay = nullptr;    // the menu itself (its Click: opening it)
  forms::MenuEntry* menuPoint = nullptr;      // "Points"
  forms::MenuEntry* menuW = nullptr;          // "Line"
  forms::MenuEntry* menuFace = nullptr;       // "Face"
  forms::MenuEntry* menuTriangle = nullptr;   // "Triangle"
  forms::MenuEntry* menuE = nullptr;          // "Polygon"
  forms::MenuEntry* menuNormal = nullptr;     // "Vector"
  forms::MenuEntry* menuShowError = nullptr;  // "计算误差" (hidden)
  forms::MenuEntry* menuCube = nullptr;       // "计算网格线" (hidden)
  forms::MenuEntry* menuAxis = nullptr;       // "Coordinate"
  forms::MenuEntry* menuAxisValue = nullptr;  // "Graduation"
  forms::MenuEntry* menuDefLine = nullptr;    // "Region"
  forms::MenuEntry* menuBorderLine = nullptr; // "Border body"
  forms::MenuEntry* menuBorderText = nullptr; // "曲面边界坐标值" (hidden)
  forms::MenuEntry* menuSmooth = nullptr;     // "Smooth"
  forms::MenuEntry* menuCT = nullptr;         // "Staircase"
  forms::MenuEntry* menuLight = nullptr;      // "Light"
  forms::MenuEntry* menuCenter = nullptr;     // "Change Centrel"
  forms::MenuEntry* menuScale = nullptr;      // "Change Scale"
  forms::MenuEntry* menuColor = nullptr;      // "Set Color"
  // "拾取" menu (hidden).
  forms::MenuEntry* menuPick = nullptr;
  forms::MenuEntry* menuPickP = nullptr;
  forms::MenuEntry* menuPickFace = nullptr;
  // "View" menu.
  forms::MenuEntry* menuResetView = nullptr;  // "Return"
  forms::MenuEntry* menuFront = nullptr;
  forms::MenuEntry* menuBack = nullptr;       // "Rear"
  forms::MenuEntry* menuLeft = nullptr;
  forms::MenuEntry* menuRight = nullptr;
  forms::MenuEntry* menuTop = nullptr;
  forms::MenuEntry* menuBottom = nullptr;
  forms::MenuEntry* menuPresv = nullptr;      // "Side"
  forms::MenuEntry* menuZoomIn = nullptr;
  forms::MenuEntry* menuZoomOut = nullptr;
  forms::MenuEntry* menuPerspective = nullptr;  // "Set Transparency"
  // "Help" menu: the display modes.
  forms::MenuEntry* menuOG = nullptr;         // "OpenGL"
  forms::MenuEntry* menuSf = nullptr;         // "Site"
};

struct ViewState;  // view/view_state.h: the view's own state (matrix, arcball, lists, mGL)

struct ViewContext {
  WindowState* state = nullptr;
  MainControls* controls = nullptr;
  ViewState* view = nullptr;
};

}  // namespace velmora::view
