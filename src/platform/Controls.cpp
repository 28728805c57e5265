/*
 * Implements the control models declared in Controls.h. Property setters store a value and call
 * Changed, which forwards to the back end's ViewChanged hook; the User* methods check enabled and
 * read-only state, reuse those setters and then fire the events. Each control registers with its
 * parent when it is constructed, which fills both the child list and the tab order, and it reaches
 * its form by walking parents to the root. SetHost keeps a form and its WindowHost's forms_ list
 * in step, so either one may be destroyed first. TStringGridControl shows its own or a bound
 * StringGrid and rewires that grid's OnDataChanged callback.
 */
#include "platform/Controls.h"

#include <algorithm>

#include "platform/TextEntry.h"

namespace clt {

TControl::TControl(TWinControl* parent, std::string name, int left, int top, int width, int height)
    : parent_(parent), name_(std::move(name)), left_(left), top_(top), width_(width), height_(height) {
  // Registration in the base constructor makes children and tab order follow creation order; the
  // parent keeps a raw pointer and does not own the child.
  if (parent_) parent_->AddChild(this);
}

// Walks to the root; the dynamic_cast yields null when that root is not a TForm.
TForm* TControl::OwnerForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

// Notifies even when the bounds are unchanged, unlike the visibility, enabled and caption setters
// below.
void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
}
void TControl::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Changed();
}
void TControl::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  Changed();
}
void TControl::SetCaption(const std::string& c) {
  if (caption_ == c) return;
  caption_ = c;
  Changed();
}
// hasColor_ lets the view tell an explicit colour from the clBtnFace default, even when the value
// is the same.
void TControl::SetColor(TColor c) {
  color_ = c;
  hasColor_ = true;
  Changed();
}
void TControl::SetFont(const TFont& f) {
  font_ = f;
  Changed();
}
void TControl::SetFocus() {
  // The form records the focus before FocusRequested runs, so the back end already sees the new
  // ActiveControl.
  if (TForm* f = OwnerForm()) f->ActiveControl = this;
  if (FocusRequested) FocusRequested();
}

void TWinControl::AddChild(TControl* c) {
  children_.push_back(c);
  tabOrder_.push_back(c);
}
std::vector<TControl*> TWinControl::TabList() const {
  std::vector<TControl*> out;
  // tabOrder_ also holds labels and other non-windowed children; positions count only windowed
  // ones.
  for (TControl* c : tabOrder_)
    if (c->Windowed()) out.push_back(c);
  return out;
}
int TControl::TabOrder() const {
  if (!parent_ || !Windowed()) return -1;
  auto list = parent_->TabList();
  // For example, with tabOrder_ [Edit1, Label1, Edit2], TabList is [Edit1, Edit2] and Edit2 gets
  // 1.
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}
void TControl::SetTabOrder(int order) {
  if (!parent_ || !Windowed()) return;
  auto& all = parent_->tabOrder_;
  // Removing itself first means order counts the other windowed siblings. With [Edit1, Label1,
  // Edit2] and order 1, Label1 is skipped and Edit2 matches, giving [Edit1, Label1, self, Edit2].
  std::erase(all, this);
  // Before the windowed sibling that now holds that place, else at the end.
  int seen = 0;
  auto at = all.end();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (!(*it)->Windowed()) continue;
    if (seen++ == order) {
      at = it;
      break;
    }
  }
  // A negative order, or one past the last windowed sibling, leaves the control at the end;
  // non-windowed entries keep their places.
  all.insert(order < 0 ? all.end() : at, this);
  if (TForm* f = OwnerForm(); f && f->TabOrderChanged) f->TabOrderChanged();
}

void TLabel::SetAutoSize(bool a) {
  autoSize_ = a;
  Changed();
}
void TLabel::SetWordWrap(bool w) {
  wordWrap_ = w;
  Changed();
}

void TMemo::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  Changed();
}
void TMemo::SetWordWrap(bool w) {
  wordWrap_ = w;
  Changed();
}

void TListBox::SetItemHeight(int h) {
  // Negative heights become 0, which means the height the font gives.
  itemHeight_ = std::max(0, h);
  Changed();
}

void TPanel::SetBevelOuter(TBevelCut b) {
  outer_ = b;
  Changed();
}
void TPanel::SetBevelInner(TBevelCut b) {
  inner_ = b;
  Changed();
}

void TPageControl::SetMultiLine(bool m) {
  multiLine_ = m;
  Changed();
}

