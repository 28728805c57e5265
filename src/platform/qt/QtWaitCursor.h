// The wait cursor over every window of the program while an open or a save
// waits for another process's lock on the file.
#pragma once

#include <QCursor>
#include <QGuiApplication>

#include "platform/files/FileAccess.h"

namespace clt {

// The cursor changes at once, through the window system, without the event
// loop turning (the wait does not let it turn).
class QtWaitCursor : public WaitCursor {
 public:
  void Begin() override { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  void End() override { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace clt
