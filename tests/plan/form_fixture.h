// A plan-input window on a fresh model, created as the application creates
// it, with recording canvases.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "plan/TForm_Fusezu.h"
#include "platform/Dialogs.h"
#include "model/AppContext.h"
#include "model/ProjectModel.h"

namespace clt::testing {

class PlanFormTest : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
  ScriptedDialogs dialogs;
  AppContext ctx{*model, dialogs};
  std::unique_ptr<TForm_Fusezu> form;

  void SetUp() override {
    form = std::make_unique<TForm_Fusezu>(ctx);
    ctx.Form_Fusezu = form.get();
    form->OnCreate();
    form->Show();
  }
  // Activates the window (refilling the sheet list) and clicks a list item.
  void OpenSheetItem(int item) {
    form->FormActivate();
    form->ListBox13.UserSelect(item);
  }
};

}  // namespace clt::testing
