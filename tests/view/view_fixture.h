// A 3D view with free-standing controls in the states the main window leaves them in after
// loading ("Face", "Polygon", "Coordinate", "Graduation", "Region", "Border body",
// "曲面边界坐标值", "Smooth", "Light", "OpenGL", "Set Transparency" ticked; "L", "A+", "B+",
// "B-", "Show" of Calculate Value set), the default settings, fresh graph records and a
// fresh software-view state, and the view's handlers connected.
#pragma once

#include <memory>
#include <string>

#include "eval/view_settings.h"
#include "mesh/graph_records.h"
#include "platform/forms/controls.h"
#include "platform/scripted_services.h"
#include "softrender/software_view.h"
#include "view/change_view.h"
#include "view/view_context.h"
#include "view/view_state.h"
#include "view/view_wiring.h"

namespace velmora::testing {

// Every test builds its own fixture. The constructor resets the global settings, graph records and
// software-view state first, so no test sees values left by an earlier one.
struct ViewFixture {
  ViewFixture() {
    // The display settings are replaced with a default-constructed object before
    // SetDefaultSettings fills them in, so earlier changes never survive into the defaults.
    eval::displaySettings() = eval::DisplaySettings{};
    eval::SetDefaultSettings();
    mesh::ResetGraphRecords();
    softrender::ResetSoftwareView();
    // Each control from all() is adopted into the form, menu entries included. A control left out
    // of all() is not adopted.
    for (forms::Control* c : all()) form.Adopt(*c);
    c.Fom3d = &form;
    c.Picture1 = &picture;
    c.picRotat = &picRotat;
    c.picZoom = &picZoom;
    picRotat.SetMouseIcon("rotate");
    picZoom.SetMouseIcon("zoom");
    // Sizes are given in units of 15 per pixel, so this makes a 300 by 300 pixel picture. The
    // tests write sizes the same way, as 129 * 15 for a width of 129.
    picture.Move(0, 0, 300 * 15, 300 * 15);
    picture.SetFontName("Courier New");
    c.chkCutLine = &chkCutLine;
    for (int i = 0; i < 4; ++i) c.chkStyle[i] = &chkStyle[i];
    c.chkTspCutFace = &chkTspCutFace;
    c.chkShowInPic = &chkShowInPic;
    c.Check1[0] = &check1[0];
    c.Check1[1] = &check1[1];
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
    c.menuPickP = &menuPickP;
    c.menuPickFace = &menuPickFace;
    c.menuPerspective = &menuPerspective;
    c.menuOG = &menuOG;
    c.menuSf = &menuSf;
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
    c.menuCenter = &menuCenter;
    c.menuScale = &menuScale;
    // These ticks, together with the hidden menuCT and the check boxes set to 1 below, match the
    // states listed at the top of the file.
    for (forms::MenuEntry* m : {&menuFace, &menuE, &menuAxis, &menuAxisValue, &menuDefLine,
                                &menuBorderLine, &menuBorderText, &menuSmooth, &menuLight,
                                &menuOG, &menuPerspective})
      m->SetChecked(true);
    menuCT.SetVisible(false);
    for (forms::CheckBox* b : {&chkCutLine, &chkStyle[0], &chkStyle[2], &chkStyle[3], &chkShowInPic})
      b->SetValue(1);
    // ctx and c hold addresses of this fixture's own members. A copied or moved fixture would
    // still point at the original, so each fixture stays where it was built.
    ctx.state = &state;
    ctx.controls = &c;
    ctx.view = &view;
    // Only the arcball is created here; mGL stays empty. Tests that need an OpenGL object assign
    // one themselves.
    view.ArcBall = std::make_unique<view::clsArcBall>();
    // The form is shown and the handlers connected before the first ChangeView, so that call runs
    // with the handlers already in place.
    form.Show();
    view::ConnectViewControls(ctx);
    view::ChangeView(ctx);  // the start-up ChangeView: no OpenGL object yet
  }

