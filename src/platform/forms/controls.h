// The forms layer's controls: small models that hold a control's state and raise its events
// by the rules the program's handlers are written against.
//
//  - A value set from code raises the control's event at once, nested inside the caller, and
//    only when the value changes (check box and option button Click, text box, scroll bar
//    Change, list Click).
//  - Option buttons raise Click only when they become selected; selecting one clears the
//    other buttons of its group silently.
//  - Menu entries never tick themselves: a click only raises Click, the handler sets Checked.
//  - A hidden control still holds its state and may be set from code; a hidden or disabled
//    control, or one inside a hidden or disabled container, ignores the user's gestures.
//  - After its form is unloaded no control of it raises events any more.
//
// The user's gestures (from a Qt widget or from a test's driver) go through the User*
// methods, which apply the same setters. A view (the Qt widget that shows the control)
// registers itself with SetView and is told to re-read the model after every change.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace velmora::forms {

class Form;

// Observer of a control: the Qt widget that shows it.
class ControlView {
 public:
  virtual ~ControlView() = default;
  virtual void Sync() = 0;  // re-read every property of the model
  virtual void Focus() {}   // take the keyboard focus
  virtual void ModelGone() {}  // the model is being destroyed: forget it
};

enum class MouseButton { None = 0, Left = 1, Right = 2, Middle = 4 };

class Control {
 public:
  Control(std::string name, int index = -1) : name_(std::move(name)), index_(index) {}
  virtual ~Control() { if (view_) view_->ModelGone(); }
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // index in a control array, -1 when none

  // Containment: the container (frame, tab page, picture box or form) and the form.
  void SetParent(Control* parent) { parent_ = parent; Sync(); }
  Control* Parent() const { return parent_; }
  void SetForm(Form* form) { form_ = form; }
  Form* OwnerForm() const { return form_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool v) { if (visible_ != v) { visible_ = v; Sync(); } }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e) { if (enabled_ != e) { enabled_ = e; Sync(); } }

  // Geometry in twips (15 twips per pixel), relative to the container.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);
  void SetLeft(int v) { Move(v, top_, width_, height_); }
  void SetTop(int v) { Move(left_, v, width_, height_); }
  void SetWidth(int v) { Move(left_, top_, v, height_); }
  void SetHeight(int v) { Move(left_, top_, width_, v); }

  // Caption of labels, buttons, frames, check boxes and option buttons.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c) { if (caption_ != c) { caption_ = std::move(c); Sync(); } }
  const std::string& ToolTip() const { return toolTip_; }
  void SetToolTip(std::string t) { toolTip_ = std::move(t); Sync(); }
  const std::string& FontName() const { return fontName_; }
  void SetFontName(std::string f) { fontName_ = std::move(f); Sync(); }
  double FontSize() const { return fontSize_; }  // points; 0 = the form's font
  void SetFontSize(double points) { fontSize_ = points; Sync(); }
  bool FontBold() const { return fontBold_; }
  void SetFontBold(bool b) { fontBold_ = b; Sync(); }
  // Colours as 0xBBGGRR; kNoColor leaves the toolkit's own colour.
  static constexpr unsigned kNoColor = 0xFFFFFFFFu;
  unsigned ForeColor() const { return foreColor_; }
  void SetForeColor(unsigned c) { foreColor_ = c; Sync(); }
  // Push-button look of check boxes and option buttons.
  bool Graphical() const { return graphical_; }
  void SetGraphical(bool g) { graphical_ = g; Sync(); }
  int MousePointer() const { return mousePointer_; }  // 0 default, 15 four-way move, 99 custom
  void SetMousePointer(int p) { if (mousePointer_ != p) { mousePointer_ = p; Sync(); } }
  // Brings the control in front of its siblings.
  void ZOrder() { zOrder_ = ++zCounter_; Sync(); }
  int ZOrderStamp() const { return zOrder_; }
  // Gives the control the keyboard focus (nothing when it cannot take it).
  void SetFocus();
  bool HasFocus() const;

  // True when the user's gestures reach this control: it, its containers and its form are
  // visible and enabled, and the form is loaded.
  bool AcceptsUser() const;
  // True while the control's form is loaded (events are raised only then).
  bool Live() const;

  void SetView(ControlView* v) { view_ = v; }
  ControlView* View() const { return view_; }

 protected:
  void Sync() { if (view_) view_->Sync(); }
  // Called by Move after the geometry changed.
  virtual void Moved(bool sizeChanged) {}
  // Runs a handler if the control is live.
  template <typename F, typename... A>
  void Raise(const F& handler, A&&... args) {
    if (handler && Live()) handler(std::forward<A>(args)...);
  }

 private:
  std::string name_;
  int index_;
  Control* parent_ = nullptr;
  Form* form_ = nullptr;
  bool visible_ = true, enabled_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string caption_, toolTip_, fontName_;
  double fontSize_ = 0;
  bool fontBold_ = false, graphical_ = false;
  unsigned foreColor_ = kNoColor;
  int mousePointer_ = 0, zOrder_ = 0;
  static inline int zCounter_ = 0;
  ControlView* view_ = nullptr;
};

