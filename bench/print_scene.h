// The print benchmarks' scene: the full-capacity two-storey project opened,
// checked and evaluated, and its print dialog showing the full list.
#pragma once

#include <memory>
#include <string>

#include "evaluation/TForm_nyuu_che.h"
#include "full_project.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "printing/TForm_Prn.h"
#include "shell/Application.h"
#include "shell/TMain_Form.h"

namespace clt::bench {

struct PrintScene {
  ScriptedDialogs dialogs;
  HeadlessHost host;
  std::unique_ptr<Application> app;
  std::string error;  // why the scene could not be set up

  explicit PrintScene(Printer* printer) {
    app = std::make_unique<Application>(dialogs, [this](TForm& f) { f.SetHost(&host); }, printer);
    ProjectModel& m = app->Model();
    dialogs.openAnswers.push_back(SmallProjectPath());
    app->MainForm().Menu()->Find("N8")->Click();
    if (m.CurrentFileName.empty()) {
      error = "the small two-storey project did not open";
      return;
    }
    FillPlanToCapacity(m);
    app->MainForm().Menu()->Find("N5")->Click();
    TForm_nyuu_che& check = *app->Context().Form_nyuu_che;
    if (m.InputCheckFailed) {
      error = "the check failed: " + check.Memo1.Text();
      return;
    }
    check.Button1.Click();
    TForm_Prn& prn = Prn();
    prn.FormShow();
    if (prn.Entries().size() != 30) {
      error = "the print dialog does not offer the full list";
      return;
    }
    prn.Button1Click();
  }
  TForm_Prn& Prn() { return *app->Context().Form_Prn; }
};

}  // namespace clt::bench
