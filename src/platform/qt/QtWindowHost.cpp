#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/Guarded.h"
#include "platform/qt/QtFormView.h"
#include "platform/qt/QtGridTable.h"
#include "platform/qt/QtMdiInputFilter.h"
#include "platform/qt/QtModal.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtWheelFilter.h"

namespace clt {

QtWindowHost::QtWindowHost(Dialogs& dialogs) : dialogs_(dialogs) {
  InstallFontSubstitutions();
  wheel_ = std::make_unique<WheelFilter>(*this);
  qApp->installEventFilter(wheel_.get());
  mdiInput_ = std::make_unique<MdiInputFilter>(*this);
  qApp->installEventFilter(mdiInput_.get());
  QObject::connect(qApp, &QApplication::focusChanged, mdiInput_.get(),
                   [this](QWidget*, QWidget* now) { NoteFocus(now); });
}

QtWindowHost::~QtWindowHost() {
  closing_ = true;
  if (qApp) {
    qApp->removeEventFilter(wheel_.get());
    qApp->removeEventFilter(mdiInput_.get());
  }
  // Children before the frame that holds them.
  for (auto& [f, v] : views_)
    if (v->window != main_) v.reset();
  views_.clear();
  deadViews_.clear();
  ++syncing_;
  delete main_;
  --syncing_;
  if (auto* d = dynamic_cast<QtDialogs*>(&dialogs_)) d->SetParentWidget(nullptr);
}

void QtWindowHost::AddForm(TForm& form) {
  if (views_.count(&form)) return;
  auto v = std::make_unique<QtFormView>(*this, form);
  QtFormView* vp = v.get();
  views_[&form] = std::move(v);
  form.SetHost(this);
  vp->Build();
  vp->SyncWindow();
}

void QtWindowHost::FormDestroyed(TForm& form) {
  auto it = views_.find(&form);
  if (it == views_.end()) return;
  it->second->modelAlive = false;
  it->second->Detach();
  if (activeChild_ == &form) activeChild_ = nullptr;
  if (it->second->window == main_) {
    // Keep the frame until the host goes; its children may still be shown.
    ++syncing_;
    main_->hide();
    --syncing_;
    deadViews_.push_back(std::move(it->second));
  }
  views_.erase(it);
}

QtFormView* QtWindowHost::ViewOf(const TForm& form) const {
  auto it = views_.find(&form);
  return it == views_.end() ? nullptr : it->second.get();
}

int QtWindowHost::RunModal(TForm& form) {
  QtFormView* v = ViewOf(form);
  if (!v || !v->dialog) return form.ModalResult == mrNone ? mrCancel : form.ModalResult;
  // A result set before the run starts (by OnShow, say) ends it at once:
  // nothing would end the event loop otherwise.
  if (form.ModalResult != mrNone) return form.ModalResult;
  v->modalRunning = true;
  v->PlaceFirstTime();
  v->dialog->setWindowModality(Qt::ApplicationModal);
  ExecModal(*v->dialog);
  v->modalRunning = false;
  v->dialog->setWindowModality(Qt::NonModal);
  return form.ModalResult == mrNone ? mrCancel : form.ModalResult;
}

void QtWindowHost::FormChanged(TForm& form) {
  QtFormView* v = ViewOf(form);
  if (!v) return;
  if (!v->sub) {
    v->SyncWindow();
    return;
  }
  // A shown child that is maximised restores every other maximised one (a
  // restored form maximises none: one pass).
  if (handingOn_ == 0 && form.Visible() && form.WindowState() == TWindowState::Maximized) {
    ++handingOn_;
    for (auto& [f, other] : views_)
      if (f != &form && other->sub && other->modelAlive && f->Visible() &&
          f->WindowState() == TWindowState::Maximized)
        const_cast<TForm*>(f)->SetWindowState(TWindowState::Normal);
    --handingOn_;
  }
  if (handingOn_ == 0) SettleMdi(nullptr);
}

void QtWindowHost::BringToFront(TForm& form) {
  QtFormView* v = ViewOf(form);
  if (!v || !form.Visible()) return;
  if (v->sub) {
    // A child that comes to the front while another is maximised takes the
    // maximised state over (a minimised one too).
    SettleMdi(v->sub);
    return;
  }
  ++syncing_;
  // A window the user minimised by its system menu comes back in its
  // form's state: its menu command brings it to the front.
  if (v->window->isMinimized()) v->SyncState();
  v->window->raise();
  v->window->activateWindow();
  --syncing_;
}

void QtWindowHost::Close(TForm& form) {
  if (QtFormView* v = ViewOf(form); v && v->window == main_) QCoreApplication::quit();
}

bool QtWindowHost::Guard(const std::function<void()>& fn) {
  bool ok = true;
  try {
    fn();
  } catch (const std::exception& e) {
    ok = false;
    dialogs_.MessageBox(UserMessageOf(e), {}, MsgButtons::Ok);
  } catch (...) {
    ok = false;
    dialogs_.MessageBox("予期しないエラーが発生しました。", {}, MsgButtons::Ok);
  }
  // A button or a Close may have set a modal result: end that modal run.
  for (auto& [f, v] : views_)
    if (v->modalRunning && v->dialog && f->ModalResult != mrNone && v->dialog->isVisible())
      v->dialog->done(f->ModalResult);
  return ok;
}

int QtWindowHost::Exec() { return QApplication::exec(); }

QMainWindow* QtWindowHost::MainWindow() const { return main_; }
QMdiArea* QtWindowHost::MdiArea() const { return mdi_; }

QWidget* QtWindowHost::WidgetFor(const TControl& control) const {
  if (auto* f = dynamic_cast<const TForm*>(&control)) return WindowFor(*f);
  for (auto& [f, v] : views_) {
    auto it = v->bindings.find(&control);
    if (it == v->bindings.end()) continue;
    // Whoever reads a grid's table sees its grid's cells as they are now.
    if (auto* t = dynamic_cast<GridTable*>(it->second->widget)) t->BringUpToDate();
    return it->second->widget;
  }
  return nullptr;
}

QWidget* QtWindowHost::WindowFor(const TForm& form) const {
  QtFormView* v = ViewOf(form);
  return v ? v->window : nullptr;
}

QAction* QtWindowHost::ActionFor(const TMenuItem& item) const {
  for (auto& [f, v] : views_) {
    auto it = v->actions.find(&item);
    if (it != v->actions.end()) return it->second;
  }
  return nullptr;
}

}  // namespace clt
