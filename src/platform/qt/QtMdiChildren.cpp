// The host's MDI children: each shows its form's state and visibility; one
// of them at most is maximised, the one in front; and the child in front
// has the keys, at the control it last had them.
//
// One owner, SettleMdi, decides which child is in front and where the focus
// goes, on the route's own call and at once. Qt's MDI area and its child
// windows also move the focus and the activation by themselves while a
// child is restored, minimised, maximised, hidden or shown (a child window
// activates itself as it is shown, and puts the focus back where it kept it
// last); SettleMdi runs after each such change that it does not make itself
// and sets the outcome right before the route returns to the event loop.
// What the user chose is noted as it happens (NoteFocus, NoteKeyTyped,
// UserPressed): only those moves, and the program's own SetFocus in the
// child in front, are remembered as a child's control.
#include <optional>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/qt/QtFormView.h"
#include "platform/qt/QtPaintBox.h"
#include "platform/qt/QtPlatform.h"

namespace clt {

namespace {
// The state a sub-window shows, in the form's terms; nullopt when hidden.
std::optional<TWindowState> ShownState(const QWidget* w) {
  if (w->isHidden()) return std::nullopt;
  if (w->isMinimized()) return TWindowState::Minimized;
  if (w->isMaximized()) return TWindowState::Maximized;
  return TWindowState::Normal;
}

// A child window whose controls can be seen.
bool Open(const QMdiSubWindow* s) { return s && s->isVisible() && !s->isMinimized(); }

// A control that can have the keys in its child window now.
bool CanTakeFocus(const QMdiSubWindow* sub, const QWidget* w) {
  return w && Open(sub) && sub->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
         w->focusPolicy() != Qt::NoFocus;
}

// The text field of a line edit or of an editable combo box.
QLineEdit* LineEditOf(QWidget* w) {
  if (auto* le = qobject_cast<QLineEdit*>(w)) return le;
  if (auto* box = qobject_cast<QComboBox*>(w)) return box->lineEdit();
  return nullptr;
}
}  // namespace

QtFormView* QtWindowHost::ViewOfSub(const QWidget* sub) const {
  if (!sub) return nullptr;
  for (auto& [f, v] : views_)
    if (v->sub == sub && v->modelAlive) return v.get();
  return nullptr;
}

QMdiSubWindow* QtWindowHost::ChildOf(const QWidget* w) const {
  if (!mdi_) return nullptr;
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(p)); sub && sub->mdiArea() == mdi_) return sub;
  return nullptr;
}

bool QtWindowHost::MdiInStep() const {
  for (auto& [f, v] : views_) {
    if (!v->sub || !v->modelAlive) continue;
    auto shown = ShownState(v->sub);
    if (!f->Visible()) {
      if (shown) return false;
    } else if (!(f->InModal() && !v->modalRunning) && shown != f->WindowState()) {
      return false;
    }
  }
  return true;
}

QMdiSubWindow* QtWindowHost::MaximisedChild() const {
  QMdiSubWindow* front = front_;
  return front && front->isVisible() && front->isMaximized() ? front : nullptr;
}

TForm* QtWindowHost::MaximisedForm(const TForm* but) const {
  for (auto& [f, v] : views_)
    if (f != but && v->sub && v->modelAlive && f->Visible() && f->WindowState() == TWindowState::Maximized)
      return const_cast<TForm*>(f);
  return nullptr;
}

