// The host's MDI children: each shows its form's state and visibility,
// whatever the MDI area does by itself meanwhile; one of them at most is
// maximised, the active one; and a child that becomes active gives the
// focus back to the control that last had it.
//
// What depends on timing: the area changes children by itself (it restores
// one when another changes, maximises on activation), and nothing in its
// signals says whether a change is the user's. A user input on a child (its
// title bar, its system menu) or on the child buttons in the frame's menu
// bar opens a window that lasts until the event loop gets back (a zero-time
// timer, UserWorksOn and UserOnMenuBar): state changes of that child within
// it are the user's and go to its form; any other change is the area's and
// is undone (ReconcileMdiLater, again from the event loop, after the area
// has finished). A change the area makes for a user input only in a later
// turn of the event loop would be taken for the area's own and undone.
#include <optional>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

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
}  // namespace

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

void QtWindowHost::UserWorksOn(QMdiSubWindow* sub) {
  if (gestureSub_ == sub) return;
  gestureSub_ = sub;
  QPointer<QMdiSubWindow> s = sub;
  QTimer::singleShot(0, mdi_, [this, s] {
    if (gestureSub_ == s.data()) gestureSub_ = nullptr;
  });
}

void QtWindowHost::UserOnMenuBar() {
  if (menuBarButtons_) return;
  menuBarButtons_ = true;
  QTimer::singleShot(0, mdi_, [this] { menuBarButtons_ = false; });
}

QMdiSubWindow* QtWindowHost::MaximisedChild() const {
  if (!mdi_) return nullptr;
  // The area's current child stays current while another application or a
  // tool window has the focus.
  QMdiSubWindow* front = mdi_->currentSubWindow();
  return front && front->isVisible() && front->isMaximized() ? front : nullptr;
}

void QtWindowHost::ReconcileMdi() {
  if (!mdi_ || closing_ || syncing_ > 0 || MdiInStep()) return;
  SyncMdiChildren();
}

void QtWindowHost::ReconcileMdiLater() {
  if (reconcilePosted_ || !mdi_) return;
  reconcilePosted_ = true;
  QTimer::singleShot(0, mdi_, [this] {
    reconcilePosted_ = false;
    ReconcileMdi();
  });
}

void QtWindowHost::SyncMdiChildren() {
  if (!mdi_) return;
  // The area activates every child it shows; only the outcome is reported.
  QMdiSubWindow* before = mdi_->activeSubWindow();
  ++holdActivation_;
  // Hidden and minimised first, maximised last. The area may restore or
  // re-maximise a child while it changes another, so go round again until
  // every child shows its form's state (a few rounds at most).
  for (int round = 0; round < 4; ++round) {
    for (int pass = 0; pass < 3; ++pass)
      for (auto& [f, v] : views_) {
        if (!v->sub || !v->modelAlive) continue;
        int rank = !f->Visible() || f->WindowState() == TWindowState::Minimized ? 0
                   : f->WindowState() == TWindowState::Normal                  ? 1
                                                                                : 2;
        if (rank == pass) v->SyncState();
      }
    if (MdiInStep()) break;
  }
  // The child that was active stays so while it is open; otherwise an open
  // child takes over, the maximised one first.
  auto open = [](QMdiSubWindow* s) { return s && s->isVisible() && !s->isMinimized(); };
  QMdiSubWindow* want = open(before) ? before : nullptr;
  if (!want && !open(mdi_->activeSubWindow())) {
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::StackingOrder))
      if (open(s) && (!want || s->isMaximized())) want = s;
  }
  if (want && mdi_->activeSubWindow() != want) mdi_->setActiveSubWindow(want);
  --holdActivation_;
  if (holdActivation_ == 0) OnSubWindowActivated(mdi_->activeSubWindow());
  RetitleFrame();
  GiveActiveChildFocusBack();
}

void QtWindowHost::NextChild(QMdiSubWindow* from, bool forward) {
  if (!mdi_) return;
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (!s->isHidden()) shown << s;
  const int at = shown.indexOf(from);
  if (at < 0 || shown.size() < 2) return;
  QMdiSubWindow* to = shown[(at + (forward ? 1 : shown.size() - 1)) % shown.size()];
  TForm* next = nullptr;
  for (auto& [f, v] : views_)
    if (v->sub == to) next = const_cast<TForm*>(f);
  if (!next) return;
  // Brought to the front, it takes the maximised state over.
  Guard([next] { next->BringToFront(); });
  ReconcileMdi();
}

