/*
 * Checks SumFrameLines, which adds the strength and stiffness of a storey's tabled CLT walls into
 * one element per grid line plus a storey total: element 205 for X walls and 127 for Y walls. Each
 * test places walls, builds the tables through Sum and reads the arrays back through S and K.
 */
#include <gtest/gtest.h>

#include <memory>

#include "check/FrameLineSums.h"
#include "check/WallTables.h"
#include "check_fixture.h"
#include "model/ProjectModel.h"

namespace clt::testing {
namespace {

class FrameLineSums : public ::testing::Test {
 protected:
  // Thickness choice "0" gives each CLT wall 15.00 kN and 1800 per metre, and without
  // InputCheckDone BuildWallTables builds no rows.
  void SetUp() override {
    m = std::make_unique<ProjectModel>();
    ResetProjectData(*m);
    m->GeneralItems[46] = m->GeneralItems[52] = "0";
    m->InputCheckDone = true;
  }
  // Storey 1 is always tabled and storey 2 only for a storey-2 sum, but only the chosen storey is
  // summed.
  void Sum(int storey = 1) {
    BuildWallTables(*m, 1);
    if (storey == 2) BuildWallTables(*m, 2);
    SumFrameLines(*m, storey, DirX);
    SumFrameLines(*m, storey, DirY);
  }
  long double S(int dir, int j, int storey = 1) { return m->LineStrength[storey][dir][j]; }
  long double K(int dir, int j, int storey = 1) { return m->LineStiffness[storey][dir][j]; }
  std::unique_ptr<ProjectModel> m;
};

TEST_F(FrameLineSums, TwoWallsOnOneLineAddIntoItsElement) {
  AddWall(*m, 1, DirX, 72, 1260, 180, 1260, wkExtClt);   // 40.95 / 4914
  AddWall(*m, 1, DirX, 252, 1260, 324, 1260, wkExtClt);  // 27.30 / 3276
  AddWall(*m, 1, DirY, 72, 1260, 72, 1152, wkExtClt);    // on X0: line 1
  // The sum rewrites the whole array, so this stale value must read zero afterwards.
  m->LineStrength[1][DirX][203] = 99.0L;                 // stale values go
  Sum();
  EXPECT_EQ(S(DirX, 204), 68.25L);  // Y0 is line 204
  EXPECT_EQ(K(DirX, 204), 8190.0L);
  EXPECT_EQ(S(DirX, 203), 0.0L);
  EXPECT_EQ(S(DirX, 205), 68.25L);
  EXPECT_EQ(K(DirX, 205), 8190.0L);
  EXPECT_EQ(S(DirY, 1), 40.95L);
  EXPECT_EQ(S(DirY, 127), 40.95L);
  EXPECT_EQ(S(DirY, 0), 0.0L);
}

// 18 plan units off a grid line move the index by three: y 1242 lands on 201 and x 90 on 4.
TEST_F(FrameLineSums, HalfModulePositionsFallOnALine) {
  AddWall(*m, 1, DirX, 72, 1242, 180, 1242, wkIntClt);  // half a module above Y0
  AddWall(*m, 1, DirY, 90, 1260, 90, 1152, wkIntClt);   // half a module right of X0
  Sum();
  EXPECT_EQ(S(DirX, 201), 40.95L);
  EXPECT_EQ(S(DirY, 4), 40.95L);
  EXPECT_EQ(K(DirY, 4), 4914.0L);
}

// The walls on y 36 and x 828 reach no line element but still add to the totals.
TEST_F(FrameLineSums, WallsOnTheTopAndRightGridLinesCountInTheTotalOnly) {
  AddWall(*m, 1, DirX, 72, 36, 180, 36, wkExtClt);
  AddWall(*m, 1, DirX, 72, 1260, 180, 1260, wkExtClt);
  AddWall(*m, 1, DirY, 828, 1260, 828, 1152, wkExtClt);
  Sum();
  long double lines = 0.0L;
  for (int j = 0; j <= 204; ++j) lines += S(DirX, j);
  EXPECT_EQ(lines, 40.95L);
  EXPECT_EQ(S(DirX, 205), 81.90L);
  for (int j = 0; j <= 126; ++j) EXPECT_EQ(S(DirY, j), 0.0L) << j;
  EXPECT_EQ(S(DirY, 127), 40.95L);
}

// Framed walls add nothing, and storey 2 is summed into its own arrays without touching storey 1.
TEST_F(FrameLineSums, StoreyWithoutCltWallsIsAllZeroAndStoreyTwoHasItsOwnArrays) {
  AddWall(*m, 1, DirX, 72, 1260, 180, 1260, wkExtFramed);
  AddWall(*m, 2, DirX, 72, 1260, 180, 1260, wkExtClt);
  m->StoreyCount = 2;
  Sum(2);
  SumFrameLines(*m, 1, DirX);
  for (int j = 0; j <= 208; ++j) EXPECT_EQ(S(DirX, j), 0.0L) << j;
  EXPECT_EQ(S(DirX, 204, 2), 40.95L);
  EXPECT_EQ(S(DirX, 205, 2), 40.95L);
}

}  // namespace
}  // namespace clt::testing