  // The list is rebuilt on every call: the named controls, all four chkStyle boxes, then every
  // entry from menus().
  std::vector<forms::Control*> all() {
    std::vector<forms::Control*> v = {&picture, &picRotat, &picZoom, &chkCutLine, &chkTspCutFace,
                                      &chkShowInPic, &check1[0], &check1[1]};
    for (auto& b : chkStyle) v.push_back(&b);
    for (forms::MenuEntry* m : menus()) v.push_back(m);
    return v;
  }
  // This must name every MenuEntry member declared below. An entry added there but not here is
  // never adopted into the form.
  std::vector<forms::MenuEntry*> menus() {
    return {&menuDisplay, &menuPoint, &menuW, &menuFace, &menuTriangle, &menuE, &menuNormal,
            &menuShowError, &menuCube, &menuAxis, &menuAxisValue, &menuDefLine, &menuBorderLine,
            &menuBorderText, &menuSmooth, &menuCT, &menuLight, &menuPickP, &menuPickFace,
            &menuPerspective, &menuOG, &menuSf, &menuResetView, &menuFront, &menuBack,
            &menuLeft, &menuRight, &menuTop, &menuBottom, &menuPresv, &menuZoomIn,
            &menuZoomOut, &menuCenter, &menuScale};
  }

  // Returns a reference into the global display settings, so writes from a test change what the
  // handlers read.
  eval::ViewSettings& settings() { return eval::displaySettings().CurrentSettings; }

  // Gives Solid A one vertex, so that "Light" may be toggled.
  void graphsWithVertices() {
    mesh::SolidGraph& a = mesh::graphs().SolidA;
    // assign replaces any existing vertices with one default vertex. VerticesNumber is set to
    // match the vector's size.
    a.Vertices.assign(1, mesh::GraphVertex{});
    a.VerticesNumber = 1;
  }

  // Declared first, so it is constructed before the form and controls and destroyed after them.
  platform::ScopedServices services;
  forms::Form form{"Fom3d"};
  forms::PictureBox picture{"Picture1"}, picRotat{"picRotat"}, picZoom{"picZoom"};
  forms::CheckBox chkCutLine{"chkCutLine"}, chkTspCutFace{"chkTspCutFace"}, chkShowInPic{"chkShowInPic"};
  // The four boxes share the name "chkStyle" and differ only by index, 0 to 3.
  forms::CheckBox chkStyle[4] = {forms::CheckBox{"chkStyle", 0}, forms::CheckBox{"chkStyle", 1},
                                 forms::CheckBox{"chkStyle", 2}, forms::CheckBox{"chkStyle", 3}};
  forms::CheckBox check1[2] = {forms::CheckBox{"Check1", 0}, forms::CheckBox{"Check1", 1}};
  forms::MenuEntry menuDisplay{"menuDisplay"}, menuPoint{"menuPoint"}, menuW{"menuW"},
      menuFace{"menuFace"}, menuTriangle{"menuTriangle"}, menuE{"menuE"}, menuNormal{"menuNormal"},
      menuShowError{"menuShowError"}, menuCube{"menuCube"}, menuAxis{"menuAxis"},
      menuAxisValue{"menuAxisValue"}, menuDefLine{"menuDefLine"}, menuBorderLine{"menuBorderLine"},
      menuBorderText{"menuBorderText"}, menuSmooth{"menuSmooth"}, menuCT{"menuCT"},
      menuLight{"menuLight"}, menuPickP{"menuPickP"}, menuPickFace{"menuPickFace"},
      menuPerspective{"menuPerspective"}, menuOG{"menuOG"}, menuSf{"menuSf"},
      menuResetView{"menuResetView"}, menuFront{"menuFront"}, menuBack{"menuBack"},
      menuLeft{"menuLeft"}, menuRight{"menuRight"}, menuTop{"menuTop"}, menuBottom{"menuBottom"},
      menuPresv{"menuPresv"}, menuZoomIn{"menuZoomIn"}, menuZoomOut{"menuZoomOut"},
      menuCenter{"menuCenter"}, menuScale{"menuScale"};

  // These are declared after the controls. The constructor body stores addresses of all of them,
  // and that body runs only once every member has been built.
  view::WindowState state;
  view::MainControls c;
  view::ViewState view;
  view::ViewContext ctx;
};

}  // namespace velmora::testing
