// The display settings: the colour entry, the settings record with every display flag,
// colour, light value and the camera eye, and the pair of instances (defaults and current)
// that the whole program shares.
#pragma once

#include <array>
#include <cstdint>

namespace velmora::eval {

// A colour: red, green, blue 0..255 and an opacity 0..1 (used by the face colour, the
// light colours and the four material colours).
struct ColorEntry {
  int16_t R = 0;
  int16_t G = 0;
  int16_t B = 0;
  double Alpha = 0;

  bool operator==(const ColorEntry&) const = default;
};

// Everything that decides how the scene is drawn, apart from the meshes and the rotation.
struct ViewSettings {
  int32_t DisplayMode = 0;   // 0 lines (wire), 1 points, 2 faces
  bool SpareFlag = false;    // nothing reads or changes it
  bool ShowCutLine = false;  // draw the cut line of Solid A
  bool ShowAPlus = false;    // Solid A's parts on the plus side of the cut
  bool ShowAMinus = false;   // Solid A's parts on the minus side
  bool ShowBPlus = false;    // Solid B's parts on the plus side
  bool ShowBMinus = false;   // Solid B's parts on the minus side
  bool UseLight = false;     // lit faces
  bool Staircase = false;    // faces coloured by height (nothing reads it)
  bool Smooth = false;       // smooth shading; false: flat
  bool ShowTriangles = false;  // draw the triangle lists instead of the polygon lists
  bool ShowPolygons = false;   // draw the mesh edges
  bool GradientBack = false;   // two-colour gradient background
  bool Transparent = false;    // faces blended with FaceColor.Alpha
  ColorEntry FaceColor;        // unlit faces; Alpha is the transparency
  ColorEntry VectorColor;      // normal vectors
  ColorEntry CutLineColor;     // cut line
  ColorEntry FrameColor;       // edges in line and point modes, error wire
  ColorEntry GridColor;        // edges over faces in face mode
  ColorEntry PointColor;       // points
  ColorEntry BackColor;        // plain background
  ColorEntry BackTopColor;     // top of the gradient background
  ColorEntry BackBottomColor;  // bottom of the gradient background
  ColorEntry SpareColor;       // nothing reads or changes it
  ColorEntry LightAmbient;     // ambient colour of light 0
  ColorEntry LightDiffuse;     // diffuse colour of light 0
  ColorEntry ModelAmbient;     // ambient colour of the light model
  double LocalViewer = 0;      // the light model's local-viewer value
  std::array<double, 4> LightPosition{};  // x, y, z, w of light 0
  ColorEntry AFrontColor;      // "A Front": sent as Solid A's back-face material
  ColorEntry ARearColor;       // "A Rear": Solid A's front-face material
  ColorEntry BFrontColor;      // "B Front": Solid B's back-face material
  ColorEntry BRearColor;       // "B Rear": Solid B's front-face material
  bool ShowVectors = false;    // draw the normal vectors
  bool ShowCubes = false;      // draw the calculation grid with the signs of its points
  bool ShowBorder = false;     // border box of the mesh
  bool ShowBorderText = false; // values on the border box's ticks
  bool ShowRegion = false;     // region box
  bool ShowAxes = false;       // coordinate axes
  bool ShowGraduation = false; // ticks and value labels on the boxes
  bool ShowError = false;      // the surface displaced by its residuals
  double NormalLength = 0;     // length factor of the drawn normals
  std::array<double, 3> SpareAngles{};  // three angles that no drawing uses
  double EyeX = 0;             // camera pan in x; the eye looks towards (EyeX, EyeY, -7)
  double EyeY = 0;             // camera pan in y
  double EyeZ = 0;             // camera distance, held within -6..1 by the zoom commands
  int32_t PickMode = 0;        // 1 pick points, 2 pick faces, 0 none
  bool ShowCalcValue = false;  // draw the Calculate Value line, roots and labels

  bool operator==(const ViewSettings&) const = default;
};

// The pair of settings records. Both start zeroed.
struct DisplaySettings {
  ViewSettings DefaultSettings;  // filled once by SetDefaultSettings, never changed after
  ViewSettings CurrentSettings;  // the settings in use
};

// The program's one pair (tests may assign a fresh DisplaySettings{} to reset it).
DisplaySettings& displaySettings();

// The default display settings, as SetDefaultSettings fills them.
ViewSettings DefaultViewSettings();

// Fills DefaultSettings with the defaults and copies the whole record into CurrentSettings.
void SetDefaultSettings();

}  // namespace velmora::eval
