// Rectangle layers (roof, slab, live load) and the grey underlay.
#include <algorithm>
#include <string>

#include "plan/PlanCoords.h"
#include "plan/PlanDraw.h"
#include "platform/Canvas.h"

namespace clt {

namespace {

using namespace colors;

// Same test as in PlanDraw.cpp: only the editor's two zooms draw.
bool ZoomDrawn(const PlanMapping& map) {
  return map.Detail == PlanDetail::Editor100 || map.Detail == PlanDetail::Editor200;
}
bool StoreyOk(int storey) { return storey >= 1 && storey <= kStoreys; }
int Rows(int32_t count, int capacity) { return std::clamp<int>(count, 0, capacity); }

struct MappedRect {
  // Screen y grows downward, so y1 is greater than y2 here. Insets toward the inside therefore
  // subtract from y1 and add to y2.
  int x1, y1, x2, y2;  // (x1, y1) lower left, (x2, y2) upper right on screen
};
MappedRect Map(const TPlanRect& r, const PlanMapping& map) {
  return {map.X(r.X1), map.Y(r.Y1), map.X(r.X2), map.Y(r.Y2)};
}

constexpr int kFrameWidth = 4;
constexpr int kLabelDx = 8, kLabelDy = -18;

// An InsideFrame pen of width 4 keeps the whole stroke inside the rectangle. A filled frame paints
// button face over whatever lies below, including the underlay and earlier rectangles.
void Frame(Canvas& c, TColor colour, const MappedRect& r, bool filled) {
  c.Pen.Color = colour;
  c.Pen.Width = kFrameWidth;
  c.Pen.Style = PenStyle::InsideFrame;
  c.Brush = filled ? TBrush{clBtnFace, BrushStyle::Solid} : TBrush{clBtnFace, BrushStyle::Clear};
  c.Rectangle(r.x1, r.y1, r.x2, r.y2);
}

// Both diagonals stop 4 pixels inside each corner. They use whatever pen width the caller left
// set.
void Diagonals(Canvas& c, const MappedRect& r) {
  c.DrawLine(r.x1 + 4, r.y1 - 4, r.x2 - 4, r.y2 + 4);
  c.DrawLine(r.x1 + 4, r.y2 + 4, r.x2 - 4, r.y1 - 4);
}

void FullLabelFont(Canvas& c) {
  c.Font.Name = kPlanLabelFont;
  c.Font.Size = 10;
  c.Font.Color = clBlack;
}

// The label sits 8 pixels right of the lower-left corner and 18 pixels above it.
void Label(Canvas& c, const MappedRect& r, const std::string& text) {
  c.TextOut(r.x1 + kLabelDx, r.y1 + kLabelDy, text);
}

}  // namespace

void DrawRoofRectList(Canvas& c, const ProjectModel& m, int storey, const PlanMapping& map) {
  if (!StoreyOk(storey) || !ZoomDrawn(map)) return;
  const int n = Rows(m.RoofRectCount[storey], kRoofRectRows);
  for (int i = 1; i <= n; ++i) {
    const TPlanRect& row = m.RoofRectList[storey][i];
    const MappedRect r = Map(row, map);
    Frame(c, clPurple, r, false);
    // An attic-storage roof gets diagonals in the width-4 frame pen and the label "10". Other
    // kinds get "(kind)" in the full label font.
    if (row.Kind == rkAtticStorage) {
      Diagonals(c, r);
      c.Font.Color = clBlack;  // face and size as the canvas has them
      Label(c, r, "10");
    } else {
      FullLabelFont(c);
      Label(c, r, "(" + std::to_string(row.Kind) + ")");
    }
  }
}

void DrawSlabRectList(Canvas& c, const ProjectModel& m, int storey, const PlanMapping& map) {
  if (!StoreyOk(storey) || !ZoomDrawn(map)) return;
  const int n = Rows(m.SlabRectCount[storey], kSlabRectRows);
  for (int i = 1; i <= n; ++i) {
    const TPlanRect& row = m.SlabRectList[storey][i];
    const MappedRect r = Map(row, map);
    Frame(c, clBlue, r, true);
    // Integer division truncates the centre. Example: x1 100, x2 137 gives cx = 118.
    const int cx = (r.x1 + r.x2) / 2, cy = (r.y1 + r.y2) / 2;
    // The axis mark is a 36-pixel line through the centre, drawn with the frame's width-4 pen.
    // Other axis values draw no mark.
    if (row.Axis == saVertical)
      c.DrawLine(cx, cy - 18, cx, cy + 18);
    else if (row.Axis == saHorizontal)
      c.DrawLine(cx - 18, cy, cx + 18, cy);
    // The width is cut to 2 after the axis mark, so only the diagonals are thin.
    c.Pen.Width = 2;
    Diagonals(c, r);
    c.Font.Color = clBlack;  // face and size as the canvas has them
    Label(c, r, std::to_string(row.Kind));
  }
}

void DrawLiveLoadRectList(Canvas& c, const ProjectModel& m, int storey, const PlanMapping& map) {
  if (!StoreyOk(storey) || !ZoomDrawn(map)) return;
  const int n = Rows(m.LiveLoadRectCount[storey], kLiveLoadRectRows);
  for (int i = 1; i <= n; ++i) {
    const TPlanRect& row = m.LiveLoadRectList[storey][i];
    const MappedRect r = Map(row, map);
    Frame(c, clMaroon, r, true);
    FullLabelFont(c);
    // The live-load label is the kind followed by ")", with no opening bracket, in the full label
    // font.
    Label(c, r, std::to_string(row.Kind) + ")");
  }
}

// ---- grey underlay ----

namespace {

// Pen widths and post half-sizes of one underlay set, [zoom 100, 200].
struct UnderlaySizes {
  // Each member is indexed by zoom column: [0] is 100 % and [1] is 200 %.
  int wall[2], opening[2], post[2];
};
constexpr UnderlaySizes kUnderlayOwn1F{{3, 6}, {2, 3}, {3, 5}};    // storey 1 under its own sheets
constexpr UnderlaySizes kUnderlayUnder2F{{3, 6}, {1, 2}, {3, 3}};  // storey 1 under storey-2 sheets
constexpr UnderlaySizes kUnderlayOwn2F{{3, 6}, {1, 2}, {3, 5}};    // storey 2 under its own sheets

constexpr TColor kGrey = clGray, kSilver = clSilver;

void GreyLine(Canvas& c, TColor colour, int width, const TWallRec& r, const PlanMapping& map) {
  c.Pen = TPen{colour, width, PenStyle::Solid, PenMode::Copy};
  c.DrawLine(map.X(r.X1), map.Y(r.Y1), map.X(r.X2), map.Y(r.Y2));
}

// The storey is not checked here; DrawUnderlay only passes 1 or 2. Walls and openings of both
// directions are drawn first, then posts as filled grey squares of half-size s over them.
void UnderlaySet(Canvas& c, const ProjectModel& m, int storey, const UnderlaySizes& sz, const PlanMapping& map) {
  const int z = map.Detail == PlanDetail::Editor200 ? 1 : 0;
  for (int dir : {DirX, DirY}) {
    const int nw = Rows(m.WallCount[storey][dir], kWallRows);
    for (int i = 1; i <= nw; ++i) {
      const TWallRec& r = m.WallList[storey][dir][i];
      // Only exterior walls draw: CLT in grey and framed in silver. Interior walls are left out of
      // the underlay.
      if (r.Kind == wkExtClt) GreyLine(c, kGrey, sz.wall[z], r, map);
      else if (r.Kind == wkExtFramed) GreyLine(c, kSilver, sz.wall[z], r, map);
    }
    const int no = Rows(m.OpeningCount[storey][dir], kOpeningRows);
    for (int i = 1; i <= no; ++i) {
      const TWallRec& r = m.OpeningList[storey][dir][i];
      // Windows and full-height openings draw, exterior in grey and interior in silver. Floor
      // beams and other kinds are skipped.
      if (r.Kind == okExtWindow || r.Kind == okExtFullHeight)
        GreyLine(c, kGrey, sz.opening[z], r, map);
      else if (r.Kind == okIntWindow || r.Kind == okIntFullHeight)
        GreyLine(c, kSilver, sz.opening[z], r, map);
    }
  }
  const int np = Rows(m.PostCount[storey], kPostRows);
  const int s = sz.post[z];
  for (int i = 1; i <= np; ++i) {
    const TPostRec& p = m.PostList[storey][i];
    c.Pen = TPen{kGrey, 1, PenStyle::Solid, PenMode::Copy};
    c.Brush = TBrush{kGrey, BrushStyle::Solid};
    const int x = map.X(p.X), y = map.Y(p.Y);
    c.Rectangle(x - s, y - s, x + s, y + s);
  }
}

}  // namespace

void DrawUnderlay(Canvas& c, const ProjectModel& m, int storey, int sheetCode, const PlanMapping& map) {
  if (!ZoomDrawn(map)) return;
  if (storey == 1) {
    if (sheetCode >= 2 && sheetCode <= 110) UnderlaySet(c, m, 1, kUnderlayOwn1F, map);
  } else if (storey == 2) {
    // The storey-1 set is drawn before the storey-2 set, so storey-2 lines paint over it. Example:
    // code 13 draws both sets, code 20 only storey 1, and code 5 nothing.
    if (sheetCode >= 9) UnderlaySet(c, m, 1, kUnderlayUnder2F, map);
    if (sheetCode == 13 || sheetCode == 14 || sheetCode == 15 || sheetCode == 210)
      UnderlaySet(c, m, 2, kUnderlayOwn2F, map);
  }
}

}  // namespace clt
