#include "plan/PlanTrim.h"

#include <algorithm>

#include "plan/PlanCoords.h"
#include "platform/Dialogs.h"

namespace clt {

namespace {

// How a stored segment that overlaps the new one (SegmentsOverlap) relates
// to it, seen along the line as an interval [lo, hi] against the new [L, R].
enum class Cut {
  None,
  LoInside,   // starts inside, reaches past R: keeps [R, hi]
  HiInside,   // reaches before L, ends inside: keeps [lo, L]
  SameLo,     // lo == L, reaches past R: keeps [R, hi]
  SameHi,     // reaches before L, hi == R: keeps [lo, L]
  Both,       // reaches past both ends: keeps [lo, L] and [R, hi]
  Within,     // lies within [L, R]: removed
};

Cut Classify(int lo, int hi, int L, int R) {
  if (L < lo && lo < R && hi > R) return Cut::LoInside;
  if (lo < L && L < hi && hi < R) return Cut::HiInside;
  if (lo == L && hi > R) return Cut::SameLo;
  if (lo < L && hi == R) return Cut::SameHi;
  if (lo < L && hi > R) return Cut::Both;
  return Cut::Within;  // L <= lo && hi <= R
}

// Order in which the user is told about the cases, per direction. Along a
// vertical line lo is the upper end on the screen, so "same upper end" and
// "same lower end" come the other way round than on a horizontal line.
constexpr Cut kPassOrderX[] = {Cut::LoInside, Cut::HiInside, Cut::SameLo, Cut::SameHi, Cut::Both,
                               Cut::Within};
constexpr Cut kPassOrderY[] = {Cut::LoInside, Cut::HiInside, Cut::SameHi, Cut::SameLo, Cut::Both,
                               Cut::Within};

// Interval of a stored row along its line: X rows run X1..X2, Y rows from
// their upper end Y2 down to their lower end Y1.
void Interval(const TWallRec& r, Dir dir, int& lo, int& hi) {
  if (dir == DirX) {
    lo = r.X1;
    hi = r.X2;
  } else {
    lo = r.Y2;
    hi = r.Y1;
  }
}
void SetInterval(TWallRec& r, Dir dir, int lo, int hi) {
  if (dir == DirX) {
    r.X1 = lo;
    r.X2 = hi;
  } else {
    r.Y2 = lo;
    r.Y1 = hi;
  }
}

void MoveSixFields(TWallRec& to, const TWallRec& from) {
  to.X1 = from.X1;
  to.Y1 = from.Y1;
  to.X2 = from.X2;
  to.Y2 = from.Y2;
  to.Kind = from.Kind;
  to.Sub = from.Sub;
}

}  // namespace

bool SegmentsOverlap(Dir dir, const TWallRec& a, const TWallRec& b) {
  if (dir == DirX ? a.Y1 != b.Y1 : a.X1 != b.X1) return false;
  int aLo, aHi, bLo, bHi;
  Interval(a, dir, aLo, aHi);
  Interval(b, dir, bLo, bHi);
  return aLo < bHi && bLo < aHi;
}

int SegmentCapacity(SegLayer layer) {
  switch (layer) {
    case SegLayer::Wall: return kWallRows;
    case SegLayer::Opening: return kOpeningRows;
    case SegLayer::GableWall: return kGableWallRows;
  }
  return 0;
}

SegTableRef SegmentTable(ProjectModel& m, SegLayer layer, int storey, Dir dir) {
  switch (layer) {
    case SegLayer::Wall:
      return {m.WallList[storey][dir].data(), kWallRows, &m.WallCount[storey][dir]};
    case SegLayer::Opening:
      return {m.OpeningList[storey][dir].data(), kOpeningRows, &m.OpeningCount[storey][dir]};
    case SegLayer::GableWall:
      return {m.GableWallList[storey][dir].data(), kGableWallRows,
              &m.GableWallCount[storey][dir]};
  }
  return {nullptr, 0, nullptr};
}

bool SegmentRowVacant(const TWallRec& r) {
  return r.X1 < kPlanLeft || r.X1 > kPlanRight || r.Y1 < kPlanTop || r.Y1 > kPlanBottom;
}

SegmentTrial TrialTrim(const ProjectModel& m, SegLayer layer, int storey, const PlanSegment& seg) {
  SegmentTrial t;
  t.dir = seg.Direction();
  // The table is only read here; SegmentTable wants a mutable model.
  SegTableRef tab = SegmentTable(const_cast<ProjectModel&>(m), layer, storey, t.dir);
  const int count = std::clamp<int>(*tab.count, 0, tab.capacity);
  const TWallRec newRow{seg.X1, seg.Y1, seg.X2, seg.Y2, 0, 0, 0};
  int L, R;
  Interval(newRow, t.dir, L, R);

  struct Change {
    Cut cut;
    int row;
  };
  std::vector<Change> changes;
  std::vector<TWallRec> farPieces;
  for (int i = 1; i <= count; ++i) {
    TWallRec r = tab.rows[i];
    if (SegmentRowVacant(r)) continue;  // dropped by the close-up
    int lo, hi;
    Interval(r, t.dir, lo, hi);
    const Cut cut = SegmentsOverlap(t.dir, r, newRow) ? Classify(lo, hi, L, R) : Cut::None;
    if (cut != Cut::None) changes.push_back({cut, i});
    switch (cut) {
      case Cut::None: break;
      case Cut::LoInside:
      case Cut::SameLo: SetInterval(r, t.dir, R, hi); break;
      case Cut::HiInside:
      case Cut::SameHi: SetInterval(r, t.dir, lo, L); break;
      case Cut::Both: {
        // The row keeps the piece at its first point (the left end of an X
        // row, the lower end of a Y row); the other piece becomes a row of
        // its own.
        TWallRec far = r;
        if (t.dir == DirX) {
          SetInterval(r, t.dir, lo, L);
          SetInterval(far, t.dir, R, hi);
        } else {
          SetInterval(r, t.dir, R, hi);
          SetInterval(far, t.dir, lo, L);
        }
        farPieces.push_back(far);
        break;
      }
      case Cut::Within: continue;  // removed
    }
    t.entries.push_back(r);
  }
  t.entries.insert(t.entries.end(), farPieces.begin(), farPieces.end());

  for (Cut pass : t.dir == DirX ? kPassOrderX : kPassOrderY)
    for (const Change& c : changes)
      if (c.cut == pass)
        t.messages.push_back(pass == Cut::Within ? kTrimRemovedMessage : kTrimShortenedMessage);
  return t;
}

void CloseUpSegmentTable(ProjectModel& m, SegLayer layer, int storey, Dir dir) {
  SegTableRef tab = SegmentTable(m, layer, storey, dir);
  const int count = std::clamp<int>(*tab.count, 0, tab.capacity);
  int k = 0;
  for (int i = 1; i <= count; ++i)
    if (!SegmentRowVacant(tab.rows[i])) {
      ++k;
      if (k != i) MoveSixFields(tab.rows[k], tab.rows[i]);
    }
  for (int i = k + 1; i <= count; ++i) MoveSixFields(tab.rows[i], TWallRec{});
  *tab.count = k;
}

void CommitSegment(ProjectModel& m, SegLayer layer, int storey, const SegmentTrial& trial,
                   const TWallRec& newRow) {
  SegTableRef tab = SegmentTable(m, layer, storey, trial.dir);
  const int oldCount = std::clamp<int>(*tab.count, 0, tab.capacity);
  const int k = trial.Count();
  if (k + 1 > tab.capacity) return;  // the caller refuses before this
  for (int i = 0; i < k; ++i) MoveSixFields(tab.rows[i + 1], trial.entries[i]);
  MoveSixFields(tab.rows[k + 1], newRow);
  for (int i = k + 2; i <= oldCount; ++i) MoveSixFields(tab.rows[i], TWallRec{});
  *tab.count = k + 1;
  CloseUpSegmentTable(m, layer, storey, trial.dir == DirX ? DirY : DirX);
}

bool CheckPostOverlap(ProjectModel& m, Dialogs& dialogs, int storey, int x, int y) {
  const int count = std::clamp<int>(m.PostCount[storey], 0, kPostRows);
  bool found = false;
  for (int i = 1; i <= count; ++i) {
    TPostRec& p = m.PostList[storey][i];
    if (p.X == x && p.Y == y) {
      dialogs.ShowMessage(kPostOverlapMessage);
      p.Kind = pkReentered;
      found = true;
    }
  }
  return found;
}

}  // namespace clt
