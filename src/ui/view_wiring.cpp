// Connects the main window to the 3D view's own functions: the hooks of ViewHooks, and the
// view's handlers of Picture1, the display and view menus and the panel's check boxes.
#include <span>

#include "ui/main_window.h"
#include "view/arcball.h"
#include "view/change_view.h"
#include "view/display_lists.h"
#include "view/rebuild_scene.h"
#include "view/software_mode.h"
#include "view/view_mouse.h"
#include "view/view_wiring.h"

namespace velmora::ui {
namespace {

// Runs a view function on the window's context.
std::function<void()> OnContext(Fom3d& w, void (*f)(view::ViewContext&)) {
  return [&w, f] {
    view::ViewContext ctx = w.viewContext();
    f(ctx);
  };
}

}  // namespace

void ConnectRealView(Fom3d& w) {
  ViewHooks& h = w.view;
  h.ChangeView = OnContext(w, view::ChangeView);
  h.RebuildScene = OnContext(w, view::RebuildScene);
  h.Picture1_Resize = OnContext(w, view::Picture1_Resize);
  h.Picture1_Paint = OnContext(w, view::Picture1_Paint);
  h.DeleteSolidLists = OnContext(w, view::DeleteSolidLists);
  h.ReleaseGL = OnContext(w, view::ReleaseGL);
  h.menuOG_Click = OnContext(w, view::menuOG_Click);
  h.menuSf_Click = OnContext(w, view::menuSf_Click);
  h.HasGL = [&w] { return w.viewState.mGL != nullptr; };
  h.CreateArcBall = [&w] { w.viewState.ArcBall = std::make_unique<view::clsArcBall>(); };
  h.SetMatrixIdentity = [&w] { view::SetMatrixIdentity(std::span<float>(w.viewState.ViewMatrix, 16)); };
  view::ConnectViewControls(w.viewContext());
}

}  // namespace velmora::ui
