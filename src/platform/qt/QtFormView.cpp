#include "platform/qt/QtFormView.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtControlWidgets.h"
#include "platform/qt/QtFormDialog.h"
#include "platform/qt/QtGridTable.h"
#include "platform/qt/QtModelTerms.h"
#include "platform/qt/QtPaintBox.h"
#include "platform/qt/QtMdiInputFilter.h"

namespace clt {

QtFormView::~QtFormView() {
  Detach();
  ++host_.syncing_;
  if (sub) {
    delete sub;
  } else if (window && window != host_.main_) {
    delete window;
  }
  --host_.syncing_;
}

QtFormView* QtFormView::Of(QWidget* w) {
  for (QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
    const QVariant v = p->property("cltView");
    if (v.isValid()) return reinterpret_cast<QtFormView*>(v.value<quintptr>());
  }
  return nullptr;
}

void QtFormView::Detach() {
  for (auto& [c, b] : bindings) {
    if (auto* pb = dynamic_cast<PaintBoxWidget*>(b->widget)) pb->Detach(modelAlive);
    if (auto* sb = dynamic_cast<SpeedButtonWidget*>(b->widget)) sb->Detach();
    if (auto* gt = dynamic_cast<GridTable*>(b->widget)) gt->SetRefresh(nullptr);
  }
  if (modelAlive) {
    form_.ViewChanged = nullptr;
    for (auto& [c, b] : bindings) {
      const_cast<TControl*>(c)->ViewChanged = nullptr;
      const_cast<TControl*>(c)->FocusRequested = nullptr;
      if (auto* g = dynamic_cast<TStringGridControl*>(const_cast<TControl*>(c))) g->DataChanged = nullptr;
    }
    if (form_.Host() == &host_) form_.SetHost(nullptr);
  }
  modelAlive = false;
}

QWidget* QtFormView::ContainerFor(TWinControl* p) {
  if (!p || p == &form_) return client;
  auto it = bindings.find(p);
  if (it == bindings.end()) return client;
  return it->second->container ? it->second->container : it->second->widget;
}

void QtFormView::Sync(Binding& b) {
  if (b.inSync || !modelAlive) return;
  b.inSync = true;
  ++host_.syncing_;
  TControl& c = *b.control;
  QWidget* w = b.widget;
  if (!b.managedGeometry) {
    QRect r(c.Left(), c.Top(), std::max(0, c.Width()), std::max(0, c.Height()));
    if (!b.geometry && w->geometry() != r) w->setGeometry(r);
    if (w->isHidden() == c.Visible()) w->setVisible(c.Visible());
  }
  if (w->isEnabled() != c.Enabled()) w->setEnabled(c.Enabled());
  QFont f = ToQFont(c.Font());
  if (w->font() != f) w->setFont(f);
  QPalette pal = w->palette();
  // The font colour goes to the active and inactive groups only: the
  // disabled group keeps the platform's grey, so a disabled control looks
  // disabled whatever its font colour.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      pal.setColor(g, r, ToQColor(c.Font().Color));
  if (c.HasColor()) {
    pal.setColor(QPalette::Window, ToQColor(c.Color()));
    pal.setColor(QPalette::Base, ToQColor(c.Color()));
    pal.setColor(QPalette::Button, ToQColor(c.Color()));
    // The platform's light grey vanishes on a silver ground (the disabled
    // floor areas): there a disabled control greys its text darker, as the
    // system's grey text does.
    const int ground = ToQColor(c.Color()).lightness();
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      const QColor grey = QApplication::palette(w).color(QPalette::Disabled, r);
      pal.setColor(QPalette::Disabled, r, std::abs(grey.lightness() - ground) < 32 ? QColor(109, 109, 109) : grey);
    }
  }
  if (pal != w->palette()) w->setPalette(pal);
  if (c.HasColor() && !w->autoFillBackground()) w->setAutoFillBackground(true);
  if (b.sync) b.sync();
  if (b.geometry && !b.managedGeometry) {
    // After the kind's own part: the size follows the text and the font.
    QRect r = b.geometry();
    if (w->geometry() != r) w->setGeometry(r);
  }
  --host_.syncing_;
  b.inSync = false;
  if (c.Parent() == &form_) SyncExtent();
  // A scroll box grows with its controls.
  if (auto* sb = dynamic_cast<TScrollBox*>(c.Parent())) {
    auto it = bindings.find(sb);
    if (it != bindings.end()) Sync(*it->second);
  }
}

