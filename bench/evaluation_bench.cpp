// The input check and the whole evaluation run on a full-capacity two-storey
// project: 100 walls and 100 openings per storey and direction, every slab,
// live-load and roof rectangle slot used, the upper CLT walls on the lower.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "evaluation/TForm_nyuu_che.h"
#include "model/ProjectModel.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "shell/Application.h"
#include "shell/TMain_Form.h"

namespace {

using namespace clt;

// The general items come from the small two-storey project of the tests.
std::string SmallProjectPath() {
  return (std::filesystem::path(__FILE__).parent_path() / ".." / "tests" / "data" / "two-storey-small.vi3").string();
}

void FillPlanToCapacity(ProjectModel& m) {
  for (int s = 1; s <= 2; ++s) {
    auto& xs = m.WallList[s][DirX];
    auto& ys = m.WallList[s][DirY];
    // X walls: three of two modules on each of the lines Y0..Y33.
    for (int i = 0; i < kWallRows; ++i) {
      const int y = 1260 - 36 * (i / 3), x = 72 + 144 * (i % 3);
      xs[i + 1] = TWallRec{x, y, x + 72, y, i % 2 ? wkIntClt : wkExtClt, 0, 0};
    }
    // Y walls: five of two modules on each of the lines X0..X19.
    for (int i = 0; i < kWallRows; ++i) {
      const int x = 72 + 36 * (i / 5), y = 1260 - 144 * (i % 5);
      ys[i + 1] = TWallRec{x, y, x, y - 72, i % 2 ? wkExtClt : wkIntClt, 0, 0};
    }
    m.WallCount[s] = {kWallRows, kWallRows};
    for (int d : {DirX, DirY}) {
      for (int i = 1; i <= kOpeningRows; ++i) {
        const TWallRec& w = m.WallList[s][d][static_cast<size_t>(i)];
        m.OpeningList[s][d][static_cast<size_t>(i)] =
            d == DirX ? TWallRec{w.X1 + 72, w.Y1, w.X1 + 108, w.Y1, okExtWindow, 0, 0}
                      : TWallRec{w.X1, w.Y1 - 72, w.X1, w.Y1 - 108, okIntWindow, 0, 0};
      }
      m.OpeningCount[s][d] = kOpeningRows;
    }
    // Rectangles of one module each, row by row from the bottom left.
    auto cell = [](int i, int kind) {
      const int x = 72 + 36 * (i % 20), y = 1260 - 36 * (i / 20);
      return TPlanRect{x, y, x + 36, y - 36, kind, 1, 0};
    };
    for (int i = 0; i < kSlabRectRows; ++i) m.SlabRectList[s][i + 1] = cell(i, skClt210);
    m.SlabRectCount[s] = kSlabRectRows;
    for (int i = 0; i < kLiveLoadRectRows; ++i) m.LiveLoadRectList[s][i + 1] = cell(i, 3);
    m.LiveLoadRectCount[s] = kLiveLoadRectRows;
    for (int i = 0; i < kRoofRectRows; ++i) m.RoofRectList[s][i + 1] = cell(i, rkLight);
    m.RoofRectCount[s] = kRoofRectRows;
  }
}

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
