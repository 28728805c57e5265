// The input check and the whole evaluation run on a full-capacity two-storey
// project: 100 walls and 100 openings per storey and direction, every slab,
// live-load and roof rectangle slot used, the upper CLT walls on the lower.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "evaluation/TForm_nyuu_che.h"
#include "full_project.h"
#include "model/ProjectModel.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "shell/Application.h"
#include "shell/TMain_Form.h"

namespace {

using namespace clt;
using bench::FillPlanToCapacity;
using bench::SmallProjectPath;

void BM_InputCheckAndEvaluation(benchmark::State& state) {
  ScriptedDialogs dialogs;
  HeadlessHost host;
  Application app(dialogs, [&host](TForm& f) { f.SetHost(&host); });
  ProjectModel& m = app.Model();
  TMain_Form& main = app.MainForm();
  TForm_nyuu_che& check = *app.Context().Form_nyuu_che;
  dialogs.openAnswers.push_back(SmallProjectPath());
  main.Menu()->Find("N8")->Click();
  if (m.CurrentFileName.empty()) {
    state.SkipWithError("the small two-storey project did not open");
    return;
  }
  FillPlanToCapacity(m);
  for (auto _ : state) {
    main.Menu()->Find("N5")->Click();
    if (m.InputCheckFailed || !check.Visible()) {
      state.SkipWithError(("the check failed: " + check.Memo1.Text()).c_str());
      return;
    }
    check.Button1.Click();
    if (!dialogs.messages.empty()) {
      state.SkipWithError(("the run failed: " + dialogs.messages.back().text).c_str());
      return;
    }
  }
}
BENCHMARK(BM_InputCheckAndEvaluation)->Unit(benchmark::kMillisecond);

}  // namespace
