// Shared set-up of the limit strength tests: a model whose wall tables, torsion terms, weights and
// general items are filled directly, and readers of the result grids.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "limitstrength/LimitStrength.h"
#include "model/ElementCurves.h"
#include "model/ProjectModel.h"
#include "model/WallTables.h"
#include "platform/Numbers.h"

namespace clt::testing {

class LimitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = std::make_unique<ProjectModel>();
    ResetProjectData(*model_);
    m().StoreyCount = 1;
    m().GridModule = 910;
    m().SoilType = 2;
    m().ZoneFactorZ = 1.0L;
    m().StoreyHeight[1] = 2.9L;
    m().GeneralItems[46] = "0";
    m().GeneralItems[52] = "0";
    BuildElementCurveTable(m());
  }

  ProjectModel& m() { return *model_; }
  LimitStrengthValues& v() { return m().Results.LimitStrength; }
  std::string Cell(const char* grid, int col, int row) { return m().Results.Grid(grid).Cell(col, row); }

  // A wall-table row: X-direction walls at plan y, Y-direction walls at plan x.
  void AddWall(int storey, int dir, int pos, const std::string& wallType, const std::string& length, int along = 108) {
    int& count = m().WallTableCount[storey][dir];
    TWallTableRow& row = m().WallTable[storey][dir][static_cast<size_t>(++count)];
    row[wt::X1] = IntToStr(dir == DirX ? along : pos);
    row[wt::Y1] = IntToStr(dir == DirX ? pos : along);
    row[wt::WallType] = wallType;
    row[wt::EffectiveLength] = length;
  }

  // The storey curve Q at 1/200 .. 1/15 of a storey and direction, as the
  // load-deformation step leaves it (one frame).
  void SetStoreyCurve(int storey, int dir, const std::array<const char*, 5>& q) {
    LimitTextTable& t = v().StoreyCurveTable[storey][dir];
    t.Reset(dir == DirX ? 201 : 101, 15, "0");
    t.At(1, 1) = "1.00";
    for (int i = 0; i < 5; ++i) t.At(1, 8 + i) = q[static_cast<size_t>(i)];
    v().StoreyCurveCount[storey][dir] = 1;
  }

  // Column `col` of a grid, rows 1..rows.
  std::vector<std::string> Column(const char* grid, int col, int rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r) out.push_back(Cell(grid, col, r));
    return out;
  }
  std::vector<std::string> Row(const char* grid, int row, int cols, int firstCol = 0) {
    std::vector<std::string> out;
    for (int c = firstCol; c < firstCol + cols; ++c) out.push_back(Cell(grid, c, row));
    return out;
  }

 private:
  std::unique_ptr<ProjectModel> model_;
};

}  // namespace clt::testing
