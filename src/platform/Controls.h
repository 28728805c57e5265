// Qt-free control models. A window class (TForm_...) holds these as members,
// each with its designer name and geometry, and wires its handlers to their
// events. The Qt back end builds widgets from them and keeps both in step:
// property setters notify the view (ViewChanged); the view reports what the
// user did through the User* methods, which fire the events as the user's
// action would.
//
// Which changes fire which events, whether made in code or by the user:
// - TEdit::SetText fires OnChange when the text differs (code or user).
// - TCheckBox::SetChecked and TRadioButton::SetChecked fire OnClick when the
//   state changes (code or user); a radio button that becomes checked
//   unchecks its siblings (same parent).
// - TComboBox::SetText / SetItemIndex fire nothing; the index follows the
//   text (-1 when no item matches) and the text follows the index. The user's
//   selection or typing fires OnChange (and OnClick on a selection).
// - TListBox::SetItemIndex fires nothing; the user's click fires OnClick.
// - TSpeedButton::SetDown fires nothing; Click() (user or code) applies the
//   group rules and fires OnClick.
// - Design properties (border icons, default / cancel buttons, label word
//   wrap and auto size, memo scroll bars, list item height, multi-line tabs,
//   panel bevels, tab order) are plain settings the back end honours.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/StringGrid.h"

namespace clt {

class TWinControl;
class TForm;
class WindowHost;

enum class TMouseButton { Left, Right, Middle };
struct TShiftState {
  bool Shift = false, Ctrl = false, Alt = false;
  bool Left = false, Right = false, Middle = false;
};

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                          mrIgnore = 5, mrYes = 6, mrNo = 7 };

class TControl {
 public:
  TControl(TWinControl* parent, std::string name, int left = 0, int top = 0, int width = 0,
           int height = 0);
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  TWinControl* Parent() const { return parent_; }
  TForm* OwnerForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);

  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool HasColor() const { return hasColor_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& f);

  // Moves the keyboard focus here: the owner form records it as its active
  // control and the back end follows through FocusRequested.
  void SetFocus();
  std::function<void()> FocusRequested;

  // Back-end hook: called after any property of this control changed.
  std::function<void()> ViewChanged;

  // Tab order: the position among the parent's windowed controls, which
  // the keyboard focus visits in that order (creation order until set).
  // -1 for a control that cannot take the focus (labels, speed buttons,
  // paint boxes) or has no parent. Setting it moves the control and shifts
  // the others up or down; out-of-range values go to the end.
  int TabOrder() const;
  void SetTabOrder(int order);
  // Whether the control is a window that can take the keyboard focus.
  virtual bool Windowed() const { return true; }

 protected:
  void Changed() {
    if (ViewChanged) ViewChanged();
  }

 private:
  TWinControl* parent_;
  std::string name_;
  int left_, top_, width_, height_;
  bool visible_ = true, enabled_ = true;
  std::string caption_;
  TColor color_ = colors::clBtnFace;
  bool hasColor_ = false;
  TFont font_;
};

// A control that holds others (in the order they were created).
class TWinControl : public TControl {
 public:
  using TControl::TControl;
  const std::vector<TControl*>& Children() const { return children_; }
  void AddChild(TControl* c);
  // The windowed children in tab order.
  std::vector<TControl*> TabList() const;

 private:
  friend class TControl;
  std::vector<TControl*> children_;
  std::vector<TControl*> tabOrder_;  // every child; TabList keeps the windowed
};

class TLabel : public TControl {
 public:
  using TControl::TControl;
  bool Windowed() const override { return false; }
  // AutoSize (the default) fits the label to its caption: one line when
  // WordWrap is off; with WordWrap on the width stays and the height follows
  // the wrapped lines. Without AutoSize the label keeps its bounds and
  // clips (wrapping inside them when WordWrap is on).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool a);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w);

