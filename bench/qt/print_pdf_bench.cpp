// Printing every sheet of the full two-storey list into one PDF file through
// the Qt printer, as "印   刷" does with PDF output chosen.
#include <benchmark/benchmark.h>

#include <QPrinter>
#include <filesystem>

#include "platform/qt/QtPrinter.h"
#include "print_scene.h"
#include "qt/qt_bench_app.h"

namespace clt {
namespace {

void BM_PrintEverySheet_Pdf(benchmark::State& state) {
  bench::EnsureQtApp();
  QPrinter qprinter(QPrinter::HighResolution);
  QtPrinter printer(qprinter);
  bench::PrintScene scene(&printer);
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  const std::string out = (std::filesystem::temp_directory_path() / "clt_print_bench.pdf").string();
  scene.Prn().CheckBox1.SetChecked(true);
  for (auto _ : state) {
    scene.dialogs.saveAnswers.push_back(out);
    scene.Prn().Button4Click();
  }
  state.counters["pages"] = printer.PdfPages();
  if (!scene.dialogs.messages.empty()) state.SkipWithError(scene.dialogs.messages.back().text.c_str());
  std::filesystem::remove(out);
}
BENCHMARK(BM_PrintEverySheet_Pdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace clt
