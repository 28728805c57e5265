#include "app/RunApplication.h"

#include <QApplication>
#include <QMainWindow>

#include "platform/StartUp.h"
#include "platform/qt/QtJapanese.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtWaitCursor.h"
#include "shell/Application.h"

namespace clt {

int RunApplication(int argc, char** argv) {
  StartUpProcess();
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  InstallFontSubstitutions();
  InstallPlainDialogButtons();
  // The standard dialogs and buttons speak Japanese, as every other text of
  // the program does, whatever locale the process was started in.
  QtJapanese japanese;

  QtDialogs dialogs;
  // The host outlives the windows: each window tells it when it goes.
  QtWindowHost host(dialogs);
  // The sheets print on the printer that the set-up dialog chooses, made
  // when first asked for.
  QtPrinter printer([&]() -> QPrinter& { return dialogs.Printer(); });
  QtWaitCursor waitCursor;
  Application app(
      dialogs,
      [&](TForm& form) {
        host.AddForm(form);
        if (host.MainWindow()) dialogs.SetParentWidget(host.MainWindow());
      },
      &printer, &waitCursor);
  return host.Exec();
}

}  // namespace clt
