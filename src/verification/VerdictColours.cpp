/*
 * Clears every cell colour of the summary grid, then colours only the cells whose text reads as a
 * number on the wrong or right side of 1, so each call starts from a clean colouring. Empty or
 * unparsable cells stay uncoloured.
 */
#include "verification/VerdictColours.h"

#include "platform/Numbers.h"
#include "platform/StringGrid.h"

namespace clt {

namespace {

constexpr int kRatingRow = 8;
constexpr int kReductionRows[] = {4, 5};  // Fs, Fe

bool ValueOf(const StringGrid& g, int col, int row, long double& v) {
  const std::string text = g.Cell(col, row);
  return !text.empty() && TryStrToFloat(text, v);
}

}  // namespace

void ColourVerdictCells(StringGrid& summary, int storeyCount) {
  summary.ClearCellColors();
  long double v = 0;
  // Only one and two storeys have a rating column. Any other count gives -1, and the rating cell
  // is skipped.
  const int ratingCol = storeyCount == 1 ? 5 : storeyCount == 2 ? 6 : -1;
  if (ratingCol > 0 && ValueOf(summary, ratingCol, kRatingRow, v))
    summary.SetCellColor(ratingCol, kRatingRow, v >= 1.0L ? colors::clLime : colors::clYellow);
  for (int row : kReductionRows)
    for (int col = 1; col <= 8; ++col)
      if (ValueOf(summary, col, row, v) && v < 1.0L) summary.SetCellColor(col, row, colors::clYellow);
}

}  // namespace clt
