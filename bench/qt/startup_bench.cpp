// The program on the Qt back end as it starts: the application's windows
// built and the frame shown, then the full two-storey project opened, checked
// and evaluated. Resident memory is noted once per process (the first
// start), as the allocator keeps what later iterations free: run one
// benchmark per process to read it (--benchmark_filter).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "evaluation/TForm_nyuu_che.h"
#include "full_project.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtPrinter.h"
#include "qt/qt_bench_app.h"
#include "shell/Application.h"
#include "shell/TMain_Form.h"

namespace clt {
namespace {

// The real dialogs, but the open dialog answers with the benchmark project.
struct BenchDialogs : QtDialogs {
  std::optional<std::string> OpenFileName(const std::string&) override { return bench::SmallProjectPath(); }
};

// The objects RunApplication makes, in its order, up to the frame on screen.
struct Program {
  BenchDialogs dialogs;
  QtWindowHost host{dialogs};
  QtPrinter printer{[this]() -> QPrinter& { return dialogs.Printer(); }};
  std::unique_ptr<Application> app;

  Program() {
    app = std::make_unique<Application>(
        dialogs,
        [&](TForm& form) {
          host.AddForm(form);
          if (host.MainWindow()) dialogs.SetParentWidget(host.MainWindow());
        },
        &printer);
    // Shown: the frame is on screen and its first paint is done.
    while (!host.MainWindow()->windowHandle() || !host.MainWindow()->windowHandle()->isExposed())
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
  }
  ~Program() { app.reset(); }  // the windows go before their host
};

void BM_StartUpToFirstWindow(benchmark::State& state) {
  bench::EnsureQtApp();
  static double afterStart = 0;
  for (auto _ : state) {
    auto program = std::make_unique<Program>();
    state.PauseTiming();
    if (afterStart == 0) afterStart = bench::ResidentMb();
    program.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rss_after_start_MB"] = afterStart;
}
BENCHMARK(BM_StartUpToFirstWindow)->Unit(benchmark::kMillisecond);

// Open, input check, " 計算開始": every result window filled and shown.
void BM_StartUpAndFullEvaluation(benchmark::State& state) {
  bench::EnsureQtApp();
  static double afterEvaluation = 0;
  // A project that does not open stops the run at a message box: fail first.
  if (!std::filesystem::is_regular_file(bench::SmallProjectPath())) {
    state.SkipWithError("the small two-storey project is missing");
    return;
  }
  for (auto _ : state) {
    auto program = std::make_unique<Program>();
    AppContext& ctx = program->app->Context();
    ctx.Main_Form->N8->Click();
    bench::FillPlanToCapacity(ctx.model);
    ctx.Main_Form->N5->Click();
    QApplication::processEvents();
    if (ctx.model.InputCheckFailed) {
      state.SkipWithError("the input check failed");
      return;
    }
    ctx.Form_nyuu_che->Button1.Click();
    QApplication::processEvents();
    state.PauseTiming();
    if (afterEvaluation == 0) afterEvaluation = bench::ResidentMb();
    program.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rss_after_evaluation_MB"] = afterEvaluation;
}
BENCHMARK(BM_StartUpAndFullEvaluation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace clt
