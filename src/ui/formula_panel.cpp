// The formula panel: showing and hiding Picture2 above the view with the layouts of both
// screen sizes and both input modes, and typesetting the formula into the panel's
// persistent picture, which a widget on Picture2 shows.
#include "ui/formula_panel.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "formula/formula_box.h"
#include "formula/parse_formula.h"
#include "platform/canvas/qimage_canvas.h"
#include "platform/forms/qt_form.h"
#include "ui/main_window.h"

namespace velmora::ui {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr float kFormulaSize = 260;   // twips of font height: 13 points
constexpr int kPictureSide = 1024;    // pixels of the persistent picture

// The panel's picture. Like a picture box that keeps its drawing, it is larger than the box:
// growing the box after drawing shows what was drawn below its old edge.
QImage& Picture() {
  static QImage image = [] {
    QImage i(kPictureSide, kPictureSide, QImage::Format_RGB32);
    i.fill(Qt::white);
    return i;
  }();
  return image;
}

// Shows the picture over Picture2's own widget (when the window has widgets).
class PanelPictureWidget final : public QWidget {
 public:
  explicit PanelPictureWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("formulaPanelPicture"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, kPictureSide, kPictureSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, Picture());
  }
};

void ShowPicture(Fom3d& w) {
  QWidget* host = forms::qt::WidgetOf(w.Picture2);
  if (host == nullptr) return;
  auto* shown = host->findChild<PanelPictureWidget*>(QStringLiteral("formulaPanelPicture"));
  if (shown == nullptr) shown = new PanelPictureWidget(host);
  shown->show();
  shown->update();
}

// Positions and sizes of the window's controls are kept in twips; the layout of the panel
// is given in pixels of the window's scale.
int Twips(float pixels) { return static_cast<int>(std::lround(pixels * kTwipsPerPixel)); }
float Pixels(int twips) { return static_cast<float>(twips) / kTwipsPerPixel; }

void SetLeftPx(forms::Control& c, float px) { c.SetLeft(Twips(px)); }
void SetTopPx(forms::Control& c, float px) { c.SetTop(Twips(px)); }
void SetWidthPx(forms::Control& c, float px) { c.SetWidth(Twips(px)); }
void SetHeightPx(forms::Control& c, float px) { c.SetHeight(Twips(px)); }
float HeightPx(const forms::Control& c) { return Pixels(c.Height()); }
float WidthPx(const forms::Control& c) { return Pixels(c.Width()); }

// The view at its full size again.
void RestoreView(Fom3d& w, bool large) {
  const float side = large ? 650 : 480;
  SetHeightPx(w.Picture1, side);
  SetWidthPx(w.Picture1, side);
  SetTopPx(w.Picture1, 30);
  SetLeftPx(w.Picture1, 25);
}

// Clears the panel's drawing.
void ClearPanel(Fom3d& w) {
  Picture().fill(Qt::white);
  w.Picture2.Cls();
}

// The panel's canvas: twips, the face "Arial" at the picture box's usual 9 points. Text
// needs the application's fonts; without a GUI application (a bare test) nothing is typeset.
bool CanTypeset() { return QGuiApplication::instance() != nullptr; }

// Typesets a text into the panel with its top-left corner at (x, y) twips of the panel.
void DrawIntoPanel(std::string_view text, float x, float y) {
  if (!CanTypeset()) return;
  platform::QImageCanvas canvas(&Picture(), kTwipsPerPixel);
  canvas.SetFontName("Arial");
  canvas.SetFontSize(9);
  formula::DrawFormula(canvas, text, kFormulaSize, x, y);
}

formula::FormulaBox MeasureInPanel(std::string_view text) {
  if (!CanTypeset()) return {};
  platform::QImageCanvas canvas(&Picture(), kTwipsPerPixel);
  canvas.SetFontName("Arial");
  canvas.SetFontSize(9);
  return formula::MeasureFormula(canvas, text, kFormulaSize);
}

