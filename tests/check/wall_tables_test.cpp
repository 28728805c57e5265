/*
 * Checks BuildWallTables, which sorts a storey's wall and opening lists in place. It turns each
 * CLT wall of at least one grid module into a row of text cells in WallTable[storey][dir]. Each
 * row holds the wall's length and its strength and stiffness per metre and in total, with a
 * subtotal in the last row of each grid line and the storey total in the last row overall. The
 * fixture resets the model, sets the thickness choices in items 46 and 52 (46 is the one for
 * exterior walls) and marks the input check done. The tests read rows back through Row, Count and
 * Positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "check/WallTables.h"
#include "check_fixture.h"
#include "model/ProjectModel.h"

namespace clt::testing {
namespace {

class WallTables : public ::testing::Test {
 protected:
  void SetUp() override {
    m = std::make_unique<ProjectModel>();
    ResetProjectData(*m);
    m->GeneralItems[46] = "0";
    m->GeneralItems[52] = "0";
    m->InputCheckDone = true;
  }
  void Build(int storeys = 1) {
    for (int s = 1; s <= storeys; ++s) BuildWallTables(*m, s);
  }
  const TWallTableRow& Row(int storey, int dir, int r) { return m->WallTable[storey][dir][r]; }
  int Count(int storey, int dir) { return m->WallTableCount[storey][dir]; }
  // Columns 1, 2 (position) of rows 1..count.
  std::vector<std::string> Positions(int storey, int dir) {
    std::vector<std::string> out;
    for (int r = 1; r <= Count(storey, dir); ++r) out.push_back(Row(storey, dir, r)[1] + "," + Row(storey, dir, r)[2]);
    return out;
  }
  std::unique_ptr<ProjectModel> m;
};

TEST_F(WallTables, WorkedRowOfThreeModulesAtEachGridModule) {
  struct Case {
    int module;
    const char *length, *strength, *stiffness;
  };
  // At 910, three modules are 2.73 m, and 2.73 x 15.00 = 40.95 and x 1800 = 4914. At 990 and 1080
  // they are 2.97 and 3.24 m.
  const Case cases[] = {{910, "2.73", "40.95", "4914"}, {990, "2.97", "44.55", "5346"}, {1080, "3.24", "48.60", "5832"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    SetUp();
    m->GridModule = c.module;
    AddWall(*m, 1, DirX, 72, 1260, 180, 1260, wkExtClt);
    Build();
    ASSERT_EQ(Count(1, DirX), 1);
    const TWallTableRow& row = Row(1, DirX, 1);
    EXPECT_EQ(row[5], "外壁(1)");
    EXPECT_EQ(row[7], c.length);
    EXPECT_EQ(row[8], "15.00");
    EXPECT_EQ(row[9], "1800");
    EXPECT_EQ(row[19], "15.00");
    EXPECT_EQ(row[20], "1800");
    EXPECT_EQ(row[21], c.length);
    EXPECT_EQ(row[22], c.strength);
    EXPECT_EQ(row[23], c.stiffness);
    EXPECT_EQ(row[24], c.strength);  // the line's only wall carries its subtotal
    EXPECT_EQ(row[25], c.stiffness);
    EXPECT_EQ(row[26], c.strength);  // and the storey total
    EXPECT_EQ(row[27], c.stiffness);
    // Columns that hold none of the wall's data read "0".
    for (int col : {6, 10, 18, 28, 42}) EXPECT_EQ(row[col], "0") << col;
  }
}

// Choice "2" for exterior walls gives 45.00 and 5400 per metre, while the interior wall keeps
// 15.00 and 1800.
TEST_F(WallTables, ThicknessChoicesOfExteriorAndInteriorWallsActIndependently) {
  m->GeneralItems[46] = "2";
  m->GeneralItems[52] = "0";
  AddWall(*m, 1, DirX, 72, 1260, 180, 1260, wkExtClt);
  AddWall(*m, 1, DirX, 72, 1116, 180, 1116, wkIntClt);
  Build();
  ASSERT_EQ(Count(1, DirX), 2);
  EXPECT_EQ(Row(1, DirX, 1)[5], "内壁(1)");  // y 1116 sorts before y 1260
  EXPECT_EQ(Row(1, DirX, 1)[8], "15.00");
  EXPECT_EQ(Row(1, DirX, 1)[9], "1800");
  EXPECT_EQ(Row(1, DirX, 2)[8], "45.00");
  EXPECT_EQ(Row(1, DirX, 2)[9], "5400");
}

// X walls sort by y, then x, and Y walls sort by x, then by y from high to low. Only the last row
// of a line carries its subtotal and the others show "0". Only the last row overall carries the
// total: 27.30 + 54.60 = 81.90.
TEST_F(WallTables, RowsRunByLineThenAlongItWithSubtotalsInEachLinesLastRow) {
  AddWall(*m, 1, DirX, 252, 1260, 324, 1260, wkExtClt);
  AddWall(*m, 1, DirX, 72, 1116, 144, 1116, wkIntClt);
  AddWall(*m, 1, DirX, 72, 1260, 144, 1260, wkExtClt);
  AddWall(*m, 1, DirY, 432, 1260, 432, 1188, wkExtClt);
  AddWall(*m, 1, DirY, 72, 1116, 72, 1044, wkExtClt);
  AddWall(*m, 1, DirY, 72, 1260, 72, 1188, wkExtClt);
  Build();
  EXPECT_EQ(Positions(1, DirX), (std::vector<std::string>{"72,1116", "72,1260", "252,1260"}));
  // Y walls of one line from the bottom of the plan upwards.
  EXPECT_EQ(Positions(1, DirY), (std::vector<std::string>{"72,1260", "72,1116", "432,1260"}));
  // Two modules at 910: 1.82 m, 27.30 kN, 3276.
  const TWallTable& xs = m->WallTable[1][DirX];
  EXPECT_EQ(xs[1][24], "27.30");
  EXPECT_EQ(xs[2][24], "0");
  EXPECT_EQ(xs[2][25], "0");
  EXPECT_EQ(xs[3][24], "54.60");
  EXPECT_EQ(xs[3][25], "6552");
  EXPECT_EQ(xs[2][26], "0");
  EXPECT_EQ(xs[3][26], "81.90");
  EXPECT_EQ(xs[3][27], "9828");
  EXPECT_EQ(xs[0][26], "0");
}

// Framed walls and walls shorter than one module (36 plan units) get no row, and the remaining
// rows close up, leaving the tail rows at "0".
TEST_F(WallTables, FramedAndShortWallsLeaveNoGap) {
  AddWall(*m, 1, DirX, 72, 1260, 108, 1260, wkExtClt);    // exactly one module: kept
  AddWall(*m, 1, DirX, 144, 1260, 288, 1260, wkExtFramed);
  AddWall(*m, 1, DirX, 288, 1260, 306, 1260, wkExtClt);   // half a module: dropped
  AddWall(*m, 1, DirX, 360, 1260, 432, 1260, wkIntFramed);
  AddWall(*m, 1, DirX, 432, 1260, 540, 1260, wkIntClt);
  Build();
  EXPECT_EQ(Count(1, DirX), 2);
  EXPECT_EQ(Positions(1, DirX), (std::vector<std::string>{"72,1260", "432,1260"}));
  for (int r = 3; r <= 5; ++r)
    for (int c = 1; c <= 27; ++c) EXPECT_EQ(Row(1, DirX, r)[c], "0") << r << "," << c;
  EXPECT_EQ(Row(1, DirX, 1)[7], "0.91");
}

// With no CLT wall both counts are zero and the zero totals go to row 0, formatted "0.00" and "0".
TEST_F(WallTables, EmptyStoreyHasItsTotalsInRowZero) {
  AddWall(*m, 1, DirY, 72, 1260, 72, 1116, wkExtFramed);
  Build();
  EXPECT_EQ(Count(1, DirX), 0);
  EXPECT_EQ(Count(1, DirY), 0);
  for (int d : {DirX, DirY}) {
    EXPECT_EQ(Row(1, d, 0)[26], "0.00");
    EXPECT_EQ(Row(1, d, 0)[27], "0");
  }
  EXPECT_EQ(Row(1, DirY, 1)[1], "0");
}

// The plan lists themselves are sorted, framed walls included. Sub moves with its wall while Mark
// stays with the slot, as the two expected records show.
TEST_F(WallTables, PlanListsStaySortedWithMarksInTheirSlots) {
  AddWall(*m, 2, DirX, 72, 1260, 180, 1260, wkExtClt);
  AddWall(*m, 2, DirX, 72, 972, 180, 972, wkIntFramed);
  m->WallList[2][DirX][1].Mark = 1;
  m->WallList[2][DirX][1].Sub = 7;
  AddWall(*m, 2, DirY, 432, 1260, 432, 1152, wkExtClt);
  AddWall(*m, 2, DirY, 72, 1260, 72, 1152, wkExtClt);
  m->OpeningList[2][DirX][1] = TWallRec{180, 1260, 252, 1260, okExtWindow, 0, 0};
  m->OpeningList[2][DirX][2] = TWallRec{180, 972, 252, 972, okExtWindow, 0, 0};
  m->OpeningCount[2][DirX] = 2;
  Build(2);
  const auto& xs = m->WallList[2][DirX];
  EXPECT_EQ(xs[1], (TWallRec{72, 972, 180, 972, wkIntFramed, 0, 1}));  // Mark stayed in slot 1
  EXPECT_EQ(xs[2], (TWallRec{72, 1260, 180, 1260, wkExtClt, 7, 0}));
  EXPECT_EQ(m->WallList[2][DirY][1].X1, 72);
  EXPECT_EQ(m->OpeningList[2][DirX][1].Y1, 972);
}

// Openings sort like X walls, by y and then x, on storey 1 as well.
TEST_F(WallTables, FirstStoreyOpeningsAlongOneLineSortByX) {
  m->OpeningList[1][DirX][1] = TWallRec{324, 1260, 360, 1260, okExtWindow, 0, 0};
  m->OpeningList[1][DirX][2] = TWallRec{108, 1260, 144, 1260, okExtWindow, 0, 0};
  m->OpeningList[1][DirX][3] = TWallRec{108, 972, 144, 972, okExtWindow, 0, 0};
  m->OpeningCount[1][DirX] = 3;
  Build();
  const auto& os = m->OpeningList[1][DirX];
  EXPECT_EQ(os[1].Y1, 972);
  EXPECT_EQ(os[2].X1, 108);
  EXPECT_EQ(os[3].X1, 324);
}

// Rebuilding from the sorted lists gives identical tables, and building storey 1 alone resets
// storey 2's tables and counts.
TEST_F(WallTables, RebuildingGivesTheSameTablesAndStoreyTwoAfterStoreyOne) {
  AddBoxWalls(*m, 1);
  AddBoxWalls(*m, 2);
  AddWall(*m, 2, DirY, 252, 1260, 252, 1116, wkIntClt);
  m->StoreyCount = 2;
  Build(2);
  const WallTableSet first = m->WallTable;
  const WallTableCounts counts = m->WallTableCount;
  EXPECT_EQ(counts[2][DirY], 3);
  Build(2);
  EXPECT_TRUE(m->WallTable == first);
  EXPECT_EQ(m->WallTableCount, counts);
  // A one-storey check clears the second storey's tables.
  Build(1);
  EXPECT_EQ(m->WallTableCount[2][DirY], 0);
  EXPECT_EQ(m->WallTable[2][DirY][1][1], "0");
}

TEST_F(WallTables, AFullListIsSortedToItsLastRecord) {
  // 100 walls of one module entered from the bottom of the plan up and from
  // right to left: the last record must travel all the way to row 1.
  for (int i = 0; i < kWallRows; ++i) {
    // Wall i 99 is entered last at 72,72 and must sort to row 1. The last row then holds 100 x
    // 0.91 x 15 = 1365.00 and 100 x 0.91 x 1800 = 163800.
    const int y = 756 - 36 * (i / 5), x = 648 - 144 * (i % 5);
    AddWall(*m, 1, DirX, x, y, x + 36, y, wkExtClt);
  }
  Build();
  ASSERT_EQ(Count(1, DirX), 100);
  EXPECT_EQ(Positions(1, DirX).front(), "72,72");
  EXPECT_EQ(Positions(1, DirX).back(), "648,756");
  EXPECT_EQ(m->WallList[1][DirX][100].Y1, 756);
  EXPECT_EQ(Row(1, DirX, 100)[26], "1365.00");  // 100 x 0.91 x 15
  EXPECT_EQ(Row(1, DirX, 100)[27], "163800");
}

// Only rows 1..count hold walls: a row outside them (row 0, or a row left
// behind a lowered count) is not built, counted or sorted, and stays where
// it is; the tables are those of the plan with that row erased.
TEST_F(WallTables, RowsOutsideTheCountAreNoWalls) {
  AddWall(*m, 2, DirX, 72, 1260, 180, 1260, wkExtClt);
  AddWall(*m, 2, DirX, 72, 972, 180, 972, wkExtClt);
  AddWall(*m, 2, DirY, 72, 1260, 72, 1152, wkExtClt);
  m->OpeningList[1][DirX][1] = TWallRec{324, 1260, 360, 1260, okExtWindow, 0, 0};
  m->OpeningList[1][DirX][2] = TWallRec{144, 1260, 180, 1260, okExtWindow, 0, 0};
  m->OpeningCount[1][DirX] = 2;
  // The copy is taken before the out-of-count rows are planted, so once its Y row 1 is erased and
  // its Y count lowered it is the plan without them.
  auto erased = std::make_unique<ProjectModel>(*m);

  const TWallRec leftX{72, 900, 180, 900, wkExtClt, 0, 0}, rowZero{72, 800, 180, 800, wkIntClt, 0, 0};
  const TWallRec leftY = m->WallList[2][DirY][1], leftOpening{72, 1260, 108, 1260, okExtWindow, 0, 0};
  m->WallList[2][DirX][3] = leftX;
  m->WallList[2][DirX][0] = rowZero;
  m->WallCount[2][DirY] = 0;  // lowered with its row left
  erased->WallList[2][DirY][1] = TWallRec{};
  erased->WallCount[2][DirY] = 0;
  m->OpeningList[1][DirX][3] = leftOpening;

  Build(2);
  BuildWallTables(*erased, 1);
  BuildWallTables(*erased, 2);
  EXPECT_EQ(Count(2, DirX), 2);
  EXPECT_EQ(Count(2, DirY), 0);
  // The planted rows change neither tables nor counts. Sorting moves only rows 1 to count, so row
  // 0 and the rows past the count stay where they were.
  EXPECT_TRUE(m->WallTable == erased->WallTable);
  EXPECT_EQ(m->WallTableCount, erased->WallTableCount);
  EXPECT_EQ(m->WallList[2][DirX][1].Y1, 972);
  EXPECT_EQ(m->WallList[2][DirX][3], leftX);
  EXPECT_EQ(m->WallList[2][DirX][0], rowZero);
  EXPECT_EQ(m->WallList[2][DirY][1], leftY);
  EXPECT_EQ(m->OpeningList[1][DirX][1].X1, 144);
  EXPECT_EQ(m->OpeningList[1][DirX][3], leftOpening);
}

// Without InputCheckDone no row is built and the lists stay unsorted, yet the element curve table
// is still rebuilt.
TEST_F(WallTables, NothingIsBuiltWithoutAPendingCheck) {
  AddBoxWalls(*m, 1);
  m->InputCheckDone = false;
  m->ElementCurveTable[0][1] = "stale";
  Build();
  EXPECT_EQ(Count(1, DirX), 0);
  EXPECT_EQ(m->WallList[1][DirX][1].Y1, 1260);  // unsorted
  EXPECT_NE(m->ElementCurveTable[0][1], "stale");  // the curve table is rebuilt anyway
}

// An exterior choice of -1 gives the exterior CLT wall no strength, so it gets no row and the
// interior wall is the only one.
TEST_F(WallTables, ThicknessChoiceOutsideTheListGivesTheWallNoStrength) {
  m->GeneralItems[46] = "-1";
  AddWall(*m, 1, DirX, 72, 1260, 180, 1260, wkExtClt);
  AddWall(*m, 1, DirX, 72, 972, 180, 972, wkIntClt);
  Build();
  ASSERT_EQ(Count(1, DirX), 1);
  EXPECT_EQ(Row(1, DirX, 1)[5], "内壁(1)");
}

}  // namespace
}  // namespace clt::testing
