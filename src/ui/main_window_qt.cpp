// The main window's Qt presentation.
#include "ui/main_window_qt.h"

#include <QPainter>
#include <QPixmap>

#include "platform/gl/view_widget.h"
#include "ui/main_window.h"

namespace velmora::ui {

// Draws a 24 by 24 pixel image on a transparent background. The keys "opend", "saved" and "newd"
// get small drawings, the other known keys get a rounded square with a label, and an unknown key
// leaves the image transparent, so the button gets an empty icon.
QIcon ToolbarIcon(const std::string& key) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(40, 40, 90);
  p.setPen(QPen(ink, 1.5));
  auto letter = [&](const QString& text, const QColor& fill) {
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, 20, 20), 4, 4);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // Labels longer than one character, such as "f(x)", get 10-pixel text so they fit in the
    // 20-pixel square; single letters get 14.
    f.setPixelSize(text.size() > 1 ? 10 : 14);
    p.setFont(f);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, text);
  };
  if (key == "opend") {  // a folder
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(QPolygonF({{2, 7}, {9, 7}, {11, 9}, {22, 9}, {22, 20}, {2, 20}}));
  } else if (key == "saved") {  // a disc
    p.setBrush(QColor(90, 130, 200));
    p.drawRect(QRectF(3, 3, 18, 18));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 3, 10, 7));
  } else if (key == "newd") {  // a blank page
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{5, 2}, {15, 2}, {20, 7}, {20, 22}, {5, 22}}));
  } else if (key == "plotd") {
    letter(QStringLiteral("A"), QColor(180, 220, 180));
  } else if (key == "plotp") {
    letter(QStringLiteral("P"), QColor(200, 200, 240));
  } else if (key == "cutd") {
    letter(QStringLiteral("B"), QColor(240, 200, 200));
  } else if (key == "setdp") {
    letter(QStringLiteral("="), QColor(230, 230, 170));
  } else if (key == "expred") {
    letter(QStringLiteral("f(x)"), QColor(220, 220, 220));
  }
  return QIcon(pm);
}

forms::qt::FormOptions MainWindowQtOptions(Fom3d& w) {
  forms::qt::FormOptions o;
  // Returning nullptr for every control but Picture1 leaves those controls to the form's usual
  // widgets. The lambda keeps a reference to w, so w must outlive the options.
  o.customWidget = [&w](forms::Control& c, QWidget* parent) -> QWidget* {
    if (&c != &w.Picture1) return nullptr;
    auto* view = new platform::gl::ViewWidget(&w.Picture1, parent);
    // Stored so that SoftwareHost::Present can show its finished image in this widget.
    w.controls.Picture1Surface = view;
    return view;
  };
  o.toolbarIcon = [](const std::string& key) { return ToolbarIcon(key); };
  return o;
}

}  // namespace velmora::ui
