// The host's application-wide event filter: wheel notches to the forms,
// Ctrl+Tab among the MDI children and presses on the MDI buttons in the
// frame's menu bar (back-end internal).
#pragma once

#include <map>
#include <utility>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QObject>
#include <QWheelEvent>

#include "platform/qt/QtFormView.h"
#include "platform/qt/QtModelTerms.h"

namespace clt {

// Each wheel notch over a window goes to its form's OnMouseWheel first, once;
// what the form leaves unhandled Qt delivers to the widget under the pointer
// and up its parents until one accepts it. The same application-wide filter
// sees Ctrl+Tab and the presses on the buttons a maximised child puts in the
// frame's menu bar.
class WheelFilter : public QObject {
 public:
  explicit WheelFilter(QtWindowHost& h) : host_(h) {}

 protected:
  // Where every scroll box of the form stands (horizontal, vertical).
  static std::map<TScrollBox*, std::pair<int, int>> ScrollPositions(const QtFormView& view) {
    std::map<TScrollBox*, std::pair<int, int>> at;
    for (auto& [c, b] : view.bindings)
      if (auto* sb = dynamic_cast<TScrollBox*>(b->control))
        at[sb] = {sb->HorzScrollBar().Position, sb->VertScrollBar().Position};
    return at;
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
        e->type() == QEvent::MouseButtonDblClick) {
      // The minimise, restore and close buttons and the system menu of a
      // maximised child sit in the frame's menu bar: the child they change
      // is the one the user works on.
      QMenuBar* bar = host_.main_ ? host_.main_->menuBar() : nullptr;
      if (bar)
        for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
          if (QWidget* c = bar->cornerWidget(corner); c && (w == c || c->isAncestorOf(w))) host_.UserOnMenuBar();
      return false;
    }
    if (e->type() == QEvent::KeyPress) {
      // Ctrl+Tab in an MDI child: the next child, Shift for the one before.
      const auto* k = static_cast<QKeyEvent*>(e);
      if (!(k->modifiers() & Qt::ControlModifier) || (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab))
        return false;
      for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p); sub && sub->mdiArea() == host_.mdi_) {
          host_.NextChild(sub, k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
          return true;
        }
      return false;
    }
    if (e->type() != QEvent::Wheel) return false;
    // A notch from the window system reaches first the widget under the
    // pointer, as a spontaneous event; what Qt delivers after it (up to the
    // parents while the widgets ignore it, a scroll area passing it to its
    // scroll bar) is not spontaneous and is left to the widgets.
    if (!e->spontaneous()) return false;
    auto* we = static_cast<QWheelEvent*>(e);
    QtFormView* view = QtFormView::Of(w);
    if (!view || !view->modelAlive || !view->form_.OnMouseWheel) return false;
    TShiftState s = ShiftOf(we->modifiers(), we->buttons());
    int delta = we->angleDelta().y();
    QPoint g = we->globalPosition().toPoint();
    bool handled = false;
    const auto before = ScrollPositions(*view);
    host_.Guard([&] { view->form_.OnMouseWheel(s, delta, g.x(), g.y(), handled); });
    // An unhandled wheel goes on to the control under the pointer (a grid
    // scrolls its rows), except into a scroll box the handler has just
    // moved: one notch never scrolls a box twice.
    if (!handled && view->modelAlive) {
      const auto after = ScrollPositions(*view);
      for (QWidget* p = w; p && !handled && p != view->window; p = p->parentWidget()) {
        auto it = view->byObject.find(p);
        if (it == view->byObject.end()) continue;
        auto* sb = dynamic_cast<TScrollBox*>(it->second->control);
        handled = sb && before.count(sb) && before.at(sb) != after.at(sb);
      }
    }
    // A handled notch is used up where it is: Qt passes it no further.
    return handled;
  }

 private:
  QtWindowHost& host_;
};

}  // namespace clt
