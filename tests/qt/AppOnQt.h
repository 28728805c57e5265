// The whole application on the Qt back end, as the program starts it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/qt/QtPlatform.h"
#include "shell/Application.h"

namespace clt::testing {

class AppOnQt : public ::testing::Test {
 protected:
  void SetUp() override {
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    host = std::make_unique<QtWindowHost>(dialogs);
    app = std::make_unique<Application>(dialogs, [this](TForm& f) {
      host->AddForm(f);
      if (host->MainWindow()) dialogs.SetParentWidget(host->MainWindow());
    });
    QApplication::processEvents();
  }
  void TearDown() override {
    app.reset();  // the windows go before their host
    host.reset();
  }

  QtDialogs dialogs;
  std::unique_ptr<QtWindowHost> host;
  std::unique_ptr<Application> app;
};

}  // namespace clt::testing
