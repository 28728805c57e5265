// Waiting in Qt tests without racing the event loop: conditions are polled
// with a bounded wait, and modal windows are answered once they are up.
// A wait that runs out fails the test instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

#include "platform/qt/QtPlatform.h"

namespace clt::testing {

// Generous: a loaded CI machine runs every suite at once.
inline constexpr int kWaitMs = 10000;

// The widget of a control, of the expected Qt class (a test failure if not).
template <class W>
W* WidgetOf(QtWindowHost& host, const TControl& c) {
  auto* w = qobject_cast<W*>(host.WidgetFor(c));
  EXPECT_NE(w, nullptr) << c.Name();
  return w;
}

// Processes events until cond holds or the time is up; false on time-out.
inline bool WaitUntil(const std::function<bool()>& cond, int ms = kWaitMs) {
  QDeadlineTimer deadline(ms);
  while (!cond()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!cond()) QThread::msleep(1);
  }
  return true;
}

// One notch of the wheel at a point of a widget, as the window system
// delivers it: Qt gives it to the widget under the point and passes it up
// while the widgets ignore it. Each notch has a time of its own unless one
// is given. Delivered before the call returns.
inline void SendWheel(QWidget* under, QPoint at, int delta, ulong time = 0) {
  static ulong next = 1000;
  if (time == 0) time = ++next;
  QWidget* top = under->window();
  const QPointF global = under->mapToGlobal(QPointF(at));
  QWindowSystemInterface::handleWheelEvent(top->windowHandle(), time, top->mapFromGlobal(global), global, QPoint(),
                                           QPoint(0, delta));
  QWindowSystemInterface::flushWindowSystemEvents();
}

// Answers the next modal window that the given test accepts, from inside
// its event loop: polls until it is the active modal widget, then runs the
// action once. If none is answered in time the modal window that is up is
// closed, so the run ends, and TimedOut() tells the test.
class ModalAnswerer {
 public:
  using Match = std::function<bool(QWidget*)>;
  using Action = std::function<void(QWidget*)>;

  ModalAnswerer(Match match, Action action, int ms = kWaitMs)
      : match_(std::move(match)), action_(std::move(action)), deadline_(ms) {
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
    timer_.start();
  }
  // Any modal window of the given class.
  template <class W>
  static Match Is() {
    return [](QWidget* w) { return qobject_cast<W*>(w) != nullptr; };
  }
  ~ModalAnswerer() { timer_.stop(); }
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;

  bool Answered() const { return answered_; }
  bool TimedOut() const { return timedOut_; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && match_(modal)) {
      timer_.stop();
      answered_ = true;
      action_(modal);
      return;
    }
    if (!deadline_.hasExpired()) return;
    timer_.stop();
    timedOut_ = true;
    ADD_FAILURE() << "no modal window to answer";
    if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    else if (modal) modal->close();
  }

  Match match_;
  Action action_;
  QDeadlineTimer deadline_;
  QTimer timer_;
  bool answered_ = false, timedOut_ = false;
};

}  // namespace clt::testing
