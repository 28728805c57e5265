// The limit strength calculation of a full-capacity two-storey project: 100 CLT walls per storey
// and direction, every frame line of them in use, from the skeleton curves to both verdicts.
#include <benchmark/benchmark.h>

#include <memory>

#include "limitstrength/LimitStrength.h"
#include "model/ElementCurves.h"
#include "model/ProjectModel.h"
#include "model/WallTables.h"
#include "platform/Numbers.h"

namespace {

using namespace clt;

std::unique_ptr<ProjectModel> FullTwoStoreyProject() {
  auto m = std::make_unique<ProjectModel>();
  ResetProjectData(*m);
  m->StoreyCount = 2;
  m->GridModule = 910;
  m->SoilType = 2;
  m->ZoneFactorZ = 1.0L;
  m->StoreyHeight[1] = 2.9L;
  m->StoreyHeight[2] = 2.8L;
  m->MaxHeight = 7.5L;
  m->EavesHeight = 6.0L;
  m->GeneralItems[46] = "1";
  m->GeneralItems[52] = "2";
  BuildElementCurveTable(*m);
  m->WeightTable[4][23] = 120;
  m->WeightTable[4][46] = 180;
  for (int storey = 1; storey <= 2; ++storey)
    for (int dir = 0; dir < 2; ++dir) {
      for (int r = 1; r <= kWallTableUsedRows; ++r) {
        TWallTableRow& row = m->WallTable[storey][dir][static_cast<size_t>(r)];
        // The frame line sets the wall position: r = 1 gives 12, r = 49 gives 300 and r = 50 wraps
        // to 6, so the values run 6 to 300 in steps of 6. Each one repeats every 50 rows.
        const int line = 6 * (r % 50 + 1);  // two walls on each of 50 frame lines
        row[wt::X1] = IntToStr(dir == 0 ? 108 : 72 + line);
        row[wt::Y1] = IntToStr(dir == 0 ? 1260 - line : 1000);
        // Rows whose number is not a multiple of three are 外壁(1) walls, and every third row is a
        // 内壁(1) wall, so both kinds appear on most frame lines.
        row[wt::WallType] = r % 3 ? "外壁(1)" : "内壁(1)";
        row[wt::EffectiveLength] = "1.82";
      }
      m->WallTableCount[storey][dir] = kWallTableUsedRows;
      m->RigidityCentre[storey][dir] = 3.0L;
      m->EccentricDistance[storey][dir] = 0.4L;
      // The line stiffness and the torsion stiffness are each set at a single index per direction,
      // 205 for X and 127 for Y. Every other entry keeps the value ResetProjectData gave it.
      m->LineStiffness[storey][dir][dir == 0 ? 205 : 127] = 500000;
      m->Results.Verification.TorsionStiffness[storey][dir][dir == 0 ? 205 : 127] = 4000000;
    }
  return m;
}

// Each iteration runs the whole chain in order: skeleton curves, then storey load-deformation,
// then the response for both directions. Reading one result cell keeps that work from being
// dropped.
void BM_LimitStrengthTwoStoreys(benchmark::State& state) {
  auto m = FullTwoStoreyProject();
  for (auto _ : state) {
    BuildFrameSkeletonCurves(*m, 1);
    BuildFrameSkeletonCurves(*m, 2);
    BuildStoreyLoadDeformation(*m, 1);
    BuildStoreyLoadDeformation(*m, 2);
    CalcResponseTwoStorey(*m, 0);
    CalcResponseTwoStorey(*m, 1);
    benchmark::DoNotOptimize(m->Results.Grid("StringGrid69").Cell(6, 1));
  }
}
BENCHMARK(BM_LimitStrengthTwoStoreys)->Unit(benchmark::kMillisecond);
// The two steps before the response, apart.
void BM_SkeletonCurvesTwoStoreys(benchmark::State& state) {
  auto m = FullTwoStoreyProject();
  for (auto _ : state) {
    BuildFrameSkeletonCurves(*m, 1);
    BuildFrameSkeletonCurves(*m, 2);
  }
}
BENCHMARK(BM_SkeletonCurvesTwoStoreys)->Unit(benchmark::kMillisecond);

// The skeleton curves are built once before the loop, so each timed iteration measures only the
// storey step, working on the curves that first step leaves in the model.
void BM_StoreyCurvesTwoStoreys(benchmark::State& state) {
  auto m = FullTwoStoreyProject();
  BuildFrameSkeletonCurves(*m, 1);
  BuildFrameSkeletonCurves(*m, 2);
  for (auto _ : state) {
    BuildStoreyLoadDeformation(*m, 1);
    BuildStoreyLoadDeformation(*m, 2);
  }
}
BENCHMARK(BM_StoreyCurvesTwoStoreys)->Unit(benchmark::kMillisecond);

}  // namespace