// A control array: controls of one kind and name told apart by their index (the indices
// need not be contiguous).
template <typename T>
class ControlArray {
 public:
  ControlArray(const std::string& name, std::initializer_list<int> indices) {
    for (int i : indices) {
      if (i >= static_cast<int>(items_.size())) items_.resize(static_cast<size_t>(i) + 1);
      items_[static_cast<size_t>(i)] = std::make_unique<T>(name, i);
    }
  }
  ControlArray(const std::string& name, int count) {
    for (int i = 0; i < count; ++i) items_.push_back(std::make_unique<T>(name, i));
  }
  T& operator()(int i) { return *items_.at(static_cast<size_t>(i)); }
  const T& operator()(int i) const { return *items_.at(static_cast<size_t>(i)); }
  T& operator[](int i) { return (*this)(i); }
  bool Has(int i) const { return i >= 0 && i < static_cast<int>(items_.size()) && items_[static_cast<size_t>(i)]; }
  template <typename F>
  void ForEach(F f) { for (auto& p : items_) if (p) f(*p); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

class Label : public Control {
 public:
  using Control::Control;
};

// Frames and tab pages: containers. Mouse coordinates are in twips of the frame.
class Frame : public Control {
 public:
  using Control::Control;
  std::function<void(MouseButton button, int shift, double x, double y)> OnMouseDown, OnMouseMove,
      OnMouseUp;
  void UserMouseDown(MouseButton b, int shift, double x, double y) { if (AcceptsUser()) Raise(OnMouseDown, b, shift, x, y); }
  void UserMouseMove(MouseButton b, int shift, double x, double y) { if (AcceptsUser()) Raise(OnMouseMove, b, shift, x, y); }
  void UserMouseUp(MouseButton b, int shift, double x, double y) { if (AcceptsUser()) Raise(OnMouseUp, b, shift, x, y); }
};

class CommandButton : public Control {
 public:
  using Control::Control;
  std::function<void()> OnClick;
  void Click() { Raise(OnClick); }            // from code (Value = True)
  void UserClick() { if (AcceptsUser()) Click(); }
};

class CheckBox : public Control {
 public:
  using Control::Control;
  int Value() const { return value_; }        // 0 unchecked, 1 checked, 2 grayed
  void SetValue(int v);                       // raises Click when the value changes
  void UserClick() { if (AcceptsUser()) SetValue(value_ == 1 ? 0 : 1); }
  std::function<void()> OnClick;

 private:
  int value_ = 0;
};

class OptionButton : public Control {
 public:
  using Control::Control;
  bool Value() const { return value_; }
  // Selecting clears the other buttons of the group silently and raises Click; clearing
  // from code raises nothing. Nothing happens when the value does not change.
  void SetValue(bool v);
  void UserClick() { if (AcceptsUser()) SetValue(true); }
  std::function<void()> OnClick;
  // The buttons of one group (normally the buttons of one container).
  void SetGroup(std::vector<OptionButton*>* group) { group_ = group; }

 private:
  bool value_ = false;
  std::vector<OptionButton*>* group_ = nullptr;
};

class TextBox : public Control {
 public:
  using Control::Control;
  const std::string& Text() const { return text_; }
  void SetText(std::string t);                // raises Change when the text changes
  // The user's typing: one character at a time, inserted at the caret (a Backspace removes
  // the character before it). Each raises KeyPress first (the handler may cancel by setting
  // *key to 0), then Change. `UserTyping` is true while the change comes from the user.
  void UserType(const std::string& text);
  void UserBackspace();
  // An edit made in the widget: the whole new text and the caret after it (in bytes).
  void UserEdit(std::string text, size_t caret);
  bool UserTyping() const { return userTyping_; }
  // Asked by a Change handler during the user's typing: takes back the character before the
  // caret once the handler has returned, as a Backspace keystroke would (the resulting
  // change is raised again).
  void TakeBackTyping() { if (userTyping_) takeBack_ = true; }
  // The caret, in bytes from the start; code that sets the text puts it at the end.
  size_t SelStart() const { return caret_; }
  void SetSelStart(size_t c) { caret_ = c > text_.size() ? text_.size() : c; }
  std::function<void()> OnChange;
  std::function<void(int* key)> OnKeyPress;   // key: the character code, 8 for Backspace
  bool Locked() const { return locked_; }
  void SetLocked(bool l) { locked_ = l; Sync(); }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool m) { multiLine_ = m; Sync(); }
  // The most characters the user can give the box; 0 for no limit. Typing stops there and
  // a paste is cut to the room left (the last characters it brings go); text set by the
  // program is not cut.
  size_t MaxLength() const { return maxLength_; }
  void SetMaxLength(size_t n) { maxLength_ = n; Sync(); }

 private:
  void ApplyUserText(std::string t, size_t caret);
  bool Backspace();
  bool Full() const;

  std::string text_;
  size_t caret_ = 0;
  size_t maxLength_ = 0;
  bool userTyping_ = false, takeBack_ = false, locked_ = false, multiLine_ = false;
};

class HScrollBar : public Control {
 public:
  using Control::Control;
  int Value() const { return value_; }
  void SetValue(int v);                       // clamped to Min..Max; raises Change on change
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);            // clamps the value (raising Change if it moves)
  int SmallChange() const { return small_; }
  int LargeChange() const { return large_; }
  void SetSteps(int small, int large) { small_ = small; large_ = large; }
  void UserSetValue(int v) { if (AcceptsUser()) SetValue(v); }
  std::function<void()> OnChange;

