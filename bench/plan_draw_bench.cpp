// A full repaint of a plan sheet with every table of its storey (and of
// storey 1 under it) at capacity, at 200 %, on the recording canvas.
#include <benchmark/benchmark.h>

#include "plan_bench_scene.h"

namespace clt {
namespace {

// Sheet list items: 6 storey-2 posts and walls (storey-1 underlay), 8 its
// slab sheet (both underlays), 10 its gable sheet.
void BM_PlanRepaint200_Recording(benchmark::State& state) {
  bench::Scene s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.form.PaintBox11.Repaint();
    benchmark::DoNotOptimize(s.form.PaintBox11.Recording().Calls().size());
  }
  state.counters["calls"] = static_cast<double>(s.form.PaintBox11.Recording().Calls().size());
}
BENCHMARK(BM_PlanRepaint200_Recording)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace clt
