#include "platform/qt/QtModal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace clt {

int ExecModal(QDialog& dialog) {
  QPointer<QWidget> owner = QApplication::activeWindow();
  if (!owner && dialog.parentWidget()) owner = dialog.parentWidget()->window();
  const int result = dialog.exec();
  if (owner && owner->isVisible() && !owner->isMinimized() && QApplication::activeWindow() != owner &&
      !QApplication::activeModalWidget())
    owner->activateWindow();
  return result;
}

}  // namespace clt