 private:
  bool autoSize_ = true, wordWrap_ = false;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);
  // The user's typing or pasting: ignored while disabled or read-only;
  // control characters but the tab are dropped (platform/TextEntry.h).
  void UserSetText(const std::string& t);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r);
  std::function<void()> OnChange;
  std::function<void()> OnExit;
  // A typed character before it reaches the text; a handler may replace it
  // or swallow it (set it to 0).
  std::function<void(char& key)> OnKeyPress;
  void UserKeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(key);
  }
  // Caret and selection in characters (applied by the back end on focus).
  int SelStart = 0, SelLength = 0;
  // The user left the field (focus moved elsewhere).
  void UserExit() {
    if (OnExit) OnExit();
  }

 private:
  std::string text_;
  bool readOnly_ = false;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TControl {
 public:
  using TControl::TControl;
  // Scroll bars shown (always, when given); none by default.
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  // Long lines wrap at the memo's width (the default) unless turned off or
  // a horizontal scroll bar is given, which scrolls them instead.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w);
  bool WrapsLines() const {
    return wordWrap_ && scrollBars_ != TScrollStyle::ssHorizontal && scrollBars_ != TScrollStyle::ssBoth;
  }
  const std::vector<std::string>& Lines() const { return lines_; }
  void Add(const std::string& line);
  void Clear();
  void SetLines(std::vector<std::string> lines);
  std::string Text() const;  // lines joined by CR LF, each ended by CR LF
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r);
  // The user's editing: the whole text, lines split at CR LF, LF or CR.
  void UserSetText(const std::string& text);

 private:
  std::vector<std::string> lines_;
  bool readOnly_ = false;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
  bool wordWrap_ = true;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  int ModalResult = mrNone;  // set on the owner form when clicked
  // Enter on the form presses the default button (unless another button
  // has the focus); Esc presses the cancel button. See TForm::DialogKey.
  bool Default = false;
  bool Cancel = false;
  std::function<void()> OnClick;
  // User or code click: does nothing while disabled or hidden. Sets the
  // owner form's ModalResult (during a modal run even to mrNone), then runs
  // OnClick.
  void Click();
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  void UserClick() {
    if (Enabled()) SetChecked(!checked_);
  }
  std::function<void()> OnClick;

 private:
  bool checked_ = false;
};

class TRadioButton : public TControl {
 public:
  using TControl::TControl;
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  void UserClick() {
    if (Enabled()) SetChecked(true);
  }
  std::function<void()> OnClick;

 private:
  bool checked_ = false;
};

enum class TComboBoxStyle { DropDown, DropDownList };

class TComboBox : public TControl {
 public:
  using TControl::TControl;
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  void AddItem(const std::string& item);
  void ClearItems();
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int i);
  TComboBoxStyle Style = TComboBoxStyle::DropDown;
  std::function<void()> OnChange;
  std::function<void()> OnClick;
  void UserSelect(int i);
  // The user's typing or pasting; control characters but the tab are
  // dropped (platform/TextEntry.h).
  void UserType(const std::string& t);

 private:
  std::vector<std::string> items_;
  std::string text_;
  int itemIndex_ = -1;
};

class TListBox : public TControl {
 public:
  using TControl::TControl;
  // Height of every item row in pixels; 0 (the default) for the height
  // the font gives.
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);
  const std::vector<std::string>& Items() const { return items_; }
  virtual void SetItems(std::vector<std::string> items);
  virtual void AddItem(const std::string& item);
  virtual void ClearItems();
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int i);
  std::function<void()> OnClick;
  void UserSelect(int i);

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int itemHeight_ = 0;
};

class TCheckListBox : public TListBox {
 public:
  using TListBox::TListBox;
  bool Checked(int i) const;
  void SetChecked(int i, bool c);
  std::function<void()> OnClickCheck;
  void UserToggle(int i);
  // The check marks belong to the items: new items start unchecked.
  void SetItems(std::vector<std::string> items) override;
  void AddItem(const std::string& item) override;
  void ClearItems() override;

 private:
  std::vector<bool> checked_;
};

class TSpeedButton : public TControl {
 public:
  using TControl::TControl;
  bool Windowed() const override { return false; }
  int GroupIndex = 0;
  bool AllowAllUp = false;
  bool Down() const { return down_; }
  // Sets the state; going down releases the other buttons of the same group
  // and parent. Fires nothing.
  void SetDown(bool d);
  // User or code click: does nothing while disabled; applies the group rules
  // and fires OnClick.
  void Click();
  std::function<void()> OnClick;
  // Press and release on the button (any mouse button), before / around the
  // click; fired by the view, or by tests.
  std::function<void(TMouseButton, TShiftState, int, int)> OnMouseDown;
  std::function<void(TMouseButton, TShiftState, int, int)> OnMouseUp;

 private:
  bool down_ = false;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A panel's frame: an outer bevel (raised by default) and inside it an
// inner bevel (none by default), each one pixel wide.
class TPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;
  TBevelCut BevelOuter() const { return outer_; }
  TBevelCut BevelInner() const { return inner_; }
  void SetBevelOuter(TBevelCut b);
  void SetBevelInner(TBevelCut b);
  // Pixels the bevels take on each side.
  int BevelExtent() const {
    return (outer_ != TBevelCut::bvNone ? 1 : 0) + (inner_ != TBevelCut::bvNone ? 1 : 0);
  }

 private:
  TBevelCut outer_ = TBevelCut::bvRaised, inner_ = TBevelCut::bvNone;
};

struct TScrollBarModel {
  int Range = 0, Position = 0, Increment = 8;
};

