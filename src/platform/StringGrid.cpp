/*
 * Keeps cell texts and colours in maps keyed by column and row, so only cells with text or a
 * colour take space; each change calls Notify.
 */
#include "platform/StringGrid.h"

namespace clt {

// Counts below 1 become 1: SetColCount(0) with FixedCols 2 gives one column and FixedCols 1.
void StringGrid::SetColCount(int n) {
  colCount_ = n < 1 ? 1 : n;
  if (FixedCols > colCount_) FixedCols = colCount_;
  Notify();
}
void StringGrid::SetRowCount(int n) {
  rowCount_ = n < 1 ? 1 : n;
  if (FixedRows > rowCount_) FixedRows = rowCount_;
  Notify();
}

int StringGrid::ColWidth(int col) const {
  auto it = ColWidths.find(col);
  return it == ColWidths.end() ? DefaultColWidth : it->second;
}
int StringGrid::RowHeight(int row) const {
  auto it = RowHeights.find(row);
  return it == RowHeights.end() ? DefaultRowHeight : it->second;
}

std::string StringGrid::Cell(int col, int row) const {
  // Cells outside the current counts read as empty, though SetCell keeps text beyond them, and
  // that text shows again once the counts grow.
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
  auto it = cells_.find({col, row});
  return it == cells_.end() ? std::string() : it->second;
}
void StringGrid::SetCell(int col, int row, const std::string& text) {
  if (col < 0 || row < 0) return;
  // Empty text erases the entry, so the map holds only non-empty cells.
  if (text.empty())
    cells_.erase({col, row});
  else
    cells_[{col, row}] = text;
  Notify();
}
void StringGrid::ClearCells() {
  cells_.clear();
  Notify();
}

bool StringGrid::HasCellColor(int col, int row) const { return colors_.count({col, row}) != 0; }
TColor StringGrid::CellColor(int col, int row) const {
  auto it = colors_.find({col, row});
  // A cell with no colour reads as white; HasCellColor tells it apart from one set to white.
  return it == colors_.end() ? colors::clWhite : it->second;
}
void StringGrid::SetCellColor(int col, int row, TColor c) {
  colors_[{col, row}] = c;
  Notify();
}
void StringGrid::ClearCellColor(int col, int row) {
  colors_.erase({col, row});
  Notify();
}
void StringGrid::ClearCellColors() {
  colors_.clear();
  Notify();
}

}  // namespace clt
