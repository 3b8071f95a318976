// The display settings pair and its defaults.
#include "eval/view_settings.h"

namespace velmora::eval {

// Built on the first call as a function-local static, so both records keep their member defaults
// (all zero or false) until SetDefaultSettings runs.
DisplaySettings& displaySettings() {
  static DisplaySettings settings;
  return settings;
}

ViewSettings DefaultViewSettings() {
  // Only the fields set below differ from the zero defaults; for example, DisplayMode stays 0
  // (lines) and ShowTriangles stays false.
  ViewSettings s;  // every field not named below stays 0
  s.SpareFlag = true;
  s.ShowCutLine = true;
  s.UseLight = true;
  s.Smooth = true;
  s.ShowPolygons = true;
  s.GradientBack = true;
  s.Transparent = false;
  // Alpha 0.5 is the face transparency, which has no effect while Transparent is false.
  s.FaceColor = {128, 128, 255, 0.5};
  s.VectorColor = {255, 0, 255, 0};
  s.CutLineColor = {255, 0, 0, 0};
  s.FrameColor = {255, 255, 255, 0};
  s.GridColor = {0, 0, 0, 0};
  s.PointColor = {0, 0, 0, 0};
  s.BackColor = {0, 0, 0, 0};
  s.BackTopColor = {128, 128, 204, 0};
  s.BackBottomColor = {128, 255, 255, 0};
  s.SpareColor = {255, 255, 255, 0.5};
  s.LightAmbient = {0, 0, 0, 0};
  s.LightDiffuse = {255, 255, 255, 1};
  s.ModelAmbient = {51, 51, 51, 1};
  s.LocalViewer = 1;
  s.LightPosition = {0, 0, -3, 0};
  s.AFrontColor = {249, 170, 0, 1};
  s.ARearColor = {0, 179, 0, 1};
  s.BFrontColor = {249, 170, 0, 1};
  s.BRearColor = {0, 179, 0, 1};
  s.ShowBorder = true;
  s.ShowBorderText = true;
  s.ShowRegion = true;
  s.ShowAxes = true;
  s.ShowGraduation = true;
  s.NormalLength = 0.25;
  s.SpareAngles = {45, -45, 0};
  s.EyeX = 0;
  s.EyeY = 0;
  s.EyeZ = 1;
  return s;
}

// CurrentSettings is overwritten as well, so any change already made to the current settings is
// lost.
void SetDefaultSettings() {
  DisplaySettings& d = displaySettings();
  d.DefaultSettings = DefaultViewSettings();
  // The copy comes after DefaultSettings is filled, so both records start out equal.
  d.CurrentSettings = d.DefaultSettings;
}

}  // namespace velmora::eval
