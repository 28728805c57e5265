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
// button. They are taken before any widget or shortcut sees them. What the
// user does that decides where the keys go goes to the host as it happens:
// each focus-in event's reason, a Tab key being delivered, a key typed on
// the focus widget, a press of a mouse button (also in a frame that is not
// the active window), and the frame becoming the active window again.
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

  // Keys that only change the meaning of others.
  static bool Modifier(int key) {
    switch (key) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
      case Qt::Key_Meta:
      case Qt::Key_Super_L:
      case Qt::Key_Super_R:
      case Qt::Key_Hyper_L:
      case Qt::Key_Hyper_R:
      case Qt::Key_CapsLock:
      case Qt::Key_NumLock:
        return true;
      default:
        return false;
    }
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        host_.SetUserTab(false);
        if (e->spontaneous()) host_.UserPressed(w);
        return false;
      case QEvent::WindowActivate:
        // Before Qt gives the frame's focus widget the keys.
        if (w == host_.main_) host_.SettleFocus();
        return false;
      case QEvent::FocusIn:
        host_.NoteFocusIn(static_cast<QFocusEvent*>(e)->reason());
        return false;
      case QEvent::FocusOut:
        host_.KeepCaret(w);
        return false;
      case QEvent::ShortcutOverride: {
        // Claimed here, so no shortcut takes the key and it comes as a press.
        auto* k = static_cast<QKeyEvent*>(e);
        if (CommandOf(*k) != Command::None && ChildFor(w)) k->accept();
        return false;
      }
      case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backtab)
          host_.SetUserTab(false);
        return false;
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const Command c = CommandOf(*k);
        if (c == Command::None) {
          if (!e->spontaneous() || w != QApplication::focusWidget()) return false;
          // A Tab key moves the focus as it is delivered: that move is the
          // user's.
          host_.SetUserTab((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
          // The control the user types on holds the caret, however the
          // focus came to it.
          if (!Modifier(k->key())) host_.NoteKeyTyped(w);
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