TForm* QtWindowHost::MaximisedForm(const TForm* but) const {
  for (auto& [f, v] : views_)
    if (f != but && v->sub && v->modelAlive && f->Visible() && f->WindowState() == TWindowState::Maximized)
      return const_cast<TForm*>(f);
  return nullptr;
}

void QtWindowHost::HandMaximisedStateOnLater(QMdiSubWindow* to) {
  QPointer<QMdiSubWindow> s = to;
  QTimer::singleShot(0, mdi_, [this, s] {
    if (!s || closing_ || !mdi_ || mdi_->activeSubWindow() != s.data()) return;
    for (auto& [f, v] : views_) {
      if (v->sub != s.data() || !v->modelAlive) continue;
      TForm* form = const_cast<TForm*>(f);
      if (form->Visible() && form->WindowState() != TWindowState::Maximized && MaximisedForm(form))
        Guard([form] { form->SetWindowState(TWindowState::Maximized); });
      break;
    }
  });
}

void QtWindowHost::NoteFocusIn(Qt::FocusReason reason) { focusInReason_ = reason; }

void QtWindowHost::NoteFocus(QWidget* old, QWidget* now, bool typed) {
  // Qt tells the widget first, with the reason, then the application.
  const Qt::FocusReason reason = typed ? Qt::OtherFocusReason : focusInReason_;
  if (!typed) focusInReason_ = Qt::NoFocusReason;
  if (closing_ || !now || !now->isVisible()) return;
  // Noted: a key typed on the control, the user's click, Tab key or
  // accelerator. Not noted: Qt moves the focus as a Tab key would off a
  // widget it hides (a child window hides for a moment when its state
  // changes), to the next one in the focus chain in that window or another;
  // the area moves it as it activates and deactivates the children. None of
  // those is a place the user chose.
  const bool tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
  if (!(typed || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
        (tab && old && old->isVisible())))
    return;
  QtFormView* v = QtFormView::Of(now);
  if (v && v->sub && now != v->sub && v->sub->isAncestorOf(now)) v->lastFocus = now;
}

bool QtWindowHost::GiveFocusBack(QtFormView& v) {
  QWidget* w = v.lastFocus;
  if (!w || !v.sub || !v.modelAlive || v.sub->isHidden() || v.sub->isMinimized()) return false;
  if (!v.sub->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) return false;
  // In a window that is not active, it becomes the window's focus: the
  // one it gets when the window comes back.
  if (w->window()->focusWidget() != w || (w->window()->isActiveWindow() && !w->hasFocus()))
    w->setFocus(Qt::ActiveWindowFocusReason);
  return true;
}

void QtWindowHost::GiveActiveChildFocusBack() {
  if (closing_ || !mdi_ || !main_) return;
  auto give = [this] {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (!sub) return;
    // The focus the user or a form has put in the active child, or in the
    // frame outside every child, stays where it is.
    QWidget* now = main_->focusWidget();
    if (now && now != sub && now->isVisible()) {
      if (sub->isAncestorOf(now)) return;
      bool inChild = false;
      for (auto& [f, v] : views_) inChild = inChild || (v->sub && v->sub->isAncestorOf(now));
      if (!inChild) return;
    }
    for (auto& [f, v] : views_)
      if (v->sub == sub) GiveFocusBack(*v);
  };
  give();
  if (focusBackPosted_) return;
  focusBackPosted_ = true;
  QTimer::singleShot(0, mdi_, [this, give] {
    focusBackPosted_ = false;
    if (!closing_ && mdi_) give();
  });
}

void QtWindowHost::RetitleFrame() {
  if (closing_ || !main_) return;
  for (auto& [f, v] : views_)
    if (v->window == main_ && v->modelAlive) v->SyncFrameTitle();
}

void QtWindowHost::OnSubWindowActivated(QWidget* s) {
  if (closing_ || holdActivation_ > 0) return;
  RetitleFrame();
  TForm* now = nullptr;
  for (auto& [f, v] : views_)
    if (v->sub && v->sub == s) now = const_cast<TForm*>(f);
  if (now == activeChild_) return;
  TForm* before = activeChild_;
  activeChild_ = now;
  if (s)
    for (QWidget* w : s->findChildren<QWidget*>())
      if (auto* box = dynamic_cast<PaintBoxWidget*>(w)) box->Expose();
  if (before) Guard([before] { before->Deactivate(); });
  if (now) Guard([now] { now->Activate(); });
  // The area activates a child by itself (a click on it) while another
  // is maximised: all children stay maximised, or none.
  if (now && now->WindowState() != TWindowState::Maximized && MaximisedForm(now))
    HandMaximisedStateOnLater(static_cast<QMdiSubWindow*>(s));
  GiveActiveChildFocusBack();
}

}  // namespace clt
