// The 3D view's own state, held by the main window for the whole run: the rotation matrix
// and the arcball, the display-list numbers, the nine light and material arrays that
// ChangeView fills for every frame, the pointer and eye at the last button press, and the
// OpenGL object mGL (none until the first scene rebuild in OpenGL mode).
#pragma once

#include <memory>

#include "view/arcball.h"
#include "view/display_list_ids.h"
#include "view/gl_window.h"

namespace velmora::view {

struct ViewState {
  float ViewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::unique_ptr<clsArcBall> ArcBall;  // created by the main window's Load
  DisplayListIds ListIds;

  float GlLightAmbient[4] = {};
  float GlLightDiffuse[4] = {};
  float GlModelAmbient[4] = {};
  float GlLocalViewer[4] = {};
  float GlLightPosition[4] = {};
  float GlMaterialAFront[4] = {};  // sent as the back-face material
  float GlMaterialARear[4] = {};   // sent as the front-face material
  float GlMaterialBFront[4] = {};
  float GlMaterialBRear[4] = {};

  // At the last button press in OpenGL mode.
  double DownX = 0, DownY = 0, DownEyeX = 0, DownEyeY = 0, DownEyeZ = 0;

  std::unique_ptr<cGL> mGL;
};

}  // namespace velmora::view
