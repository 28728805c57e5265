// Typed values that the limit strength calculation keeps for the later steps and for printing:
// the frame and curve tables per storey and direction, the direction buttons and the notes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace clt {

// A fixed-size table of text cells [row][column], every cell holding the
// reset text until a step writes it. The limit strength tables are text, as
// every later step reads the rounded texts back.
class LimitTextTable {
 public:
  // Every cell := text. A table reset to the same shape and text again only
  // rewrites the rows written since (the others still hold the text).
  void Reset(int rows, int cols, const std::string& text) {
    if (rows == rows_ && cols == cols_ && text == resetText_) {
      std::fill(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(Index(written_, 0)), text);
    } else {
      rows_ = rows;
      cols_ = cols;
      resetText_ = text;
      cells_.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), text);
    }
    written_ = 0;
  }
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  std::string& At(int row, int col) {
    if (row >= written_) written_ = row + 1;
    return cells_[Index(row, col)];
  }
  const std::string& At(int row, int col) const { return cells_[Index(row, col)]; }

 private:
  size_t Index(int row, int col) const {
    return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
  }
  int rows_ = 0, cols_ = 0;
  int written_ = 0;  // rows 0..written_-1 may differ from the reset text
  std::string resetText_;
  std::vector<std::string> cells_;
};

struct LimitStrengthValues {
  // [storey 1..2][DirX = 0 / DirY = 1]; storey 0 unused.
  template <class T> using PerStoreyDir = std::array<std::array<T, 2>, 3>;

  // Frame skeleton curves: the working table of the walls, the element and
  // frame table (rows 1..SkeletonRowCount, one all "-1" row among them).
  PerStoreyDir<LimitTextTable> FrameWallTable, SkeletonTable;
  PerStoreyDir<int> FrameWallCount{}, SkeletonRowCount{};

  // Storey load-deformation curves: one row per frame; the storey curve is
  // columns 8..12 of row StoreyCurveCount of the storey-curve table.
  PerStoreyDir<LimitTextTable> FrameCurveTable, StoreyCurveTable;
  PerStoreyDir<int> FrameCurveCount{}, StoreyCurveCount{};

  // The direction buttons of the one-storey response tab.
  std::string Button1Caption, Button2Caption;
  bool Button1Enabled = false, Button2Enabled = false;

  // Why a direction got no score, one line per direction that could not be
  // evaluated ([DirX], [DirY]; empty when it was evaluated). The one-storey
  // and the two-storey response tab show them below their tables.
  std::array<std::string, 2> OneStoreyNote, TwoStoreyNote;
  // The per-storey tables of the two-storey response (StringGrid69 / 70)
  // are made enabled and visible once written.
  std::array<bool, 2> PerStoreyTableShown{};
};

}  // namespace clt
