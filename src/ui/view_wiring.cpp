// Connects the main window to the 3D view's own functions: the hooks of ViewHooks.
#include <span>

#include "ui/main_window.h"
#include "view/arcball.h"
#include "view/software_mode.h"

namespace velmora::ui {

void ConnectRealView(Fom3d& w) {
  ViewHooks& h = w.view;
  h.CreateArcBall = [&w] { w.viewState.ArcBall = std::make_unique<view::clsArcBall>(); };
  h.SetMatrixIdentity = [&w] { view::SetMatrixIdentity(std::span<float>(w.viewState.ViewMatrix, 16)); };
  h.HasGL = [&w] { return w.viewState.mGL != nullptr; };
  h.ReleaseGL = [&w] { w.viewState.mGL.reset(); };
  h.menuOG_Click = [&w] {
    view::ViewContext ctx = w.viewContext();
    view::menuOG_Click(ctx);
  };
  h.menuSf_Click = [&w] {
    view::ViewContext ctx = w.viewContext();
    view::menuSf_Click(ctx);
  };
}

}  // namespace velmora::ui
