// A reset project for the plan-balance tests, with helpers that fill the
// inputs of the other steps (frame-line sums, wall tables, gravity lists,
// storey shear) directly.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/ProjectModel.h"
#include "platform/Canvas.h"
#include "platform/Numbers.h"
#include "verification/BalancePlanMarks.h"
#include "verification/PlanBalance.h"

namespace clt::testing {

class PlanBalanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = std::make_unique<ProjectModel>();
    ResetProjectData(*model_);
    m().StoreyCount = 1;
    m().GridModule = 910;
    for (int s = 1; s <= 4; ++s) {
      plan().PlanMaxX[s] = 720;
      plan().PlanMinY[s] = 180;
    }
  }
  ProjectModel& m() { return *model_; }
  VerificationValues& v() { return m().Results.Verification; }
  BalancePlanValues& plan() { return m().Results.BalancePlan; }

  // Stiffness (and the same strength) of one frame line; the storey total
  // follows.
  void Line(int storey, Dir d, int line, long double stiffness, long double strength = 10.0L) {
    m().LineStiffness[storey][d][line] = stiffness;
    m().LineStrength[storey][d][line] = strength;
    m().LineStiffness[storey][d][kFrameLineTotal[d]] += stiffness;
    m().LineStrength[storey][d][kFrameLineTotal[d]] += strength;
  }
  // A wall-table row that closes a frame line: position and a strength and
  // stiffness subtotal.
  void WallRow(int storey, Dir d, int x1, int y1) {
    auto& n = m().WallTableCount[storey][d];
    TWallTableRow& row = m().WallTable[storey][d][static_cast<size_t>(++n)];
    row[wt::X1] = std::to_string(x1);
    row[wt::Y1] = std::to_string(y1);
    row[wt::LineStrength] = "10.00";
    row[wt::LineStiffness] = "1000";
  }
  void GravityRect(int storey, int x1, int y1, int x2, int y2, int kind) {
    auto& n = m().GravityRectCount[storey];
    m().GravityRectList[storey][static_cast<size_t>(++n)] = {x1, y1, x2, y2, kind, 0, 0};
  }
  void SelfWeights(const std::string& floor1, const std::string& floor2, const std::string& roof) {
    m().GeneralItems[171] = floor1;
    m().GeneralItems[175] = floor2;
    m().GeneralItems[167] = roof;
  }
  void Shear(int storey, long double qi) {
    auto& r = m().Results.RequiredStrength;
    (storey == 1 ? r.StoreyShear1F : r.StoreyShear2F) = qi;
    r.StoreyShearTable[scQi][ShearTableRow(storey)] = qi;
  }
  // The steps of one storey as the driver runs them.
  void BalanceSteps(int storey) {
    CalcRigidityMoments(m(), storey);
    CalcRigidityCentre(m(), storey);
    CalcTorsionalStiffness(m(), storey);
    CalcEccentricityRatio(m(), storey);
  }

  static std::string Cents(long double x) { return FormatFloat("0.00", x); }
  std::string Cell(const char* grid, int c, int r) { return m().Results.Grid(grid).Cell(c, r); }

  // The text drawn at (x, y), or "<none>".
  static std::string TextAt(const RecordingCanvas& c, int x, int y) {
    for (const auto& call : c.Of(RecordingCanvas::Op::Text))
      if (call.pts[0] == TPoint{x, y}) return call.text;
    return "<none>";
  }

 private:
  std::unique_ptr<ProjectModel> model_;
};

}  // namespace clt::testing
