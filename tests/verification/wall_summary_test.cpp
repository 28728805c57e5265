/*
 * Tests FillWallSummary, which copies one storey's X and Y wall tables into a single summary grid:
 * a header row, the X rows, a blank separator row, then the Y rows. The fixture writes rows 1
 * onward of each table with the same wall values, the given coordinates and subtotals, and sets
 * the row count, leaving row 0 as it is. The cases check the column layout and coordinate labels,
 * blank subtotals, empty directions, a shorter rerun clearing the grid and storeys without a
 * summary grid.
 */
#include "verification/WallSummary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ProjectModel.h"

namespace clt {
namespace {

// One wall table row as the input check leaves it: plan position, wall type,
// length, base and final values, the frame line's subtotals ("0" but in
// the line's last row) and the storey totals.
struct Wall {
  int x1, y1, x2, y2;
  // Subtotals default to "0", which the summary shows as an empty cell; only the last row of a
  // frame line or storey is given values.
  std::string lineStrength = "0", lineStiffness = "0";
  std::string storeyStrength = "0", storeyStiffness = "0";
};

class WallSummaryGrid : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
  ProjectModel& m = *model;
  void SetUp() override { ResetProjectData(m); }

  void Table(int storey, Dir dir, const std::vector<Wall>& walls) {
    TWallTable& t = m.WallTable[storey][dir];
    for (size_t i = 0; i < walls.size(); ++i) {
      const Wall& w = walls[i];
      // Table rows start at 1; row 0 is never written here.
      TWallTableRow& r = t[i + 1];
      // Cleared first, so no field of an earlier fill stays in a row written again.
      r.Clear();
      r[wt::X1] = std::to_string(w.x1);
      r[wt::Y1] = std::to_string(w.y1);
      r[wt::X2] = std::to_string(w.x2);
      r[wt::Y2] = std::to_string(w.y2);
      r[wt::WallType] = "外壁(1)";
      r[wt::Length] = "2.73";
      r[wt::BaseStrength] = "15.00";
      r[wt::BaseStiffness] = "3.00";
      r[wt::Strength] = "40.95";
      r[wt::Stiffness] = "8.19";
      r[wt::LineStrength] = w.lineStrength;
      r[wt::LineStiffness] = w.lineStiffness;
      r[wt::StoreyStrength] = w.storeyStrength;
      r[wt::StoreyStiffness] = w.storeyStiffness;
    }
    m.WallTableCount[storey][dir] = static_cast<int>(walls.size());
  }
  const StringGrid& Grid(const char* name) { return m.Results.Grid(name); }
};

// Seven rows: header, three X rows, separator, two Y rows. The labels fit (x − 72) / 36 and (1260
// − y) / 36: x 252 gives X5.00, y 1242 gives Y0.50, y 882 gives Y10.50.
TEST_F(WallSummaryGrid, ListsXThenYWithTotalsInEachBlocksLastRow) {
  Table(1, DirX,
        {{108, 1224, 216, 1224},
         {252, 1224, 324, 1224, "81.90", "16.38"},
         {72, 1242, 144, 1242, "40.95", "8.19", "122.85", "24.57"}});
  Table(1, DirY, {{162, 1260, 162, 1152}, {180, 882, 180, 774, "81.90", "16.38", "81.90", "16.38"}});
  FillWallSummary(m, 1);
  const StringGrid& g = Grid("StringGrid11");
  EXPECT_EQ(g.RowCount(), 7);
  EXPECT_EQ(g.ColCount(), 13);
  EXPECT_EQ(g.FixedRows, 1);
  const std::vector<std::string> heads = {"方向", "通", "始点", "仕様", "壁長", "基準耐", "基準剛",
                                          "耐力", "剛性", "耐小計", "剛小計", "耐力計", "剛性計"};
  for (int c = 0; c < 13; ++c) EXPECT_EQ(g.Cell(c, 0), heads[static_cast<size_t>(c)]);

  const std::vector<std::vector<std::string>> rows = {
      {"X", "Y1.00", "X1.00", "外壁(1)", "2.73", "15.00", "3.00", "40.95", "8.19", "", "", "", ""},
      {"X", "Y1.00", "X5.00", "外壁(1)", "2.73", "15.00", "3.00", "40.95", "8.19", "81.90", "16.38", "", ""},
      {"X", "Y0.50", "X0.00", "外壁(1)", "2.73", "15.00", "3.00", "40.95", "8.19", "40.95", "8.19", "122.85",
       "24.57"},
      {"", "", "", "", "", "", "", "", "", "", "", "", ""},
      {"Y", "X2.50", "Y0.00", "外壁(1)", "2.73", "15.00", "3.00", "40.95", "8.19", "", "", "", ""},
      {"Y", "X3.00", "Y10.50", "外壁(1)", "2.73", "15.00", "3.00", "40.95", "8.19", "81.90", "16.38", "81.90",
       "16.38"},
  };
  for (int r = 1; r <= 6; ++r)
    for (int c = 0; c < 13; ++c)
      EXPECT_EQ(g.Cell(c, r), rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c)]) << "row " << r << " col " << c;
}

