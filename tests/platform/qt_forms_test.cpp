// The Qt widgets as views of the control models: a click reaches the model and the widget
// shows only what the model says, a value set from code updates the widget without a second
// event, menu entries do not tick themselves, typing goes through the filter, controls are
// placed in twips.
#include "platform/forms/qt_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/forms/qt_services.h"
#include "support/qt_app.h"

using namespace velmora::forms;

namespace {

// Before each test a form with one control of each kind is loaded and its Qt window built and
// shown, and the handlers below count the events the models raise. TearDown deletes the window, so
// a test whose window deletes itself must set `window` to null first.
struct QtRig : ::testing::Test {
  Form form{"F"};
  CheckBox check{"check"};
  CheckBox refusing{"refusing"};  // its handler puts the value back
  OptionButton a{"a"}, b{"b"};
  // Both option buttons get this same vector with SetGroup, which is what lets selecting one clear
  // the other through the models.
  std::vector<OptionButton*> group{&a, &b};
  TextBox digits{"digits"};
  HScrollBar bar{"bar"};
  // `entry` is a child of `menu` and listed in its Entries, and `menu` goes into the form's Menus;
  // the test reads it back as the first action of the window's menu bar.
  MenuEntry menu{"menu"}, entry{"entry"};
  TabControl tabs{"tabs", 2};
  // Each handler in SetUp bumps one of these, so a test can tell how many events the model raised,
  // from clicks and from code alike.
  int checkClicks = 0, optionClicks = 0, entryClicks = 0, barChanges = 0;
  QMainWindow* window = nullptr;

  void SetUp() override {
    velmora::testing::EnsureApp();
    // Positions and sizes are in twips; the widgets come out at twips / 15 pixels, e.g. the check
    // box's 150, 150, 1500, 300 becomes QRect(10, 10, 100, 20).
    form.Move(0, 0, 6000, 6000);
    for (Control* c : std::initializer_list<Control*>{&check, &refusing, &a, &b, &digits, &bar, &tabs}) {
      c->SetParent(&form);
      form.Adopt(*c);
    }
    check.Move(150, 150, 1500, 300);
    check.SetCaption("Check");
    refusing.Move(150, 600, 1500, 300);
    a.Move(150, 1050, 1500, 300);
    a.SetCaption("Option A");
    b.SetCaption("Option B");
    b.Move(1800, 1050, 1500, 300);
    // A graphical option button is built as a QPushButton, while `a` stays a QRadioButton; the
    // option test casts each to that class.
    b.SetGraphical(true);
    a.SetGroup(&group);
    b.SetGroup(&group);
    digits.Move(150, 1500, 1500, 300);
    bar.Move(150, 1950, 1500, 240);
    // The values 7 and 9 that the scroll test sets both lie inside this range.
    bar.SetRange(1, 30);
    tabs.Move(150, 2400, 3000, 2000);
    menu.SetCaption("Menu");
    entry.SetCaption("Entry");
    entry.SetParent(&menu);
    menu.Entries().push_back(&entry);
    form.Adopt(menu);
    form.Adopt(entry);
    form.Menus().push_back(&menu);
    check.OnClick = [this] { ++checkClicks; };
    // Putting the value back inside the click handler lets the test check that the widget shows
    // the model's value and not Qt's own toggle.
    refusing.OnClick = [this] { refusing.SetValue(0); };
    a.OnClick = [this] { ++optionClicks; };
    b.OnClick = [this] { ++optionClicks; };
    entry.OnClick = [this] { ++entryClicks; };
    bar.OnChange = [this] { ++barChanges; };
    // OnChange runs after each typed key: any character other than a digit makes TakeBackTyping
    // undo that key, so typing "1a2" keeps "1", drops "a" and keeps "2".
    digits.OnChange = [this] {
      if (digits.Text().find_first_not_of("0123456789") != std::string::npos) digits.TakeBackTyping();
    };
    form.Load();
    window = qt::BuildFormWindow(form);
    form.Show();
  }
  // Deleting null does nothing, so a test that hands the window over and clears the pointer is not
  // torn down twice.
  void TearDown() override { delete window; }

