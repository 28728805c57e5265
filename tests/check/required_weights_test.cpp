/*
 * Checks CalcPartWeights, which multiplies each part's unit weight by its area into WeightTable,
 * with rows 1 to 3 holding load, area and weight in the part's column. With two storeys each
 * weight is rounded to three places. Parts 1 to 23 are summed into row 4, column 23, for the upper
 * storey, and parts 24 to 46 into column 46 for the first storey. One storey keeps a single
 * unrounded sum in column 23. Weighed parts are listed in grid StringGrid57, which the fixture
 * reads back five cells at a time.
 */
#include "platform/StringGrid.h"
#include "required_fixture.h"

namespace clt::testing {
namespace {

class PartWeights : public RequiredStrengthTest {
 protected:
  // Writes a part's unit load and area, column 1 only, into the two tables the step reads.
  void Part(int k, long double load, long double area) {
    m().UnitWeightTable[k][1] = load;
    m().PartAreaTable[k][1] = area;
  }
  const StringGrid& Grid() { return m().Results.Grid("StringGrid57"); }
  std::vector<std::string> Row(int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < 5; ++c) cells.push_back(Grid().Cell(c, r));
    return cells;
  }
  using Cells = std::vector<std::string>;
};

// 1.234 x 2.345 = 2.89373 rounds to 2.894, and the storey sums add the rounded values: parts 5 and
// 6 go to the upper storey and part 28 to the first.
TEST_F(PartWeights, TwoStoreysRoundEachPartWeightAndSumTheRoundedValues) {
  Part(5, 1.234L, 2.345L);
  Part(6, 1.234L, 2.345L);
  Part(28, 1.234L, 2.345L);
  CalcPartWeights(m());
  const auto& w = m().WeightTable;
  EXPECT_EQ(w[1][5], 1.234L);
  EXPECT_EQ(w[2][5], 2.345L);
  EXPECT_EQ(w[3][5], StrToFloat("2.894"));
  EXPECT_EQ(w[4][23], StrToFloat("2.894") + StrToFloat("2.894"));
  EXPECT_EQ(w[4][46], StrToFloat("2.894"));
}

// With one storey, column 23 carries the unrounded storey weight and column 46 is left alone.
TEST_F(PartWeights, OneStoreyKeepsThePartWeightUnrounded) {
  m().StoreyCount = 1;
  Part(5, 1.234L, 2.345L);
  m().WeightTable[4][46] = 77.0L;  // a two-storey leftover stays
  CalcPartWeights(m());
  EXPECT_EQ(m().WeightTable[3][5], 1.234L * 2.345L);
  EXPECT_EQ(At(m().WeightTable[3][5], "0.00000"), "2.89373");
  EXPECT_EQ(m().WeightTable[4][23], 1.234L * 2.345L);
  EXPECT_EQ(m().WeightTable[4][46], 77.0L);
  EXPECT_EQ(Row(1), (Cells{"外壁(1)-1F上", "1.234", "2.345", "2.894", ""}));
}

// A part with zero weight gets no row. Column four shows each storey's own sum in its last listed
// row: 2 + 4.9 for the upper storey and 3 + 9.8 for the first.
TEST_F(PartWeights, TheGridListsWeighedPartsWithTheStoreyWeightsInColumnFour) {
  Part(5, 1.0L, 2.0L);
  Part(15, 0.0L, 9.0L);  // snow: no weight, no row
  Part(23, 4.9L, 1.0L);
  Part(24, 1.0L, 3.0L);
  Part(46, 4.9L, 2.0L);
  CalcPartWeights(m());
  const StringGrid& g = Grid();
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(g.ColCount(), 5);
  EXPECT_EQ(g.FixedRows, 1);
  EXPECT_EQ(g.FixedCols, 0);
  EXPECT_EQ(Row(0), (Cells{"　部位", "単位自重", "面積(㎡)", "部位自重", "　計 (Wi)"}));
  EXPECT_EQ(Row(1), (Cells{"外壁(1)-2F上", "1.000", "2.000", "2.000", ""}));
  EXPECT_EQ(Row(2), (Cells{"積載(書庫・倉庫)", "4.900", "1.000", "4.900", "6.900"}));
  EXPECT_EQ(Row(3), (Cells{"外壁(1)-2F下", "1.000", "3.000", "3.000", ""}));
  EXPECT_EQ(Row(4), (Cells{"積載(書庫・倉庫)", "4.900", "2.000", "9.800", "12.800"}));
}

// The upper-storey weight closes the upper storey's rows even when its last
// part (library stack) is not weighed, which is the usual case.
TEST_F(PartWeights, TheUpperStoreyWeightShowsInItsLastWeighedRow) {
  Part(5, 1.0L, 2.0L);
  Part(17, 0.6L, 10.0L);
  Part(28, 1.0L, 3.0L);
  CalcPartWeights(m());
  EXPECT_EQ(Row(2), (Cells{"積載(居住・宿泊室)", "0.600", "10.000", "6.000", "8.000"}));
  EXPECT_EQ(Row(3), (Cells{"外壁(1)-1F上", "1.000", "3.000", "3.000", "3.000"}));
  EXPECT_EQ(Grid().Cell(4, 1), "");
}

// The grid is resized to the new, shorter list, and the one-storey weight 5 + 3 sits in an extra
// row below the parts.
TEST_F(PartWeights, OneStoreyShowsItsWeightInAnEmptyRowBelowTheParts) {
  // A longer list first: its rows must not show through the shorter one.
  for (int k = 5; k <= 11; ++k) Part(k, 1.0L, 1.0L);
  CalcPartWeights(m());
  m().StoreyCount = 1;
  for (int k = 6; k <= 11; ++k) Part(k, 0.0L, 0.0L);
  Part(5, 2.5L, 2.0L);
  Part(16, 0.3L, 10.0L);
  CalcPartWeights(m());
  EXPECT_EQ(Grid().RowCount(), 4);
  EXPECT_EQ(Row(1), (Cells{"外壁(1)-1F上", "2.500", "2.000", "5.000", ""}));
  EXPECT_EQ(Row(2), (Cells{"積載(バルコニー)", "0.300", "10.000", "3.000", ""}));
  EXPECT_EQ(Row(3), (Cells{"", "", "", "", "8.000"}));
}

// With no weighed part the two-storey grid keeps only its header, and the one-storey grid still
// adds its total row, left empty because the total is zero.
TEST_F(PartWeights, NothingWeighedLeavesTheHeaderAlone) {
  Part(5, 1.0L, 1.0L);
  CalcPartWeights(m());
  Part(5, 0.0L, 1.0L);
  CalcPartWeights(m());
  EXPECT_EQ(Grid().RowCount(), 1);
  EXPECT_EQ(Grid().FixedRows, 1);
  EXPECT_EQ(Row(0), (Cells{"　部位", "単位自重", "面積(㎡)", "部位自重", "　計 (Wi)"}));
  EXPECT_EQ(m().WeightTable[4][23], 0.0L);

  m().StoreyCount = 1;
  CalcPartWeights(m());
  EXPECT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(Row(1), (Cells{"", "", "", "", ""}));  // a zero weight shows as an empty cell
}

TEST_F(PartWeights, OtherStoreyCountsChangeNothing) {
  m().StoreyCount = 3;
  Part(5, 1.0L, 1.0L);
  CalcPartWeights(m());
  EXPECT_EQ(m().WeightTable[3][5], 0.0L);
}

}  // namespace
}  // namespace clt::testing
