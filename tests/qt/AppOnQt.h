// The whole application on the Qt back end, as the program starts it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "evaluation/TForm_nyuu_che.h"
#include "evaluation/evaluation_fixture.h"
#include "platform/qt/QtPlatform.h"
#include "shell/Application.h"
#include "shell/TMain_Form.h"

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

  // A complete project of one or two storeys, checked and evaluated as the
  // user does it: input check, then " 計算開始".
  void RunEvaluation(int storeys) {
    CheckInput(storeys);
    if (::testing::Test::HasFatalFailure()) return;
    app->Context().Form_nyuu_che->Button1.Click();
    QApplication::processEvents();
  }
  // The same project up to the passed input check, before " 計算開始".
  void CheckInput(int storeys) {
    AppContext& ctx = app->Context();
    FillCompleteGeneralItems(*ctx.Form_Ippan, storeys);
    DrawCompletePlan(ctx.model, storeys);
    ctx.Main_Form->N5->Click();
    QApplication::processEvents();
    ASSERT_FALSE(ctx.model.InputCheckFailed) << ctx.Form_nyuu_che->Memo1.Text();
  }

  QtDialogs dialogs;
  std::unique_ptr<QtWindowHost> host;
  std::unique_ptr<Application> app;
};

}  // namespace clt::testing