void QtWindowHost::SettleMdi(QMdiSubWindow* front) {
  // Within a hand-over of the maximised state, the change that started it
  // settles once the hand-over is done.
  if (!mdi_ || closing_ || settling_ > 0 || handingOn_ > 0) return;
  ++settling_;
  // Which child: the one the route brings forward, else the one in front
  // while it is open, else a maximised one, else the top open one.
  QtFormView* fv = ViewOfSub(front);
  if (!fv || !fv->form_.Visible()) {
    front = nullptr;
    QtFormView* cur = ViewOfSub(front_);
    auto shownOpen = [](QtFormView* v) {
      return v && v->form_.Visible() && v->form_.WindowState() != TWindowState::Minimized;
    };
    if (shownOpen(cur)) front = cur->sub;
    if (TForm* max = MaximisedForm(cur ? &cur->form_ : nullptr);
        max && !(cur && cur->form_.Visible() && cur->form_.WindowState() == TWindowState::Maximized))
      front = ViewOf(*max)->sub;
    if (!front)
      for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::StackingOrder))
        if (QtFormView* v = ViewOfSub(s); shownOpen(v)) front = s;
    if (!front && cur && cur->form_.Visible()) front = cur->sub;
    fv = ViewOfSub(front);
  } else if (fv->form_.WindowState() != TWindowState::Maximized && MaximisedForm(&fv->form_)) {
    // Brought to the front while another child is maximised, it takes the
    // maximised state over (a minimised one too); the other is restored.
    TForm& form = fv->form_;
    Guard([&form] { form.SetWindowState(TWindowState::Maximized); });
  }
  // Every child window to its form's state: hidden and minimised first,
  // maximised last. Each child window that Qt shows or restores activates
  // itself; the area's activations meanwhile are not the user's. A few
  // rounds at most: the area lays the minimised children out again as the
  // others change.
  for (int round = 0; round < 4 && !MdiInStep(); ++round)
    for (int pass = 0; pass < 3; ++pass)
      for (auto& [f, v] : views_) {
        if (!v->sub || !v->modelAlive) continue;
        int rank = !f->Visible() || f->WindowState() == TWindowState::Minimized ? 0
                   : f->WindowState() == TWindowState::Normal                  ? 1
                                                                                : 2;
        if (rank == pass) v->SyncState();
      }
  if (front && !front->isHidden()) {
    ++syncing_;
    if (mdi_->activeSubWindow() != front) mdi_->setActiveSubWindow(front);
    front->raise();
    --syncing_;
    front_ = front;
  }
  --settling_;
  ActivateForm(fv && front_ == front ? &fv->form_ : nullptr);
  RetitleFrame();
  SettleFocus();
}

void QtWindowHost::ActivateForm(TForm* now) {
  if (closing_ || now == activeChild_) return;
  TForm* before = activeChild_;
  activeChild_ = now;
  if (QtFormView* v = now ? ViewOf(*now) : nullptr; v && v->sub)
    for (QWidget* w : v->sub->findChildren<QWidget*>())
      if (auto* box = dynamic_cast<PaintBoxWidget*>(w)) box->Expose();
  if (before) Guard([before] { before->Deactivate(); });
  if (now) Guard([now] { now->Activate(); });
}

void QtWindowHost::OnSubWindowActivated(QMdiSubWindow* sub) {
  if (closing_ || settling_ > 0) return;
  if (!sub) {
    // The application has lost the activation: the child's form is told.
    // It comes back with the activation, in front as it was.
    ActivateForm(nullptr);
    RetitleFrame();
    return;
  }
  // The user's click or focus in a child brings it to the front.
  SettleMdi(sub);
}

namespace {
// A window being minimised keeps its maximised flag until it has changed.
TWindowState StateOf(Qt::WindowStates s) {
  return (s & Qt::WindowMinimized)   ? TWindowState::Minimized
         : (s & Qt::WindowMaximized) ? TWindowState::Maximized
                                     : TWindowState::Normal;
}
}  // namespace

void QtWindowHost::OnSubWindowStateChanging(QtFormView& v) {
  if (syncing_ > 0 || settling_ > 0 || closing_ || !v.modelAlive || !v.sub) return;
  const TWindowState s = StateOf(v.sub->windowState());
  TForm& form = v.form_;
  if (form.Visible() && s != form.WindowState()) Guard([&form, s] { form.SetWindowState(s); });
}

void QtWindowHost::OnSubWindowStateChanged(QtFormView& v, Qt::WindowStates before, Qt::WindowStates now) {
  RetitleFrame();
  v.KeepInArea();
  if (syncing_ > 0 || settling_ > 0 || closing_ || !v.modelAlive) return;
  // Only a change of the minimised or maximised state; activation is the
  // area's signal of its own.
  if (!((before ^ now) & (Qt::WindowMinimized | Qt::WindowMaximized))) return;
  SettleMdi(StateOf(now) == TWindowState::Minimized ? nullptr : v.sub);
}

void QtWindowHost::NextChild(QMdiSubWindow* from, bool forward) {
  if (!mdi_) return;
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (!s->isHidden()) shown << s;
  const int at = shown.indexOf(from);
  if (at < 0 || shown.size() < 2) return;
  QtFormView* next = ViewOfSub(shown[(at + (forward ? 1 : shown.size() - 1)) % shown.size()]);
  if (!next) return;
  TForm& form = next->form_;
  Guard([&form] { form.BringToFront(); });
}

