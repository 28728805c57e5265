#include "plan/PlanErase.h"

#include <algorithm>

#include "plan/PlanCoords.h"
#include "plan/PlanTrim.h"
#include "plan/RectOverlap.h"
#include "platform/Numbers.h"

namespace clt {

namespace {

bool Outside(int v, int lo, int hi) { return v < lo || v > hi; }

// Removes the hit rows among 1..count, closes up, clears the rows above the
// new count and sets the count. Each
// Rules type says what a hit, a vacant row, a move and a cleared row are;
// fields a move does not copy stay with their row number.
template <class Row, class Rules>
int EraseRows(Row* rows, int capacity, int32_t& count, const Rules& rules) {
  const int n = std::clamp<int>(count, 0, capacity);
  int k = 0, removed = 0;
  for (int i = 1; i <= n; ++i) {
    if (rules.Vacant(rows[i])) continue;
    if (rules.Hit(rows[i])) {
      ++removed;
      continue;
    }
    ++k;
    if (k != i) rules.Move(rows[k], rows[i]);
  }
  // Every row above the new count ends cleared (segments: Mark 1), as the
  // close-up's passes leave them: vacant rows move down and cleared rows move
  // in behind them. Only the last row escapes when the row before it holds
  // an entry: no pass ever reaches it then.
  // An emptied table is the exception: pass after pass carries its last row
  // to the front, so row 1 ends as that row stood; a last row that held an
  // entry was hit, or is a stale row behind the count, and counts as cleared.
  Row front = rows[capacity];
  if (!rules.Vacant(front)) rules.Clear(front);
  for (int i = k + 1; i <= capacity; ++i)
    if (i <= n || i < capacity || k < capacity - 1) rules.Clear(rows[i]);
  if (k == 0 && capacity > 1) rules.Move(rows[1], front);
  count = k;
  return removed;
}

struct PostRules {
  int x, y;
  bool Hit(const TPostRec& r) const { return r.X == x && r.Y == y; }
  bool Vacant(const TPostRec& r) const {
    return Outside(r.X, kPlanLeft, kPlanRight) || Outside(r.Y, kPlanTop, kPlanBottom);
  }
  void Move(TPostRec& to, const TPostRec& from) const {
    to.X = from.X;
    to.Y = from.Y;
    to.Kind = from.Kind;
  }
  void Clear(TPostRec& r) const { r.X = r.Y = r.Kind = 0; }
};

// A room name whose coordinates are not whole numbers (only a damaged file
// holds one) is neither hit nor vacant: it stays as it is.
struct RoomNameRules {
  int x, y;
  static bool Parse(const TRoomNameRec& r, int32_t& rx, int32_t& ry) {
    return TryStrToInt(r.XText, rx) && TryStrToInt(r.YText, ry);
  }
  bool Hit(const TRoomNameRec& r) const {
    int32_t rx, ry;
    return Parse(r, rx, ry) && rx - 8 <= x && x <= rx + 8 && ry - 8 <= y && y <= ry + 8;
  }
  bool Vacant(const TRoomNameRec& r) const {
    int32_t rx, ry;
    return Parse(r, rx, ry) && (Outside(rx, kPlanLeft, kPlanRight) || Outside(ry, kPlanTop, kPlanBottom));
  }
  void Move(TRoomNameRec& to, const TRoomNameRec& from) const { to = from; }
  void Clear(TRoomNameRec& r) const {
    r.XText = "0";
    r.YText = "0";
    r.Name.clear();
  }
};

struct SegmentRules {
  int x, y;
  Dir dir;
  bool Hit(const TWallRec& r) const {
    return dir == DirX ? y == r.Y1 && r.X1 <= x && x <= r.X2 : x == r.X1 && r.Y2 <= y && y <= r.Y1;
  }
  bool Vacant(const TWallRec& r) const {
    return dir == DirX ? Outside(r.X1, kPlanLeft, kPlanRight) || Outside(r.X2, kPlanLeft, kPlanRight)
                       : Outside(r.Y1, kPlanTop, kPlanBottom) || Outside(r.Y2, kPlanTop, kPlanBottom);
  }
  void Move(TWallRec& to, const TWallRec& from) const { to = from; }
  void Clear(TWallRec& r) const { r = TWallRec{0, 0, 0, 0, 0, 0, 1}; }
};

struct RectRules {
  int x, y;
  bool allFields;  // live load moves and clears Spare too
  bool Hit(const TPlanRect& r) const { return r.X1 <= x && x <= r.X2 && r.Y2 <= y && y <= r.Y1; }
  bool Vacant(const TPlanRect& r) const {
    return Outside(r.X1, kRectLeft, kRectRight) || Outside(r.X2, kRectLeft, kRectRight) ||
           Outside(r.Y1, kRectTop, kRectBottom) || Outside(r.Y2, kRectTop, kRectBottom);
  }
  void Move(TPlanRect& to, const TPlanRect& from) const {
    const int32_t spare = to.Spare;
    to = from;
    if (!allFields) to.Spare = spare;
  }
  void Clear(TPlanRect& r) const {
    const int32_t spare = r.Spare;
    r = TPlanRect{};
    if (!allFields) r.Spare = spare;
  }
};

SegLayer SegLayerOf(EraseLayer l) {
  return l == EraseLayer::Wall ? SegLayer::Wall : l == EraseLayer::Opening ? SegLayer::Opening : SegLayer::GableWall;
}
RectLayer RectLayerOf(EraseLayer l) {
  return l == EraseLayer::RoofRect ? RectLayer::Roof : l == EraseLayer::SlabRect ? RectLayer::Slab : RectLayer::LiveLoad;
}

}  // namespace

int DeleteEntriesAt(ProjectModel& m, EraseLayer layer, int storey, int x, int y) {
  switch (layer) {
    case EraseLayer::Post:
      return EraseRows(m.PostList[storey].data(), kPostRows, m.PostCount[storey], PostRules{x, y});
    case EraseLayer::RoomName:
      return EraseRows(m.RoomNames[storey].data(), kRoomNameRows, m.RoomNameCount[storey],
                       RoomNameRules{x, y});
    case EraseLayer::Wall:
    case EraseLayer::Opening:
    case EraseLayer::GableWall: {
      int removed = 0;
      for (Dir d : {DirX, DirY}) {
        SegTableRef t = SegmentTable(m, SegLayerOf(layer), storey, d);
        removed += EraseRows(t.rows, t.capacity, *t.count, SegmentRules{x, y, d});
      }
      return removed;
    }
    case EraseLayer::RoofRect:
    case EraseLayer::SlabRect:
    case EraseLayer::LiveLoadRect: {
      RectTableRef t = RectangleTable(m, RectLayerOf(layer), storey);
      return EraseRows(t.rows, t.capacity, *t.count, RectRules{x, y, layer == EraseLayer::LiveLoadRect});
    }
  }
  return 0;
}

}  // namespace clt
