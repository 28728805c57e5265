// Painting the marks of every balance plan (rigidity, torsion, gravity) of
// both storeys from the results of a full-capacity two-storey run: the cost
// of one repaint of the plan verification window's plans.
#include <benchmark/benchmark.h>

#include "evaluation/TForm_nyuu_che.h"
#include "full_project.h"
#include "model/ProjectModel.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "shell/Application.h"
#include "shell/TMain_Form.h"
#include "verification/BalancePlanMarks.h"

namespace {

using namespace clt;

void BM_BalancePlanMarks(benchmark::State& state) {
  ScriptedDialogs dialogs;
  HeadlessHost host;
  Application app(dialogs, [&host](TForm& f) { f.SetHost(&host); });
  ProjectModel& m = app.Model();
  dialogs.openAnswers.push_back(bench::SmallProjectPath());
  app.MainForm().Menu()->Find("N8")->Click();
  bench::FillPlanToCapacity(m);
  app.MainForm().Menu()->Find("N5")->Click();
  app.Context().Form_nyuu_che->Button1.Click();
  if (m.InputCheckFailed || !dialogs.messages.empty()) {
    state.SkipWithError("the full-capacity project did not run");
    return;
  }
  for (auto _ : state) {
    RecordingCanvas c;
    for (int storey : {1, 2}) {
      DrawRigidityMarks(c, m, storey);
      DrawTorsionMarks(c, m, storey);
      DrawGravityMarks(c, m, storey);
    }
    benchmark::DoNotOptimize(c.Calls().size());
  }
}
BENCHMARK(BM_BalancePlanMarks)->Unit(benchmark::kMicrosecond);

}  // namespace
