// The window manager's frame of a window, asked for with the Motif window manager hints
// that X11 window managers read.
#include "platform/forms/qt_window_frame.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace velmora::forms::qt {

#if QT_CONFIG(xcb)
namespace {

// The hints' layout: flags, functions, decorations, input mode, status.
constexpr uint32_t kHintsFunctions = 1, kHintsDecorations = 2;
// Bits of the functions field: what the window manager lets the user do to the window.
constexpr uint32_t kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncMaximize = 16,
                   kFuncClose = 32;
// Bits of the decorations field: what the frame draws.
constexpr uint32_t kDecorBorder = 2, kDecorResizeHandle = 4, kDecorTitle = 8, kDecorMenu = 16,
                   kDecorMinimize = 32, kDecorMaximize = 64;

// Interns the atom, creating it if it does not exist yet, in a blocking round trip to the X
// server. The length excludes the terminating nul. xcb allocates the reply with malloc, hence
// free.
xcb_atom_t HintsAtom(xcb_connection_t* c) {
  static const char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

bool AskWindowFrame(QWidget& window, const FrameFunctions& f) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // Returns false off X11 (for example on Wayland), without a connection, or for a child widget.
  if (x11 == nullptr || x11->connection() == nullptr || !window.isWindow()) return false;
  xcb_connection_t* c = x11->connection();
  const xcb_atom_t atom = HintsAtom(c);
  if (atom == XCB_ATOM_NONE) return false;
  // What each offer adds: a function and the decoration that goes with it.
  struct Offer {
    bool on;
    uint32_t function, decoration;
  };
  const Offer offers[] = {{f.resize, kFuncResize, kDecorResizeHandle},
                          {f.close, kFuncClose, kDecorMenu},
                          {f.minimize, kFuncMinimize, kDecorMinimize},
                          {f.maximize, kFuncMaximize, kDecorMaximize}};
  // Moving, the border and the title are always offered. For example, resize and close alone give
  // functions 4|2|32 = 38 and decorations 2|8|4|16 = 30.
  uint32_t functions = kFuncMove, decorations = kDecorBorder | kDecorTitle;
  for (const Offer& o : offers) {
    if (!o.on) continue;
    functions |= o.function;
    decorations |= o.decoration;
  }
  // The flags mark the functions and decorations fields as valid. Input mode and status stay zero.
  const uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};
  // winId() creates the native window if needed. The property is replaced as five 32-bit items,
  // and the flush sends it without waiting. True therefore means the request went out, not that
  // the window manager honoured it.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom,
                      atom, 32, 5, hints);
  xcb_flush(c);
  return true;
}

#else

// Builds without xcb cannot ask for a frame, so this always reports false.
bool AskWindowFrame(QWidget&, const FrameFunctions&) { return false; }

#endif

}  // namespace velmora::forms::qt
