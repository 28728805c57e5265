// The host's application-wide filter of wheel notches: each goes to the
// form under the pointer first (back-end internal).
#pragma once

#include <map>
#include <utility>
#include <QObject>
#include <QWheelEvent>

#include "platform/qt/QtFormView.h"
#include "platform/qt/QtModelTerms.h"

namespace clt {

// Each wheel notch over a window goes to its form's OnMouseWheel first, once;
// what the form leaves unhandled Qt delivers to the widget under the pointer
// and up its parents until one accepts it.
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
    if (!w || e->type() != QEvent::Wheel) return false;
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
