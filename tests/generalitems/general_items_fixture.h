// A general-items window on its own: a model, scripted dialogs and the
// window, reset as after start-up.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Dialogs.h"
#include "model/AppContext.h"
#include "model/ProjectModel.h"
#include "generalitems/TForm_Ippan.h"

namespace clt::testing {

class GeneralItemsWindow : public ::testing::Test {
 protected:
  GeneralItemsWindow()
      : model(NewModel()), ctx{*model, dialogs}, form(std::make_unique<TForm_Ippan>(ctx)) {
    ctx.Form_Ippan = form.get();
  }
  static std::unique_ptr<ProjectModel> NewModel() {
    auto m = std::make_unique<ProjectModel>();
    ResetProjectData(*m);
    return m;
  }
  // Switches pages as the user does (fires the page-change handler).
  void ShowPage(TTabSheet& page) {
    auto pages = f().PageControl1.Pages();
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i] == &page) f().PageControl1.UserSelectPage(static_cast<int>(i));
  }
  TForm_Ippan& f() { return *form; }
  const std::string& slot(int s) const { return model->GeneralItems[static_cast<size_t>(s)]; }

  ScriptedDialogs dialogs;
  std::unique_ptr<ProjectModel> model;
  AppContext ctx;
  std::unique_ptr<TForm_Ippan> form;
};

}  // namespace clt::testing
