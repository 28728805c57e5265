#include "model/PlanRowRules.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Numbers.h"
#include "model/ProjectFile.h"
#include "model/ProjectLayout.h"

namespace clt {

namespace {

struct Area {
  const char* Name;
  int Left, Right, Top, Bottom;
};
const Area kPlanArea{"伏図の範囲", kPlanLeft, kPlanRight, kPlanTop, kPlanBottom};
const Area kRectArea{"矩形の範囲", kRectLeft, kRectRight, kRectTop, kRectBottom};

enum class Shape { Point, Segment, Rect };

// One edited layer: how its rows are shaped, where they lie and which codes
// the editor's list enters as their kind (column 5). A post's kind and a
// slab's strong axis (column 6) have no rule: nothing computes with them (a
// post is drawn whatever its kind, a slab of another axis without its
// stroke), so files of other tools and older versions keep opening.
struct Layer {
  const char* Stem;  // "Wall": groups WallImage1FX.., counts WallCount1FX..
  bool PerDirection;
  Shape RowShape;
  const Area* Where;
  const char* KindName;        // null when Kinds is empty
  std::vector<int32_t> Kinds;  // empty: any integer
  std::vector<int32_t> Storey1Kinds = {};  // on storey 1 in place of Kinds; empty: Kinds
};

std::vector<int32_t> Codes(int32_t first, size_t n) {
  std::vector<int32_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = first + int32_t(i);
  return v;
}

const std::vector<Layer>& Layers() {
  static const std::vector<Layer> layers = {
      {"Post", false, Shape::Point, &kPlanArea, nullptr, {}},
      {"Wall", true, Shape::Segment, &kPlanArea, "壁の種類", Codes(wkExtClt, kWallKindTexts.size())},
      {"Opening", true, Shape::Segment, &kPlanArea, "開口の種類", Codes(okExtWindow, kOpeningKindTexts.size())},
      {"GableWall", true, Shape::Segment, &kPlanArea, "妻壁の種類", Codes(gkExtIsosceles, kGableWallKindTexts.size())},
      // The storey-1 roof tool enters the light roof only; the list of
      // kinds is storey 2's (storeys 3 and 4 keep it too).
      {"RoofRect", false, Shape::Rect, &kRectArea, "屋根の種類", Codes(rkLight, kRoofKindTexts.size()), {rkLight}},
      {"SlabRect", false, Shape::Rect, &kRectArea, "床版の種類", Codes(skClt210, kSlabKindTexts.size())},
      {"LiveLoadRect", false, Shape::Rect, &kRectArea, "積載の用途", Codes(1, kLiveLoadUseTexts.size())},
  };
  return layers;
}

std::string CodeList(const std::vector<int32_t>& codes) {
  const bool run = codes.back() - codes.front() + 1 == int32_t(codes.size());
  if (run && codes.size() > 2) return IntToStr(codes.front()) + "～" + IntToStr(codes.back());
  std::string s;
  for (int32_t c : codes) s += (s.empty() ? "" : "、") + IntToStr(c);
  return s;
}

std::string Quoted(int64_t v) { return "「" + IntToStr(v) + "」"; }

const ProjectGroup& GroupNamed(const std::string& name) {
  for (const ProjectGroup& g : ProjectGroups())
    if (g.Name == name) return g;
  throw std::logic_error("no project group " + name);
}

int CountSlotNamed(const std::string& name) {
  for (int s = 1; s <= kEntryCountSlots; ++s)
    if (EntryCountName(s) == name) return s;
  throw std::logic_error("no count slot " + name);
}

std::string Suffix(int storey, int dir, bool perDirection) {
  std::string s = IntToStr(storey) + "F";
  if (perDirection) s += dir == DirX ? "X" : "Y";
  return s;
}

// The line of count slot 1..83.
long CountLine(int slot) { return ProjectGroups()[kGroupEntryCounts].FirstLine + slot - 1; }

// Line lookups into the integers that follow the general items.
class Cells {
 public:
  explicit Cells(const std::vector<int32_t>& ints) : ints_(ints) {}
  int32_t At(long line) const {
    const long i = line - (kGeneralItemSlots + 1);
    if (i < 0 || size_t(i) >= ints_.size()) throw std::logic_error("plan integer out of range");
    return ints_[size_t(i)];
  }
  int32_t Count(int slot) const { return At(CountLine(slot)); }

