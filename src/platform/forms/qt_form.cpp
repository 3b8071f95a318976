// Qt widgets as views of the control models, and the window of a form.
#include "platform/forms/qt_form.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <limits>

#include "platform/canvas.h"
#include "platform/forms/qt_mouse.h"
#include "platform/forms/qt_window_frame.h"

namespace velmora::forms::qt {
namespace {

// One map, shared by every window, from each model to the widget that shows it. View constructors,
// the window and Register add entries; Detach, ModelGone and a widget's destruction remove them.
// WidgetOf, ContainerFor and owner lookup all read it.
QHash<const Control*, QWidget*>& widgets() {
  static QHash<const Control*, QWidget*> w;
  return w;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Model colours are 0xBBGGRR, so the low byte is red and the high byte blue. For example, 0xFF8000
// gives red 0x00, green 0x80 and blue 0xFF.
QColor FromBgr(unsigned c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The caption as shown: the "symbol" face draws its Latin letters as Greek ones.
QString ShownCaption(const Control& c) {
  // The face is lower-cased first so that "Symbol" and "SYMBOL" match too.
  QString face = Q(c.FontName()).toLower();
  if (face == QLatin1String("symbol")) return Q(platform::SymbolToUnicode(c.Caption()));
  return Q(c.Caption());
}

// Common part of every view: geometry, visibility, enabled state, tooltip, font, colour,
// pointer and focus, read from the model.
class ViewBase : public ControlView {
 public:
  // Only registers the view and the widget. Each derived constructor calls Sync itself once its
  // own widget pointer is set, because a Sync from here would reach only the empty
  // ViewBase::SyncOwn.
  ViewBase(Control* model, QWidget* widget) : model_(model), widget_(widget) {
    model_->SetView(this);
    widgets().insert(model_, widget_);
  }
  ~ViewBase() override { Detach(); }
  // Called from the model's destructor. model_ becomes null, so later Syncs and every widget
  // signal handler that checks Model() do nothing. The model is not told anything, since it is
  // going away.
  void ModelGone() override {
    widgets().remove(model_);
    model_ = nullptr;
  }
  void Focus() override {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
  }
  // Used when the window dies or its form is unloaded. The model's view is cleared only if it
  // still points here. The null check makes a second call do nothing.
  void Detach() {
    if (model_ == nullptr) return;
    if (model_->View() == this) model_->SetView(nullptr);
    widgets().remove(model_);
    model_ = nullptr;
  }
  // Signals are blocked while the model's state is copied in. Otherwise setText, setValue and the
  // like would emit signals that come back as user gestures (UserEdit, UserSetValue), raising
  // events the user never made.
  void Sync() override {
    if (model_ == nullptr || widget_ == nullptr) return;
    QSignalBlocker block(widget_);
    SyncCommon();
    SyncOwn();
  }

 protected:
  virtual void SyncOwn() {}
  void SyncCommon() {
    Control& m = *model_;
    // Geometry is set only when it differs, so a Sync caused by some other property neither moves
    // nor resizes the widget.
    QRect g(Px(m.Left()), Px(m.Top()), Px(m.Width()), Px(m.Height()));
    if (widget_->geometry() != g) widget_->setGeometry(g);
    widget_->setVisible(m.Visible());
    widget_->setEnabled(m.Enabled());
    widget_->setToolTip(Q(m.ToolTip()));
    // setFont runs only when a field differs from the current font. A model with an empty name, a
    // size of 0 and no bold keeps the font it inherits from the window.
    QFont f = widget_->font();
    bool fontChanged = false;
    if (!m.FontName().empty()) {
      QString face = Q(m.FontName()).toLower();
      // Captions in the "symbol" face are mapped to Unicode and drawn in Arial.
      QString family = face == QLatin1String("symbol") || face == QLatin1String("arial")
                           ? QStringLiteral("Arial") : Q(m.FontName());
      if (f.family() != family) { f.setFamily(family); fontChanged = true; }
    }
    if (m.FontSize() > 0 && f.pointSizeF() != m.FontSize()) { f.setPointSizeF(m.FontSize()); fontChanged = true; }
    if (f.bold() != m.FontBold()) { f.setBold(m.FontBold()); fontChanged = true; }
    if (fontChanged) widget_->setFont(f);
    if (m.ForeColor() != Control::kNoColor) {
      QPalette p = widget_->palette();
      p.setColor(QPalette::WindowText, FromBgr(m.ForeColor()));
      p.setColor(QPalette::ButtonText, FromBgr(m.ForeColor()));
      widget_->setPalette(p);
    }
    // Any value other than 15 or 0 leaves the cursor as it is.
    switch (m.MousePointer()) {
      case 15: widget_->setCursor(Qt::SizeAllCursor); break;
      case 0: widget_->unsetCursor(); break;
      default: break;
    }
    // ZOrder stamps the model from a counter shared by all controls. The view remembers the last
    // stamp it saw, so raise() runs once per ZOrder call and not on every Sync. Both start at 0,
    // so a new widget is not raised.
    if (m.ZOrderStamp() != zOrder_) {
      zOrder_ = m.ZOrderStamp();
      widget_->raise();
    }
  }

  Control* model_;
  QWidget* widget_;
  int zOrder_ = 0;
};

template <typename M>
class View : public ViewBase {
 public:
  View(M* model, QWidget* widget) : ViewBase(model, widget) {}
  // Returns nullptr once the view is detached or the model is gone; callers check for that.
  M* Model() const { return static_cast<M*>(model_); }
};

// ---- labels, frames, buttons ----

class LabelView final : public View<Label> {
 public:
  LabelView(Label* m, QLabel* w) : View(m, w), label_(w) { Sync(); }
  void SyncOwn() override { label_->setText(ShownCaption(*Model())); }
  QLabel* label_;
};

class FrameWidget final : public QGroupBox {
 public:
  explicit FrameWidget(QWidget* parent) : QGroupBox(parent) {}
  Frame* model = nullptr;

 protected:
  // Press and release pass the one button that changed; move passes all buttons held. Positions
  // are turned from pixels into twips, whereas picture boxes keep pixels.
  void mousePressEvent(QMouseEvent* e) override { Forward(e, &Frame::UserMouseDown, e->button()); }
  void mouseReleaseEvent(QMouseEvent* e) override { Forward(e, &Frame::UserMouseUp, e->button()); }
  void mouseMoveEvent(QMouseEvent* e) override { Forward(e, &Frame::UserMouseMove, e->buttons()); }

 private:
  template <typename F>
  void Forward(QMouseEvent* e, F f, Qt::MouseButtons b) {
    // FrameView clears model when the model is destroyed, so gestures arriving later are dropped.
    if (model == nullptr) return;
    (model->*f)(static_cast<MouseButton>(ButtonMask(b)), ShiftMask(e->modifiers()),
                e->position().x() * kTwipsPerPixel, e->position().y() * kTwipsPerPixel);
  }
};

class FrameView final : public View<Frame> {
 public:
  FrameView(Frame* m, FrameWidget* w) : View(m, w), box_(w) { w->model = m; Sync(); }
  void SyncOwn() override { box_->setTitle(Q(Model()->Caption())); }
  void ModelGone() override { box_->model = nullptr; ViewBase::ModelGone(); }
  FrameWidget* box_;
};

class CommandButtonView final : public View<CommandButton> {
 public:
  CommandButtonView(CommandButton* m, QPushButton* w) : View(m, w), button_(w) {
    // UserClick checks AcceptsUser, so a click while a container is hidden or disabled raises
    // nothing.
    QObject::connect(w, &QPushButton::clicked, [this] { if (auto* m = Model()) m->UserClick(); });
    Sync();
  }
  void SyncOwn() override { button_->setText(ShownCaption(*Model())); }
  QPushButton* button_;
};

// A button whose check state only its model changes: a click asks the model.
template <typename Base>
class ModelButton final : public Base {
 public:
  explicit ModelButton(QWidget* parent) : Base(parent) {
    this->setCheckable(true);
    // Qt must not clear the sibling radio buttons itself; grouping belongs to
    // OptionButton::SetValue.
    this->setAutoExclusive(false);
  }
  std::function<void()> clicked;

 protected:
  // Qt calls this on a click to advance the check state. Here nothing is toggled: the click goes
  // to the model, and the widget's state changes only when Sync copies the model's value.
  void nextCheckState() override {
    if (clicked) clicked();
  }
};

template <typename M>
class CheckableView final : public View<M> {
 public:
  CheckableView(M* m, QAbstractButton* w, std::function<void()>* clicked) : View<M>(m, w), button_(w) {
    *clicked = [this] { if (auto* m = this->Model()) m->UserClick(); this->Sync(); };
    this->Sync();
  }
  void SyncOwn() override {
    M* m = this->Model();
    button_->setText(ShownCaption(*m));
    if constexpr (std::is_same_v<M, CheckBox>) {
      if (auto* cb = qobject_cast<QCheckBox*>(button_)) {
        // Tristate is on only while the value is 2, so the box can show the grayed state. A
        // graphical check box shows checked for both 1 and 2.
        cb->setTristate(m->Value() == 2);
        cb->setCheckState(m->Value() == 1 ? Qt::Checked : m->Value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
      } else {
        button_->setChecked(m->Value() != 0);
      }
    } else {
      button_->setChecked(m->Value());
    }
  }
  QAbstractButton* button_;
};

// ---- text boxes ----

// A box's limit as the widgets count: characters in UTF-16 units, at most INT_MAX.
int WidgetLength(size_t maxLength) {
  // For example, a maxLength of 5,000,000,000 becomes 2,147,483,647.
  return static_cast<int>(std::min<size_t>(maxLength, std::numeric_limits<int>::max()));
}

class LineEditView final : public View<TextBox> {
 public:
  LineEditView(TextBox* m, QLineEdit* w) : View(m, w), edit_(w) {
    // textEdited fires only for the user's edits and not for setText. The caret is turned from
    // UTF-16 units into bytes by encoding the text left of it: in "éa" with the cursor at 1, the
    // caret is 2. Sync then shows what the model kept, since it may cut the text or take back a
    // keystroke.
    QObject::connect(w, &QLineEdit::textEdited, [this](const QString& t) {
      TextBox* m = Model();
      if (m == nullptr) return;
      std::string text = t.toStdString();
      size_t caret = static_cast<size_t>(t.left(edit_->cursorPosition()).toStdString().size());
      m->UserEdit(std::move(text), caret);
      Sync();
    });
    Sync();
  }
  void SyncOwn() override {
    TextBox* m = Model();
    // A box without a limit keeps the widget's own.
    if (m->MaxLength() != 0) edit_->setMaxLength(WidgetLength(m->MaxLength()));
    QString t = Q(m->Text());
    // setText runs only when the text differs; the cursor is placed next, from the model.
    if (edit_->text() != t) edit_->setText(t);
    // The byte caret is turned back into UTF-16 units. With text "éa" and SelStart 2, the prefix
    // "é" is one unit.
    edit_->setCursorPosition(QString::fromStdString(m->Text().substr(0, m->SelStart())).size());
    edit_->setReadOnly(m->Locked());
  }
  QLineEdit* edit_;
};

// A text box of several lines that takes no more than maxLength characters from the user
// (0: no limit): a paste or a drop is cut to the room left before it goes in, and typing
// stops at the limit, so a megabyte on the clipboard never reaches the layout.
class LimitedPlainTextEdit final : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  int maxLength = 0;

 protected:
  // Handles both paste and drop. For example, with maxLength 10, eight characters present and two
  // of them selected, room is 10 - (8 - 2) = 4, so pasting "abcdef" inserts "abcd". Without a
  // limit or without text, Qt's own handling runs.
  void insertFromMimeData(const QMimeData* source) override {
    if (maxLength == 0 || source == nullptr || !source->hasText()) {
      QPlainTextEdit::insertFromMimeData(source);
      return;
    }
    QString text = source->text();
    const int room = Room();
    if (text.size() > room) {
      text.truncate(room);
      // A surrogate pair is not split.
      if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
    }
    if (!text.isEmpty()) insertPlainText(text);
  }
  void keyPressEvent(QKeyEvent* e) override {
    const QString text = e->text();
    // Only printable characters and Enter count as typing, and only without Ctrl or Alt.
    // Backspace, arrows and shortcuts still work when the box is full. Typing over a selection
    // works because Room counts the selection as freed.
    const bool typed = !text.isEmpty() && (text.front().isPrint() || text == QStringLiteral("\r")) &&
                       !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (maxLength != 0 && typed && Room() < text.size()) {
      e->accept();  // full: the key is swallowed
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
  }

 private:
  // Characters that can still go in, counting what a replacement removes.
  int Room() const {
    // The std::max keeps room at 0 rather than negative when the program has set a text longer
    // than the limit, since such text is not cut.
    const int length = document()->characterCount() - 1;  // without the final paragraph mark
    const int selected = textCursor().selectionEnd() - textCursor().selectionStart();
    return std::max(0, maxLength - (length - selected));
  }
};

// Several lines: the model holds CR LF line ends, the widget plain line feeds.
class PlainTextView final : public View<TextBox> {
 public:
  PlainTextView(TextBox* m, LimitedPlainTextEdit* w) : View(m, w), edit_(w) {
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // During Sync, setPlainText also emits textChanged, but the signal blocker stops it; only the
    // user's edits arrive here. The caret's prefix gets CR LF ends before its bytes are counted:
    // in "ab\nc" with the cursor at 3 the prefix is "ab\r\n", so the caret is 4. It is taken from
    // t.left before t itself is rewritten.
    QObject::connect(w, &QPlainTextEdit::textChanged, [this] {
      TextBox* m = Model();
      if (m == nullptr) return;
      QString t = edit_->toPlainText();
      int caret = edit_->textCursor().position();
      std::string before = t.left(caret).replace('\n', QStringLiteral("\r\n")).toStdString();
      m->UserEdit(t.replace('\n', QStringLiteral("\r\n")).toStdString(), before.size());
      Sync();
    });
    Sync();
  }
  void SyncOwn() override {
    TextBox* m = Model();
    // Set on every Sync; a limit of 0 stays 0 and means no limit in the widget.
    edit_->maxLength = WidgetLength(m->MaxLength());
    QString t = Q(m->Text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The text is replaced only when it differs, so a Sync for another property keeps the user's
    // cursor and undo history.
    if (edit_->toPlainText() != t) edit_->setPlainText(t);
    edit_->setReadOnly(m->Locked());
  }
  LimitedPlainTextEdit* edit_;
};

// ---- scroll bars, lists, tabs, progress ----

class ScrollBarView final : public View<HScrollBar> {
 public:
  ScrollBarView(HScrollBar* m, QScrollBar* w) : View(m, w), bar_(w) {
    // Without tracking, valueChanged fires when a drag ends and not for each step, so the model
    // sees one Change per drag. The Sync after it shows the value the model clamped.
    bar_->setTracking(false);
    QObject::connect(w, &QScrollBar::valueChanged, [this](int v) {
      if (auto* m = Model()) m->UserSetValue(v);
      Sync();
    });
    Sync();
  }
  void SyncOwn() override {
    HScrollBar* m = Model();
    // The range is set before the value so the value lands inside the new range.
    bar_->setRange(m->Min(), m->Max());
    bar_->setSingleStep(m->SmallChange());
    bar_->setPageStep(m->LargeChange());
    bar_->setValue(m->Value());
  }
  QScrollBar* bar_;
};

class ComboView final : public View<ComboBox> {
 public:
  ComboView(ComboBox* m, QComboBox* w) : View(m, w), combo_(w) {
    // activated fires only for the user's choice, even when the same entry is chosen again. The
    // items are rebuilt only when they differ, because clear() would also reset the current index.
    QObject::connect(w, &QComboBox::activated, [this](int i) {
      if (auto* m = Model()) m->UserSelect(i);
      Sync();
    });
    Sync();
  }
  void SyncOwn() override {
    ComboBox* m = Model();
    QStringList items;
    for (const auto& s : m->Items()) items << Q(s);
    QStringList shown;
    for (int i = 0; i < combo_->count(); ++i) shown << combo_->itemText(i);
    if (shown != items) {
      combo_->clear();
      combo_->addItems(items);
    }
    combo_->setCurrentIndex(m->ListIndex());
  }
  QComboBox* combo_;
};

class ListView final : public View<ListBox> {
 public:
  ListView(ListBox* m, QListWidget* w) : View(m, w), list_(w) {
    QObject::connect(w, &QListWidget::currentRowChanged, [this](int i) {
      // Row -1, as when the list is emptied, is not passed to the model.
      if (auto* m = Model(); m && i >= 0) m->UserSelect(i);
    });
    Sync();
  }
  void SyncOwn() override {
    ListBox* m = Model();
    if (list_->count() != m->ListCount() || !SameItems(*m)) {
      list_->clear();
      for (const auto& s : m->Items()) list_->addItem(Q(s));
    }
    list_->setCurrentRow(m->ListIndex());
  }
  bool SameItems(ListBox& m) {
    // This runs only when the counts match (the || short-circuits), so item(i) always exists.
    for (int i = 0; i < m.ListCount(); ++i)
      if (list_->item(i)->text() != Q(m.List(i))) return false;
    return true;
  }
  QListWidget* list_;
};

class TabView final : public View<TabControl> {
 public:
  TabView(TabControl* m, QTabWidget* w) : View(m, w), tabs_(w) {
    // The tab control's pages are added before this view connects, so any currentChanged emitted
    // while they are added never reaches the model. UserSelectTab rejects hidden tabs and ignored
    // gestures, and the Sync after it restores the model's tab. This view syncs first in the
    // window's constructor.
    QObject::connect(w, &QTabWidget::currentChanged, [this](int i) {
      if (auto* m = Model()) m->UserSelectTab(i);
      Sync();
    });
  }
  void SyncOwn() override {
    TabControl* m = Model();
    // Only tabs that both the model and the widget have are updated.
    for (int i = 0; i < m->Tabs() && i < tabs_->count(); ++i) {
      tabs_->setTabText(i, Q(m->TabCaption(i)));
      tabs_->setTabVisible(i, m->TabVisible(i));
    }
    tabs_->setCurrentIndex(m->Tab());
  }
  QTabWidget* tabs_;
};

// A tab page: a plain container filling the tab's area.
class PageView final : public View<Frame> {
 public:
  PageView(Frame* m, QWidget* w) : View(m, w) {}
  // The page still registers its widget in the map, so controls whose parent is the page find
  // their container. Applying the model's geometry here would fight the tab widget's layout.
  void Sync() override {}  // the tab widget places its pages
};

class ProgressView final : public View<ProgressBar> {
 public:
  ProgressView(ProgressBar* m, QProgressBar* w) : View(m, w), bar_(w) {
    bar_->setTextVisible(false);
    Sync();
  }
  void SyncOwn() override {
    ProgressBar* m = Model();
    // The bar works in thousandths of Max. Value 25 with Max 200 shows 125. A Max of 0 or less
    // counts as 1, and the fraction is clamped, so Value 300 with Max 200 shows 1000.
    bar_->setRange(0, 1000);
    float max = m->Max() > 0 ? m->Max() : 1;
    bar_->setValue(static_cast<int>(1000.0f * std::min(std::max(m->Value() / max, 0.0f), 1.0f)));
    // A computation drives the bar without running the event loop: paint it now.
    if (bar_->isVisible()) bar_->repaint();
  }
  QProgressBar* bar_;
};

// A plain picture box: its background colour, mouse events and clicks.
class PictureWidget final : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent) : QWidget(parent) { setMouseTracking(false); }
  PictureBox* model = nullptr;
  QImage image;

 protected:
  // The background comes from the model. The image given by ShowPictureImage is drawn unscaled at
  // the top left, with the caption centred over it.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), model ? FromBgr(model->BackColor()) : QColor(Qt::white));
    if (!image.isNull()) p.drawImage(0, 0, image);
    if (model && !model->Caption().empty()) p.drawText(rect(), Qt::AlignCenter, Q(model->Caption()));
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (model) model->UserMouseDown(static_cast<MouseButton>(ButtonMask(e->button())), ShiftMask(e->modifiers()),
                                    e->position().x(), e->position().y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (model == nullptr) return;
    model->UserMouseUp(static_cast<MouseButton>(ButtonMask(e->button())), ShiftMask(e->modifiers()),
                       e->position().x(), e->position().y());
    // The model is checked again because the MouseUp handler may have destroyed it. A click needs
    // the release inside the widget, so dragging off cancels it.
    if (model && rect().contains(e->position().toPoint())) model->UserClick();
  }
};

class PictureView final : public View<PictureBox> {
 public:
  PictureView(PictureBox* m, PictureWidget* w) : View(m, w), picture_(w) { w->model = m; Sync(); }
  // Only a repaint is scheduled; paintEvent reads the model itself.
  void SyncOwn() override { picture_->update(); }
  void ModelGone() override { picture_->model = nullptr; ViewBase::ModelGone(); }
  PictureWidget* picture_;
};

class TimerView final : public ControlView {
 public:
  // A timer has no widget: its QTimer belongs to the window and is deleted with it.
  TimerView(Timer* m, QObject* owner) : model_(m), timer_(new QTimer(owner)) {
    m->SetView(this);
    QObject::connect(timer_, &QTimer::timeout, [this] { if (model_) model_->Tick(); });
    Sync();
  }
  ~TimerView() override { if (model_ && model_->View() == this) model_->SetView(nullptr); }
  // Stopping the timer means no timeout can reach a destroyed model.
  void ModelGone() override { model_ = nullptr; timer_->stop(); }
  void Sync() override {
    if (model_ == nullptr) return;
    // The timer runs only while the model is enabled, its interval is positive and its form is
    // live. It restarts only when the interval changed or it was stopped, so Syncs for unrelated
    // changes do not reset the countdown.
    bool run = model_->Enabled() && model_->Interval() > 0 && model_->Live();
    if (!run) { timer_->stop(); return; }
    if (timer_->interval() != model_->Interval() || !timer_->isActive()) timer_->start(model_->Interval());
  }
  Timer* model_;
  QTimer* timer_;
};

// ---- menus and toolbar ----

class MenuView final : public ControlView {
 public:
  MenuView(MenuEntry* m, QAction* action) : model_(m), action_(action) {
    m->SetView(this);
    Sync();
  }
  ~MenuView() override { if (model_ && model_->View() == this) model_->SetView(nullptr); }
  void ModelGone() override { model_ = nullptr; }
  void Sync() override {
    if (model_ == nullptr) return;
    QSignalBlocker block(action_);
    action_->setText(Q(model_->Caption()));
    action_->setVisible(model_->Visible());
    action_->setEnabled(model_->Enabled());
    // Only a ticked entry shows a tick; the entry never ticks itself.
    action_->setCheckable(model_->Checked());
    action_->setChecked(model_->Checked());
  }
  MenuEntry* model_;
  QAction* action_;
};

// Builds the entries recursively. Separators get a plain action with no view. Entries with
// sub-entries become submenus with no click of their own; other entries raise Click when
// triggered. The window owns every view made here.
void AddMenuEntries(QMenu* menu, MenuEntry& parent, std::vector<std::unique_ptr<ControlView>>& views) {
  for (MenuEntry* e : parent.Entries()) {
    if (e->Separator()) {
      QAction* sep = menu->addSeparator();
      sep->setVisible(e->Visible());
      continue;
    }
    if (!e->Entries().empty()) {
      QMenu* sub = menu->addMenu(Q(e->Caption()));
      views.push_back(std::make_unique<MenuView>(e, sub->menuAction()));
      AddMenuEntries(sub, *e, views);
      continue;
    }
    QAction* a = menu->addAction(Q(e->Caption()));
    auto view = std::make_unique<MenuView>(e, a);
    MenuView* v = view.get();
    QObject::connect(a, &QAction::triggered, [v] {
      v->Sync();  // undo Qt's own toggling
      // Sync runs first, so the action shows the model's state again before the handler runs; any
      // SetChecked in the handler is then shown by its own Sync.
      if (v->model_) v->model_->UserClick();
    });
    views.push_back(std::move(view));
  }
}

// ---- the window ----

class FormWindow final : public QMainWindow, public ControlView {
 public:
  // The order matters. The window is registered as the form's widget before the controls are
  // built, so top-level controls land in client_. Controls are built in the form's order, but
  // containers are built on demand through ContainerFor, so a child listed first still finds its
  // parent. Every view is synced once, and the window then takes its size before it is centred.
  FormWindow(Form& form, const FormOptions& options) : form_(&form), options_(options) {
    // The window is never deleted by closing; only an unloaded form's Sync deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // An owned window is a dialog window to the window system: only that kind is told its
    // owner (on X11 by WM_TRANSIENT_FOR), which keeps it above the owner and with it.
    Qt::WindowFlags flags = form.Owner() != nullptr ? Qt::Dialog : Qt::Window;
    // Without a control box the title bar holds only the title. With one but without min/max
    // buttons, it holds the close button alone.
    if (!form.ControlBox()) {
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    } else if (!form.MinMaxButtons()) {
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    }
    if (form.Owner() != nullptr) {
      // The window gets the owner's widget as parent only when the owner form already has a
      // window.
      if (QWidget* owner = WidgetOf(*form.Owner())) setParent(owner, flags);
    }
    setWindowFlags(flags);
    client_ = new QWidget(this);
    setCentralWidget(client_);
    // The form's font is the font of its controls.
    if (!form.FontName().empty() || form.FontSize() > 0) {
      QFont f = font();
      if (!form.FontName().empty()) f.setFamily(Q(form.FontName()));
      if (form.FontSize() > 0) f.setPointSizeF(form.FontSize());
      setFont(f);
    }
    widgets().insert(form_, this);
    form.SetView(this);
    BuildMenus();
    for (Control* c : form.Controls()) WidgetFor(c);
    for (auto& v : views_) v->Sync();
    Sync();
    if (form.CenterOnScreen()) {
      if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
    }
  }
  ~FormWindow() override {
    // Views are detached before they are destroyed, so no model keeps a pointer to a view that is
    // gone.
    for (auto& v : views_) {
      if (auto* b = dynamic_cast<ViewBase*>(v.get())) b->Detach();
    }
    views_.clear();
    if (form_ != nullptr) {
      if (form_->View() == this) form_->SetView(nullptr);
      widgets().remove(form_);
    }
  }
  void ModelGone() override {
    widgets().remove(form_);
    form_ = nullptr;
  }
  void Sync() override {
    if (form_ == nullptr) return;
    setWindowTitle(Q(form_->Caption()));
    if (form_->BackColor() != Control::kNoColor) {
      QPalette p = palette();
      p.setColor(QPalette::Window, FromBgr(form_->BackColor()));
      setPalette(p);
    }
    QSize size(Px(form_->Width()), Px(form_->Height()));
    // A size of 0 in either direction leaves the size to Qt. A fixed frame pins both the minimum
    // and the maximum to the form's size.
    if (size.width() > 0 && size.height() > 0) {
      if (form_->FixedFrame()) {
        if (minimumSize() != size || maximumSize() != size) setFixedSize(size);
      } else if (this->size() != size) {
        resize(size);
      }
    }
    if (form_->Unloaded()) {
      // The form is dead: let go of the models now and of the widgets later.
      hide();
      for (auto& v : views_) {
        if (auto* b = dynamic_cast<ViewBase*>(v.get())) b->Detach();
      }
      if (form_->View() == this) form_->SetView(nullptr);
      widgets().remove(form_);
      form_ = nullptr;
      // deleteLater is used rather than delete because this window's own member function is still
      // running.
      deleteLater();
      return;
    }
    // setVisible runs only on a real difference.
    if (form_->Visible() != isVisible()) setVisible(form_->Visible());
  }
  void Focus() override {
    raise();
    activateWindow();
  }

 protected:
  void showEvent(QShowEvent* e) override {
    // Before the window is mapped: a window without control box or with a fixed frame is
    // offered by the window manager only what its title bar shows.
    if (!e->spontaneous() && form_ != nullptr && (!form_->ControlBox() || form_->FixedFrame())) {
      FrameFunctions f;
      f.close = form_->ControlBox();
      // Each button needs the one before it. For example, ControlBox and MinMaxButtons on with
      // FixedFrame gives close and minimize, but neither maximize nor resize.
      f.minimize = f.close && form_->MinMaxButtons();
      f.maximize = f.minimize && !form_->FixedFrame();
      f.resize = !form_->FixedFrame();
      AskWindowFrame(*this, f);
    }
    QMainWindow::showEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    QMainWindow::mousePressEvent(e);
    // Only a left press that reaches the window itself, and not one taken by a child widget,
    // counts as a click on the form.
    if (form_ != nullptr && e->button() == Qt::LeftButton) form_->UserClick();
  }
  void closeEvent(QCloseEvent* e) override {
    // The window never closes on its own. The model decides: UserClose runs Unload, whose handler
    // may cancel, and an unloaded form's Sync hides and deletes the window.
    e->ignore();
    if (form_ != nullptr) form_->UserClose();
  }
  void changeEvent(QEvent* e) override {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && form_ != nullptr) {
      Form* f = form_;
      // Activate is delayed to the event loop. Using this as context drops the call if the window
      // is deleted first, and the form_ == f check drops it if the form was unloaded in the
      // meantime.
      QTimer::singleShot(0, this, [this, f] { if (form_ == f) f->Activate(); });
    }
  }

 private:
  void BuildMenus() {
    for (MenuEntry* top : form_->Menus()) {
      QMenu* menu = menuBar()->addMenu(Q(top->Caption()));
      views_.push_back(std::make_unique<MenuView>(top, menu->menuAction()));
      // Opening a menu raises its top entry's Click, so the handler can tick entries before they
      // appear.
      QObject::connect(menu, &QMenu::aboutToShow, [top] { top->UserClick(); });
      AddMenuEntries(menu, *top, views_);
    }
    // A form without menus shows no empty menu bar.
    if (form_->Menus().empty()) menuBar()->hide();
  }

  QWidget* ContainerFor(Control* c) {
    Control* p = c->Parent();
    // Controls without a parent, or whose parent is the form, go in the client area. A parent
    // without a widget, such as a timer, falls back to it as well.
    if (p == nullptr || p == form_) return client_;
    QWidget* w = WidgetFor(p);
    return w ? w : client_;
  }

  // Results are memoised through the map, so a container is built only once even when several
  // children ask for it. Timers get a view but no widget. The status bar is the main window's own.
  QWidget* WidgetFor(Control* c) {
    if (QWidget* w = widgets().value(c, nullptr)) return w;
    if (auto* t = dynamic_cast<Timer*>(c)) {
      views_.push_back(std::make_unique<TimerView>(t, this));
      return nullptr;
    }
    if (auto* s = dynamic_cast<StatusBar*>(c)) {
      statusBar()->setSizeGripEnabled(false);
      Register(s, statusBar());
      return statusBar();
    }
    QWidget* parent = ContainerFor(c);
    // A page of a tab control is the tab's own widget.
    if (auto* tabs = dynamic_cast<TabControl*>(c->Parent())) {
      auto* tw = static_cast<QTabWidget*>(WidgetFor(tabs));
      for (int i = 0; i < tabs->Tabs(); ++i) {
        // A page's widget was registered by its PageView when WidgetFor(tabs) built the tab
        // control. Other children of the tab control sit directly on the tab widget.
        if (&tabs->Page(i) == c) return widgets().value(c, nullptr);
      }
      parent = tw;
    }
    if (options_.customWidget) {
      if (QWidget* w = options_.customWidget(*c, parent)) {
        Register(c, w);
        return w;
      }
    }
    return MakeStandard(c, parent);
  }

  // A widget without a view of its own: its entry goes when the widget goes, so a later
  // control at the same address never finds it.
  static void Register(const Control* c, QWidget* w) {
    widgets().insert(c, w);
    QObject::connect(w, &QObject::destroyed, [c, w] {
      // The entry is removed only if it still maps to this widget, so a newer widget for the same
      // control stays.
      if (widgets().value(c, nullptr) == w) widgets().remove(c);
    });
  }

  template <typename V, typename... A>
  QWidget* Keep(QWidget* w, A&&... args) {
    // The window owns each view; the widget is returned for the map and for containment.
    views_.push_back(std::make_unique<V>(std::forward<A>(args)...));
    return w;
  }

  QWidget* MakeStandard(Control* c, QWidget* parent) {
    if (auto* m = dynamic_cast<Label*>(c)) {
      auto* w = new QLabel(parent);
      w->setWordWrap(true);
      return Keep<LabelView>(w, m, w);
    }
    if (auto* m = dynamic_cast<TabControl*>(c)) {
      auto* w = new QTabWidget(parent);
      widgets().insert(m, w);
      for (int i = 0; i < m->Tabs(); ++i) {
        // Pages are made without a parent; addTab puts them in the tab widget.
        auto* page = new QWidget();
        w->addTab(page, Q(m->TabCaption(i)));
        views_.push_back(std::make_unique<PageView>(&m->Page(i), page));
      }
      return Keep<TabView>(w, m, w);
    }
    if (auto* m = dynamic_cast<Frame*>(c)) {
      auto* w = new FrameWidget(parent);
      return Keep<FrameView>(w, m, w);
    }
    if (auto* m = dynamic_cast<CommandButton*>(c)) {
      auto* w = new QPushButton(parent);
      return Keep<CommandButtonView>(w, m, w);
    }
    if (auto* m = dynamic_cast<CheckBox*>(c)) {
      if (m->Graphical()) {
        auto* w = new ModelButton<QPushButton>(parent);
        return Keep<CheckableView<CheckBox>>(w, m, w, &w->clicked);
      }
      auto* w = new ModelButton<QCheckBox>(parent);
      return Keep<CheckableView<CheckBox>>(w, m, w, &w->clicked);
    }
    if (auto* m = dynamic_cast<OptionButton*>(c)) {
      if (m->Graphical()) {
        auto* w = new ModelButton<QPushButton>(parent);
        return Keep<CheckableView<OptionButton>>(w, m, w, &w->clicked);
      }
      auto* w = new ModelButton<QRadioButton>(parent);
      return Keep<CheckableView<OptionButton>>(w, m, w, &w->clicked);
    }
    if (auto* m = dynamic_cast<TextBox*>(c)) {
      if (m->MultiLine()) {
        auto* w = new LimitedPlainTextEdit(parent);
        return Keep<PlainTextView>(w, m, w);
      }
      auto* w = new QLineEdit(parent);
      return Keep<LineEditView>(w, m, w);
    }
    if (auto* m = dynamic_cast<HScrollBar*>(c)) {
      auto* w = new QScrollBar(Qt::Horizontal, parent);
      return Keep<ScrollBarView>(w, m, w);
    }
    if (auto* m = dynamic_cast<ComboBox*>(c)) {
      auto* w = new QComboBox(parent);
      w->setEditable(false);
      return Keep<ComboView>(w, m, w);
    }
    if (auto* m = dynamic_cast<ListBox*>(c)) {
      auto* w = new QListWidget(parent);
      return Keep<ListView>(w, m, w);
    }
    if (auto* m = dynamic_cast<ProgressBar*>(c)) {
      auto* w = new QProgressBar(parent);
      return Keep<ProgressView>(w, m, w);
    }
    if (auto* m = dynamic_cast<PictureBox*>(c)) {
      auto* w = new PictureWidget(parent);
      return Keep<PictureView>(w, m, w);
    }
    if (auto* m = dynamic_cast<Toolbar*>(c)) return MakeToolbar(m, parent);
    // Kinds with no case here get no widget, and nullptr is returned.
    return nullptr;
  }

  QWidget* MakeToolbar(Toolbar* m, QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    for (const Toolbar::Button& b : m->Buttons()) {
      // The icon is looked up by the button's image key; without toolbarIcon the button has an
      // empty icon and its tooltip as text. The key is copied per button for its handler, which
      // does nothing once the window has let go of its form.
      QAction* a = bar->addAction(options_.toolbarIcon ? options_.toolbarIcon(b.imageKey) : QIcon(),
                                  Q(b.toolTip));
      a->setToolTip(Q(b.toolTip));
      a->setObjectName(Q(b.key));
      std::string key = b.key;
      QObject::connect(a, &QAction::triggered, [m, key, this] {
        if (form_ != nullptr) m->UserClickButton(key);
      });
    }
    return Keep<View<Toolbar>>(bar, m, bar);
  }

  Form* form_;
  FormOptions options_;
  QWidget* client_;
  std::vector<std::unique_ptr<ControlView>> views_;
};

}  // namespace

// Returns nullptr for controls without a widget, such as timers or controls of forms not yet
// shown.
QWidget* WidgetOf(const Control& control) { return widgets().value(&control, nullptr); }

bool ShowPictureImage(const PictureBox& picture, const QImage& image) {
  // Returns false when the picture has no PictureWidget, whether because it has no window yet or
  // because customWidget built it.
  auto* w = dynamic_cast<PictureWidget*>(WidgetOf(picture));
  if (w == nullptr) return false;
  w->image = image;
  w->update();
  return true;
}

QMainWindow* BuildFormWindow(Form& form, const FormOptions& options) {
  // The window deletes itself, through deleteLater, once its form is unloaded.
  return new FormWindow(form, options);
}

void PresentFormsWithQt(std::function<FormOptions(Form&)> options) {
  // A null options function gives every form the default options. The window pointer is dropped
  // here because the window lives until its form is unloaded.
  Form::SetPresenter([options](Form& f) { BuildFormWindow(f, options ? options(f) : FormOptions{}); });
}

}  // namespace velmora::forms::qt