void TEdit::SetText(const std::string& t) {
  if (text_ == t) return;
  text_ = t;
  Changed();
  // OnChange fires after the view is told, and only when the text differed.
  if (OnChange) OnChange();
}
void TEdit::UserSetText(const std::string& t) {
  // The filtered text goes through SetText, so OnChange fires only if it differs from the current
  // text.
  if (Enabled() && !readOnly_) SetText(WithoutControlsButTab(t));
}
void TEdit::SetReadOnly(bool r) {
  readOnly_ = r;
  Changed();
}

void TMemo::Add(const std::string& line) {
  lines_.push_back(line);
  Changed();
}
void TMemo::Clear() {
  lines_.clear();
  Changed();
}
void TMemo::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  Changed();
}
std::string TMemo::Text() const {
  std::string s;
  // Every line, the last one too, ends with CR LF: ["a","b"] gives "a\r\nb\r\n", and no lines give
  // "".
  for (auto& l : lines_) s += l + "\r\n";
  return s;
}
void TMemo::UserSetText(const std::string& text) {
  if (!Enabled() || readOnly_) return;
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      lines.push_back(cur);
      cur.clear();
      // Skipping the LF makes CR LF a single break: "a\r\nb" gives ["a","b"], while "a\r\r" gives
      // ["a",""].
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += ch;
    }
  }
  // A trailing piece is kept only when it is non-empty, so "a\r\n" gives ["a"] and Text()
  // round-trips.
  if (!cur.empty()) lines.push_back(cur);
  SetLines(std::move(lines));
}
void TMemo::SetReadOnly(bool r) {
  readOnly_ = r;
  Changed();
}

void TButton::Click() {
  if (!Enabled() || !Visible()) return;
  // The result first, so that the handler can still withdraw it (set the
  // form's ModalResult back to mrNone) and a failing handler still ends the
  // modal run with it.
  if (TForm* f = OwnerForm(); f && (ModalResult != mrNone || f->InModal())) f->ModalResult = ModalResult;
  if (OnClick) OnClick();
}

void TCheckBox::SetChecked(bool c) {
  if (checked_ == c) return;
  checked_ = c;
  // OnClick follows the view update on any change of state.
  Changed();
  if (OnClick) OnClick();
}

void TRadioButton::SetChecked(bool c) {
  if (checked_ == c) return;
  checked_ = c;
  if (c && Parent()) {
    for (TControl* sib : Parent()->Children()) {
      if (sib == this) continue;
      // A sibling's SetChecked(false) fires its Changed but not its OnClick, and it does not
      // recurse further.
      if (auto* rb = dynamic_cast<TRadioButton*>(sib)) rb->SetChecked(false);
    }
  }
  Changed();
  // Unchecking, including by a sibling, fires no OnClick.
  if (c && OnClick) OnClick();
}

void TComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // The text stays as it is; the index is looked up again, taking the first match among
  // duplicates, or -1.
  itemIndex_ = -1;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == text_) {
      itemIndex_ = static_cast<int>(i);
      break;
    }
  Changed();
}
void TComboBox::AddItem(const std::string& item) {
  items_.push_back(item);
  // A new item is adopted only while nothing is selected and the text is non-empty.
  if (itemIndex_ < 0 && item == text_ && !text_.empty()) itemIndex_ = static_cast<int>(items_.size()) - 1;
  Changed();
}
void TComboBox::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  // A fixed list can show only an item, so its text goes; a drop-down keeps typed text.
  if (Style == TComboBoxStyle::DropDownList) text_.clear();
  Changed();
}
void TComboBox::SetText(const std::string& t) {
  int idx = -1;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == t) {
      idx = static_cast<int>(i);
      break;
    }
  if (Style == TComboBoxStyle::DropDownList) {
    // A fixed list can only show one of its items.
    if (idx < 0) return;
  }
  text_ = t;
  itemIndex_ = idx;
  Changed();
}
void TComboBox::SetItemIndex(int i) {
  // -1 and any out-of-range index clear both the selection and the text.
  if (i < 0 || i >= static_cast<int>(items_.size())) {
    itemIndex_ = -1;
    text_.clear();
  } else {
    itemIndex_ = i;
    text_ = items_[static_cast<size_t>(i)];
  }
  Changed();
}
void TComboBox::UserSelect(int i) {
  if (!Enabled()) return;
  SetItemIndex(i);
  // OnClick runs before OnChange, and both fire even when the same item is picked again.
  if (OnClick) OnClick();
  if (OnChange) OnChange();
}
void TComboBox::UserType(const std::string& typed) {
  // A fixed list takes no typing. Otherwise OnChange fires even if the text is unchanged.
  if (!Enabled() || Style == TComboBoxStyle::DropDownList) return;
  const std::string t = WithoutControlsButTab(typed);
  int idx = -1;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == t) {
      idx = static_cast<int>(i);
      break;
    }
  text_ = t;
  itemIndex_ = idx;
  Changed();
  if (OnChange) OnChange();
}

void TListBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // New items drop the selection; AddItem keeps it.
  itemIndex_ = -1;
  Changed();
}
void TListBox::AddItem(const std::string& item) {
  items_.push_back(item);
  Changed();
}
void TListBox::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  Changed();
}
void TListBox::SetItemIndex(int i) {
  itemIndex_ = (i >= 0 && i < static_cast<int>(items_.size())) ? i : -1;
  Changed();
}
void TListBox::UserSelect(int i) {
  if (!Enabled()) return;
  SetItemIndex(i);
  if (OnClick) OnClick();
}

bool TCheckListBox::Checked(int i) const {
  // checked_ may be shorter than the items; missing flags read as unchecked.
  return i >= 0 && i < static_cast<int>(checked_.size()) && checked_[static_cast<size_t>(i)];
}
void TCheckListBox::SetChecked(int i, bool c) {
  if (i < 0 || i >= static_cast<int>(Items().size())) return;
  // Pads checked_ to the item count before writing, so it covers index i.
  if (checked_.size() < Items().size()) checked_.resize(Items().size(), false);
  checked_[static_cast<size_t>(i)] = c;
  Changed();
}
void TCheckListBox::SetItems(std::vector<std::string> items) {
  // The flags are reset before the base call, whose Changed lets the view read items and flags
  // that match.
  checked_.assign(items.size(), false);
  TListBox::SetItems(std::move(items));
}
void TCheckListBox::AddItem(const std::string& item) {
  // The flags are brought up to the current count and one is added for the new item before the
  // base call notifies the view.
  checked_.resize(Items().size(), false);
  checked_.push_back(false);
  TListBox::AddItem(item);
}
void TCheckListBox::ClearItems() {
  checked_.clear();
  TListBox::ClearItems();
}
void TCheckListBox::UserToggle(int i) {
  if (!Enabled()) return;
  // Reads through Checked, so a missing flag toggles to checked.
  SetChecked(i, !Checked(i));
  if (OnClickCheck) OnClickCheck();
}

void TSpeedButton::SetDown(bool d) {
  if (down_ == d) return;
  down_ = d;
  // GroupIndex 0 means no group. down_ is set first, and releasing siblings never recurses back,
  // because going up releases nothing.
  if (d && GroupIndex != 0 && Parent()) {
    for (TControl* sib : Parent()->Children()) {
      if (sib == this) continue;
      if (auto* sb = dynamic_cast<TSpeedButton*>(sib); sb && sb->GroupIndex == GroupIndex)
        sb->SetDown(false);
    }
  }
  Changed();
}
void TSpeedButton::Click() {
  if (!Enabled()) return;
  // In a group, an up button goes down; a down button goes up only with AllowAllUp. OnClick fires
  // in every case.
  if (GroupIndex != 0) {
    if (down_) {
      if (AllowAllUp) SetDown(false);
    } else {
      SetDown(true);
    }
  }
  if (OnClick) OnClick();
}

void TScrollBox::SetHorzRange(int r) {
  horz_.Range = r;
  // Clamps the position again, since a smaller range can shrink the extent.
  SetHorzPosition(horz_.Position);
}
void TScrollBox::SetVertRange(int r) {
  vert_.Range = r;
  SetVertPosition(vert_.Position);
}
void TScrollBox::SetHorzPosition(int p) {
  // With an extent of 500 and a client width of 200, the position stays within 0..300; content
  // narrower than the client pins it to 0.
  horz_.Position = std::clamp(p, 0, std::max(0, HorzExtent() - ClientWidth()));
  Changed();
}
void TScrollBox::SetVertPosition(int p) {
  vert_.Position = std::clamp(p, 0, std::max(0, VertExtent() - ClientHeight()));
  Changed();
}
int TScrollBox::HorzExtent() const {
  int e = horz_.Range;
  for (const TControl* c : Children())
    if (c->Visible()) e = std::max(e, c->Left() + c->Width());
  return e;
}
int TScrollBox::VertExtent() const {
  int e = vert_.Range;
  for (const TControl* c : Children())
    if (c->Visible()) e = std::max(e, c->Top() + c->Height());
  return e;
}
void TScrollBox::SetClientExtent(int w, int h) {
  // Unchanged sizes cause no clamp and no notification.
  if (w == clientW_ && h == clientH_) return;
  clientW_ = w;
  clientH_ = h;
  // Keep the positions inside the new limits.
  horz_.Position = std::clamp(horz_.Position, 0, std::max(0, HorzExtent() - ClientWidth()));
  vert_.Position = std::clamp(vert_.Position, 0, std::max(0, VertExtent() - ClientHeight()));
  Changed();
}