 private:
  const std::vector<int32_t>& ints_;
};

// One coordinate field of a row: its line, its value and whether it runs
// along x.
struct Coord {
  long Line;
  int32_t Value;
  bool IsX;
};

// The count of a table and its line in the file.
struct TableCount {
  int32_t Value;
  long Line;
};

// Every position the editor stores is a snap point: 18 plan units apart at
// 100 %, 6 at 200 %, both lattices through the grid lines; a post attracts
// an end only onto its own position, a trim cuts a stored segment only at
// the new one's ends, and erasing moves whole rows. So every coordinate of
// the edited storeys is a multiple of this step (the areas' edges are too).
// One off it would be left out of the frame-line sums while the storey
// totals count it.
constexpr int kSnapStep = 6;

std::optional<PlanRowFault> CheckCoords(const std::vector<Coord>& coords, const Area& area, int row,
                                        const TableCount& count, bool onLattice) {
  const bool unused = std::all_of(coords.begin(), coords.end(), [](const Coord& c) { return c.Value == 0; });
  const bool counted = row >= 1 && row <= count.Value;
  if (unused) {
    if (counted)
      return PlanRowFault{coords.front().Line, " は件数 " + IntToStr(count.Value) +
                                                   " の内の行ですが、座標が 0 です (使われていない行の印です)。"};
    return std::nullopt;
  }
  // The editor keeps its entries in rows 1..count: adding takes the row
  // after the count, erasing and trimming close the rows up and clear every
  // row they leave. An entry outside them is damage, and the steps that
  // read only the counted rows would lose it.
  if (!counted) {
    const Coord& filled = *std::find_if(coords.begin(), coords.end(), [](const Coord& c) { return c.Value != 0; });
    return PlanRowFault{count.Line, " は" + Quoted(count.Value) + "ですが、件数の外の " + IntToStr(row) +
                                        " 行目に入力があります: " + ProjectLinePlace(filled.Line) + " が" +
                                        Quoted(filled.Value) +
                                        "です。件数の外の行は、座標がすべて 0 の空き行でなければなりません。"};
  }
  for (const Coord& c : coords) {
    const int lo = c.IsX ? area.Left : area.Top, hi = c.IsX ? area.Right : area.Bottom;
    if (c.Value < lo || c.Value > hi)
      return PlanRowFault{c.Line, " の" + Quoted(c.Value) + "は" + area.Name + "の外です (" + (c.IsX ? "X" : "Y") +
                                      " は " + IntToStr(lo) + "～" + IntToStr(hi) + ")。"};
    if (onLattice && c.Value % kSnapStep != 0) {
      const int32_t below = c.Value - c.Value % kSnapStep;
      return PlanRowFault{c.Line, " の" + Quoted(c.Value) + "は入力点にありません (伏図の座標は " +
                                      IntToStr(kSnapStep) + " の倍数です。近い入力点は " + IntToStr(below) + " と " +
                                      IntToStr(below + kSnapStep) + ")。"};
    }
  }
  return std::nullopt;
}

// A segment of the X direction runs along a grid row, one of the Y direction
// along a grid column: the editor straightens every drag.
std::optional<PlanRowFault> CheckStraight(const Coord& x1, const Coord& y1, const Coord& x2, const Coord& y2, int dir) {
  if (dir == DirX && y2.Value != y1.Value)
    return PlanRowFault{y2.Line, " の" + Quoted(y2.Value) + "が Y1 の" + Quoted(y1.Value) +
                                     "と違います (X方向の線は水平です)。"};
  if (dir == DirY && x2.Value != x1.Value)
    return PlanRowFault{x2.Line, " の" + Quoted(x2.Value) + "が X1 の" + Quoted(x1.Value) +
                                     "と違います (Y方向の線は垂直です)。"};
  return std::nullopt;
}

// The editor stores every entry with a length (and a rectangle with a
// width): X1 left of X2, Y1 below Y2 (a larger y). Trimming and erasing keep
// that, so a row with its ends swapped or together is damage, and would be
// evaluated with a negative or empty extent.
std::optional<PlanRowFault> CheckOrder(const Coord& x1, const Coord& y1, const Coord& x2, const Coord& y2,
                                       Shape shape, int dir) {
  const char* what = shape == Shape::Rect ? "矩形" : dir == DirX ? "X方向の線" : "Y方向の線";
  if ((shape == Shape::Rect || dir == DirX) && x2.Value <= x1.Value)
    return PlanRowFault{x2.Line, " の" + Quoted(x2.Value) + "は X1 の" + Quoted(x1.Value) + "より右でなければなりません (" +
                                     what + "は X1 が左端、X2 が右端です)。"};
  if ((shape == Shape::Rect || dir == DirY) && y2.Value >= y1.Value)
    return PlanRowFault{y2.Line, " の" + Quoted(y2.Value) + "は Y1 の" + Quoted(y1.Value) + "より上でなければなりません (" +
                                     what + "は Y1 が下端、Y2 が上端です)。"};
  return std::nullopt;
}

std::optional<PlanRowFault> CheckCode(const Cells& cells, long line, const char* name,
                                      const std::vector<int32_t>& codes) {
  const int32_t v = cells.At(line);
  if (std::find(codes.begin(), codes.end(), v) != codes.end()) return std::nullopt;
  return PlanRowFault{line, " の" + Quoted(v) + "は" + name + " (" + CodeList(codes) + ") にありません。"};
}

// The storeys that the plan editor edits; the tables of the others are only
// loaded and saved.
bool Edited(int storey) { return storey == 1 || storey == 2; }

std::optional<PlanRowFault> CheckTable(const Cells& cells, const Layer& layer, const ProjectGroup& g, int storey,
                                       int dir, const TableCount& count) {
  const bool onLattice = Edited(storey);
  const std::vector<int32_t>& kinds = storey == 1 && !layer.Storey1Kinds.empty() ? layer.Storey1Kinds : layer.Kinds;
  for (int r = g.FirstRow; r <= g.LastRow; ++r) {
    const long first = g.FirstLine + long(r - g.FirstRow) * g.Cols;
    auto coord = [&](int col, bool isX) { return Coord{first + col - 1, cells.At(first + col - 1), isX}; };
    std::vector<Coord> coords;
    if (layer.RowShape == Shape::Point)
      coords = {coord(1, true), coord(2, false)};
    else
      coords = {coord(1, true), coord(2, false), coord(3, true), coord(4, false)};
    if (auto f = CheckCoords(coords, *layer.Where, r, count, onLattice)) return f;
    if (coords.front().Value == 0) continue;  // unused row
    if (layer.RowShape == Shape::Segment)
      if (auto f = CheckStraight(coords[0], coords[1], coords[2], coords[3], dir)) return f;
    if (layer.RowShape != Shape::Point)
      if (auto f = CheckOrder(coords[0], coords[1], coords[2], coords[3], layer.RowShape, dir)) return f;
    if (!kinds.empty())
      if (auto f = CheckCode(cells, first + 4, layer.KindName, kinds)) return f;
  }
  return std::nullopt;
}

std::optional<PlanRowFault> CheckRoomNames(const Cells& cells, const ProjectTexts& texts, int storey) {
  const ProjectGroup& g = GroupNamed("RoomNames" + Suffix(storey, DirX, false));
  const int slot = CountSlotNamed("RoomNameCount" + Suffix(storey, DirX, false));
  const TableCount count{cells.Count(slot), CountLine(slot)};
  for (int r = 1; r <= kRoomNameRows; ++r) {
    const TRoomNameRec& rec = texts.RoomNames[size_t(storey)][size_t(r)];
    const long first = g.FirstLine + long(r - 1) * g.Cols;
    std::vector<Coord> coords;
    for (int c = 0; c < 2; ++c) {
      const std::string& text = c == 0 ? rec.XText : rec.YText;
      int32_t v = 0;
      if (!TryStrToInt(text, v))
        return PlanRowFault{first + c, " の" + QuoteForMessage(text) + "は座標 (整数) ではありません。"};
      coords.push_back({first + c, v, c == 0});
    }
    if (auto f = CheckCoords(coords, kPlanArea, r, count, Edited(storey))) return f;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PlanRowFault> FindPlanRowFault(const std::vector<int32_t>& planIntegers, const ProjectTexts& texts) {
  const Cells cells(planIntegers);
  for (int s = 1; s <= kStoreys; ++s)
    for (const Layer& layer : Layers())
      for (int d = 0; d < (layer.PerDirection ? kDirs : 1); ++d) {
        const std::string suffix = Suffix(s, d, layer.PerDirection);
        const ProjectGroup& g = GroupNamed(layer.Stem + std::string("Image") + suffix);
        const int slot = CountSlotNamed(layer.Stem + std::string("Count") + suffix);
        if (auto f = CheckTable(cells, layer, g, s, d, TableCount{cells.Count(slot), CountLine(slot)}))
          return f;
      }
  for (int s = 1; s <= kStoreys; ++s)
    if (auto f = CheckRoomNames(cells, texts, s)) return f;
  return std::nullopt;
}

}  // namespace clt