void QtFormView::SyncExtent() {
  if (!sub || !modelAlive) return;
  QSize extent(0, 0);
  for (TControl* c : form_.Children())
    if (c->Visible()) extent = extent.expandedTo(QSize(c->Left() + c->Width(), c->Top() + c->Height()));
  if (client->minimumSize() != extent) client->setMinimumSize(extent);
}


void QtFormView::Focus(Binding& b) {
  if (!modelAlive) return;
  QWidget* w = b.widget;
  // In an MDI child the program's focus takes effect while the child is in
  // front; behind another it stays in the model (ActiveControl) only: the
  // focus never sits in a child behind another.
  if (sub && (host_.front_ != sub || !sub->isAncestorOf(w))) return;
  // The widget that loses the focus reports its exit as the user's leaving
  // would: the focus moves here as if clicked.
  ++host_.programFocus_;
  w->setFocus(Qt::OtherFocusReason);
  --host_.programFocus_;
  if (sub) lastFocus = w;
  // On a child window smaller than its controls' extent, in view.
  if (auto* area = sub ? qobject_cast<QScrollArea*>(sub->widget()) : nullptr) {
    const QPoint c = w->mapTo(client, w->rect().center());
    area->ensureVisible(c.x(), c.y(), w->width() / 2 + 1, w->height() / 2 + 1);
  }
  if (auto* le = qobject_cast<QLineEdit*>(w)) {
    if (auto* edit = dynamic_cast<TEdit*>(b.control)) {
      ++host_.syncing_;
      const QString t = le->text();
      const int start = Utf16Index(t, std::max(0, edit->SelStart));
      if (edit->SelLength > 0) {
        le->setSelection(start, Utf16Index(t.mid(start), edit->SelLength));
      } else {
        le->deselect();
        le->setCursorPosition(start);
      }
      --host_.syncing_;
    }
  }
}

void QtFormView::AddMenuItems(QMenu* menu, TMenuItem& item) {
  for (auto& child : item.Items()) {
    TMenuItem* it = child.get();
    if (it->Caption() == "-") {
      actions[it] = menu->addSeparator();
    } else if (!it->Items().empty()) {
      QMenu* m = menu->addMenu(Q(it->Caption()));
      actions[it] = m->menuAction();
      QObject::connect(m, &QMenu::aboutToShow, m, [this, it] { User(nullptr, [it] { it->Click(); }); });
      AddMenuItems(m, *it);
    } else {
      QAction* a = menu->addAction(Q(it->Caption()));
      actions[it] = a;
      QObject::connect(a, &QAction::triggered, a, [this, it] { User(nullptr, [it] { it->Click(); }); });
    }
  }
}

void QtFormView::BuildMenu(QMenuBar* bar) {
  TMenuItem* root = form_.Menu();
  if (!root) return;
  for (auto& child : root->Items()) {
    TMenuItem* it = child.get();
    if (it->Items().empty()) {
      // An item of the bar itself: a command of its own.
      QAction* a = bar->addAction(Q(it->Caption()));
      actions[it] = a;
      QObject::connect(a, &QAction::triggered, a, [this, it] { User(nullptr, [it] { it->Click(); }); });
    } else {
      QMenu* m = bar->addMenu(Q(it->Caption()));
      actions[it] = m->menuAction();
      // Opening a menu runs its item's own handler (e.g. the file menu's).
      QObject::connect(m, &QMenu::aboutToShow, m, [this, it] { User(nullptr, [it] { it->Click(); }); });
      AddMenuItems(m, *it);
    }
  }
}

