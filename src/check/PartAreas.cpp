// Areas of the building parts measured on the plan of a storey: wall bands,
// gable walls, roof, slabs and live-load areas.
#include "check/RequiredStrength.h"
#include "model/ProjectModel.h"

namespace clt {

namespace {

// The grid module in metres and its square (the square is a constant of its
// own, not the product of two rounded factors).
struct ModuleFactor {
  long double M, M2;
};
ModuleFactor ModuleOf(int32_t gridModule) {
  switch (gridModule) {
    case 990: return {0.99L, 0.9801L};
    case 1080: return {1.08L, 1.1664L};
    default: return {0.91L, 0.8281L};  // 910, the only other module the general items store
  }
}

long double SegmentLength(const TWallRec& w, int dir, const ModuleFactor& f) {
  int32_t d = dir == DirX ? w.X2 - w.X1 : w.Y1 - w.Y2;
  return static_cast<long double>(d) / 36.0L * f.M;
}

long double RectArea(const TPlanRect& r, const ModuleFactor& f) {
  if (r.X1 == 0) return 0.0L;  // empty entry
  int64_t a = static_cast<int64_t>(r.X2 - r.X1) * static_cast<int64_t>(r.Y1 - r.Y2);
  return static_cast<long double>(a) / 1296.0L * f.M2;
}

// Sums of a rectangle list per kind (index = kind code 0..10), and over all
// kinds in [kAllKinds].
constexpr size_t kAllKinds = 11;
template <int Rows>
std::array<long double, 12> RectAreasByKind(const RectTable<Rows>& list, int32_t count, const ModuleFactor& f) {
  std::array<long double, 12> sum{};
  for (int i = 1; i <= count && i <= Rows; ++i) {
    const TPlanRect& r = list[static_cast<size_t>(i)];
    const long double a = RectArea(r, f);
    if (r.Kind >= 0 && r.Kind <= 10) sum[static_cast<size_t>(r.Kind)] += a;
    sum[kAllKinds] += a;
  }
  return sum;
}

// Live-load uses in the order of parts 16..23: balcony, dwelling room,
// office, classroom, sales floor, fixed seats, other assembly, library.
constexpr std::array<int, 8> kLiveLoadUses = {2, 3, 5, 6, 7, 8, 9, 10};
constexpr int kAtticStorageUse = 4;

}  // namespace

StoreyPartAreas MeasurePartAreas(const ProjectModel& m, int storey) {
  const ModuleFactor f = ModuleOf(m.GridModule);
  const auto s = static_cast<size_t>(storey);
  const long double height = m.StoreyHeight[s];
  const long double pitch = m.RoofPitch[s];

  // Wall lengths per band: exterior CLT, exterior framed, interior CLT,
  // interior framed. Window and full-height openings count with the framed
  // walls of their side; floor-beam openings nowhere.
  std::array<long double, 4> band{};
  // Gable areas: exterior, interior.
  std::array<long double, 2> gable{};
  for (int dir : {DirX, DirY}) {
    const auto d = static_cast<size_t>(dir);
    for (int i = 1; i <= m.WallCount[s][d] && i <= kWallRows; ++i) {
      const TWallRec& w = m.WallList[s][d][static_cast<size_t>(i)];
      if (w.Kind >= wkExtClt && w.Kind <= wkIntFramed) band[static_cast<size_t>(w.Kind - 1)] += SegmentLength(w, dir, f);
    }
    for (int i = 1; i <= m.OpeningCount[s][d] && i <= kOpeningRows; ++i) {
      const TWallRec& o = m.OpeningList[s][d][static_cast<size_t>(i)];
      if (o.Kind == okExtWindow || o.Kind == okExtFullHeight) band[1] += SegmentLength(o, dir, f);
      if (o.Kind == okIntWindow || o.Kind == okIntFullHeight) band[3] += SegmentLength(o, dir, f);
    }
    for (int i = 1; i <= m.GableWallCount[s][d] && i <= kGableWallRows; ++i) {
      const TWallRec& g = m.GableWallList[s][d][static_cast<size_t>(i)];
      const long double len = SegmentLength(g, dir, f);
      long double apex = 0.0L;
      if (g.Kind == gkExtIsosceles || g.Kind == gkIntIsosceles) apex = pitch * (len / 2.0L) / 10.0L;
      else if (g.Kind == gkExtHalf || g.Kind == gkIntHalf) apex = pitch * len / 10.0L;
      else continue;
      gable[g.Kind <= gkExtHalf ? 0 : 1] += len * apex / 2.0L;
    }
  }

  StoreyPartAreas a;
  for (size_t b = 0; b < band.size(); ++b) a.Row[5 + b] = height * band[b] / 2.0L;
  a.Row[9] = gable[0];
  a.Row[10] = gable[1];
  const long double roof = RectAreasByKind<kRoofRectRows>(m.RoofRectList[s], m.RoofRectCount[s], f)[kAllKinds];
  a.Row[11] = roof;
  const auto slab = RectAreasByKind<kSlabRectRows>(m.SlabRectList[s], m.SlabRectCount[s], f);
  a.Row[12] = slab[skClt210];
  a.Row[13] = slab[skFramed];
  const auto live = RectAreasByKind<kLiveLoadRectRows>(m.LiveLoadRectList[s], m.LiveLoadRectCount[s], f);
  a.Row[14] = live[kAtticStorageUse];
  a.Row[15] = roof;  // snow lies on the roof
  for (size_t u = 0; u < kLiveLoadUses.size(); ++u) a.Row[16 + u] = live[static_cast<size_t>(kLiveLoadUses[u])];
  return a;
}

void CalcPartAreasOneStorey(ProjectModel& m) {
  auto& kept = m.Results.RequiredStrength.FirstStoreyAreas;
  if (m.StoreyCount >= 1) kept = MeasurePartAreas(m, 1);
  for (int k = 1; k <= 23; ++k) {
    m.PartAreaTable[k][2] = 0.0L;
    m.PartAreaTable[k][1] = kept.Row[static_cast<size_t>(k)];
  }
}

void CalcPartAreasTwoStorey(ProjectModel& m, const StoreyPartAreas& firstStorey) {
  StoreyPartAreas upper;
  if (m.StoreyCount >= 2) upper = MeasurePartAreas(m, 2);
  auto& t = m.PartAreaTable;
  for (int k = 1; k <= 46; ++k) t[k][1] = t[k][2] = 0.0L;
  for (int k = 1; k <= 23; ++k) t[k][1] = upper.Row[static_cast<size_t>(k)];
  for (int k = 24; k <= 27; ++k) t[k][1] = upper.Row[static_cast<size_t>(k - 19)];  // lower half of the storey-2 walls
  for (int k = 28; k <= 46; ++k) t[k][1] = firstStorey.Row[static_cast<size_t>(k - 23)];
}

}  // namespace clt
