// The plan repaint and the module grid drawn on a Qt image at 200 %, as the
// screen shows them.
#include <benchmark/benchmark.h>

#include <QImage>

#include "plan/PlanCoords.h"
#include "plan/PlanMapping.h"
#include "plan_bench_scene.h"
#include "qt/qt_bench_app.h"
#include "platform/qt/QtCanvas.h"

namespace clt {
namespace {

using bench::Scene;

void BM_PlanRepaint200_QtImage(benchmark::State& state) {
  bench::EnsureQtApp();
  Scene s(static_cast<int>(state.range(0)));
  QImage image(s.form.PaintBox11.Width(), s.form.PaintBox11.Height(), QImage::Format_RGB32);
  QtCanvas canvas(&image);
  s.form.PaintBox11.AttachCanvas(&canvas);
  // As the view paints: clear to the box's colour, one painter per paint.
  s.form.PaintBox11.ViewBeginPaint = [&] {
    image.fill(ToQColor(colors::clBtnFace));
    canvas.BeginBatch();
  };
  s.form.PaintBox11.ViewEndPaint = [&] { canvas.EndBatch(); };
  for (auto _ : state) {
    s.form.PaintBox11.Repaint();
    benchmark::DoNotOptimize(image.constBits());
  }
  s.form.PaintBox11.AttachCanvas(nullptr);
}
BENCHMARK(BM_PlanRepaint200_QtImage)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

// The module grid alone, the share of a repaint that no sheet avoids.
void BM_PlanGrid200_QtImage(benchmark::State& state) {
  bench::EnsureQtApp();
  QImage image(1800, 2880, QImage::Format_RGB32);
  QtCanvas canvas(&image);
  for (auto _ : state) {
    image.fill(ToQColor(colors::clBtnFace));
    canvas.BeginBatch();
    DrawPlanGrid(canvas, EditorMapping(200), 0, 2100);
    canvas.EndBatch();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PlanGrid200_QtImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace clt