class TScrollBox : public TWinControl {
 public:
  using TWinControl::TWinControl;
  const TScrollBarModel& HorzScrollBar() const { return horz_; }
  const TScrollBarModel& VertScrollBar() const { return vert_; }
  void SetHorzRange(int r);
  void SetVertRange(int r);
  // Clamped to 0 .. max(0, extent - client extent).
  void SetHorzPosition(int p);
  void SetVertPosition(int p);
  // What can be scrolled: the range, or the extent of the children where
  // they reach further (the box scrolls to show all of its controls).
  int HorzExtent() const;
  int VertExtent() const;
  // The visible area inside frame and scroll bars, as the view reports it;
  // until then the box's own size.
  int ClientWidth() const { return clientW_ >= 0 ? clientW_ : Width(); }
  int ClientHeight() const { return clientH_ >= 0 ? clientH_ : Height(); }
  void SetClientExtent(int w, int h);

 private:
  TScrollBarModel horz_, vert_;
  int clientW_ = -1, clientH_ = -1;
};

class TTabSheet : public TWinControl {
 public:
  using TWinControl::TWinControl;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);

 private:
  bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
 public:
  using TWinControl::TWinControl;
  std::vector<TTabSheet*> Pages() const;
  int ActivePageIndex() const { return active_; }
  TTabSheet* ActivePage() const;
  void SetActivePageIndex(int i);  // fires nothing
  void UserSelectPage(int i);      // fires OnChange
  std::function<void()> OnChange;
  // Tabs on as many rows as they need, so that every shown tab can be seen
  // without scrolling (one row with scroll arrows by default).
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool m);

 private:
  int active_ = 0;
  bool multiLine_ = false;
};

// A string grid control: the plain grid data plus the control's geometry.
// A string grid on a window. It shows a StringGrid: its own, or one bound
// to it (a grid of the evaluation's results), so that the results stay in
// the model and the window only displays them. Changes to the shown grid
// repaint the view.
class TStringGridControl : public TControl {
 public:
  TStringGridControl(TWinControl* parent, std::string name, int left = 0, int top = 0, int width = 0,
                     int height = 0);
  ~TStringGridControl() override;
  TStringGridControl(const TStringGridControl&) = delete;
  TStringGridControl& operator=(const TStringGridControl&) = delete;

  // The grid shown: the bound one, else the control's own.
  StringGrid& Grid() { return *grid_; }
  const StringGrid& Grid() const { return *grid_; }
  // Shows `source` from now on (not a copy: later changes to it show).
  void Bind(StringGrid& source);
  bool IsBoundTo(const StringGrid& g) const { return grid_ == &g; }

  // The grid's interface, forwarded to the grid shown.
  int ColCount() const { return grid_->ColCount(); }
  int RowCount() const { return grid_->RowCount(); }
  void SetColCount(int n) { grid_->SetColCount(n); }
  void SetRowCount(int n) { grid_->SetRowCount(n); }
  std::string Cell(int col, int row) const { return grid_->Cell(col, row); }
  void SetCell(int col, int row, const std::string& text) { grid_->SetCell(col, row, text); }
  void SetCellColor(int col, int row, TColor c) { grid_->SetCellColor(col, row, c); }
  void Refresh() { Changed(); }

  // Told, in place of ViewChanged, when only the grid's data changed (cells,
  // colours, counts): the results write thousands of cells one by one, and
  // a view can bring its cells up to date once afterwards.
  std::function<void()> DataChanged;

 private:
  void Watch(StringGrid& g);
  StringGrid own_;
  StringGrid* grid_ = &own_;
};

class TPaintBox : public TControl {
 public:
  TPaintBox(TWinControl* parent, std::string name, int left = 0, int top = 0, int width = 0,
            int height = 0);
  bool Windowed() const override { return false; }
  // The canvas the box draws on: a recording canvas until a back end
  // attaches its own (a retained image on screen).
  Canvas& GetCanvas() { return *canvas_; }
  void AttachCanvas(Canvas* c) { canvas_ = c ? c : &recording_; }
  RecordingCanvas& Recording() { return recording_; }
  // Repaints now: runs OnPaint on the canvas (the back end then shows it).
  void Repaint();
  void Invalidate() { Repaint(); }

  std::function<void(Canvas&)> OnPaint;
  std::function<void(TMouseButton, TShiftState, int, int)> OnMouseDown;
  std::function<void(TShiftState, int, int)> OnMouseMove;
  std::function<void(TMouseButton, TShiftState, int, int)> OnMouseUp;
  // Back-end hook: called after drawing outside a paint (e.g. rubber bands)
  // or after Repaint, so the view shows the canvas.
  std::function<void()> ViewUpdate;
  void Flush() {
    if (ViewUpdate) ViewUpdate();
  }
  // Back-end hooks around OnPaint in Repaint: clear the retained image to
  // the background, then show it.
  std::function<void()> ViewBeginPaint, ViewEndPaint;