void QtFormView::Build() {
  TForm& f = form_;
  QWidget* mainWin = host_.main_;
  switch (f.FormStyle()) {
    case TFormStyle::MDIForm: {
      auto* mw = new QMainWindow;
      auto* mdi = new QMdiArea;
      // Each child keeps its own state, as the forms set it.
      mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
      // A click on the area around the children leaves the keys where they are.
      mdi->setFocusPolicy(Qt::NoFocus);
      // A child reaching past the area's edges is scrolled into reach.
      mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      if (f.HasColor()) mdi->setBackground(QBrush(ToQColor(f.Color())));
      if (f.Children().empty()) {
        mw->setCentralWidget(mdi);
      } else {
        // Controls of the frame itself sit above the MDI area.
        auto* central = new QWidget;
        auto* lay = new QVBoxLayout(central);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        client = new QWidget;
        int h = 0;
        for (TControl* c : f.Children()) h = std::max(h, c->Top() + c->Height());
        client->setFixedHeight(h);
        lay->addWidget(client);
        lay->addWidget(mdi, 1);
        mw->setCentralWidget(central);
      }
      if (!client) {
        client = new QWidget(mw);  // holds nothing: the frame has no controls
        client->hide();
      }
      mw->resize(f.Width(), f.Height());
      window = mw;
      host_.main_ = mw;
      host_.mdi_ = mdi;
      // The area watches the whole application for Ctrl+Tab; the host's
      // own filter goes before it (the filter installed last runs first).
      qApp->removeEventFilter(host_.mdiInput_.get());
      qApp->installEventFilter(host_.mdiInput_.get());
      BuildMenu(mw->menuBar());
      QObject::connect(mdi, &QMdiArea::subWindowActivated, mdi,
                       [h = &host_](QMdiSubWindow* s) { h->OnSubWindowActivated(s); });
      if (auto* d = dynamic_cast<QtDialogs*>(&host_.dialogs_)) d->SetParentWidget(mw);
      break;
    }
    case TFormStyle::MDIChild:
      if (host_.mdi_) {
        // The form's controls on a surface that scrolls when the window is
        // smaller than their extent, so every control can be reached.
        client = new QWidget;
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidgetResizable(true);
        area->setWidget(client);
        area->resize(f.Width(), f.Height());
        sub = host_.mdi_->addSubWindow(area);
        sub->resize(f.Width(), f.Height());
        sub->hide();
        window = sub;
        if (QMenu* sys = sub->systemMenu()) {
          // Its close item is the child's close button, Ctrl+F4 (Qt gives
          // it the platform's close keys, Ctrl+W among them).
          for (QAction* a : sys->actions())
            if (!a->shortcuts().isEmpty() && a->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close))
              a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        }
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                         [this](Qt::WindowStates before, Qt::WindowStates now) {
                           host_.OnSubWindowStateChanged(*this, before, now);
                         });
        break;
      }
      [[fallthrough]];  // no frame yet: a window of its own
    default: {
      appliedFlags = WindowFlags();
      auto* d = new FormDialog(host_, f, mainWin, appliedFlags);
      d->dialogKey = [this](char key) { return DialogKey(key); };
      d->setModal(false);
      if (f.BorderStyle() == TBorderStyle::Dialog)
        d->setFixedSize(f.Width(), f.Height());
      else
        d->resize(f.Width(), f.Height());
      window = dialog = d;
      client = d;
      break;
    }
  }
  window->setProperty("cltView", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
  window->installEventFilter(this);
  client->setFont(ToQFont(f.Font()));
  if (f.HasColor() && f.FormStyle() != TFormStyle::MDIForm) {
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, ToQColor(f.Color()));
    client->setPalette(pal);
    client->setAutoFillBackground(true);
  }
  window->setWindowTitle(Q(f.Caption()));

  // Widgets report changes while they are put together (adding the first
  // tab selects it): none of those is the user's, and the syncs below show
  // what the model says.
  ++host_.syncing_;
  for (TControl* c : f.AllControls()) BuildControl(*c);
  --host_.syncing_;
  for (TControl* c : f.AllControls()) Sync(*bindings[c]);
  SyncExtent();
  ApplyTabOrder();
  f.ViewChanged = [this] { SyncWindow(); };
  f.TabOrderChanged = [this] { ApplyTabOrder(); };
}

