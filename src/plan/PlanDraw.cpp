/*
 * Draws the segment, post and room-name layers of one storey onto a canvas, and puts a whole sheet
 * together. Each list routine clamps its count, walks rows 1..n and hands each row to a per-row
 * drawer. That drawer maps the row's plan-unit ends through the PlanMapping, looks up insets,
 * label offsets and sizes in the small tables by storey column S, direction and zoom column Z, and
 * sets pen, brush and font itself. DrawSheetLayers finds the sheet, draws its underlay and then
 * its layers in a fixed order, so each later layer paints over the earlier ones. The rubber band
 * keeps its state in m.PlanEditor between calls.
 */
#include "plan/PlanDraw.h"

#include <algorithm>
#include <cstdlib>

#include "plan/PlanCoords.h"
#include "plan/PlanSheets.h"
#include "platform/Canvas.h"
#include "platform/Numbers.h"

namespace clt {

namespace {

using namespace colors;

// Only the editor's two zooms draw; every other detail makes the drawers return before they touch
// the canvas.
bool ZoomDrawn(const PlanMapping& map) {
  return map.Detail == PlanDetail::Editor100 || map.Detail == PlanDetail::Editor200;
}
// Zoom column of the tables.
int Z(const PlanMapping& map) { return map.Detail == PlanDetail::Editor200 ? 1 : 0; }
// Storey 1 takes column 0 and every other storey column 1, so storey 2 (and any later storey)
// shares the second row of each table.
int S(int storey) { return storey == 1 ? 0 : 1; }        // storey column of the tables
bool StoreyOk(int storey) { return storey >= 1 && storey <= kStoreys; }
bool DirOk(int dir) { return dir == DirX || dir == DirY; }

// Rows 1..count, the count held within the table's capacity.
int Rows(int32_t count, int capacity) { return std::clamp<int>(count, 0, capacity); }

// Half of a length rounded to a whole pixel, ties to even.
int Half(int d) { return static_cast<int>(RoundHalfEven(static_cast<long double>(d) / 2.0L)); }

// A segment row at the zoom: the two ends mapped, and the midpoint along it.
struct Seg {
  int x1, y1, x2, y2;
  int mid;  // X row: x; Y row: y
};
// The midpoint is measured from the low screen end. For X rows that is x1; for Y rows it is y2,
// since y1 is the lower end on screen. Example: x1 100, x2 137 gives Half(37) =
// RoundHalfEven(18.5) = 18, so mid = 118.
Seg MapSeg(const TWallRec& r, int dir, const PlanMapping& map) {
  Seg s{map.X(r.X1), map.Y(r.Y1), map.X(r.X2), map.Y(r.Y2), 0};
  s.mid = dir == DirX ? s.x1 + Half(s.x2 - s.x1) : s.y2 + Half(s.y1 - s.y2);
  return s;
}

void LabelFont(Canvas& c) {
  c.Font.Name = kPlanLabelFont;
  c.Font.Size = 10;
  c.Font.Color = clBlack;
}

// ---- walls ----
struct BandInsets {
  // The band is shortened by start and end along the segment and widened by across1 and across2
  // across it. At 100 % an X wall fills x1+3..x2-3 by y1-2..y1+2.
  int start, end, across1, across2;  // along: low end + start, high end - end
};
// [zoom]: the band of both directions.
constexpr BandInsets kWallBand[2] = {{3, 3, 2, 2}, {6, 5, 5, 5}};
struct Offset {
  int dx, dy;
};
// Label point relative to (mid, line) for X rows and (line, mid) for Y rows:
// [storey][dir][zoom].
constexpr Offset kWallLabel[2][2][2] = {
    {{{-9, -17}, {-9, -18}}, {{-16, -6}, {-20, -6}}},
    {{{-9, -16}, {-9, -20}}, {{-16, -6}, {-20, -6}}},
};

// ---- openings ----
// Inset of the opening line from each end: [storey][dir][zoom][floor beam].
constexpr int kOpeningInset[2][2][2][2] = {
    {{{3, 3}, {5, 5}}, {{3, 3}, {5, 3}}},
    {{{3, 3}, {5, 3}}, {{3, 3}, {5, 3}}},
};
struct OptOffset {
  bool shown;
  int dx, dy;
};
// Sub label: [storey][dir][zoom].
constexpr OptOffset kOpeningLabel[2][2][2] = {
    {{{false, 0, 0}, {true, -12, -15}}, {{true, -10, 5}, {true, -10, 5}}},
    {{{false, 0, 0}, {false, 0, 0}}, {{false, 0, 0}, {false, 0, 0}}},
};

// ---- posts ----
struct Square {
  int lo, hi;  // (X - lo, Y - lo) to (X + hi, Y + hi)
};
constexpr Square kPostSquare[2] = {{3, 4}, {5, 6}};

bool InPlanArea(int x, int y) {
  return kPlanLeft <= x && x <= kPlanRight && kPlanTop <= y && y <= kPlanBottom;
}

}  // namespace

// Only the four wall kinds draw: CLT walls are labelled "(1)" and framed walls "(2)", exterior in
// teal and interior in purple. Any other kind returns before pen or brush is changed.
void DrawWall(Canvas& c, int storey, int dir, const PlanMapping& map, const TWallRec& r) {
  if (!ZoomDrawn(map) || !DirOk(dir)) return;
  const char* text = nullptr;
  TColor colour = 0;
  switch (r.Kind) {
    case wkExtClt: text = "(1)"; colour = clTeal; break;
    case wkExtFramed: text = "(2)"; colour = clTeal; break;
    case wkIntClt: text = "(1)"; colour = clPurple; break;
    case wkIntFramed: text = "(2)"; colour = clPurple; break;
    default: return;
  }
  const Seg s = MapSeg(r, dir, map);
  const BandInsets& b = kWallBand[Z(map)];
  c.Pen = TPen{colour, 1, PenStyle::Solid, PenMode::Copy};
  c.Brush = TBrush{colour, BrushStyle::Solid};
  const Offset& o = kWallLabel[S(storey)][dir][Z(map)];
  int lx, ly;
  if (dir == DirX) {
    c.Rectangle(s.x1 + b.start, s.y1 - b.across1, s.x2 - b.end, s.y1 + b.across2);
    lx = s.mid + o.dx;
    ly = s.y1 + o.dy;
  } else {
    // For Y rows the band runs from the upper end y2 down to the lower end y1, inset by start and
    // end.
    c.Rectangle(s.x1 - b.across1, s.y2 + b.start, s.x1 + b.across2, s.y1 - b.end);
    lx = s.x1 + o.dx;
    ly = s.mid + o.dy;
  }
  LabelFont(c);
  // The label is written with a clear brush, so it does not paint over the band filled just
  // before.
  c.Brush.Style = BrushStyle::Clear;
  c.TextOut(lx, ly, text);
}

void DrawOpening(Canvas& c, int storey, int dir, const PlanMapping& map, const TWallRec& r) {
  if (!ZoomDrawn(map) || !DirOk(dir)) return;
  // Kinds outside okExtWindow..okExtFloorBeam draw nothing. Floor beams select the second inset
  // column, which is narrower for several storey, direction and zoom cells.
  if (r.Kind < okExtWindow || r.Kind > okExtFloorBeam) return;
  const TColor colour = IsExteriorOpening(r.Kind) ? clTeal : clPurple;
  const bool beam = r.Kind == okIntFloorBeam || r.Kind == okExtFloorBeam;
  const Seg s = MapSeg(r, dir, map);
  const int inset = kOpeningInset[S(storey)][dir][Z(map)][beam ? 1 : 0];
  c.Pen = TPen{colour, 2, PenStyle::Solid, PenMode::Copy};
  c.Brush.Style = BrushStyle::Clear;
  if (dir == DirX)
    c.DrawLine(s.x1 + inset, s.y1, s.x2 - inset, s.y1);
  else
    c.DrawLine(s.x1, s.y1 - inset, s.x1, s.y2 + inset);

  // A tick is an 8-pixel stroke across the opening line, centred on it.
  auto tick = [&](int t) {
    if (dir == DirX)
      c.DrawLine(t, s.y1 + 4, t, s.y1 - 4);
    else
      c.DrawLine(s.x1 - 4, t, s.x1 + 4, t);
  };
  // Windows get one tick at the midpoint and full-height openings two ticks at mid-2 and mid+3.
  // Floor beams get none.
  if (r.Kind == okExtWindow || r.Kind == okIntWindow) {
    tick(s.mid);
  } else if (r.Kind == okExtFullHeight || r.Kind == okIntFullHeight) {
    tick(s.mid - 2);
    tick(s.mid + 3);
  }

  // Sub 2 is labelled "1" and Sub 3 "2", and no other Sub gets a label. Going by the table, only
  // storey 1 shows it: X rows at 200 % and Y rows at both zooms.
  const char* text = r.Sub == 2 ? "1" : r.Sub == 3 ? "2" : nullptr;
  const OptOffset& o = kOpeningLabel[S(storey)][dir][Z(map)];
  if (!text || !o.shown) return;
  LabelFont(c);
  // A solid button-face brush blanks the area behind the label so it stays readable over the line.
  c.Brush = TBrush{clBtnFace, BrushStyle::Solid};
  if (dir == DirX)
    c.TextOut(s.mid + o.dx, s.y1 + o.dy, text);
  else
    c.TextOut(s.x1 + o.dx, s.mid + o.dy, text);
}

void DrawGableWall(Canvas& c, int /*storey*/, int dir, const PlanMapping& map, const TWallRec& r) {
  if (!ZoomDrawn(map) || !DirOk(dir)) return;
  // Only the first end is tested, in plan units before mapping. A gable whose first end lies
  // outside the plan area is skipped.
  if (!InPlanArea(r.X1, r.Y1)) return;
  if (r.Kind < gkExtIsosceles || r.Kind > gkIntHalf) return;
  const bool half = r.Kind == gkExtHalf || r.Kind == gkIntHalf;
  // A half gable needs Sub 1 or 2 to pick the end of its apex; any other Sub draws nothing.
  if (half && r.Sub != 1 && r.Sub != 2) return;
  const bool exterior = r.Kind == gkExtIsosceles || r.Kind == gkExtHalf;

  const Seg s = MapSeg(r, dir, map);
  // The rise is len/4 to the nearest pixel, ties to even. Example: len 72 gives 18, and len 54
  // gives 13.5, which rounds to 14.
  const int len = std::abs(dir == DirX ? s.x2 - s.x1 : s.y1 - s.y2);
  // sin 30° x L / 2: a quarter of the length, to the nearest pixel.
  const int h = static_cast<int>(RoundHalfEven(static_cast<long double>(len) / 4.0L));
  c.Pen.Color = exterior ? clTeal : clPurple;
  c.Pen.Width = 4;
  c.Pen.Style = PenStyle::Solid;
  c.Brush = TBrush{exterior ? clBtnFace : clWhite, BrushStyle::Solid};

  std::vector<TPoint> tri(3);
  if (dir == DirX) {
    const int y = s.y1;
    tri[0] = {s.x1 + 4, y};
    tri[1] = {s.x2 - 4, y};
    // The apex rises above the line by h. An isosceles gable puts it over the midpoint; a half
    // gable with Sub 1 puts it over the x2 end and with Sub 2 over the x1 end. The base corners
    // are inset 4 pixels.
    tri[2] = !half ? TPoint{s.mid, y - h} : r.Sub == 1 ? TPoint{s.x2 - 4, y - h} : TPoint{s.x1 + 4, y - h};
  } else {
    const int x = s.x1;
    tri[0] = {x, s.y1 - 4};
    tri[1] = {x, s.y2 + 4};
    // For Y rows the apex points left by h. Sub 1 takes the upper end (y2) and Sub 2 the lower end
    // (y1).
    tri[2] = !half ? TPoint{x - h, s.mid} : r.Sub == 1 ? TPoint{x - h, s.y2 + 4} : TPoint{x - h, s.y1 - 4};
  }
  c.Polygon(tri);
}

void DrawWallList(Canvas& c, const ProjectModel& m, int storey, int dir, const PlanMapping& map) {
  if (!StoreyOk(storey) || !DirOk(dir)) return;
  const int n = Rows(m.WallCount[storey][dir], kWallRows);
  for (int i = 1; i <= n; ++i) DrawWall(c, storey, dir, map, m.WallList[storey][dir][i]);
}
void DrawOpeningList(Canvas& c, const ProjectModel& m, int storey, int dir, const PlanMapping& map) {
  if (!StoreyOk(storey) || !DirOk(dir)) return;
  const int n = Rows(m.OpeningCount[storey][dir], kOpeningRows);
  for (int i = 1; i <= n; ++i) DrawOpening(c, storey, dir, map, m.OpeningList[storey][dir][i]);
}
void DrawGableWallList(Canvas& c, const ProjectModel& m, int storey, int dir, const PlanMapping& map) {
  if (!StoreyOk(storey) || !DirOk(dir)) return;
  const int n = Rows(m.GableWallCount[storey][dir], kGableWallRows);
  for (int i = 1; i <= n; ++i) DrawGableWall(c, storey, dir, map, m.GableWallList[storey][dir][i]);
}

void DrawPostList(Canvas& c, const ProjectModel& m, int storey, const PlanMapping& map) {
  if (!StoreyOk(storey) || !ZoomDrawn(map)) return;
  const int n = Rows(m.PostCount[storey], kPostRows);
  const Square& q = kPostSquare[Z(map)];
  for (int i = 1; i <= n; ++i) {
    const TPostRec& p = m.PostList[storey][i];
    // A post outside the plan area, in plan units, is skipped. The grey underlay draws posts
    // without this test.
    if (!InPlanArea(p.X, p.Y)) continue;
    c.Pen = TPen{clFuchsia, 2, PenStyle::Solid, PenMode::Copy};
    c.Brush.Style = BrushStyle::Clear;
    const int x = map.X(p.X), y = map.Y(p.Y);
    // The square is not centred: at 100 % it spans x-3..x+4, and at 200 % x-5..x+6.
    c.Rectangle(x - q.lo, y - q.lo, x + q.hi, y + q.hi);
  }
}

void DrawRoomNames(Canvas& c, ProjectModel& m, int storey, const PlanMapping& map) {
  if (!StoreyOk(storey) || !ZoomDrawn(map)) return;
  const int n = Rows(m.RoomNameCount[storey], kRoomNameRows);
  for (int i = 1; i <= n; ++i) {
    const TRoomNameRec& r = m.RoomNames[storey][i];
    int32_t x = 0, y = 0;
    // Only a damaged file holds texts that are not integers: skip the entry
    // rather than fail on every repaint.
    if (!TryStrToInt(r.XText, x) || !TryStrToInt(r.YText, y)) continue;
    // The name goes through m.CurrentRoomName before it is drawn. A skipped entry leaves the
    // previous value in place.
    m.CurrentRoomName = r.Name;
    LabelFont(c);
    c.Brush.Style = BrushStyle::Clear;
    c.TextOut(map.X(x), map.Y(y), m.CurrentRoomName);
  }
}

// XOR drawing erases by drawing again. The new line is drawn, and then the line to the last point
// is drawn once more to remove it. This works only if nothing else painted over that line in
// between.
void DrawLineRubberBand(Canvas& c, ProjectModel& m, int x, int y) {
  c.Pen = TPen{clAqua, 2, PenStyle::Solid, PenMode::Xor};
  c.DrawLine(m.PlanEditor.RubberAnchorX, m.PlanEditor.RubberAnchorY, x, y);
  c.DrawLine(m.PlanEditor.RubberAnchorX, m.PlanEditor.RubberAnchorY, m.PlanEditor.RubberLastX, m.PlanEditor.RubberLastY);
  m.PlanEditor.RubberLastX = x;
  m.PlanEditor.RubberLastY = y;
}

void DrawSheetLayers(Canvas& c, ProjectModel& m, int sheetCode, const PlanMapping& map) {
  const PlanSheet* sh = FindPlanSheet(sheetCode);
  // An unknown sheet code draws nothing at all, not even the underlay.
  if (!sh) return;
  const int st = sh->storey;
  if (sh->underlay) DrawUnderlay(c, m, st, sheetCode, map);
  // A sheet kind with no case here draws only its underlay.
  switch (sh->kind) {
    case SheetKind::PostWall:
      DrawWallList(c, m, st, DirX, map);
      DrawWallList(c, m, st, DirY, map);
      DrawOpeningList(c, m, st, DirX, map);
      DrawOpeningList(c, m, st, DirY, map);
      // Room names come after walls and openings, and posts come last, so labels and post squares
      // sit on top of the wall bands.
      DrawRoomNames(c, m, st, map);
      DrawPostList(c, m, st, map);
      break;
    case SheetKind::Roof: DrawRoofRectList(c, m, st, map); break;
    case SheetKind::Slab: DrawSlabRectList(c, m, st, map); break;
    case SheetKind::LiveLoad: DrawLiveLoadRectList(c, m, st, map); break;
    case SheetKind::Gable:
      DrawGableWallList(c, m, st, DirX, map);
      DrawGableWallList(c, m, st, DirY, map);
      break;
  }
}

}  // namespace clt