 private:
  int value_ = 0, min_ = 0, max_ = 32767, small_ = 1, large_ = 1;
};

class ListControl : public Control {
 public:
  using Control::Control;
  void AddItem(std::string item) { items_.push_back(std::move(item)); Sync(); }
  void Clear();                               // ListIndex becomes -1 (no event)
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int i) const { return items_.at(static_cast<size_t>(i)); }
  const std::vector<std::string>& Items() const { return items_; }
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int i);                   // -1..count-1; raises Click on change
  // The user's choice raises Click even when the same entry is chosen again.
  void UserSelect(int i);
  std::function<void()> OnClick;

 private:
  std::vector<std::string> items_;
  int listIndex_ = -1;
};

class ComboBox : public ListControl {
 public:
  using ListControl::ListControl;
};

class ListBox : public ListControl {
 public:
  using ListControl::ListControl;
};

class TabControl : public Control {
 public:
  TabControl(std::string name, int tabs) : Control(std::move(name)), tabCaptions_(tabs),
                                           tabVisible_(tabs, true) {}
  int Tab() const { return tab_; }
  int Tabs() const { return static_cast<int>(tabCaptions_.size()); }
  void SetTab(int t);                         // raises Click(previousTab) on change
  void UserSelectTab(int t) { if (AcceptsUser() && TabVisible(t)) SetTab(t); }
  void SetTabCaption(int t, std::string c) { tabCaptions_.at(static_cast<size_t>(t)) = std::move(c); Sync(); }
  const std::string& TabCaption(int t) const { return tabCaptions_.at(static_cast<size_t>(t)); }
  bool TabVisible(int t) const { return t >= 0 && t < Tabs() && tabVisible_[static_cast<size_t>(t)]; }
  void SetTabVisible(int t, bool v) { tabVisible_.at(static_cast<size_t>(t)) = v; Sync(); }
  // The page (container) of each tab; controls on a page have it as their parent.
  Frame& Page(int t);
  std::function<void(int previousTab)> OnClick;

