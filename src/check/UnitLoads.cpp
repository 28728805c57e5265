// Unit loads of the 46 building parts: the self-weights of the general items
// and the fixed live loads.
#include <array>

#include "check/RequiredStrength.h"
#include "model/ProjectModel.h"
#include "platform/Numbers.h"

namespace clt {

namespace {

// The seven self-weight totals of the general items (N/m2), with the part
// names of the page "部位自重" for the error message.
enum SelfWeight { swExtClt, swExtFramed, swIntClt, swIntFramed, swRoof, swFloor1, swFloor2, swNone };
struct SelfWeightSlot {
  int Slot;
  const char* Name;
};
constexpr std::array<SelfWeightSlot, 7> kSelfWeightSlots = {{
    {151, "外壁(CLT)"},
    {155, "外壁(軸組)"},
    {159, "内壁(CLT)"},
    {163, "内壁(軸組)"},
    {167, "R階床/屋根"},
    {171, "床(1)"},
    {175, "床(2)"},
}};

// What one row of a storey's parts 1..23 carries: a self-weight, or a fixed
// load in kN/m2 (swNone).
struct UnitLoadRow {
  SelfWeight Weight;
  long double Fixed;
};
// Parts 1..23 of the upper (or only) storey; index 0 unused. Rows 12 and 13
// (the slab over the storey) are weighed only in a one-storey building.
constexpr std::array<UnitLoadRow, 24> kUpperRows = {{
    {swNone, 0.0L},
    {swNone, 0.0L}, {swNone, 0.0L}, {swNone, 0.0L}, {swNone, 0.0L},  // 1..4 lower half of a storey above
    {swExtClt, 0.0L},     // 5 外壁(1)
    {swExtFramed, 0.0L},  // 6 外壁(2)
    {swIntClt, 0.0L},     // 7 内壁(1)
    {swIntFramed, 0.0L},  // 8 内壁(2)
    {swExtFramed, 0.0L},  // 9 exterior gable walls: framed wall weight
    {swIntFramed, 0.0L},  // 10 interior gable walls
    {swRoof, 0.0L},       // 11 roof
    {swFloor1, 0.0L},     // 12 floor (1)
    {swFloor2, 0.0L},     // 13 floor (2)
    {swNone, 0.4L},       // 14 attic storage
    {swNone, 0.0L},       // 15 snow adds nothing
    {swNone, 0.3L},       // 16 balcony
    {swNone, 0.6L},       // 17 dwelling and lodging room
    {swNone, 0.8L},       // 18 office
    {swNone, 1.1L},       // 19 classroom
    {swNone, 1.3L},       // 20 sales floor
    {swNone, 1.6L},       // 21 assembly hall, fixed seats
    {swNone, 2.1L},       // 22 other assembly hall
    {swNone, 4.9L},       // 23 library stack and storehouse
}};
// Parts 24..27 of a two-storey building: the lower half of the storey-2 walls.
constexpr std::array<SelfWeight, 4> kLowerBandRows = {swExtClt, swExtFramed, swIntClt, swIntFramed};

long double SelfWeightValue(const ProjectModel& m, const SelfWeightSlot& s) {
  const std::string& text = m.GeneralItems[static_cast<size_t>(s.Slot)];
  if (text == "0") return 0.0L;
  long double v = 0.0L;
  if (!TryStrToFloat(text, v))
    throw EConvertError("部位自重「" + std::string(s.Name) + "」の計 (N/㎡) が数値ではありません：'" + text + "'");
  return v / 1000.0L;
}

}  // namespace

void CalcUnitLoads(ProjectModel& m) {
  if (m.StoreyCount != 1 && m.StoreyCount != 2) return;
  // Every text is converted before any row changes, so a bad one leaves the
  // table as it was.
  std::array<long double, 8> w{};
  for (size_t i = 0; i < kSelfWeightSlots.size(); ++i) w[i] = SelfWeightValue(m, kSelfWeightSlots[i]);
  auto load = [&](const UnitLoadRow& r) { return r.Weight == swNone ? r.Fixed : w[r.Weight]; };

  auto& t = m.UnitWeightTable;
  for (int k = 1; k <= 23; ++k) t[k][1] = load(kUpperRows[k]);
  if (m.StoreyCount == 1) return;
  t[12][1] = t[13][1] = 0.0L;  // the slab over the upper storey is not weighed
  for (int k = 24; k <= 27; ++k) t[k][1] = w[kLowerBandRows[k - 24]];
  for (int k = 28; k <= 46; ++k) t[k][1] = load(kUpperRows[k - 23]);
}

}  // namespace clt
