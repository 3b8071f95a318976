// The scene of the parametric objects: the main object (the curve or the surface) and the
// second surface, each with its axes and its box with ticks and value labels, drawn as
// points, lines, normal vectors or faces.
#include <GL/gl.h>

#include "eval/view_settings.h"
#include "mesh/graph_records.h"
#include "view/scene_frame.h"
#include "view/view_state.h"

namespace velmora::view {

namespace {

// The display box of a record and what its labels need.
struct Box {
  double lo[3], hi[3];        // display corners per axis
  double dataLo[3], dataHi[3];  // the box in data units
  double axisScale[3];
  double offset[3];
};

template <typename R>
Box BoxOf(const R& r) {
  Box b{};
  const double dlo[3] = {r.XMin, r.YMin, r.ZMin}, dhi[3] = {r.XMax, r.YMax, r.ZMax};
  const double off[3] = {r.OffsetX, r.OffsetY, r.OffsetZ};
  const double sc[3] = {r.AxisScaleX, r.AxisScaleY, r.AxisScaleZ};
  for (int i = 0; i < 3; ++i) {
    b.dataLo[i] = dlo[i];
    b.dataHi[i] = dhi[i];
    b.lo[i] = r.Scale * dlo[i] + off[i];
    b.hi[i] = r.Scale * dhi[i] + off[i];
    b.axisScale[i] = sc[i];
    b.offset[i] = off[i];
  }
  return b;
}

bool Ticked(const ViewContext& ctx, int i) {
  const forms::CheckBox* c = ctx.controls != nullptr ? ctx.controls->Check1[i] : nullptr;
  return c != nullptr && c->Value() == 1;
}

void AxisColour(int axis) {
  glColor3f(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f);
}

// A point whose coordinate `axis` is v and whose other two are p, q (in axis order).
void Put(int axis, double v, double p, double q) {
  double c[3];
  c[axis] = v;
  if (axis == 0) { c[1] = p; c[2] = q; }
  if (axis == 1) { c[0] = p; c[2] = q; }
  if (axis == 2) { c[0] = p; c[1] = q; }
  glVertex3d(c[0], c[1], c[2]);
}

// The four edges of the box along `axis`.
void AxisEdges(const Box& b, int axis) {
  const int u = axis == 0 ? 1 : 0, w = axis == 2 ? 1 : 2;
  const double corners[4][2] = {{b.lo[u], b.lo[w]}, {b.lo[u], b.hi[w]}, {b.hi[u], b.hi[w]}, {b.hi[u], b.lo[w]}};
  for (const auto& c : corners) {
    glBegin(GL_LINES);
    Put(axis, b.lo[axis], c[0], c[1]);
    Put(axis, b.hi[axis], c[0], c[1]);
    glEnd();
  }
}

// The box of the main object: edges, five ticks per axis and the value labels.
void MainBox(ViewContext& ctx, const Box& b, bool text) {
  const double* lo = b.lo;
  const double* hi = b.hi;
  for (int axis = 0; axis < 3; ++axis) {
    if (lo[axis] == hi[axis]) continue;
    AxisColour(axis);
    AxisEdges(b, axis);
    for (int i = 0; i <= 4; ++i) {
      const double t = i / 4.0;
      const double p = lo[axis] + (hi[axis] - lo[axis]) * t;
      const double value = ((b.dataHi[axis] - b.dataLo[axis]) * t + b.dataLo[axis]) / b.axisScale[axis];
      AxisColour(axis);
      glBegin(GL_LINES);
      if (axis == 0) {
        glVertex3d(p, hi[1], lo[2]);
        glVertex3d(p, hi[1] + 0.1, lo[2]);
      } else if (axis == 1) {
        glVertex3d(hi[0], p, lo[2]);
        glVertex3d(hi[0] + 0.1, p, lo[2]);
      } else {
        glVertex3d(hi[0], lo[1], p);
        glVertex3d(hi[0] + 0.05, lo[1] - 0.05, p);
      }
      glEnd();
      glColor3f(1, 1, 1);
      if (axis == 0) glRasterPos3f(static_cast<float>(p), static_cast<float>(hi[1] + 0.1), static_cast<float>(lo[2]));
      if (axis == 1) glRasterPos3f(static_cast<float>(hi[0] + 0.4), static_cast<float>(p), static_cast<float>(lo[2]));
      if (axis == 2) glRasterPos3f(static_cast<float>(hi[0] - 0.1), static_cast<float>(lo[1] - 0.05), static_cast<float>(p));
      if (text) ctx.view->mGL->glPrint(Format00(value));
    }
  }
}

// The box of the second surface: edges and the upper value of each axis, then the low corner.
void SecondBox(ViewContext& ctx, const Box& b, bool text) {
  const char* names[3] = {"x=", "y=", "z="};
  for (int axis = 0; axis < 3; ++axis) {
    if (b.lo[axis] == b.hi[axis]) continue;
    AxisColour(axis);
    AxisEdges(b, axis);
    glColor3f(1, 1, 1);
    if (!text) continue;
    double at[3] = {b.lo[0], b.lo[1], b.lo[2]};
    at[axis] = b.hi[axis];
    Label(ctx, at[0], at[1], at[2], names[axis] + Format00(b.dataHi[axis] / b.axisScale[axis]));
  }
  if (text && !(b.axisScale[0] == 0 && b.axisScale[1] == 0 && b.axisScale[2] == 0)) {
    glColor3f(1, 1, 1);
    Label(ctx, b.lo[0], b.lo[1], b.lo[2],
          Format00(b.dataLo[0] / b.axisScale[0]) + "," + Format00(b.dataLo[1] / b.axisScale[1]) +
              "," + Format00(b.dataLo[2] / b.axisScale[2]));
  }
}

}  // namespace

void DrawParamScene(ViewContext& ctx) {
  const eval::ViewSettings& s = eval::displaySettings().CurrentSettings;
  const mesh::GraphRecords& g = mesh::graphs();
  const DisplayListIds& ids = ctx.view->ListIds;
  const ViewState& v = *ctx.view;
  const bool curve = ctx.state->ParamIsCurve;
  const bool main = Ticked(ctx, 1), second = Ticked(ctx, 0);

  // 1. The main object's axes and box.
  if (main) {
    const Box b = curve ? BoxOf(g.ParamCurve) : BoxOf(g.ParamSurface);
    if (s.ShowAxes) DrawAxes(ctx, b.offset[0], b.offset[1], b.offset[2]);
    if (s.ShowBorder) {
      OpenModelFrame(ctx);
      MainBox(ctx, b, s.ShowBorderText);
      CloseFrame();
    }
  }
  // 2. The second surface's axes and box.
  if (second) {
    const Box b = BoxOf(g.ParamSurface2);
    if (s.ShowAxes) DrawAxes(ctx, b.offset[0], b.offset[1], b.offset[2]);
    if (s.ShowBorder) {
      OpenModelFrame(ctx);
      SecondBox(ctx, b, s.ShowBorderText);
      CloseFrame();
    }
  }
  // 3. Points.
  if (s.DisplayMode == 1) {
    OpenModelFrame(ctx);
    ColorBytes(s.PointColor);
    if (main) CallList(ids.ParamPoints);
    if (second) CallList(ids.Surface2Points);
    CloseFrame();
  }
  // 4. Lines.
  if (s.DisplayMode == 0) {
    OpenModelFrame(ctx);
    ColorBytes(s.FrameColor);
    if (curve) {
      if (main) CallList(ids.CurveSegments);
    } else {
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      CallList(ids.ParamPolygons);
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (second) CallList(ids.Surface2Polygons);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    CloseFrame();
  }
  // 5. Normal vectors.
  if (s.ShowVectors && ids.ParamNormals != 0) {
    OpenModelFrame(ctx);
    ColorBytes(s.VectorColor);
    if (main) CallList(ids.ParamNormals);
    if (second) CallList(ids.Surface2Normals);
    CloseFrame();
  }
  // 6. Faces.
  if (s.DisplayMode == 2) {
    OpenModelFrame(ctx);
    glShadeModel(s.Smooth ? GL_SMOOTH : GL_FLAT);
    if (s.UseLight) {
      SetMaterials(v.GlMaterialARear, v.GlMaterialAFront);
      LightOn();
    }
    if (s.Transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      ColorFloats(s.FaceColor);
    } else {
      ColorBytes(s.FaceColor);
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    if (main) CallList(ids.ParamPolygons);
    if (second) CallList(ids.Surface2Polygons);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (s.Transparent) glDisable(GL_BLEND);
    if (s.UseLight) LightOff();
    if (s.ShowPolygons) {
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      ColorBytes(s.GridColor);
      if (main) CallList(ids.ParamPolygons);
      if (second) CallList(ids.Surface2Polygons);
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    if (curve) {
      ColorBytes(s.GridColor);
      CallList(ids.CurveSegments);
    }
    CloseFrame();
  }
}

}  // namespace velmora::view