 private:
  void ShowFrontPage();
  int tab_ = 0;
  std::vector<std::string> tabCaptions_;
  std::vector<bool> tabVisible_;
  std::vector<std::unique_ptr<Frame>> pages_;
};

class ProgressBar : public Control {
 public:
  using Control::Control;
  float Value() const { return value_; }
  float Max() const { return max_; }
  void SetValue(float v) { value_ = v; Sync(); }
  void SetMax(float m) { max_ = m; Sync(); }

 private:
  float value_ = 0, max_ = 100;
};

// A picture box: a drawing area with mouse, paint and resize events. Its size in pixels is
// ScaleWidth x ScaleHeight once the scale is pixels (the layout's twips / 15).
class PictureBox : public Control {
 public:
  using Control::Control;
  int ScaleWidth() const { return Width() / 15; }
  int ScaleHeight() const { return Height() / 15; }
  const std::string& MouseIcon() const { return mouseIcon_; }  // name of the cursor image
  void SetMouseIcon(std::string icon) { mouseIcon_ = std::move(icon); Sync(); }
  unsigned BackColor() const { return backColor_; }   // 0xBBGGRR
  void SetBackColor(unsigned c) { backColor_ = c; Sync(); }

  // Clears the drawing (the view shows the background colour).
  void Cls() { ++clsCount_; if (OnCls) OnCls(); Sync(); }
  int ClsCount() const { return clsCount_; }
  // Asks the view to repaint (raises Paint through the view or the driver).
  void Refresh() { Raise(OnPaint); }

  std::function<void()> OnClick, OnPaint, OnResize, OnCls;
  std::function<void(MouseButton button, int shift, double x, double y)> OnMouseDown, OnMouseMove,
      OnMouseUp;

  // Gestures (x, y in pixels).
  void UserMouseDown(MouseButton b, int shift, double x, double y) { if (AcceptsUser()) Raise(OnMouseDown, b, shift, x, y); }
  void UserMouseMove(MouseButton b, int shift, double x, double y) { if (AcceptsUser()) Raise(OnMouseMove, b, shift, x, y); }
  void UserMouseUp(MouseButton b, int shift, double x, double y) { if (AcceptsUser()) Raise(OnMouseUp, b, shift, x, y); }
  void UserClick() { if (AcceptsUser()) Raise(OnClick); }
  // The size changed (from the layout or the window system): raises Resize.
  void Resized() { Raise(OnResize); }
  void Paint() { Raise(OnPaint); }

 protected:
  void Moved(bool sizeChanged) override { if (sizeChanged) Resized(); }

 private:
  std::string mouseIcon_;
  unsigned backColor_ = 0xFFFFFF;
  int clsCount_ = 0;
};

class MenuEntry : public Control {
 public:
  using Control::Control;
  bool Checked() const { return checked_; }
  void SetChecked(bool c) { if (checked_ != c) { checked_ = c; Sync(); } }  // no event
  bool Separator() const { return separator_; }
  void SetSeparator(bool s) { separator_ = s; }
  void Click() { Raise(OnClick); }
  void UserClick() { if (AcceptsUser()) Click(); }
  std::function<void()> OnClick;
  // Sub-entries, in order (a menu of the menu bar holds its entries).
  std::vector<MenuEntry*>& Entries() { return entries_; }

 private:
  bool checked_ = false, separator_ = false;
  std::vector<MenuEntry*> entries_;
};

