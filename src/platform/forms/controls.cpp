// The controls' rules.
#include "platform/forms/controls.h"

#include <algorithm>
#include <string_view>

namespace velmora::forms {

namespace {
std::function<void(Form&)>& presenter() {
  static std::function<void(Form&)> p;
  return p;
}
}  // namespace

void Control::Move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool sized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Sync();
  Moved(sized);
}

void Control::SetFocus() {
  Form* f = form_ ? form_ : dynamic_cast<Form*>(this);
  if (!AcceptsUser() || f == nullptr) return;
  f->SetFocused(this);
  if (view_) view_->Focus();
}

bool Control::HasFocus() const { return form_ && form_->Focused() == this; }

bool Control::Live() const {
  if (const auto* f = dynamic_cast<const Form*>(this)) return f->Loaded() && !f->Unloaded();
  return form_ == nullptr || (form_->Loaded() && !form_->Unloaded());
}

bool Control::AcceptsUser() const {
  if (!Live()) return false;
  for (const Control* c = this; c != nullptr; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  if (form_ && (!form_->Visible() || !form_->Enabled())) return false;
  return true;
}

void CheckBox::SetValue(int v) {
  if (v == value_) return;
  value_ = v;
  Sync();
  Raise(OnClick);
}

void OptionButton::SetValue(bool v) {
  if (v == value_) return;
  value_ = v;
  if (v && group_) {
    for (OptionButton* other : *group_) {
      if (other != this && other->value_) {
        other->value_ = false;
        other->Sync();
      }
    }
  }
  Sync();
  if (v) Raise(OnClick);
}

void TextBox::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  caret_ = text_.size();
  Sync();
  Raise(OnChange);
}

// Applies a text that came from the user: raises Change with UserTyping set, then takes
// back the character before the caret as often as the handler asks for it.
void TextBox::ApplyUserText(std::string t, size_t caret) {
  if (t == text_) { SetSelStart(caret); return; }
  text_ = std::move(t);
  SetSelStart(caret);
  Sync();
  bool outer = !userTyping_;
  userTyping_ = true;
  Raise(OnChange);
  if (outer) {
    while (takeBack_ && Live()) {
      takeBack_ = false;
      if (!Backspace()) break;
    }
    takeBack_ = false;
    userTyping_ = false;
  }
}

// Removes the character (UTF-8 sequence) before the caret and raises Change; false when
// there is none.
bool TextBox::Backspace() {
  if (caret_ == 0 || text_.empty()) return false;
  size_t cut = caret_ - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  std::string t = text_;
  t.erase(cut, caret_ - cut);
  text_ = std::move(t);
  caret_ = cut;
  Sync();
  Raise(OnChange);
  return true;
}

namespace {

bool IsTrailByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The characters (UTF-8 sequences) of a text.
size_t CharacterCount(std::string_view t) {
  size_t n = 0;
  for (char c : t) n += IsTrailByte(c) ? 0 : 1;
  return n;
}

// Cuts a text that an edit made longer than `max` characters: the characters just before
// the caret (the last ones typed or pasted) go first, then those at the end.
void CutToLength(std::string& t, size_t& caret, size_t max) {
  if (max == 0 || t.size() <= max) return;  // never more characters than bytes
  size_t count = CharacterCount(t);
  if (count <= max) return;
  size_t excess = count - max, from = caret;
  for (; excess > 0 && from > 0; --excess) {
    --from;
    while (from > 0 && IsTrailByte(t[from])) --from;
  }
  t.erase(from, caret - from);
  caret = from;
  size_t end = t.size();
  for (; excess > 0 && end > caret; --excess) {
    --end;
    while (end > caret && IsTrailByte(t[end])) --end;
  }
  t.erase(end);
}

}  // namespace

bool TextBox::Full() const {
  return maxLength_ != 0 && text_.size() >= maxLength_ && CharacterCount(text_) >= maxLength_;
}

