// The plan-input window on the real Qt widgets (offscreen), inside an MDI
// frame, for the tests of its pages, tools and mouse input.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "model/AppContext.h"
#include "model/ProjectModel.h"
#include "plan/TForm_Fusezu.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtPlatform.h"

namespace clt::testing {

struct PlanFrame : TForm {
  PlanFrame() : TForm("Frame", "frame", TFormStyle::MDIForm, TBorderStyle::Sizeable, 1200, 900) {}
};

class PlanOnQt : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
  ScriptedDialogs dialogs;
  AppContext ctx{*model, dialogs};
  QtWindowHost host{dialogs};
  PlanFrame frame;
  TForm_Fusezu form{ctx};

  // A reset project with the given storey count; the window created and
  // shown in its frame.
  void ShowPlanWindow(int storeyCount) {
    ResetProjectData(*model);
    model->StoreyCount = storeyCount;
    host.AddForm(frame);
    host.AddForm(form);
    form.OnCreate();
    frame.Show();
    form.Show();
  }
};

}  // namespace clt::testing
