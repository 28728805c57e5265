// Printing every sheet of the full two-storey list on the recording printer:
// the sheets' own work, without a device behind them.
#include <benchmark/benchmark.h>

#include "platform/Printer.h"
#include "print_scene.h"

namespace {

using namespace clt;

void BM_PrintEverySheet_Recording(benchmark::State& state) {
  RecordingPrinter printer;
  bench::PrintScene scene(&printer);
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  for (auto _ : state) {
    printer.ClearJobs();
    scene.Prn().Button4Click();
  }
  state.counters["jobs"] = static_cast<double>(printer.Jobs().size());
}
BENCHMARK(BM_PrintEverySheet_Recording)->Unit(benchmark::kMillisecond);

}  // namespace