void TextBox::UserType(const std::string& text) {
  if (!AcceptsUser() || locked_) return;
  // One character (UTF-8 sequence) at a time.
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) n = 4; else if (c >= 0xE0) n = 3; else if (c >= 0xC0) n = 2;
    std::string ch = text.substr(i, n);
    i += n;
    int key = n == 1 ? static_cast<int>(c) : 0x100;
    if (OnKeyPress && Live()) OnKeyPress(&key);
    if (key == 0) continue;
    if (key == 8) { UserBackspace(); continue; }
    if (Full()) continue;
    std::string t = text_;
    size_t at = caret_ > t.size() ? t.size() : caret_;
    t.insert(at, ch);
    ApplyUserText(std::move(t), at + ch.size());
  }
}

void TextBox::UserBackspace() {
  if (!AcceptsUser() || locked_) return;
  int key = 8;
  if (OnKeyPress && Live()) OnKeyPress(&key);
  if (key == 0 || caret_ == 0 || text_.empty()) return;
  size_t cut = caret_ - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  std::string t = text_;
  t.erase(cut, caret_ - cut);
  ApplyUserText(std::move(t), cut);
}

void TextBox::UserEdit(std::string text, size_t caret) {
  if (!AcceptsUser() || locked_) {
    Sync();  // the widget put back to the model's text
    return;
  }
  // Only an edit that lengthens the text is cut, and never below the length the text had
  // (which the program may have set beyond the limit).
  if (maxLength_ != 0 && text.size() > text_.size()) {
    CutToLength(text, caret, std::max(maxLength_, CharacterCount(text_)));
  }
  ApplyUserText(std::move(text), caret);
}

void HScrollBar::SetValue(int v) {
  v = std::clamp(v, min_, max_);
  if (v == value_) return;
  value_ = v;
  Sync();
  Raise(OnChange);
}

void HScrollBar::SetRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  Sync();
  SetValue(value_);
}

void ListControl::Clear() {
  items_.clear();
  listIndex_ = -1;
  Sync();
}

void ListControl::SetListIndex(int i) {
  if (i < -1 || i >= ListCount() || i == listIndex_) return;
  listIndex_ = i;
  if (i >= 0) SetCaption(items_[static_cast<size_t>(i)]);
  Sync();
  Raise(OnClick);
}

void ListControl::UserSelect(int i) {
  if (!AcceptsUser() || i < 0 || i >= ListCount()) return;
  if (i != listIndex_) {
    SetListIndex(i);
    return;
  }
  Raise(OnClick);
}

void TabControl::SetTab(int t) {
  if (t < 0 || t >= Tabs() || t == tab_) return;
  int previous = tab_;
  tab_ = t;
  ShowFrontPage();
  Sync();
  Raise(OnClick, previous);
}

Frame& TabControl::Page(int t) {
  while (static_cast<int>(pages_.size()) < Tabs()) {
    auto page = std::make_unique<Frame>(Name() + ".page", static_cast<int>(pages_.size()));
    page->SetParent(this);
    page->SetForm(OwnerForm());
    pages_.push_back(std::move(page));
  }
  ShowFrontPage();
  return *pages_.at(static_cast<size_t>(t));
}

// Only the page in front takes the user's gestures; the others are hidden containers.
void TabControl::ShowFrontPage() {
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->SetVisible(static_cast<int>(i) == tab_);
}

Form::Form(std::string name, int index) : Control(std::move(name), index) { SetVisible(false); }

void Form::SetPresenter(std::function<void(Form&)> p) { presenter() = std::move(p); }

void Form::Load() {
  if (loaded_ || unloaded_ || loading_) return;
  loading_ = true;
  loaded_ = true;
  if (presenter()) presenter()(*this);
  if (OnLoad) OnLoad();
  loading_ = false;
}

bool Form::Unload() {
  if (!loaded_ || unloaded_) return true;
  bool cancel = false;
  if (OnUnload) OnUnload(&cancel);
  if (cancel) return false;
  unloaded_ = true;
  SetVisible(false);
  return true;
}

}  // namespace velmora::forms
