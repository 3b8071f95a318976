// The common steps of every OpenGL frame, the axes and the labels.
#include "view/scene_frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "eval/view_settings.h"
#include "platform/numtext.h"
#include "view/view_state.h"

namespace velmora::view {

namespace {

// Clamps into a byte: 300 gives 255, -5 gives 0.
GLubyte Byte(int16_t c) { return static_cast<GLubyte>(c < 0 ? 0 : c > 255 ? 255 : c); }

const eval::ViewSettings& Settings() { return eval::displaySettings().CurrentSettings; }

}  // namespace

void ColorBytes(const eval::ColorEntry& c) { glColor3ub(Byte(c.R), Byte(c.G), Byte(c.B)); }

void ColorFloats(const eval::ColorEntry& c) {
  // Alpha is passed as it is, not divided by 255 like the colour channels.
  glColor4f(c.R / 255.0f, c.G / 255.0f, c.B / 255.0f, static_cast<float>(c.Alpha));
}

void SetMaterials(const float front[4], const float back[4]) {
  glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, front);
  glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, back);
  // The shininess is fixed at 35 for both faces, whatever the stored material values are.
  glMaterialf(GL_FRONT, GL_SHININESS, 35);
  glMaterialf(GL_BACK, GL_SHININESS, 35);
}

void LightOn() {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
}

void LightOff() {
  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHTING);
}

std::string Format00(double v) { return numtext::PatternText(v, "0.00"); }

std::string PlainNumberText(double v) { return numtext::SignedNumberText(v); }

// Pushes a matrix; every Open must be paired with CloseFrame. The eye looks straight down -z with
// y up, and the scene origin is moved 7 units away.
void OpenCameraFrame() {
  const eval::ViewSettings& s = Settings();
  glLoadIdentity();
  glPushMatrix();
  gluLookAt(s.EyeX, s.EyeY, s.EyeZ, s.EyeX, s.EyeY, -7, 0, 1, 0);
  glTranslated(0, 0, -7);
}

void OpenModelFrame(const ViewContext& ctx) {
  OpenCameraFrame();
  // ViewMatrix is applied after the camera, so the model turns about its own origin.
  glMultMatrixf(ctx.view->ViewMatrix);
}

void CloseFrame() { glPopMatrix(); }

void CallList(int32_t id) {
  // Id 0 stands for a list that was never built and is skipped.
  if (id != 0) glCallList(static_cast<GLuint>(id));
}

void Label(ViewContext& ctx, double x, double y, double z, std::string_view text) {
  glRasterPos3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  // Text appears at the raster position under the current matrices. The OpenGL object must exist.
  ctx.view->mGL->glPrint(text);
}

void DrawAxes(ViewContext& ctx, double ox, double oy, double oz) {
  // Axes are 2.1 long, with cones of base radius 0.042 and height 0.168, and labels at 2.31.
  constexpr double L = 2.1;
  GLUquadric* quadric = gluNewQuadric();
  OpenModelFrame(ctx);
  glLineWidth(1);
  struct Axis {
    double ex, ey, ez;
    GLfloat r, g, b;
    GLfloat angle, rx, ry, rz;
    const char* letter;
  };
  const Axis axes[3] = {{1, 0, 0, 1, 0, 0, 90, 0, 1, 0, "x"},
                        {0, 1, 0, 0, 1, 0, -90, 1, 0, 0, "y"},
                        {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, "z"}};
  for (const Axis& a : axes) {
    const double tx = ox + L * a.ex, ty = oy + L * a.ey, tz = oz + L * a.ez;
    glColor3f(a.r, a.g, a.b);
    // A two-vertex loop draws a single segment.
    glBegin(GL_LINE_LOOP);
    glVertex3d(ox, oy, oz);
    glVertex3d(tx, ty, tz);
    glEnd();
    glTranslated(tx, ty, tz);
    // gluCylinder points along +z. Turning 90 degrees about y points it along x; -90 degrees about
    // x points it along y.
    if (a.angle != 0) glRotatef(a.angle, a.rx, a.ry, a.rz);
    if (quadric != nullptr) gluCylinder(quadric, 0.02 * L, 0, 0.08 * L, 10, 1);
    // Undoing the turn and the move gives each axis the same starting frame.
    if (a.angle != 0) glRotatef(-a.angle, a.rx, a.ry, a.rz);
    glTranslated(-tx, -ty, -tz);
    glColor3f(a.r, a.g, a.b);
    Label(ctx, ox + 1.1 * L * a.ex, oy + 1.1 * L * a.ey, oz + 1.1 * L * a.ez, a.letter);
  }
  glLineWidth(1);
  CloseFrame();
  // Without a quadric, the lines and labels are still drawn, just without cones.
  if (quadric != nullptr) gluDeleteQuadric(quadric);
}

void mGL_DrawGLScene(ViewContext& ctx) {
  if (ctx.view == nullptr || ctx.view->mGL == nullptr) return;
  const eval::ViewSettings& s = Settings();
  // 1. Background.
  if (s.GradientBack) {
    // A 20x20 quad at z -5, after the -7 shift, sits at depth 12, inside the far plane of 20.
    // Smooth shading blends bottom to top.
    glLoadIdentity();
    glPushMatrix();
    glTranslatef(0, 0, -7);
    glShadeModel(GL_SMOOTH);
    glBegin(GL_POLYGON);
    ColorBytes(s.BackBottomColor);
    glVertex3f(-10, -10, -5);
    glVertex3f(10, -10, -5);
    ColorBytes(s.BackTopColor);
    glVertex3f(10, 10, -5);
    glVertex3f(-10, 10, -5);
    glEnd();
    glPopMatrix();
  } else {
    // Alpha is forced to 1 here; only the colour channels come from the settings.
    glClearColor(s.BackColor.R / 255.0f, s.BackColor.G / 255.0f, s.BackColor.B / 255.0f, 1);
    // Nothing is drawn yet: clearing again shows the plain colour in this very frame
    // rather than the previous frame's clear colour.
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // 2. Shading.
  if (!s.Smooth) glShadeModel(GL_FLAT);
  // 3. The light, fixed relative to the viewer.
  const ViewState& v = *ctx.view;
  // The light is set under the camera only, without ViewMatrix, so rotating the model does not
  // move it.
  OpenCameraFrame();
  // Two-sided lighting lights back faces with the back material that SetMaterials gives.
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_NORMALIZE);
  // Clockwise winding counts as the front face.
  glFrontFace(GL_CW);
  glLightfv(GL_LIGHT0, GL_AMBIENT, v.GlLightAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, v.GlLightDiffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, v.GlLightPosition);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, v.GlModelAmbient);
  glLightModelfv(GL_LIGHT_MODEL_LOCAL_VIEWER, v.GlLocalViewer);
  CloseFrame();
  // 4. The scene.
  if (ctx.state->ParamMode)
    DrawParamScene(ctx);
  else
    DrawSolidsScene(ctx);
}

}  // namespace velmora::view
