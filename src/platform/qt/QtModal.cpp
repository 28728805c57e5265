#include "platform/qt/QtModal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace clt {

int ExecModal(QDialog& dialog) {
  QPointer<QWidget> owner = QApplication::activeWindow();
  if (!owner && dialog.parentWidget()) owner = dialog.parentWidget()->window();
  const int result = dialog.exec();
  // Not where another modal window still blocks the owner (the owner may be
  // a modal dialog itself, with this one run over it).
  const QWidget* modal = QApplication::activeModalWidget();
  if (owner && owner->isVisible() && !owner->isMinimized() && QApplication::activeWindow() != owner &&
      (!modal || modal == owner))
    owner->activateWindow();
  return result;
}

}  // namespace clt
