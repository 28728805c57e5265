// A string grid as plain data: text cells by column and row, an extent
// (ColCount x RowCount) and cell colours. Results are written to and read
// from it without any window.
//
// Extent rules: the cell store is independent of the extent. Reading a cell
// outside the extent gives empty text; writing there is kept. Shrinking the
// extent hides cells without erasing them, so growing it again shows what
// they held (results of an earlier, longer run reappear unless the writer
// clears them, as the grid's users do).
#pragma once

#include <functional>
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
  // Counts below 1 become 1. A count that falls to its fixed count or below
  // makes every remaining column/row fixed: a result grid with nothing to
  // list keeps its header as a header (never fails, never turns the header
  // into a data row). Fixed counts never exceed the counts.
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedCols = 1, FixedRows = 1;
  int DefaultColWidth = 64, DefaultRowHeight = 24;
  std::map<int, int> ColWidths, RowHeights;  // overrides of the defaults
  int ColWidth(int col) const;   // override, else the default
  int RowHeight(int row) const;  // override, else the default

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

  // Called after every change of cells, colours or counts made through the
  // functions above (a view repaints on it).
  std::function<void()> OnDataChanged;

 private:
  void Notify() {
    if (OnDataChanged) OnDataChanged();
  }
  int colCount_, rowCount_;
  std::map<std::pair<int, int>, std::string> cells_;
  std::map<std::pair<int, int>, TColor> colors_;
};

}  // namespace clt
