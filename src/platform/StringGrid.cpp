#include "platform/StringGrid.h"

namespace clt {

void StringGrid::SetColCount(int n) { colCount_ = n < 1 ? 1 : n; }
void StringGrid::SetRowCount(int n) { rowCount_ = n < 1 ? 1 : n; }

std::string StringGrid::Cell(int col, int row) const {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
  auto it = cells_.find({col, row});
  return it == cells_.end() ? std::string() : it->second;
}
void StringGrid::SetCell(int col, int row, const std::string& text) {
  if (col < 0 || row < 0) return;
  if (text.empty())
    cells_.erase({col, row});
  else
    cells_[{col, row}] = text;
}
void StringGrid::ClearCells() { cells_.clear(); }

bool StringGrid::HasCellColor(int col, int row) const { return colors_.count({col, row}) != 0; }
TColor StringGrid::CellColor(int col, int row) const {
  auto it = colors_.find({col, row});
  return it == colors_.end() ? colors::clWhite : it->second;
}
void StringGrid::SetCellColor(int col, int row, TColor c) { colors_[{col, row}] = c; }
void StringGrid::ClearCellColor(int col, int row) { colors_.erase({col, row}); }
void StringGrid::ClearCellColors() { colors_.clear(); }

}  // namespace clt
