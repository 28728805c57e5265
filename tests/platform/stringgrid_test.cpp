#include "platform/StringGrid.h"

#include <gtest/gtest.h>

namespace clt {
namespace {

TEST(StringGrid, CellsOutsideTheExtentReadEmptyButAreKept) {
  StringGrid g(13, 7);
  g.SetCell(12, 6, "剛性計");
  g.SetCell(3, 10, "beyond");  // written before the grid grows
  EXPECT_EQ(g.Cell(12, 6), "剛性計");
  EXPECT_EQ(g.Cell(3, 10), "");

  g.SetRowCount(4);  // a shorter run: the old rows are hidden, not erased
  EXPECT_EQ(g.Cell(12, 6), "");
  g.SetRowCount(11);
  EXPECT_EQ(g.Cell(12, 6), "剛性計");
  EXPECT_EQ(g.Cell(3, 10), "beyond");

  g.SetColCount(12);
  EXPECT_EQ(g.Cell(12, 6), "");
  EXPECT_EQ(g.Cell(13, 0), "");
  for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {-5, -5}}) {
    g.SetCell(c, r, "x");  // ignored
    EXPECT_EQ(g.Cell(c, r), "");
  }
}

TEST(StringGrid, ClearingEmptiesHiddenCellsToo) {
  StringGrid g(5, 5);
  g.SetCell(1, 1, "a");
  g.SetCell(4, 20, "hidden");
  g.SetCell(1, 1, "");
  EXPECT_EQ(g.Cell(1, 1), "");
  g.ClearCells();
  g.SetRowCount(30);
  EXPECT_EQ(g.Cell(4, 20), "");
}

TEST(StringGrid, CountsStayPositiveAndFixedCountsFollowThem) {
  StringGrid g(17, 10);
  g.FixedCols = 1;
  g.FixedRows = 1;
  g.SetRowCount(0);
  g.SetColCount(-3);
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.ColCount(), 1);
  EXPECT_EQ(g.FixedRows, 1);  // the header alone stays a header
  EXPECT_EQ(g.FixedCols, 1);

  g.FixedRows = 3;
  g.FixedCols = 2;
  g.SetRowCount(2);  // falling below the fixed count: every row is fixed
  g.SetColCount(5);
  EXPECT_EQ(g.FixedRows, 2);
  EXPECT_EQ(g.FixedCols, 2);
  g.SetRowCount(9);  // growing again keeps the fixed count it had
  EXPECT_EQ(g.FixedRows, 2);
}

TEST(StringGrid, AHeaderOnlyGridKeepsItsHeaderFixed) {
  StringGrid g(5, 13);
  g.FixedRows = 1;
  g.SetCell(0, 0, "　部位");
  g.SetRowCount(1);  // a list with nothing in it
  g.FixedRows = 1;   // a writer restating its design is no error
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.FixedRows, 1);
  EXPECT_EQ(g.Cell(0, 0), "　部位");
}

TEST(StringGrid, CellColoursAndSizesFallBackToDefaults) {
  StringGrid g(9, 9);
  EXPECT_FALSE(g.HasCellColor(5, 8));
  EXPECT_EQ(g.CellColor(5, 8), colors::clWhite);
  g.SetCellColor(5, 8, colors::clLime);
  g.SetCellColor(1, 4, colors::clYellow);
  EXPECT_TRUE(g.HasCellColor(5, 8));
  EXPECT_EQ(g.CellColor(5, 8), colors::clLime);
  g.ClearCellColor(5, 8);
  EXPECT_FALSE(g.HasCellColor(5, 8));
  EXPECT_TRUE(g.HasCellColor(1, 4));
  g.ClearCellColors();
  EXPECT_FALSE(g.HasCellColor(1, 4));

  g.DefaultRowHeight = 18;
  g.ColWidths[2] = 51;
  EXPECT_EQ(g.ColWidth(2), 51);
  EXPECT_EQ(g.ColWidth(3), g.DefaultColWidth);
  EXPECT_EQ(g.RowHeight(0), 18);
}

TEST(StringGrid, ReportsEveryChange) {
  StringGrid g;
  int changes = 0;
  g.OnDataChanged = [&] { ++changes; };
  g.SetCell(1, 1, "x");
  g.SetRowCount(8);
  g.SetColCount(3);
  g.SetCellColor(0, 0, colors::clRed);
  g.ClearCellColor(0, 0);
  g.ClearCellColors();
  g.ClearCells();
  EXPECT_EQ(changes, 7);
  g.Cell(1, 1);
  g.HasCellColor(0, 0);
  EXPECT_EQ(changes, 7);
}

}  // namespace
}  // namespace clt