// A row with all coordinates 0 comes out blank in columns 0 to 10, but its storey totals are still
// shown; 5 rows in all.
TEST_F(WallSummaryGrid, ARowWithoutWallStaysEmptyButTheLastKeepsTheTotals) {
  Table(2, DirX, {{108, 1224, 216, 1224}, {0, 0, 0, 0, "0", "0", "40.95", "8.19"}});
  Table(2, DirY, {{162, 1260, 162, 1152, "40.95", "8.19", "40.95", "8.19"}});
  FillWallSummary(m, 2);
  const StringGrid& g = Grid("StringGrid21");
  EXPECT_EQ(g.RowCount(), 5);
  for (int c = 0; c <= 10; ++c) EXPECT_EQ(g.Cell(c, 2), "") << c;
  EXPECT_EQ(g.Cell(11, 2), "40.95");
  EXPECT_EQ(g.Cell(12, 2), "8.19");
  EXPECT_EQ(g.Cell(0, 4), "Y");
}

// With X empty only the separator stays, at row 1, and Y starts at row 2; reversed, X takes row 1
// and row 2 is the blank separator. g is read again after the second fill.
TEST_F(WallSummaryGrid, NoWallInADirectionLeavesHeadAndSeparatorAlone) {
  // The wall tables keep their totals in row 0 when a direction is empty.
  m.WallTable[1][DirX][0][wt::StoreyStrength] = "0.00";
  m.WallTable[1][DirY][0][wt::StoreyStrength] = "0.00";
  Table(1, DirY, {{162, 1260, 162, 1152, "40.95", "8.19", "40.95", "8.19"}});
  FillWallSummary(m, 1);
  const StringGrid& g = Grid("StringGrid11");
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.Cell(11, 0), "耐力計");
  EXPECT_EQ(g.Cell(12, 0), "剛性計");
  EXPECT_EQ(g.Cell(11, 1), "");
  EXPECT_EQ(g.Cell(11, 2), "40.95");

  Table(1, DirX, {{108, 1224, 216, 1224, "40.95", "8.19", "40.95", "8.19"}});
  Table(1, DirY, {});
  FillWallSummary(m, 1);
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.Cell(11, 1), "40.95");
  for (int c = 0; c < 13; ++c) EXPECT_EQ(g.Cell(c, 2), "") << c;
}

// The second run has one X row and no Y rows; the grid is then enlarged to 6 rows to see that rows
// 2 to 5 hold no text from the first run.
TEST_F(WallSummaryGrid, AShorterRunLeavesNothingOfTheLongerOneBehind) {
  Table(1, DirX, {{108, 1224, 216, 1224}, {108, 1188, 216, 1188}, {108, 1152, 216, 1152}});
  Table(1, DirY, {{162, 1260, 162, 1152}});
  FillWallSummary(m, 1);
  Table(1, DirX, {{108, 1224, 216, 1224}});
  Table(1, DirY, {});
  FillWallSummary(m, 1);
  StringGrid& g = m.Results.Grid("StringGrid11");
  g.SetRowCount(6);
  for (int r = 2; r < 6; ++r)
    for (int c = 0; c < 13; ++c) EXPECT_EQ(g.Cell(c, r), "") << r << "," << c;
}

// Storey 3 gets no summary grid and storey 4 has no grid name.
TEST_F(WallSummaryGrid, StoreysWithoutASummaryGridAreLeftAlone) {
  Table(3, DirX, {{108, 1224, 216, 1224}});
  FillWallSummary(m, 3);
  EXPECT_EQ(m.Results.FindGrid("StringGrid31"), nullptr);
  EXPECT_EQ(WallSummaryGridName(4), "");
}

}  // namespace
}  // namespace clt