void ImplicitBranch(Fom3d& w, bool large) {
  if (w.ExpressionShown) {
    w.ExpressionShown = false;
    SetTopPx(w.ProgressBar2, 600);
    w.Picture2.SetVisible(false);
    RestoreView(w, large);
    SetLeftPx(w.SSTab1, WidthPx(w.Picture1) + 40);
    if (large) SetTopPx(w.SSTab1, 30);
    return;
  }
  SetTopPx(w.Picture2, 40);
  SetLeftPx(w.Picture2, 30);
  SetHeightPx(w.Picture2, 100);
  w.Picture2.SetVisible(true);
  ClearPanel(w);
  w.ExpressionShown = true;
  if (large) {
    SetWidthPx(w.Picture2, 640);
    SetLeftPx(w.SSTab1, WidthPx(w.Picture2) + 50);
    SetHeightPx(w.Picture1, 500);
    SetWidthPx(w.Picture1, 500);
  } else {
    SetLeftPx(w.Picture2, 20);
    SetHeightPx(w.Picture1, 360);
    SetWidthPx(w.Picture1, 360);
    SetWidthPx(w.Picture2, 490);
    SetLeftPx(w.SSTab1, WidthPx(w.Picture2) + 30);
  }
  SetTopPx(w.Picture1, 160);
  SetLeftPx(w.Picture1, 90);
  SetTopPx(w.ProgressBar2, 460);

  const std::string text = RemoveLineBreaks(w.Text3.Text());
  const formula::FormulaBox box = MeasureInPanel(text);
  SetHeightPx(w.Picture2, formula::MaxSingle(80, box.Height / 10));
  DrawIntoPanel(text, 100, 200);

  if (w.txtCondition.Text().empty()) return;
  const std::string condition = RemoveLineBreaks(w.txtCondition.Text());
  // The condition starts 12 twips down for every pixel of the panel's first height.
  const float y = HeightPx(w.Picture2) * 12;
  const formula::FormulaBox box2 = MeasureInPanel(condition);
  SetHeightPx(w.Picture2, HeightPx(w.Picture2) + box2.Height / 13);
  DrawIntoPanel(condition, 100, y);
}

void ParametricBranch(Fom3d& w, bool large) {
  if (w.ExpressionShown) {
    w.ExpressionShown = false;
    w.Picture2.SetVisible(false);
    RestoreView(w, large);
    return;
  }
  w.ExpressionShown = true;
  w.Picture2.SetVisible(true);
  ClearPanel(w);
  SetTopPx(w.Picture2, large ? 40 : 30);
  SetLeftPx(w.Picture2, large ? 30 : 20);
  SetTopPx(w.Picture1, large ? 160 : 150);
  SetLeftPx(w.Picture1, large ? 80 : 60);
  SetHeightPx(w.Picture1, large ? 500 : 360);
  SetWidthPx(w.Picture1, large ? 500 : 360);
  SetHeightPx(w.Picture2, 100);
  SetWidthPx(w.Picture2, large ? 600 : 480);

  const std::string text = RemoveLineBreaks("(" + w.txtFunction(0).Text() + "," +
                                            w.txtFunction(1).Text() + "," +
                                            w.txtFunction(2).Text() + ")");
  const formula::FormulaBox box = MeasureInPanel(text);
  SetHeightPx(w.Picture2, formula::MaxSingle(100, box.Height / 12));
  DrawIntoPanel(text, 50, 180);
}

}  // namespace

std::string RemoveLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

const QImage& FormulaPanelPicture() { return Picture(); }

void ToggleExpressionView(Fom3d& w) {
  const bool large = w.state.LargeScreen == 1;
  if (w.optBase.Value()) {
    ImplicitBranch(w, large);
  } else if (w.optPara.Value()) {
    ParametricBranch(w, large);
  } else {
    return;
  }
  if (w.ExpressionShown) ShowPicture(w);
}

}  // namespace velmora::ui