 private:
  RecordingCanvas recording_;
  Canvas* canvas_;
};

class TMenuItem {
 public:
  TMenuItem(std::string name, std::string caption) : name_(std::move(name)), caption_(std::move(caption)) {}
  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  TMenuItem& Add(std::string name, std::string caption);
  const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
  TMenuItem* Find(const std::string& name);
  std::function<void()> OnClick;
  void Click() {
    if (OnClick) OnClick();
  }

 private:
  std::string name_, caption_;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

enum class TFormStyle { Normal, MDIChild, MDIForm, StayOnTop };
enum class TBorderStyle { Sizeable, Dialog };
enum class TWindowState { Normal, Minimized, Maximized };

// Title-bar buttons. The system menu brings the close button with it.
struct TBorderIcons {
  bool SystemMenu = true, Minimize = true, Maximize = true;
  bool operator==(const TBorderIcons&) const = default;
};

// Where a form lives: the Qt back end, or a headless host for tests.
class WindowHost {
 public:
  WindowHost() = default;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  // Forms that still point here forget their host.
  virtual ~WindowHost();
  // Runs the form modally; returns its ModalResult.
  virtual int RunModal(TForm& form) = 0;
  // The form's visibility, state, caption or z-order changed.
  virtual void FormChanged(TForm& form) = 0;
  virtual void BringToFront(TForm& form) = 0;
  virtual void Close(TForm& form) = 0;
  // The form is being destroyed (its controls are gone already): drop
  // every reference to it.
  virtual void FormDestroyed(TForm&) {}

 private:
  friend class TForm;
  std::vector<TForm*> forms_;  // forms whose host this is
};

class TForm : public TWinControl {
 public:
  TForm(std::string name, std::string caption, TFormStyle style = TFormStyle::Normal,
        TBorderStyle border = TBorderStyle::Sizeable, int width = 640, int height = 480);
  ~TForm() override;

  TFormStyle FormStyle() const { return style_; }
  TBorderStyle BorderStyle() const { return border_; }
  // Which title-bar buttons the window shows: all three for a sizeable
  // window, the system menu (close) only for a dialog, until set.
  const TBorderIcons& BorderIcons() const { return icons_; }
  void SetBorderIcons(const TBorderIcons& icons);

  // A dialog key typed on the form and not used by the focused control:
  // Enter (13) presses the focused button, or else the default button;
  // Esc (27) presses the cancel button. Only a visible, enabled button on
  // shown parents counts. Returns whether a button was pressed.
  bool DialogKey(char key);
  // Back-end hook: the tab order of some control of the form changed.
  std::function<void()> TabOrderChanged;
  TWindowState WindowState() const { return state_; }
  void SetWindowState(TWindowState s);

  // Visibility with OnShow / OnHide (fired on a change only).
  void Show();
  void Hide();
  void SetFormVisible(bool v);
  void BringToFront();
  int ShowModal();
  int ModalResult = mrNone;
  TControl* ActiveControl = nullptr;  // the control with the keyboard focus
  bool InModal() const { return inModal_; }
  void Close();

  // Activation as an MDI child or top-level window (from the host or tests).
  void Activate();
  void Deactivate();
  bool Active() const { return active_; }

  std::function<void()> OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnClose;
  // delta: positive away from the user; set handled to stop default scrolling.
  std::function<void(TShiftState, int delta, int x, int y, bool& handled)> OnMouseWheel;

  TMenuItem* Menu() { return menu_.get(); }
  TMenuItem& CreateMenu();

  void SetHost(WindowHost* h);
  WindowHost* Host() const { return host_; }

  // Every control of the form, depth first in creation order.
  std::vector<TControl*> AllControls() const;
  TControl* FindControl(const std::string& name) const;

 private:
  TFormStyle style_;
  TBorderStyle border_;
  TBorderIcons icons_;
  TWindowState state_ = TWindowState::Normal;
  bool inModal_ = false;
  bool active_ = false;
  std::unique_ptr<TMenuItem> menu_;
  friend class WindowHost;
  WindowHost* host_ = nullptr;
};

// Headless host: modal runs call a scripted function (which may click the
// form's buttons and set ModalResult); records the calls.
class HeadlessHost : public WindowHost {
 public:
  std::function<void(TForm&)> onModal;
  std::vector<std::string> modalRuns;
  std::vector<std::string> closed;
  int RunModal(TForm& form) override;
  void FormChanged(TForm&) override {}
  void BringToFront(TForm&) override {}
  void Close(TForm& form) override { closed.push_back(form.Name()); }
};

}  // namespace clt
