/*
 * Helpers that the one- and two-storey response calculations share: storey loads at the five drift
 * angles, a division that raises NoScore on a zero divisor, the note for an unscored direction,
 * and the response grid headings.
 */
#include "limitstrength/ResponseCommon.h"

#include "limitstrength/LimitTables.h"
#include "model/ProjectModel.h"
#include "platform/StringGrid.h"

namespace clt::limit {

std::array<long double, 6> StoreyLoads(const ProjectModel& m, int storey, int dir) {
  std::array<long double, 6> q{};
  const LimitStrengthValues& v = m.Results.LimitStrength;
  const LimitTextTable& t = v.StoreyCurveTable[storey][dir];
  const int r = v.StoreyCurveCount[storey][dir];
  // A count at or past the table's rows means the curve table was never filled, so all loads stay
  // 0.
  if (r >= t.Rows()) return q;  // never built
  // Row r is the storey's last curve row. Columns 8..12 give the loads for 1/200..1/15 at indices
  // 1..5, and a column-1 value of -1 or less leaves them at 0.
  if (Num(t.At(r, 1)) > -1)
    for (int j = 1; j <= 5; ++j) q[static_cast<size_t>(j)] = Num(t.At(r, 7 + j));
  return q;
}

long double Divide(long double a, long double b, const std::string& why) {
  if (b == 0) throw NoScore(why);
  return a / b;
}

std::string NoScoreNote(int dir, const std::string& why) {
  return std::string(Direction(dir).DirText) + "方向：" + why + "ため評価できません（評点 0.00、NG）。";
}

std::string StoreyName(int storey) { return storey == 1 ? "1階" : "2階"; }

void WriteResponseHeadings(StringGrid& g, const std::vector<const char*>& labels) {
  // One heading row plus one row per label, with the label column and five drift columns.
  ShapeGrid(g, 6, static_cast<int>(labels.size()) + 1, 1);
  g.SetCell(0, 0, "変形角");
  for (int j = 1; j <= 5; ++j) g.SetCell(j, 0, kDriftHeadings[static_cast<size_t>(j - 1)]);
  for (size_t r = 0; r < labels.size(); ++r) g.SetCell(0, static_cast<int>(r) + 1, labels[r]);
}

}  // namespace clt::limit
