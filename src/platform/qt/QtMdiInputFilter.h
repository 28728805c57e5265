// The host's application-wide filter of the input that acts on the MDI
// children as a whole: the keys that change or close the active child, and
// the presses on the child buttons in the frame's menu bar (back-end
// internal).
#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QObject>

#include "platform/qt/QtPlatform.h"

namespace clt {

// Keys typed anywhere in the frame: Ctrl+Tab and Ctrl+F6 go to the next
// child, with Shift to the one before; Ctrl+F4 is the active child's close
// button. They are taken before any widget or shortcut sees them. Presses on
// the minimise, restore and close buttons and the system menu of a
// maximised child, which sit in the frame's menu bar, are noted as the
// user's work on that child. Each focus-in event's reason, and each key
// typed on the focus widget, goes to the host, which keeps the control the
// user put the focus on in each child.
class MdiInputFilter : public QObject {
 public:
  explicit MdiInputFilter(QtWindowHost& h) : host_(h) {}

 protected:
  enum class Command { None, Next, Previous, Close };
  static Command CommandOf(const QKeyEvent& k) {
    const Qt::KeyboardModifiers mods = k.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const bool shift = mods & Qt::ShiftModifier;
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier)) return Command::None;
    switch (k.key()) {
      case Qt::Key_Tab:
      case Qt::Key_F6:
        return shift ? Command::Previous : Command::Next;
      case Qt::Key_Backtab:
        return Command::Previous;
      case Qt::Key_F4:
        return shift ? Command::None : Command::Close;
      default:
        return Command::None;
    }
  }

  // The child a key typed on w acts on: the one that holds w, or the active
  // one for a key typed elsewhere in the frame.
  QMdiSubWindow* ChildFor(QWidget* w) const {
    if (!host_.mdi_ || !host_.main_ || w->window() != host_.main_) return nullptr;
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(p); sub && sub->mdiArea() == host_.mdi_) return sub;
    return host_.mdi_->activeSubWindow();
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        if (QMenuBar* bar = host_.main_ ? host_.main_->menuBar() : nullptr)
          for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
            if (QWidget* c = bar->cornerWidget(corner); c && (w == c || c->isAncestorOf(w))) host_.UserOnMenuBar();
        return false;
      case QEvent::FocusIn:
        host_.NoteFocusIn(static_cast<QFocusEvent*>(e)->reason());
        return false;
      case QEvent::ShortcutOverride: {
        // Claimed here, so no shortcut takes the key and it comes as a press.
        auto* k = static_cast<QKeyEvent*>(e);
        if (CommandOf(*k) != Command::None && ChildFor(w)) k->accept();
        return false;
      }
      case QEvent::KeyPress: {
        const Command c = CommandOf(*static_cast<QKeyEvent*>(e));
        if (c == Command::None) {
          // The control the user types on holds the caret, however the
          // focus came to it.
          if (e->spontaneous() && w == QApplication::focusWidget()) host_.NoteFocus(nullptr, w, true);
          return false;
        }
        QMdiSubWindow* sub = ChildFor(w);
        if (!sub) return false;
        if (c == Command::Close)
          sub->close();
        else
          host_.NextChild(sub, c == Command::Next);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  QtWindowHost& host_;
};

}  // namespace clt