void TTabSheet::SetTabVisible(bool v) {
  tabVisible_ = v;
  Changed();
}

std::vector<TTabSheet*> TPageControl::Pages() const {
  std::vector<TTabSheet*> out;
  for (TControl* c : Children())
    if (auto* t = dynamic_cast<TTabSheet*>(c)) out.push_back(t);
  return out;
}
TTabSheet* TPageControl::ActivePage() const {
  auto p = Pages();
  // SetActivePageIndex stores any index, so this yields null when the index is out of range.
  return (active_ >= 0 && active_ < static_cast<int>(p.size())) ? p[static_cast<size_t>(active_)] : nullptr;
}
void TPageControl::SetActivePageIndex(int i) {
  active_ = i;
  Changed();
}
void TPageControl::UserSelectPage(int i) {
  SetActivePageIndex(i);
  // OnChange fires even when the same page is selected again.
  if (OnChange) OnChange();
}

TPaintBox::TPaintBox(TWinControl* parent, std::string name, int left, int top, int width, int height)
    : TControl(parent, std::move(name), left, top, width, height), canvas_(&recording_) {}

void TPaintBox::Repaint() {
  // An attached canvas is not cleared here; ViewBeginPaint clears the retained image.
  if (canvas_ == &recording_) recording_.Clear();
  if (ViewBeginPaint) ViewBeginPaint();
  try {
    if (OnPaint) OnPaint(*canvas_);
  } catch (...) {
    // Close the view's paint even when the handler fails; the error goes on.
    if (ViewEndPaint) ViewEndPaint();
    Flush();
    throw;
  }
  if (ViewEndPaint) ViewEndPaint();
  Flush();
}

TMenuItem& TMenuItem::Add(std::string name, std::string caption) {
  // The parent owns the new item; the returned reference allows building submenus in place.
  items_.push_back(std::make_unique<TMenuItem>(std::move(name), std::move(caption)));
  return *items_.back();
}
TMenuItem* TMenuItem::Find(const std::string& name) {
  // Depth first with itself checked first; the first match wins when names repeat.
  if (name_ == name) return this;
  for (auto& i : items_)
    if (TMenuItem* f = i->Find(name)) return f;
  return nullptr;
}

TForm::TForm(std::string name, std::string caption, TFormStyle style, TBorderStyle border, int width,
             int height)
    : TWinControl(nullptr, std::move(name), 0, 0, width, height), style_(style), border_(border) {
  // A dialog shows only the system menu until SetBorderIcons is called.
  if (border_ == TBorderStyle::Dialog) icons_ = {true, false, false};
  SetCaption(caption);
  // Forms start hidden; the application shows them as designed.
  SetVisible(false);
}

void TForm::SetBorderIcons(const TBorderIcons& icons) {
  icons_ = icons;
  Changed();
  // The host hears of the change after the view does.
  if (host_) host_->FormChanged(*this);
}

