// A full repaint of a plan sheet with every table of its storey (and of
// storey 1 under it) at capacity, at 200 %.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "plan/PlanCoords.h"
#include "plan/TForm_Fusezu.h"
#include "platform/Dialogs.h"
#include "model/AppContext.h"
#include "model/ProjectModel.h"

#if __has_include(<QGuiApplication>) && __has_include("platform/qt/QtCanvas.h")
#define CLT_BENCH_QT 1
#include <QGuiApplication>
#include <QImage>

#include "platform/qt/QtCanvas.h"
#endif

namespace clt {
namespace {

void FillStorey(ProjectModel& m, int st) {
  for (int dir : {DirX, DirY}) {
    m.WallCount[st][dir] = kWallRows;
    m.OpeningCount[st][dir] = kOpeningRows;
    m.GableWallCount[st][dir] = kGableWallRows;
    for (int i = 1; i <= kWallRows; ++i) {
      const int a = 72 + 36 * (i % 20), b = 1260 - 36 * (i % 33);
      m.WallList[st][dir][i] = dir == DirX ? TWallRec{a, b, a + 36, b, 1 + i % 4, 0, 0}
                                           : TWallRec{a, b, a, b - 36, 1 + i % 4, 0, 0};
      m.OpeningList[st][dir][i] = dir == DirX ? TWallRec{a, b, a + 36, b, 1 + i % 6, 1 + i % 3, 0}
                                              : TWallRec{a, b, a, b - 36, 1 + i % 6, 1 + i % 3, 0};
    }
    for (int i = 1; i <= kGableWallRows; ++i) {
      const int a = 72 + 36 * (i % 20), b = 1260 - 36 * (i % 33);
      m.GableWallList[st][dir][i] = dir == DirX ? TWallRec{a, b, a + 72, b, 1 + i % 4, 1 + i % 2, 0}
                                                : TWallRec{a, b, a, b - 72, 1 + i % 4, 1 + i % 2, 0};
    }
  }
  m.PostCount[st] = kPostRows;
  for (int i = 1; i <= kPostRows; ++i) m.PostList[st][i] = {72 + 36 * (i % 22), 1260 - 36 * (i % 35)};
  m.RoomNameCount[st] = kRoomNameRows;
  for (int i = 1; i <= kRoomNameRows; ++i)
    m.RoomNames[st][i] = {std::to_string(80 + 14 * i), std::to_string(100 + 20 * i), "洋室"};
  auto rects = [](auto& list, int32_t& count, int rows, int kind) {
    count = rows;
    for (int i = 1; i <= rows; ++i) {
      const int x = 36 + 72 * (i % 10), y = 1296 - 72 * (i / 10);
      list[i] = {x, y, x + 72, y - 72, kind + i % 2, 1 + i % 2, 0};
    }
  };
  rects(m.RoofRectList[st], m.RoofRectCount[st], kRoofRectRows, 9);
  rects(m.SlabRectList[st], m.SlabRectCount[st], kSlabRectRows, 1);
  rects(m.LiveLoadRectList[st], m.LiveLoadRectCount[st], kLiveLoadRectRows, 3);
}

struct Scene {
  std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
  ScriptedDialogs dialogs;
  AppContext ctx{*model, dialogs};
  TForm_Fusezu form{ctx};
  explicit Scene(int sheetItem) {
    form.OnCreate();
    model->StoreyCount = 2;
    FillStorey(*model, 1);
    FillStorey(*model, 2);
    form.SpeedButton12.Click();
    form.FormActivate();
    form.ListBox13.UserSelect(sheetItem);
  }
};

// Sheet list items: 6 storey-2 posts and walls (storey-1 underlay), 8 its
// slab sheet (both underlays), 10 its gable sheet.
void BM_PlanRepaint200_Recording(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.form.PaintBox11.Repaint();
    benchmark::DoNotOptimize(s.form.PaintBox11.Recording().Calls().size());
  }
  state.counters["calls"] = static_cast<double>(s.form.PaintBox11.Recording().Calls().size());
}
BENCHMARK(BM_PlanRepaint200_Recording)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

#ifdef CLT_BENCH_QT
QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "plan_draw_bench";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(argc, argv);
  return app;
}

void BM_PlanRepaint200_QtImage(benchmark::State& state) {
  App();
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
  App();
  QImage image(1800, 2880, QImage::Format_RGB32);
  QtCanvas canvas(&image);
  for (auto _ : state) {
    image.fill(ToQColor(colors::clBtnFace));
    canvas.BeginBatch();
    DrawPlanGrid(canvas, 200, 0, 2100);
    canvas.EndBatch();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PlanGrid200_QtImage)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace clt
