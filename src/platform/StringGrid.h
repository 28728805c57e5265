// A string grid as plain data: text cells by column and row, an extent
// (ColCount x RowCount) and cell colours. Results are written to and read
// from it without any window.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

namespace clt {

class StringGrid {
 public:
  StringGrid(int colCount = 5, int rowCount = 5) : colCount_(colCount), rowCount_(rowCount) {}

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedCols = 1, FixedRows = 1;
  int DefaultColWidth = 64, DefaultRowHeight = 24;
  std::map<int, int> ColWidths, RowHeights;  // overrides of the defaults

  // A cell outside the current extent reads as empty text; writing there is
  // kept and shows once the extent grows to include it.
  std::string Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);
  void ClearCells();

  // Background colour of a cell (none: the grid's default).
  bool HasCellColor(int col, int row) const;
  TColor CellColor(int col, int row) const;
  void SetCellColor(int col, int row, TColor c);
  void ClearCellColor(int col, int row);
  void ClearCellColors();

 private:
  int colCount_, rowCount_;
  std::map<std::pair<int, int>, std::string> cells_;
  std::map<std::pair<int, int>, TColor> colors_;
};

}  // namespace clt