  // qobject_cast gives null when no widget is bound to the control or it is of another class,
  // which the tests catch with ASSERT_NE.
  template <typename W>
  W* Widget(Control& c) {
    return qobject_cast<W*>(qt::WidgetOf(c));
  }
};

TEST_F(QtRig, ClicksGoThroughTheModel) {
  auto* box = Widget<QCheckBox>(check);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->geometry(), QRect(10, 10, 100, 20));  // twips / 15
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(check.Value(), 1);
  EXPECT_EQ(checkClicks, 1);
  EXPECT_TRUE(box->isChecked());
  check.SetValue(0);  // from code: the widget follows, one event
  EXPECT_FALSE(box->isChecked());
  // One event from the mouse click and one from SetValue(0) make two.
  EXPECT_EQ(checkClicks, 2);

  auto* stubborn = Widget<QCheckBox>(refusing);
  QTest::mouseClick(stubborn, Qt::LeftButton);
  // The handler set the value back to 0 during the click, and the widget follows the model.
  EXPECT_EQ(refusing.Value(), 0);
  EXPECT_FALSE(stubborn->isChecked());  // Qt did not toggle it by itself
}

TEST_F(QtRig, OptionButtonsExcludeEachOtherOnlyThroughTheModel) {
  auto* ra = Widget<QRadioButton>(a);
  auto* pb = Widget<QPushButton>(b);
  ASSERT_NE(ra, nullptr);
  ASSERT_NE(pb, nullptr);
  // Clicking `a` selects it (one event), clicking `b` selects `b` and clears `a` through the group
  // (two events), and the third click raises nothing, so the count ends at 2.
  QTest::mouseClick(ra, Qt::LeftButton);
  QTest::mouseClick(pb, Qt::LeftButton);
  QTest::mouseClick(pb, Qt::LeftButton);  // already selected: stays, no event
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(b.Value());
  EXPECT_FALSE(ra->isChecked());
  EXPECT_TRUE(pb->isChecked());
  EXPECT_EQ(optionClicks, 2);
}

// Triggering the action raises OnClick, but the tick shown follows only the model's Checked value.
TEST_F(QtRig, MenuEntryNeverTicksItself) {
  QMenu* m = window->menuBar()->actions().at(0)->menu();
  ASSERT_NE(m, nullptr);
  QAction* act = m->actions().at(0);
  EXPECT_EQ(act->text(), "Entry");
  act->trigger();
  EXPECT_EQ(entryClicks, 1);
  EXPECT_FALSE(entry.Checked());
  EXPECT_FALSE(act->isChecked());
  // Setting the tick from code is what reaches the QAction.
  entry.SetChecked(true);
  EXPECT_TRUE(act->isChecked());
  act->trigger();  // still ticked: only the handler could change it
  EXPECT_TRUE(entry.Checked());
  EXPECT_TRUE(act->isChecked());
}

TEST_F(QtRig, TypingIsFilteredAndScrollingRaisesChange) {
  auto* edit = Widget<QLineEdit>(digits);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QTest::keyClicks(edit, "1a2");
  EXPECT_EQ(digits.Text(), "12");
  EXPECT_EQ(edit->text(), "12");
  digits.SetText("x");  // code: shown as it is
  EXPECT_EQ(edit->text(), "x");

  auto* scroll = Widget<QScrollBar>(bar);
  ASSERT_NE(scroll, nullptr);
  // Moving the widget updates the model and raises OnChange; bar.SetValue(9) below raises it
  // again, giving the two changes checked at the end.
  scroll->setValue(7);
  EXPECT_EQ(bar.Value(), 7);
  bar.SetValue(9);
  EXPECT_EQ(scroll->value(), 9);
  EXPECT_EQ(barChanges, 2);
}