// A toolbar: buttons told apart by their key, each with a tooltip and the key of its image.
class Toolbar : public Control {
 public:
  using Control::Control;
  struct Button {
    std::string key, toolTip, imageKey;
  };
  void AddButton(std::string key, std::string toolTip) {
    buttons_.push_back({key, std::move(toolTip), key});
    Sync();
  }
  const std::vector<Button>& Buttons() const { return buttons_; }
  // Raises ButtonClick with the button's key (any key, for tests of the dispatch).
  void ButtonClick(const std::string& key) { Raise(OnButtonClick, key); }
  void UserClickButton(const std::string& key) { if (AcceptsUser()) ButtonClick(key); }
  std::function<void(const std::string& key)> OnButtonClick;

 private:
  std::vector<Button> buttons_;
};

class StatusBar : public Control {
 public:
  using Control::Control;
};

class Timer : public Control {
 public:
  using Control::Control;
  int Interval() const { return interval_; }
  void SetInterval(int ms) { interval_ = ms; Sync(); }
  void Tick() { if (Enabled()) Raise(OnTimer); }
  std::function<void()> OnTimer;

 private:
  int interval_ = 0;
};

// A window. Load runs the Load handler once; Unload runs the Unload handler, after which the
// form is dead: none of its controls raises events and nothing loads it again.
class Form : public Control {
 public:
  // A form is hidden until it is shown.
  explicit Form(std::string name, int index = -1);
  bool Loaded() const { return loaded_; }
  bool Unloaded() const { return unloaded_; }
  void Load();
  // Returns false when the Unload handler cancelled.
  bool Unload();
  void Show() { if (!unloaded_) { if (!loaded_) Load(); SetVisible(true); } }
  void Hide() { SetVisible(false); }
  void Activate() { if (loaded_ && !unloaded_ && OnActivate) OnActivate(); }
  void GotFocus() { if (loaded_ && !unloaded_ && OnGotFocus) OnGotFocus(); }
  // The user asks to close the window (its close button): the same as Unload.
  void UserClose() { if (loaded_ && !unloaded_) Unload(); }
  // A click on the window itself (not on one of its controls).
  void UserClick() { if (AcceptsUser() && OnClick) OnClick(); }
  std::function<void()> OnLoad, OnActivate, OnGotFocus, OnClick;
  std::function<void(bool* cancel)> OnUnload;
  // Registers a control as belonging to this form; the form keeps them in this order.
  void Adopt(Control& c) { c.SetForm(this); controls_.push_back(&c); }
  const std::vector<Control*>& Controls() const { return controls_; }
  // The menus of the menu bar, in order.
  std::vector<MenuEntry*>& Menus() { return menus_; }
  // Window decoration: a title bar with the window menu and close button (ControlBox) and
  // the minimize and maximize buttons.
  bool ControlBox() const { return controlBox_; }
  void SetControlBox(bool b) { controlBox_ = b; }
  bool MinMaxButtons() const { return minMax_; }
  void SetMinMaxButtons(bool b) { minMax_ = b; }
  // A fixed frame: the window keeps the size the program gives it; the user can neither
  // resize nor maximise it.
  bool FixedFrame() const { return fixedFrame_; }
  void SetFixedFrame(bool b) { fixedFrame_ = b; }
  // The window's background colour (0xBBGGRR), or kNoColor for the toolkit's own.
  unsigned BackColor() const { return backColor_; }
  void SetBackColor(unsigned c) { backColor_ = c; Sync(); }
  bool CenterOnScreen() const { return center_; }
  void SetCenterOnScreen(bool c) { center_ = c; }
  // The window that owns this one (kept above it by the window system), or none.
  Form* Owner() const { return owner_; }
  void SetOwner(Form* f) { owner_ = f; }
  // The control that has the keyboard focus.
  Control* Focused() const { return focused_; }
  void SetFocused(Control* c) { focused_ = c; }

  // Called for every form when it is loaded, before its Load handler: the program installs
  // the builder of the form's widgets here; tests leave it empty.
  static void SetPresenter(std::function<void(Form&)> presenter);

 private:
  bool loaded_ = false, unloaded_ = false, loading_ = false;
  bool controlBox_ = true, minMax_ = true, center_ = false, fixedFrame_ = false;
  unsigned backColor_ = kNoColor;
  Form* owner_ = nullptr;
  Control* focused_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<MenuEntry*> menus_;
};

}  // namespace velmora::forms
