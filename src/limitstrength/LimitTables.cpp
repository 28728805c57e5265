/*
 * Shared number helpers of the limit strength steps. The R functions round through a display mask
 * and return the rounded value, and F2 returns the text.
 */
#include "limitstrength/LimitTables.h"

#include "platform/Numbers.h"
#include "platform/StringGrid.h"

namespace clt::limit {

long double Num(const std::string& text) { return StrToFloat(text); }
long double R0(long double v) { return RoundToMask("0", v); }
long double R2(long double v) { return RoundToMask("0.00", v); }
long double R3(long double v) { return RoundToMask("0.000", v); }
std::string F2(long double v) { return FormatFloat("0.00", v); }

void ShapeGrid(StringGrid& g, int cols, int rows, int fixedCols) {
  g.ClearCells();
  g.SetColCount(cols);
  g.SetRowCount(rows);
  g.FixedRows = 1;
  g.FixedCols = fixedCols;
  g.DefaultRowHeight = 18;
  // Cleared so that row heights left by an earlier run give way to the 18-pixel default.
  g.RowHeights.clear();
}

}  // namespace clt::limit