TEST_F(QtRig, HiddenModelHidesWidgetAndUnloadLetsGo) {
  auto* tabWidget = Widget<QTabWidget>(tabs);
  ASSERT_NE(tabWidget, nullptr);
  // Choosing a tab in the widget sets the model's Tab.
  tabWidget->setCurrentIndex(1);
  EXPECT_EQ(tabs.Tab(), 1);
  check.SetVisible(false);
  EXPECT_TRUE(Widget<QCheckBox>(check)->isHidden());
  // Unloading hides the window and unbinds every control from its widget.
  form.Unload();
  EXPECT_TRUE(window->isHidden());
  EXPECT_EQ(qt::WidgetOf(check), nullptr);  // the widgets no longer show the models
  check.SetValue(1);                        // and a model change reaches no widget
  window = nullptr;                         // deletes itself later
  // Runs the pending deferred deletion now, so the window is gone before the test ends.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// 600 by 450 twips come out as a 40 by 30 pixel widget, whose centre is (20, 15).
TEST(QtPictureBox, ShowsBackgroundAndImage) {
  velmora::testing::EnsureApp();
  Form form("F");
  PictureBox pic("pic");
  pic.SetParent(&form);
  pic.Move(0, 0, 600, 450);
  // 0x7D is 125, so the centre pixel should read as grey 125, 125, 125.
  pic.SetBackColor(0x7D7D7D);
  form.Adopt(pic);
  form.Load();
  QMainWindow* window = qt::BuildFormWindow(form);
  QWidget* w = qt::WidgetOf(pic);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->size(), QSize(40, 30));
  EXPECT_EQ(w->grab().toImage().pixelColor(20, 15), QColor(125, 125, 125));
  QImage red(10, 10, QImage::Format_RGB32);
  red.fill(Qt::red);
  // The 10 by 10 image covers (5, 5) but not the centre, where the background still shows.
  EXPECT_TRUE(qt::ShowPictureImage(pic, red));
  QImage shown = w->grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(20, 15), QColor(125, 125, 125));
  delete window;
}

// InstallQtServices fills the global services from the running application; ResetServices at the
// end keeps them from reaching later tests.
TEST(QtServices, InstallFillsScreenAndProgramFolder) {
  velmora::testing::EnsureApp();
  velmora::forms::qt::InstallQtServices();
  const velmora::platform::Services& s = velmora::platform::services();
  EXPECT_EQ(s.programFolder, QCoreApplication::applicationDirPath().toStdString());
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(s.screen.widthPx, screen.width());
  EXPECT_EQ(s.screen.heightPx, screen.height());
  EXPECT_NE(s.messages, nullptr);
  velmora::platform::ResetServices();
}

// What a file dialog showed when it came up: its folder and the text of its name box.
struct DialogAtStart {
  QString folder, name;
  // Stays false when no visible file dialog was caught before Ask returned.
  bool seen = false;
};

// Asks the Qt file dialogs with `request` and cancels the dialog as soon as it shows.
DialogAtStart AskAndCancel(const velmora::platform::FileDialogRequest& request) {
  // Ask runs the dialog modally, so the 10 ms timer fires inside its event loop; each tick before
  // the dialog is shown returns early, and the first one that finds it records its folder and name
  // box and then rejects it.
  DialogAtStart at;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    at.seen = true;
    at.folder = dialog->directory().absolutePath();
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      at.name = edit->text();
    dialog->reject();
  });
  poll.start(10);
  // A cancelled dialog gives back no value.
  EXPECT_FALSE(velmora::platform::services().fileDialogs->Ask(request).has_value());
  return at;
}

TEST(QtServices, FileDialogsOpenInTheirFolderWithTheNameGiven) {
  velmora::testing::EnsureApp();
  velmora::forms::qt::InstallQtServices();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // canonicalPath resolves links in the temporary path, so it can be compared with the folder the
  // dialog reports.
  const QString folder = QDir(dir.path()).canonicalPath();
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("build")));
  velmora::platform::FileDialogRequest request;
  request.title = "Open File";
  request.filter = "Graph File (*.vmg)";
  request.initialFolder = (folder + QStringLiteral("/build")).toStdString();
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    request.save = save;
    // Cleared each round because the previous round left "a.vmg" in the request.
    request.initialName.clear();
    DialogAtStart at = AskAndCancel(request);
    ASSERT_TRUE(at.seen);
    EXPECT_EQ(at.folder, folder + QStringLiteral("/build"));
    EXPECT_EQ(at.name, QString());  // not the folder's own name
    request.initialName = "a.vmg";
    at = AskAndCancel(request);
    EXPECT_EQ(at.name, QStringLiteral("a.vmg"));
  }
  velmora::platform::ResetServices();
}

}  // namespace
