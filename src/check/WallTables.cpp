#include "check/WallTables.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "model/ElementCurves.h"
#include "model/ProjectModel.h"
#include "platform/Numbers.h"

namespace clt {

namespace {

constexpr int kPasses = 99;  // passes of a sort; a pass over the wall table compares rows i and i + 1, i = 1..99

// The exchange of the plan sorts: Mark stays with its slot.
void SwapKeepingMark(TWallRec& a, TWallRec& b) {
  std::swap(a.X1, b.X1);
  std::swap(a.Y1, b.Y1);
  std::swap(a.X2, b.X2);
  std::swap(a.Y2, b.Y2);
  std::swap(a.Kind, b.Kind);
  std::swap(a.Sub, b.Sub);
}

// Rows 1..count of a plan list: only these hold entries.
int CountedRows(int32_t count) { return std::clamp<int32_t>(count, 0, kWallRows); }

// One bubble sort of rows 1..count of a plan list: `eligible` must hold for
// both records, `after` says record i belongs after record i + 1.
template <class Eligible, class After>
void SortPlanList(SegTable<kWallRows>& list, int count, int passes, Eligible eligible, After after) {
  for (int pass = 0; pass < passes; ++pass)
    for (int i = 1; i < count; ++i) {
      TWallRec& a = list[static_cast<size_t>(i)];
      TWallRec& b = list[static_cast<size_t>(i + 1)];
      if (eligible(a) && eligible(b) && after(a, b)) SwapKeepingMark(a, b);
    }
}

bool Between(int32_t v, int32_t lo, int32_t hi) { return lo <= v && v <= hi; }

// The plan lists of the storey, sorted in place; the plan keeps this order.
void SortPlanRecords(ProjectModel& m, int storey) {
  auto& walls = m.WallList[static_cast<size_t>(storey)];
  auto& openings = m.OpeningList[static_cast<size_t>(storey)];
  auto byY1 = [](const TWallRec& a, const TWallRec& b) { return a.Y1 > b.Y1; };
  auto byX1 = [](const TWallRec& a, const TWallRec& b) { return a.X1 > b.X1; };
  auto xInPlan = [](const TWallRec& r) { return Between(r.X1, 72, 828); };
  auto yInPlan = [](const TWallRec& r) { return Between(r.Y1, 36, 1260); };

  const auto s = static_cast<size_t>(storey);
  const int wallsX = CountedRows(m.WallCount[s][DirX]), wallsY = CountedRows(m.WallCount[s][DirY]);
  const int openingsX = CountedRows(m.OpeningCount[s][DirX]), openingsY = CountedRows(m.OpeningCount[s][DirY]);

  SortPlanList(walls[DirX], wallsX, kPasses, xInPlan, byY1);
  SortPlanList(walls[DirY], wallsY, kPasses, yInPlan, byX1);
  if (storey == 1) {
    SortPlanList(openings[DirX], openingsX, kPasses, [](const TWallRec& r) { return Between(r.X1, 36, 828); },
                 byY1);
    // Along one line by X1; the conditions are not symmetric, so no eligibility test.
    for (int pass = 0; pass < kPasses; ++pass)
      for (int i = 1; i < openingsX; ++i) {
        TWallRec& a = openings[DirX][static_cast<size_t>(i)];
        TWallRec& b = openings[DirX][static_cast<size_t>(i + 1)];
        if (a.Y1 == b.Y1 && a.Y1 >= 36 && b.X1 >= 72 && a.X1 > b.X1) SwapKeepingMark(a, b);
      }
  } else {
    SortPlanList(openings[DirX], openingsX, kPasses, xInPlan, byY1);
  }
  SortPlanList(openings[DirY], openingsY, kPasses, yInPlan, byX1);
}

// Base strength and stiffness increments of a CLT thickness choice; false
// for a choice that is not one of the three entries.
bool ThicknessIncrements(const std::string& choice, long double& strength, int32_t& stiffness) {
  if (choice == "0") strength = 15.0L, stiffness = 1800;
  else if (choice == "1") strength = 30.0L, stiffness = 3600;
  else if (choice == "2") strength = 45.0L, stiffness = 5400;
  else return false;
  return true;
}

int32_t Int(const std::string& t) { return StrToInt(t); }
long double Real(const std::string& t) { return StrToFloat(t); }

// The line of a row: y (column 2) for an X wall, x (column 1) for a Y wall.
int LineCol(int dir) { return dir == DirX ? wt::Y1 : wt::X1; }

// Wall length in plan units: along x for X walls, along y for Y walls.
int32_t LengthUnits(const TWallTableRow& row, int dir) {
  return dir == DirX ? std::abs(Int(row[wt::X2]) - Int(row[wt::X1])) : std::abs(Int(row[wt::Y2]) - Int(row[wt::Y1]));
}

// Coordinates of every entry (rows 1..count), then wall type, base strength
// and stiffness of the CLT walls. Framed walls keep "0" there and are
// dropped later; the rows outside the count stay "0".
void FillRows(ProjectModel& m, TWallTable& table, const SegTable<kWallRows>& walls, int count) {
  for (int r = 1; r <= count; ++r) {
    const TWallRec& w = walls[static_cast<size_t>(r)];
    TWallTableRow& row = table[static_cast<size_t>(r)];
    const int32_t xy[4] = {w.X1, w.Y1, w.X2, w.Y2};
    for (int c = 0; c < 4; ++c)
      if (xy[c] > 0) row[wt::X1 + c] = IntToStr(xy[c]);
  }
  for (int r = 1; r <= count; ++r) {
    const TWallRec& w = walls[static_cast<size_t>(r)];
    if (!IsCltWall(w.Kind)) continue;
    TWallTableRow& row = table[static_cast<size_t>(r)];
    const bool exterior = w.Kind == wkExtClt;
    long double strength = 0.0L;
    int32_t stiffness = 0;
    row[wt::WallType] = exterior ? "外壁(1)" : "内壁(1)";
    // A choice that matches no entry gives no base strength: the wall is
    // dropped below, and the input check names the choice and stops the
    // evaluation.
    if (!ThicknessIncrements(m.GeneralItems[exterior ? 46 : 52], strength, stiffness)) continue;
    row[wt::BaseStrength] = FormatFloat("0.00", Real(row[wt::BaseStrength]) + strength);
    row[wt::BaseStiffness] = IntToStr(Int(row[wt::BaseStiffness]) + stiffness);
  }
}

// Whole-row bubble sorts: by line, then along the line (X walls left to
// right, Y walls from the bottom of the plan upwards).
void SortRows(TWallTable& table, int dir) {
  const int line = LineCol(dir);
  const int along = dir == DirX ? wt::X1 : wt::Y1;
  for (int pass = 0; pass < 100; ++pass)
    for (int i = 1; i <= kPasses; ++i) {
      TWallTableRow& a = table[static_cast<size_t>(i)];
      TWallTableRow& b = table[static_cast<size_t>(i + 1)];
      if (Int(a[line]) > Int(b[line]) && Int(b[line]) > 0) std::swap(a, b);
    }
  for (int pass = 0; pass < 100; ++pass)
    for (int i = 1; i <= kPasses; ++i) {
      TWallTableRow& a = table[static_cast<size_t>(i)];
      TWallTableRow& b = table[static_cast<size_t>(i + 1)];
      if (Int(a[line]) != Int(b[line])) continue;
      const bool after = dir == DirX ? Int(a[along]) > Int(b[along]) : Int(a[along]) < Int(b[along]);
      if (after) std::swap(a, b);
    }
}

void ClearCols(TWallTableRow& row, int from, int to) {
  for (int c = from; c <= to; ++c) row[c] = "0";
}

// Drops framed and short walls and closes the gaps; returns the new count.
int DropAndCompact(TWallTable& table, int dir, int count) {
  for (int r = 1; r <= count; ++r) {
    TWallTableRow& row = table[static_cast<size_t>(r)];
    const bool clt = row[wt::WallType] == "外壁(1)" || row[wt::WallType] == "内壁(1)";
    if (clt && LengthUnits(row, dir) < 36) row[wt::BaseStrength] = row[wt::BaseStiffness] = "0";
  }
  for (int r = 1; r <= count; ++r)
    if (Real(table[static_cast<size_t>(r)][wt::BaseStrength]) == 0.0L) ClearCols(table[static_cast<size_t>(r)], 1, 27);
  for (int rep = 0; rep < count; ++rep)
    for (int i = 1; i <= count - 1; ++i) {
      TWallTableRow& a = table[static_cast<size_t>(i)];
      TWallTableRow& b = table[static_cast<size_t>(i + 1)];
      if (Real(a[wt::X1]) == 0.0L && Real(b[wt::X1]) > 0.0L) {
        for (int c = 1; c <= 27; ++c) a[c] = b[c];
        ClearCols(b, 1, 27);
      }
    }
  int kept = 0;
  for (int r = 1; r <= kWallTableUsedRows; ++r)
    if (Real(table[static_cast<size_t>(r)][wt::X1]) > 0.0L) ++kept;
  return kept;
}

// Length, per-metre values, strength and stiffness of rows 1..count, then
// line subtotals in each line's last row and storey totals in row count.
void ComputeRows(TWallTable& table, int dir, int count, long double f) {
  for (int r = 1; r <= count; ++r) {
    TWallTableRow& row = table[static_cast<size_t>(r)];
    const long double d = LengthUnits(row, dir);
    row[wt::Length] = FormatFloat("0.00", d / 36 * f);
    row[wt::EffectiveLength] = row[wt::Length];
    row[wt::StrengthPerMetre] = FormatFloat("0.00", Real(row[wt::BaseStrength]));
    row[wt::StiffnessPerMetre] = FormatFloat("0", Int(row[wt::BaseStiffness]));
    const long double length = Real(row[wt::EffectiveLength]);
    row[wt::Strength] = FormatFloat("0.00", length * Real(row[wt::StrengthPerMetre]));
    row[wt::Stiffness] = FormatFloat("0", Int(row[wt::StiffnessPerMetre]) * length);
  }
  const int line = LineCol(dir);
  for (int r = 1; r <= count; ++r) table[static_cast<size_t>(r)][wt::LineStrength] = table[static_cast<size_t>(r)][wt::LineStiffness] = "0";
  long double s = 0.0L;
  int64_t k = 0;
  for (int q = 1; q <= count; ++q) {
    TWallTableRow& row = table[static_cast<size_t>(q)];
    s += Real(row[wt::Strength]);
    k += Int(row[wt::Stiffness]);
    if (table[static_cast<size_t>(q + 1)][line] != row[line] && row[line] != "0") {
      row[wt::LineStrength] = FormatFloat("0.00", s);
      row[wt::LineStiffness] = IntToStr(k);
      s = 0.0L;
      k = 0;
    }
  }
  s = 0.0L;
  k = 0;
  for (int r = 1; r <= count; ++r) {
    s += Real(table[static_cast<size_t>(r)][wt::Strength]);
    k += Int(table[static_cast<size_t>(r)][wt::Stiffness]);
  }
  table[static_cast<size_t>(count)][wt::StoreyStrength] = FormatFloat("0.00", s);
  table[static_cast<size_t>(count)][wt::StoreyStiffness] = IntToStr(k);
}

}  // namespace

long double ModuleFactor(int gridModule) {
  if (gridModule == 990) return 0.99L;
  if (gridModule == 1080) return 1.08L;
  return 0.91L;
}

void ResetWallTables(ProjectModel& m) {
  for (auto& storey : m.WallTable)
    for (auto& table : storey)
      for (auto& row : table) row.Clear();
  for (auto& counts : m.WallTableCount) counts = {0, 0};
}

void BuildWallTables(ProjectModel& m, int storey) {
  if (storey < 1 || storey > 2) return;
  auto& tables = m.WallTable[static_cast<size_t>(storey)];
  if (storey == 1) {
    ResetWallTables(m);
    BuildElementCurveTable(m);  // kept current for the limit-strength calculation
  } else {
    for (auto& table : tables)
      for (int r = 0; r <= kWallTableUsedRows; ++r) ClearCols(table[static_cast<size_t>(r)], 1, 34);
  }
  if (!m.InputCheckDone) return;

  SortPlanRecords(m, storey);
  const long double f = ModuleFactor(m.GridModule);
  for (int dir : {DirX, DirY}) {
    TWallTable& table = tables[static_cast<size_t>(dir)];
    const int entries = CountedRows(m.WallCount[static_cast<size_t>(storey)][static_cast<size_t>(dir)]);
    FillRows(m, table, m.WallList[static_cast<size_t>(storey)][static_cast<size_t>(dir)], entries);
    SortRows(table, dir);
    const int count = DropAndCompact(table, dir, entries);
    m.WallTableCount[static_cast<size_t>(storey)][static_cast<size_t>(dir)] = count;
    ComputeRows(table, dir, count, f);
  }
}

}  // namespace clt