Qt::WindowFlags QtFormView::WindowFlags() const {
  if (sub) return Qt::SubWindow | IconFlags(form_.BorderIcons());
  // A dialog border makes a dialog window: a window manager gives it a
  // dialog's buttons, not a main window's minimise and maximise.
  const bool dialogBorder = form_.BorderStyle() == TBorderStyle::Dialog;
  Qt::WindowFlags flags = (dialogBorder ? Qt::Dialog : Qt::Window) | IconFlags(form_.BorderIcons());
  if (form_.FormStyle() == TFormStyle::StayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

bool QtFormView::DialogKey(char key) {
  // The focused control, as the model names it (the inner editor of a
  // combo box counts as the combo box).
  for (QWidget* w = QApplication::focusWidget(); w && w != window; w = w->parentWidget()) {
    auto it = std::find_if(bindings.begin(), bindings.end(), [w](auto& kv) { return kv.second->widget == w; });
    if (it != bindings.end()) {
      form_.ActiveControl = const_cast<TControl*>(it->first);
      break;
    }
  }
  bool pressed = false;
  User(nullptr, [this, key, &pressed] { pressed = form_.DialogKey(key); });
  return pressed;
}

void QtFormView::ApplyTabOrder() {
  if (!modelAlive) return;
  // Within each parent the focus visits its windowed controls in their tab
  // order; containers keep their own place.
  std::vector<TWinControl*> parents{&form_};
  for (TControl* c : form_.AllControls())
    if (auto* wc = dynamic_cast<TWinControl*>(c)) parents.push_back(wc);
  for (TWinControl* p : parents) {
    // Creation order is the widgets' own order already.
    const std::vector<TControl*> order = p->TabList();
    std::vector<TControl*> created;
    for (TControl* c : p->Children())
      if (c->Windowed()) created.push_back(c);
    if (order == created) continue;
    QWidget* prev = nullptr;
    for (TControl* c : order) {
      if (dynamic_cast<TWinControl*>(c)) continue;
      auto it = bindings.find(c);
      if (it == bindings.end()) continue;
      QWidget* w = it->second->widget;
      if (prev) QWidget::setTabOrder(prev, w);
      prev = w;
    }
  }
}

void QtFormView::SyncWindow() {
  if (!modelAlive) return;
  if (sub) {
    // Every child to its own state, and the keys to the one in front.
    SyncTitle();
    host_.SettleMdi(nullptr);
    return;
  }
  SyncState();
}

// The frame's title: its caption, with the maximised child's caption in
// brackets. The MDI area composes it from the frame title it saw when the
// child was maximised, so a caption set meanwhile (a save under a new name)
// would be lost: the frame's own caption is put back whenever the title
// changes.
void QtFormView::SyncFrameTitle() {
  QString want = Q(form_.Caption());
  QMdiSubWindow* shown = host_.MaximisedChild();
  if (shown && !shown->windowTitle().isEmpty()) want += " - [" + shown->windowTitle() + "]";
  if (window->windowTitle() != want) window->setWindowTitle(want);
}

void QtFormView::SyncTitle() {
  if (window == host_.main_) {
    SyncFrameTitle();
    return;
  }
  QString title = Q(form_.Caption());
  if (window->windowTitle() != title) {
    window->setWindowTitle(title);
    if (sub) host_.RetitleFrame();
  }
}

// The designed place is relative to the frame's client area. A form
// placed at (0, 0) has none: the system centres it over the frame.
void QtFormView::PlaceFirstTime() {
  if (placed || !dialog) return;
  placed = true;
  QWidget* frameClient = host_.main_ ? host_.main_->centralWidget() : nullptr;
  if (!frameClient || (form_.Left() == 0 && form_.Top() == 0)) return;
  dialog->move(frameClient->mapToGlobal(QPoint(form_.Left(), form_.Top())));
}

// The area places a new child where it overlaps the others least and
// restores a child to where it was placed, which can lie beyond the area's
// edges (the area placed it while it was smaller): a child in its normal
// state is put back where its title bar can be reached, at the top left
// when it is larger than the area.
void QtFormView::KeepInArea() {
  if (!sub || !host_.mdi_ || !host_.mdi_->isVisible() || sub->isHidden()) return;
  if (sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
  const QSize area = host_.mdi_->viewport()->size();
  const QRect g = sub->geometry();
  const QPoint at(std::clamp(g.x(), 0, std::max(0, area.width() - g.width())),
                  std::clamp(g.y(), 0, std::max(0, area.height() - g.height())));
  if (at != g.topLeft()) sub->move(at);
}

// Maximising a window of its own is a request to the window system: a
// window manager carries it out before it shows the window, and without one
// the window keeps its size, which can reach past the screen.
void QtFormView::FillAvailableArea() {
  if (sub || !window->isMaximized() || !window->screen()) return;
  const QRect area = window->screen()->availableGeometry();
  if (window->geometry() == window->normalGeometry() && window->geometry() != area) window->setGeometry(area);
}

void QtFormView::SyncState() {
  ++host_.syncing_;
  if (window != host_.main_) {
    // A new set of title-bar buttons re-creates the window frame, which
    // hides it; the state below shows it again. MDI children keep the
    // area's own frame while they have all three buttons.
    const Qt::WindowFlags want = WindowFlags();
    if (want != appliedFlags && (dialog || !(form_.BorderIcons() == TBorderIcons{}))) {
      window->setWindowFlags(want);
      appliedFlags = want;
    }
  }
  SyncTitle();
  if (!form_.Visible()) {
    if (!window->isHidden()) window->hide();
  } else if (!(form_.InModal() && !modalRunning)) {
    if (window->isHidden()) PlaceFirstTime();
    switch (form_.WindowState()) {
      case TWindowState::Maximized:
        if (!window->isMaximized() || window->isHidden()) window->showMaximized();
        // The window system's answer comes before it shows the window.
        if (!sub && window->windowHandle()) window->windowHandle()->installEventFilter(this);
        break;
      case TWindowState::Minimized:
        if (!window->isMinimized() || window->isHidden()) window->showMinimized();
        break;
      case TWindowState::Normal:
        if (window->isMaximized() || window->isMinimized())
          window->showNormal();
        else if (window->isHidden())
          window->show();
        KeepInArea();
        break;
    }
  }
  --host_.syncing_;
}

bool QtFormView::eventFilter(QObject* o, QEvent* e) {
  if (!modelAlive) return false;
  if (e->type() == QEvent::Expose && o == window->windowHandle()) {
    FillAvailableArea();
    return false;
  }
  if (o == window) {
    switch (e->type()) {
      case QEvent::WindowTitleChange:
        if (window == host_.main_) SyncFrameTitle();
        break;
      case QEvent::WindowStateChange:
        // Before the child window acts on its new state: a change the back
        // end does not make is the user's (the title bar, the system menu,
        // the menu bar's buttons), and the form takes it at once, so that
        // nothing meanwhile brings the window back to the old state.
        if (sub && !static_cast<QWindowStateChangeEvent*>(e)->isOverride()) host_.OnSubWindowStateChanging(*this);
        break;
      case QEvent::Close:
        if (dialog) return false;  // FormDialog handles it
        e->ignore();
        if (sub) {
          // Closing an MDI child minimises it: every window lives as long as
          // the program, and the menu brings it back.
          User(nullptr, [this] {
            if (form_.OnClose) form_.OnClose();
            form_.SetWindowState(TWindowState::Minimized);
          });
        } else {
          User(nullptr, [this] { form_.Close(); });
        }
        return true;
      case QEvent::WindowActivate:
        if (dialog) User(nullptr, [this] { form_.Activate(); });
        break;
      case QEvent::WindowDeactivate:
        if (dialog) User(nullptr, [this] { form_.Deactivate(); });
        break;
      default: break;
    }
    return false;
  }
  auto it = byObject.find(o);
  if (it == byObject.end()) return false;
  Binding* b = it->second;
  if (e->type() == QEvent::KeyPress) {
    auto* edit = dynamic_cast<TEdit*>(b->control);
    auto* le = qobject_cast<QLineEdit*>(b->widget);
    if (!edit || !le || !edit->OnKeyPress || host_.syncing_ > 0 || keyReplay_) return false;
    auto typed = KeyCharOf(*static_cast<QKeyEvent*>(e));
    if (!typed) return false;
    char key = *typed;
    QPointer<QLineEdit> alive(le);
    const bool ok = host_.Guard([edit, &key] { edit->UserKeyPress(key); });
    if (!alive || !modelAlive) return true;
    Sync(*b);
    // A failed handler ends the key's handling, as does a swallowed key.
    if (!ok || key == 0) return true;
    if (key != *typed) {
      // The handler put another character in its place.
      if (static_cast<unsigned char>(key) >= 32 && key != 127) {
        if (!le->isReadOnly()) le->insert(QString(QChar(key)));
        return true;
      }
      QKeyEvent replaced(QEvent::KeyPress, key == 13 ? Qt::Key_Return : key == 8 ? Qt::Key_Backspace : 0,
                         static_cast<QKeyEvent*>(e)->modifiers(), QString(QChar(key)));
      keyReplay_ = true;
      QCoreApplication::sendEvent(le, &replaced);
      keyReplay_ = false;
      return true;
    }
    return false;
  }
  if (e->type() == QEvent::FocusOut) {
    // An exit is the focus moving to another control of the same window. A
    // message box, a menu, another window or application taking it is none:
    // the field keeps its place as the window's focus and gets it back.
    // Qt names the new focus widget before it tells the old one. In an MDI
    // child only the user's move (a click, Tab, an accelerator) or the
    // form's own SetFocus is one: not the moves Qt makes while a child
    // hides, shows, changes its state or becomes active.
    QWidget* now = QApplication::focusWidget();
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    const bool moved = !sub || host_.programFocus_ || why == Qt::MouseFocusReason || why == Qt::ShortcutFocusReason ||
                       ((why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) && host_.userTab_);
    const bool exit = moved && now && now->isVisible() && now != b->widget && now != window &&
                      !b->widget->isAncestorOf(now) && Of(now) == this;
    if (auto* edit = dynamic_cast<TEdit*>(b->control); edit && exit) User(b, [edit] { edit->UserExit(); });
  } else if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
    if (auto* sb = dynamic_cast<TScrollBox*>(b->control)) {
      auto* area = static_cast<QScrollArea*>(b->widget);
      QSize vp = area->viewport()->size();
      if (host_.syncing_ == 0 || o == area->viewport()) {
        if (vp.width() != sb->ClientWidth() || vp.height() != sb->ClientHeight())
          host_.Guard([sb, vp] { sb->SetClientExtent(vp.width(), vp.height()); });
        else
          Sync(*b);
      }
    }
  }
  return false;
}

}  // namespace clt