void QtWindowHost::SettleFocus() {
  if (closing_ || !main_) return;
  QMdiSubWindow* front = front_;
  QtFormView* v = ViewOfSub(front);
  if (!v || front->isHidden()) return;
  // The frame's focus, whether or not the frame is the active window: the
  // one it gets when it becomes active.
  QWidget* now = main_->focusWidget();
  if (now && now->isVisible() && !ChildOf(now)) return;  // the frame's own controls, the menu bar
  QWidget* want = CanTakeFocus(front, v->lastFocus) ? v->lastFocus.data() : nullptr;
  if (!want) {
    // Nothing remembered: the focus stays where Qt put it in the front
    // child, else its first control takes it.
    if (now && now->isVisible() && ChildOf(now) == front && (now != front || !Open(front))) return;
    if (Open(front))
      for (QWidget* w = front->nextInFocusChain(); w && w != front; w = w->nextInFocusChain())
        if (CanTakeFocus(front, w) && (w->focusPolicy() & Qt::TabFocus)) {
          want = w;
          break;
        }
    if (!want) want = front;
  }
  if (now != want || (main_->isActiveWindow() && !want->hasFocus())) want->setFocus(Qt::OtherFocusReason);
}

void QtWindowHost::Remember(QWidget* w) {
  QMdiSubWindow* sub = ChildOf(w);
  QtFormView* v = ViewOfSub(sub);
  if (v && w != sub) v->lastFocus = w;
}

void QtWindowHost::NoteFocus(QWidget* now) {
  const Qt::FocusReason reason = focusInReason_;
  focusInReason_ = Qt::NoFocusReason;
  if (QLineEdit* le = LineEditOf(now); le && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
    // Qt selects the whole text of a field it tabs into; when it is not
    // the user's Tab key, the field shows its caret as the user left it.
    if (!userTab_) PutCaretBack(now);
  }
  if (closing_ || !now || !now->isVisible()) return;
  // Remembered: the user's click, Tab key or accelerator. Not remembered:
  // the moves Qt makes as a child hides, shows or changes its state, and
  // those of the area as it activates a child.
  const bool user = reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
                    ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && userTab_);
  if (!user) return;
  QMdiSubWindow* sub = ChildOf(now);
  if (!sub) return;
  Remember(now);
}

void QtWindowHost::NoteKeyTyped(QWidget* on) {
  QMdiSubWindow* sub = ChildOf(on);
  if (!sub || closing_) return;
  if (sub != front_) {
    // Never so: the focus stays in the child in front. Should a key reach
    // another child all the same, that child comes to the front first.
    SettleMdi(sub);
  }
  Remember(on);
}

void QtWindowHost::UserPressed(QWidget* w) {
  QMdiSubWindow* sub = ChildOf(w);
  if (!sub || closing_) return;
  // The control the press has focused (Qt focuses it before the press
  // is delivered, also in a frame that is not the active window, where no
  // focus event tells it).
  QWidget* focused = w->window()->focusWidget();
  if (focused && focused != sub && sub->isAncestorOf(focused) && (focused == w || focused->isAncestorOf(w)))
    Remember(focused);
  // In an active frame the area has brought the child forward as the focus
  // came into it; in one that is not active, nothing else does.
  if (sub != front_)
    SettleMdi(sub);
  else if (!main_->isActiveWindow()) {
    SettleFocus();
  }
}

void QtWindowHost::KeepCaret(QWidget* leaving) {
  if (QLineEdit* le = LineEditOf(leaving))
    le->setProperty("cltCaret", QPoint(le->hasSelectedText() ? le->selectionStart() : le->cursorPosition(),
                                       le->hasSelectedText() ? le->selectionLength() : 0));
}

void QtWindowHost::PutCaretBack(QWidget* w) {
  QLineEdit* le = LineEditOf(w);
  if (!le) return;
  const QVariant kept = le->property("cltCaret");
  if (!kept.isValid()) {
    if (le->hasSelectedText() && !userTab_) le->deselect();
    return;
  }
  const QPoint at = kept.toPoint();
  const int start = std::min<int>(at.x(), le->text().size());
  if (at.y() > 0)
    le->setSelection(start, std::min<int>(at.y(), le->text().size() - start));
  else if (le->hasSelectedText() || le->cursorPosition() != start)
    le->setCursorPosition(start);
}

void QtWindowHost::RetitleFrame() {
  if (closing_ || !main_) return;
  for (auto& [f, v] : views_)
    if (v->window == main_ && v->modelAlive) v->SyncFrameTitle();
}

}  // namespace clt
