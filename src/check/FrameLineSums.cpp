#include "check/FrameLineSums.h"

#include "model/ProjectModel.h"
#include "platform/Numbers.h"

namespace clt {

namespace {

// Per direction: the line column of the table, the last line number, the
// plan position of line 0 (line j lies at base + 6j), the total slot and the
// last element of the arrays.
struct LineLayout {
  int LineCol, LastLine, Base, TotalSlot, LastElement;
};
constexpr LineLayout kLayout[2] = {
    {wt::Y1, 204, 36, 205, 208},  // X: lines along X at y = 6j + 36, j = 204 is Y0
    {wt::X1, 126, 66, 127, 128},  // Y: lines along Y at x = 6j + 66, j = 1 is X0
};

}  // namespace

void SumFrameLines(ProjectModel& m, int storey, int dir) {
  const LineLayout& L = kLayout[dir];
  auto& strength = m.LineStrength[static_cast<size_t>(storey)][static_cast<size_t>(dir)];
  auto& stiffness = m.LineStiffness[static_cast<size_t>(storey)][static_cast<size_t>(dir)];
  for (int j = 0; j <= L.LastElement; ++j) strength[static_cast<size_t>(j)] = stiffness[static_cast<size_t>(j)] = 0.0L;

  const TWallTable& table = m.WallTable[static_cast<size_t>(storey)][static_cast<size_t>(dir)];
  const int n = m.WallTableCount[static_cast<size_t>(storey)][static_cast<size_t>(dir)];
  for (int r = 1; r <= n; ++r) {
    const TWallTableRow& row = table[static_cast<size_t>(r)];
    // A position between lines or beyond the last one (the top grid line,
    // the right grid line X21) belongs to no line: it counts in the total only.
    const int offset = StrToInt(row[L.LineCol]) - L.Base;
    const int j = offset / 6;
    if (offset % 6 == 0 && j >= 1 && j <= L.LastLine) {
      strength[static_cast<size_t>(j)] += StrToFloat(row[wt::LineStrength]);
      stiffness[static_cast<size_t>(j)] += StrToInt(row[wt::LineStiffness]);
    }
  }
  for (int r = 1; r <= n; ++r) {
    const TWallTableRow& row = table[static_cast<size_t>(r)];
    strength[static_cast<size_t>(L.TotalSlot)] += StrToFloat(row[wt::StoreyStrength]);
    stiffness[static_cast<size_t>(L.TotalSlot)] += StrToInt(row[wt::StoreyStiffness]);
  }
}

}  // namespace clt
