// The colour window of the real main window under the X server, as the window manager sees
// it: owned by the main window (a dialog window, transient for it), with a fixed frame and a
// title bar without window menu or buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/forms/qt_form.h"
#include "ui/colour_window.h"
#include "ui/real_window_rig.h"

// Xlib last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velmora::ui {
namespace {

// A connection of its own to the X server, to read the properties the program set.
class XProperties {
 public:
  XProperties() : display_(XOpenDisplay(std::getenv("DISPLAY")), &XCloseDisplay) {}
  bool Open() const { return display_ != nullptr; }
  // The window the window is transient for, or 0.
  ::Window TransientFor(::Window w) const {
    ::Window owner = 0;
    return XGetTransientForHint(display_.get(), w, &owner) ? owner : 0;
  }
  // The property's items (32-bit format), or none when it is not set.
  std::vector<unsigned long> Longs(::Window w, const char* name) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    const Atom atom = XInternAtom(display_.get(), name, False);
    if (XGetWindowProperty(display_.get(), w, atom, 0, 64, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
      const auto* longs = reinterpret_cast<const unsigned long*>(data);
      items.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return items;
  }
  Atom AtomOf(const char* name) const { return XInternAtom(display_.get(), name, False); }
  bool NormalHints(::Window w, XSizeHints& hints) const {
    long supplied = 0;
    return XGetWMNormalHints(display_.get(), w, &hints, &supplied) != 0;
  }

 private:
  std::unique_ptr<Display, int (*)(Display*)> display_;
};

using ColourWindowX = testing::RealWindowRig;

TEST_F(ColourWindowX, IsOwnedByTheMainWindowWithAFixedFrameAndNoButtons) {
  QWidget* main = forms::qt::WidgetOf(w->form);
  ASSERT_NE(main, nullptr);
  w->menuColor.UserClick();
  ASSERT_NE(w->colourWindow(), nullptr);
  QWidget* colour = forms::qt::WidgetOf(w->colourWindow()->form);
  ASSERT_NE(colour, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(colour));
  ASSERT_TRUE(colour->isWindow());
  EXPECT_EQ(colour->parentWidget(), main->window());

  XProperties x;
  ASSERT_TRUE(x.Open());
  const ::Window window = colour->winId(), owner = main->window()->winId();
  // Owned: transient for the main window, a dialog window.
  EXPECT_EQ(x.TransientFor(window), owner);
  const std::vector<unsigned long> type = x.Longs(window, "_NET_WM_WINDOW_TYPE");
  ASSERT_FALSE(type.empty());
  EXPECT_EQ(type[0], x.AtomOf("_NET_WM_WINDOW_TYPE_DIALOG"));
  // A fixed frame: its least and greatest sizes are its size, 2370 x 5940 twips.
  XSizeHints hints{};
  ASSERT_TRUE(x.NormalHints(window, hints));
  ASSERT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, hints.max_width);
  EXPECT_EQ(hints.min_height, hints.max_height);
  EXPECT_EQ(colour->size(), QSize(2370 / 15, 5940 / 15));
  // The frame the window manager is asked for: flags, functions, decorations. A title and
  // a border, moved only: no window menu, no minimise, maximise or close, no resizing.
  const std::vector<unsigned long> motif = x.Longs(window, "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u);
  constexpr unsigned long kFunctions = 1, kDecorations = 2;
  constexpr unsigned long kFuncAll = 1, kFuncResize = 2, kFuncMinimize = 8, kFuncMaximize = 16,
                          kFuncClose = 32;
  constexpr unsigned long kDecorAll = 1, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32,
                          kDecorMaximize = 64;
  ASSERT_TRUE(motif[0] & kFunctions);
  ASSERT_TRUE(motif[0] & kDecorations);
  EXPECT_EQ(motif[1] & (kFuncAll | kFuncResize | kFuncMinimize | kFuncMaximize | kFuncClose), 0u)
      << motif[1];
  EXPECT_EQ(motif[2] & (kDecorAll | kDecorMenu | kDecorMinimize | kDecorMaximize), 0u) << motif[2];
  EXPECT_TRUE(motif[2] & kDecorTitle);
  // Its "Close" button still closes it.
  w->colourWindow()->Command1.UserClick();
  QApplication::processEvents();
  EXPECT_TRUE(w->colourWindow()->form.Unloaded());
}

}  // namespace
}  // namespace velmora::ui
