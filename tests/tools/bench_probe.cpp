// Two benchmarks for the check of scripts/run-benchmarks.sh: one that runs
// and one that stops with an error, as a benchmark whose input fails does.
#include <benchmark/benchmark.h>

static void BM_Runs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_Runs);

static void BM_StopsWithError(benchmark::State& state) {
  state.SkipWithError("the input did not open");
  for (auto _ : state) {
  }
}
BENCHMARK(BM_StopsWithError);