namespace {
// Whether a button can be pressed from the keyboard: it and every parent up
// to the form are shown and enabled.
bool CanPress(const TButton* b) {
  // The loop stops at the form, which has no parent, so the form's own visibility is not tested.
  for (const TControl* c = b; c && c->Parent(); c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}
}  // namespace

bool TForm::DialogKey(char key) {
  TButton* hit = nullptr;
  if (key == 13) {
    // Enter prefers a pressable focused button over the default button.
    if (auto* focused = dynamic_cast<TButton*>(ActiveControl); focused && CanPress(focused)) hit = focused;
  }
  if (!hit && (key == 13 || key == 27)) {
    // The first matching button in depth-first creation order wins; keys other than Enter and Esc
    // press nothing.
    for (TControl* c : AllControls()) {
      auto* b = dynamic_cast<TButton*>(c);
      if (b && (key == 13 ? b->Default : b->Cancel) && CanPress(b)) {
        hit = b;
        break;
      }
    }
  }
  if (!hit) return false;
  hit->Click();
  return true;
}

void TForm::SetWindowState(TWindowState s) {
  state_ = s;
  Changed();
  if (host_) host_->FormChanged(*this);
}
void TForm::SetFormVisible(bool v) {
  // Handlers fire only on a real change, after the host has been told.
  if (Visible() == v) return;
  SetVisible(v);
  if (host_) host_->FormChanged(*this);
  if (v) {
    if (OnShow) OnShow();
  } else {
    if (OnHide) OnHide();
  }
}
void TForm::Show() {
  SetFormVisible(true);
  BringToFront();
}
void TForm::Hide() { SetFormVisible(false); }
void TForm::BringToFront() {
  if (host_) host_->BringToFront(*this);
}
int TForm::ShowModal() {
  // Clearing the result keeps a stale one from ending this run at once. inModal_ is set before
  // showing, so Close from OnShow records mrCancel instead of closing.
  ModalResult = mrNone;
  inModal_ = true;
  SetFormVisible(true);
  int r = mrCancel;
  if (host_) {
    r = host_->RunModal(*this);
  } else {
    // Without a host, whatever OnShow set is the result, else mrCancel.
    r = ModalResult == mrNone ? mrCancel : ModalResult;
  }
  inModal_ = false;
  SetFormVisible(false);
  ModalResult = r;
  return r;
}
void TForm::Close() {
  if (inModal_) {
    // An existing result is kept; ShowModal does the hiding once the run returns.
    if (ModalResult == mrNone) ModalResult = mrCancel;
    return;
  }
  if (OnClose) OnClose();
  if (host_) host_->Close(*this);
  SetFormVisible(false);
}
void TForm::Activate() {
  if (active_) return;
  active_ = true;
  if (OnActivate) OnActivate();
}
void TForm::Deactivate() {
  if (!active_) return;
  active_ = false;
  if (OnDeactivate) OnDeactivate();
}
TForm::~TForm() {
  if (host_) {
    WindowHost* h = host_;
    // Detaching first means the host's forms_ no longer lists this form when FormDestroyed runs.
    SetHost(nullptr);
    h->FormDestroyed(*this);
  }
}
void TForm::SetHost(WindowHost* h) {
  if (host_ == h) return;
  // forms_ mirrors host_, so that each side can clear the other when it is destroyed.
  if (host_) std::erase(host_->forms_, this);
  host_ = h;
  if (host_) host_->forms_.push_back(this);
}
WindowHost::~WindowHost() {
  // Forms outliving the host then skip their host calls.
  for (TForm* f : forms_) f->host_ = nullptr;
}

TMenuItem& TForm::CreateMenu() {
  // Replaces any earlier menu, destroying its items.
  menu_ = std::make_unique<TMenuItem>(Name() + ".Menu", "");
  return *menu_;
}

static void Collect(const TWinControl& w, std::vector<TControl*>& out) {
  for (TControl* c : w.Children()) {
    out.push_back(c);
    // Pre-order: a container comes before its children.
    if (auto* wc = dynamic_cast<TWinControl*>(c)) Collect(*wc, out);
  }
}
std::vector<TControl*> TForm::AllControls() const {
  std::vector<TControl*> out;
  Collect(*this, out);
  return out;
}
TControl* TForm::FindControl(const std::string& name) const {
  // Returns the first control with that name, or null.
  for (TControl* c : AllControls())
    if (c->Name() == name) return c;
  return nullptr;
}

int HeadlessHost::RunModal(TForm& form) {
  modalRuns.push_back(form.Name());
  if (onModal) onModal(form);
  // A script that sets no result yields mrCancel.
  return form.ModalResult == mrNone ? mrCancel : form.ModalResult;
}

TStringGridControl::TStringGridControl(TWinControl* parent, std::string name, int left, int top, int width,
                                       int height)
    : TControl(parent, std::move(name), left, top, width, height) {
  // Watching own_ from the start makes edits to the control's own grid reach the view.
  Watch(own_);
}

TStringGridControl::~TStringGridControl() {
  // Unhooks a bound grid, which may outlive the control; own_ goes with it.
  if (grid_ != &own_) grid_->OnDataChanged = nullptr;
}

void TStringGridControl::Watch(StringGrid& g) {
  // Captures this, so the grid must be unhooked before the control goes away.
  g.OnDataChanged = [this] {
    if (DataChanged)
      DataChanged();
    else
      Changed();
  };
}

void TStringGridControl::Bind(StringGrid& source) {
  // Only an external grid is unhooked; own_ keeps its callback, so later edits to it still notify.
  if (grid_ != &own_) grid_->OnDataChanged = nullptr;
  grid_ = &source;
  Watch(source);
  Changed();
}

}  // namespace clt
