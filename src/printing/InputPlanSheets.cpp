// The input-plan sheets on frame A: posts, walls, openings and room names;
// the roof, slab and live-load rectangles; the gable walls folded down onto
// the plan. One routine per kind of sheet, the storey as a parameter.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "printing/PlanSheetFrame.h"
#include "printing/Sheets.h"

namespace clt {

namespace {

using namespace colors;

// Maps storey 2 to index 1 and any other value to 0, just as st treats any value other than 2 as
// storey 1.
int Idx(int storey) { return storey == 2 ? 1 : 0; }
// Clamps a stored count to the range 0 to capacity. A negative count then gives no iterations, and
// the 1-based loops never index past the capacity.
int Rows(int32_t count, int capacity) { return std::clamp<int>(count, 0, capacity); }
// Rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4.
int RoundInt(long double v) { return static_cast<int>(RoundHalfEven(v)); }

void Line(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// A plan point that lies on the plan (an empty entry holds 0).
bool OnPlan(int32_t x, int32_t y) { return x >= 72 && y >= 36; }
// A segment is drawn only if both of its ends pass the plan test.
bool OnPlan(const TWallRec& r) { return OnPlan(r.X1, r.Y1) && OnPlan(r.X2, r.Y2); }

// ---- posts and walls ----

struct PostWallSheet {
  SheetId Sheet;
  const char* CaptionStem;
  // Pen width of the post squares, both on the plan and in the legend: 6 on storey 1, 3 on storey
  // 2.
  int PostPen;
  bool Colour;              // legend in colour (storey 1) or in black and white
  // Set only for storey 2.
  bool BlackXFloorBeam;     // X-direction openings of kind 6 in black
};
const PostWallSheet kPostWall[2] = {{SheetId::PostWallPlan1F, "１階壁・柱 伏図", 6, true, false},
                                    {SheetId::PostWallPlan2F, "2階壁・柱 伏図", 3, false, true}};

// The two exterior kinds are teal. Every other kind is purple.
TColor WallColour(int32_t kind) { return kind == wkExtClt || kind == wkExtFramed ? clTeal : clPurple; }
// The CLT kinds get "(1)". Every other kind gets "(2)", matching the last two legend lines.
const char* WallLabel(int32_t kind) { return kind == wkExtClt || kind == wkIntClt ? "(1)" : "(2)"; }
TColor OpeningColour(int32_t kind) {
  return kind == okExtWindow || kind == okExtFullHeight || kind == okExtFloorBeam ? clTeal : clPurple;
}
// The tick count matches the legend: one tick for window type, two for sweep-out, none for
// full-opening floor beams.
int OpeningTicks(int32_t kind) {
  switch (kind) {
    case okExtWindow: case okIntWindow: return 1;
    case okExtFullHeight: case okIntFullHeight: return 2;
    default: return 0;
  }
}

// The legend of the post and wall plans, page units.
void PostWallLegend(SheetJob& job, const PostWallSheet& s) {
  Canvas& c = job.C();
  auto P = [&](int p) { return job.P(p); };
  // The font size and the white brush are set for every line, so each text blanks the area behind
  // it.
  auto text = [&](int y, const char* t) {
    c.Font.Size = 9;
    c.Brush = TBrush{clWhite, BrushStyle::Solid};
    c.TextOut(P(2766), P(y), t);
  };
  auto pen = [&](TColor colour, int width) { c.Pen = TPen{colour, width, PenStyle::Solid, PenMode::Copy}; };
  // Draws a 100-unit sample line. One tick goes at its centre (2686); two ticks go 10 units either
  // side of it.
  auto opening = [&](int y, int ticks, TColor colour, int width) {
    pen(colour, width);
    Line(c, P(2636), P(y), P(2736), P(y));
    if (ticks == 1) Line(c, P(2686), P(y - 10), P(2686), P(y + 10));
    if (ticks == 2)
      for (int x : {2676, 2696}) Line(c, P(x), P(y - 10), P(x), P(y + 10));
  };
  c.Font.Size = 9;
  c.Brush = TBrush{clWhite, BrushStyle::Solid};
  c.TextOut(P(2616), P(700), "凡例");
  pen(clBlack, s.PostPen);
  c.Brush = TBrush{clWhite, BrushStyle::Solid};
  c.Rectangle(P(2646), P(845), P(2676), P(875));
  text(825, "柱を示す");
  // Storey 1 draws its legend in colour; storey 2 draws every sample in black.
  const TColor ext = s.Colour ? clTeal : clBlack;
  pen(ext, 3);
  c.Brush = TBrush{ext, BrushStyle::Solid};
  c.Rectangle(P(2636), P(910), P(2736), P(925));
  text(884, "外周壁を示す");
  opening(974, 1, ext, 6);
  text(944, "外周壁マド型開口を示す");
  opening(1034, 2, ext, 6);
  text(1004, "外周壁掃出し開口を示す");
  opening(1094, 0, ext, 6);
  text(1064, "外周壁全開口を示す");
  const TColor part = s.Colour ? clPurple : clBlack;
  // In black and white, the partition sample has a thinner pen and a white fill. This sets it
  // apart from the black-filled exterior sample.
  const int partPen = s.Colour ? 6 : 3;
  pen(part, partPen);
  c.Brush = TBrush{s.Colour ? clPurple : clWhite, BrushStyle::Solid};
  c.Rectangle(P(2636), P(1154), P(2736), P(1169));
  text(1124, "間仕切壁を示す");
  opening(1214, 1, part, partPen);
  text(1184, "間仕切壁マド型開口を示す");
  opening(1274, 2, part, partPen);
  text(1244, "間仕切壁掃出し開口を示す");
  opening(1334, 0, part, partPen);
  text(1304, "間仕切壁全開口を示す");
  text(1364, "(1)--骨組CLT壁を示す");
  text(1424, "(2)--軸組壁を示す");
}

// Midpoint of a segment in plan units, rounded.
int Mid(int32_t a, int32_t b) { return b > a ? RoundInt(a + (b - a) / 2.0L) : RoundInt(b + (a - b) / 2.0L); }

}  // namespace

// Drawing order matters because each later item paints over the earlier ones: header, title,
// caption, legend and grid first, then posts, walls, openings and room names.
void PrintPostWallPlan(SheetContext& ctx, int storey) {
  const PostWallSheet& s = kPostWall[Idx(storey)];
  const ProjectModel& m = ctx.model;
  const int st = storey == 2 ? 2 : 1;
  SheetJob job(ctx, s.Sheet);
  job.Header();
  job.Title();
  PrintGridCaption(job, s.CaptionStem, m.GridModule);
  PostWallLegend(job, s);
  DrawSheetGrid(job, PlanFrameKind::A);
  const PlanMapping map = PlanMappingOf(job, PlanFrameKind::A);
  // labelMap shares map's scale and differs only in OffsetY. It places the X-wall labels and the
  // Y-opening ticks.
  PlanMapping labelMap = map;  // some labels sit on a y offset of 449.692
  labelMap.OffsetY = 449.692L;
  Canvas& c = job.C();
  auto P = [&](int p) { return job.P(p); };

  // Each post is a white-filled square of ±P(12) about its mapped point.
  for (int i = 1; i <= Rows(m.PostCount[st], kPostRows); ++i) {
    const TPostRec& p = m.PostList[st][i];
    if (!OnPlan(p.X, p.Y)) continue;
    const int px = map.X(p.X), py = map.Y(p.Y);
    c.Pen = TPen{clBlack, s.PostPen, PenStyle::Solid, PenMode::Copy};
    c.Brush = TBrush{clWhite, BrushStyle::Solid};
    c.Rectangle(px - P(12), py - P(12), px + P(12), py + P(12));
  }

  auto label = [&](const char* text, int x, int y) {
    c.Font = TFont{kGothic, 7, clBlack, false};
    c.Brush = TBrush{clWhite, BrushStyle::Solid};
    c.TextOut(x, y, text);
  };
  for (int dir : {DirX, DirY}) {
    for (int i = 1; i <= Rows(m.WallCount[st][dir], kWallRows); ++i) {
      const TWallRec& w = m.WallList[st][dir][i];
      // Kinds outside the wall range are skipped, as are walls not lying on the plan.
      if (w.Kind < wkExtClt || w.Kind > wkIntFramed || !OnPlan(w)) continue;
      const int x1 = map.X(w.X1), y1 = map.Y(w.Y1), x2 = map.X(w.X2), y2 = map.Y(w.Y2);
      const TColor colour = WallColour(w.Kind);
      c.Pen = TPen{colour, 2, PenStyle::Solid, PenMode::Copy};
      c.Brush = TBrush{colour, BrushStyle::Solid};
      if (dir == DirX) {
        // X walls are inset P(10) at both ends and given a band P(6) either side of the line. Y
        // walls at 484 swap these offsets.
        c.Rectangle(x1 + P(10), y1 + P(6), x2 - P(10), y2 - P(6));
        // The label goes at the midpoint less 12 plan units, whichever end is larger. For example,
        // X1 = 72 and X2 = 144 give 36 + 60 = 96.
        const int lx = RoundInt(std::abs(w.X1 - w.X2) / 2.0L + (w.X1 - 12));
        label(WallLabel(w.Kind), map.X(lx), labelMap.Y(w.Y1 - 13));
      } else {
        c.Rectangle(x1 + P(6), y1 - P(10), x2 - P(6), y2 + P(10));
        // The label goes at the Y midpoint less 6 plan units, in either order. For example, Y1 =
        // 36 and Y2 = 108 give 36 - 6 + 36 = 66.
        const int ly = w.Y2 > w.Y1 ? RoundInt(w.Y1 - 6 + (w.Y2 - w.Y1) / 2.0L) : RoundInt(w.Y2 - 6 + (w.Y1 - w.Y2) / 2.0L);
        label(WallLabel(w.Kind), map.X(w.X1 - 10), map.Y(ly));
      }
    }
  }

  for (int dir : {DirX, DirY}) {
    for (int i = 1; i <= Rows(m.OpeningCount[st][dir], kOpeningRows); ++i) {
      const TWallRec& o = m.OpeningList[st][dir][i];
      if (o.Kind < okExtWindow || o.Kind > okExtFloorBeam || !OnPlan(o)) continue;
      const int x1 = map.X(o.X1), y1 = map.Y(o.Y1), x2 = map.X(o.X2), y2 = map.Y(o.Y2);
      TColor colour = OpeningColour(o.Kind);
      // X-direction floor-beam openings turn black only on the sheet that sets BlackXFloorBeam.
      if (dir == DirX && o.Kind == okExtFloorBeam && s.BlackXFloorBeam) colour = clBlack;
      c.Pen = TPen{colour, 6, PenStyle::Solid, PenMode::Copy};
      const int ticks = OpeningTicks(o.Kind);
      if (dir == DirX) {
        // X openings are lines inset P(10) at each end. Their ticks cross the line at the mapped
        // midpoint.
        Line(c, x1 + P(10), y1, x2 - P(10), y2);
        const int mx = map.X(Mid(o.X1, o.X2));
        if (ticks == 1) Line(c, mx, y1 + P(10), mx, y2 - P(10));
        if (ticks == 2)
          for (int x : {mx - P(4), mx + P(4)}) Line(c, x, y1 + P(10), x, y2 - P(10));
      } else {
        Line(c, x1, y1 - P(10), x2, y2 + P(10));
        // Y-opening ticks are placed through labelMap. With two ticks, they sit at -P(4) and +P(6)
        // from that point.
        const int my = labelMap.Y(Mid(o.Y1, o.Y2));
        if (ticks == 1) Line(c, x1 - P(10), my, x1 + P(10), my);
        if (ticks == 2)
          for (int y : {my - P(4), my + P(6)}) Line(c, x1 - P(10), y, x1 + P(10), y);
      }
    }
  }

  for (int i = 1; i <= Rows(m.RoomNameCount[st], kRoomNameRows); ++i) {
    const TRoomNameRec& r = m.RoomNames[st][i];
    int32_t x = 0, y = 0;
    // A name whose place does not read as a point of the plan is left out.
    if (!TryStrToInt(r.XText, x) || !TryStrToInt(r.YText, y) || !OnPlan(x, y)) continue;
    c.Pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
    c.Brush.Style = BrushStyle::Clear;
    c.Font = TFont{kGothic, 8, clBlack, false};
    c.TextOut(map.X(x), map.Y(y), r.Name);
  }
  job.End();
}

namespace {

// ---- rectangles ----

enum class RectKind { Roof, Slab, LiveLoad };
// Indexed by the RectKind value, so the order of kRectSheets must follow Roof, Slab, LiveLoad.
struct RectSheet {
  SheetId Sheet[2];
  const char* CaptionStem[2];
};
const RectSheet kRectSheets[3] = {
    {{SheetId::RoofRectPlan1F, SheetId::RoofRectPlan2F}, {"1階屋根矩形 伏図", "2階屋根矩形 伏図"}},
    {{SheetId::SlabRectPlan1F, SheetId::SlabRectPlan2F}, {"1階床矩形 伏図", "2階床矩形 伏図"}},
    {{SheetId::LiveLoadRectPlan1F, SheetId::LiveLoadRectPlan2F}, {"1階の上階積載 伏図", "2階の上階積載 伏図"}},
};

// Leaves the pen width at 6. Both diagonals are inset 4 device units from the corners.
void Diagonals(Canvas& c, int x1, int y1, int x2, int y2) {
  c.Pen.Width = 6;
  Line(c, x1 + 4, y1 - 4, x2 - 4, y2 + 4);
  Line(c, x1 + 4, y2 + 4, x2 - 4, y1 - 4);
}

void PrintRectPlan(SheetContext& ctx, int storey, RectKind kind) {
  const RectSheet& s = kRectSheets[static_cast<int>(kind)];
  const ProjectModel& m = ctx.model;
  const int st = storey == 2 ? 2 : 1;
  SheetJob job(ctx, s.Sheet[Idx(storey)]);
  job.Header();
  job.Title();
  DrawSheetGrid(job, PlanFrameKind::A);
  PrintGridCaption(job, s.CaptionStem[Idx(storey)], m.GridModule);
  Canvas& c = job.C();
  auto P = [&](int p) { return job.P(p); };
  c.Font.Size = 8;
  c.TextOut(P(2600), P(500), "凡例");
  if (kind == RectKind::Roof) {
    c.TextOut(P(2750), P(585), "屋根矩形を示す。");
  } else {
    c.TextOut(P(2750), P(585), "床矩形を示す。");
    c.TextOut(P(2750), P(645), "(1)-CLT床矩形を示す。");
    c.TextOut(P(2750), P(705), "(2)-在来床組を示す。");
  }
  // The legend sample is a 100-unit square. It shows a slab sample for slabs and a purple outline
  // for roofs and live loads.
  const int lx1 = P(2600), ly1 = P(585), lx2 = P(2700), ly2 = P(685);
  if (kind == RectKind::Slab) {
    c.Pen = TPen{clBlue, 8, PenStyle::InsideFrame, PenMode::Copy};
    c.Brush = TBrush{clBtnFace, BrushStyle::Solid};
    c.Rectangle(lx1, ly1, lx2, ly2);
    Diagonals(c, lx1, ly1, lx2, ly2);
  } else {
    c.Pen = TPen{clPurple, 8, PenStyle::InsideFrame, PenMode::Copy};
    c.Brush.Style = BrushStyle::Clear;
    c.Rectangle(lx1, ly1, lx2, ly2);
  }

  const PlanMapping map = PlanMappingOf(job, PlanFrameKind::A);
  // Points at the chosen storey's list. The three lists must share an element type for the
  // conditional to compile.
  const auto& list = kind == RectKind::Roof ? m.RoofRectList[st].data()
                     : kind == RectKind::Slab ? m.SlabRectList[st].data()
                                              : m.LiveLoadRectList[st].data();
  // Each list is clamped by its own capacity.
  const int count = kind == RectKind::Roof   ? Rows(m.RoofRectCount[st], kRoofRectRows)
                    : kind == RectKind::Slab ? Rows(m.SlabRectCount[st], kSlabRectRows)
                                             : Rows(m.LiveLoadRectCount[st], kLiveLoadRectRows);
  for (int i = 1; i <= count; ++i) {
    const TPlanRect& r = list[i];
    const int x1 = map.X(r.X1), y1 = map.Y(r.Y1), x2 = map.X(r.X2), y2 = map.Y(r.Y2);
    switch (kind) {
      case RectKind::Roof:
        c.Pen = TPen{clPurple, 12, PenStyle::InsideFrame, PenMode::Copy};
        c.Brush.Style = BrushStyle::Clear;
        c.Rectangle(x1, y1, x2, y2);
        break;
      case RectKind::Slab: {
        c.Pen = TPen{clBlue, 12, PenStyle::InsideFrame, PenMode::Copy};
        c.Brush = TBrush{clBtnFace, BrushStyle::Solid};
        c.Rectangle(x1, y1, x2, y2);
        // The centre is taken in device units. An axis stroke 36 units long marks the slab's span
        // direction, and an axis value other than the two tested gets no stroke.
        const int cx = RoundInt((x1 + x2) / 2.0L), cy = RoundInt((y1 + y2) / 2.0L);
        if (r.Axis == saVertical) Line(c, cx, cy - 18, cx, cy + 18);
        if (r.Axis == saHorizontal) Line(c, cx - 18, cy, cx + 18, cy);
        Diagonals(c, x1, y1, x2, y2);
        c.Font.Color = clBlack;
        // The slab kind number goes near the first mapped corner.
        c.TextOut(x1 + 8, y1 - 18, IntToStr(r.Kind));
        break;
      }
      case RectKind::LiveLoad:
        c.Pen = TPen{clMaroon, 12, PenStyle::InsideFrame, PenMode::Copy};
        c.Brush = TBrush{clBtnFace, BrushStyle::Solid};
        c.Rectangle(x1, y1, x2, y2);
        c.Font = TFont{kGothic, 10, clBlack, false};
        // The live-load kind is printed followed by ")".
        c.TextOut(x1 + 8, y1 - 18, IntToStr(r.Kind) + ")");
        break;
    }
  }
  job.End();
}

// ---- gable walls ----

const SheetId kGableSheets[2] = {SheetId::GableWallPlan1F, SheetId::GableWallPlan2F};
const char* const kGableStems[2] = {"1階妻壁 伏図", "2階妻壁 伏図"};

bool ExteriorGable(int32_t kind) { return kind == gkExtIsosceles || kind == gkExtHalf; }
// Exterior gables are teal on a button-face fill, interior ones purple on white. Both use a pen of
// width 12.
void GablePen(Canvas& c, bool exterior) {
  c.Pen = TPen{exterior ? clTeal : clPurple, 12, PenStyle::Solid, PenMode::Copy};
  c.Brush = TBrush{exterior ? clBtnFace : clWhite, BrushStyle::Solid};
}

// Top and Bottom are the page-unit ends of the triangle's vertical side. Half moves the third
// vertex from the middle to the bottom end.
struct GableLegendRow {
  int Top, Bottom;
  bool Exterior, Half;
  const char* Text;
};
constexpr std::array<GableLegendRow, 4> kGableLegend = {{
    {585, 705, true, false, "外壁(2)2等辺妻壁。"},
    {765, 885, true, true, "外壁(2)半妻壁。"},
    {945, 1065, false, false, "内壁(2)2等辺妻壁。"},
    {1125, 1245, false, true, "内壁(2)半妻壁。"},
}};

}  // namespace

void PrintRoofRectPlan(SheetContext& ctx, int storey) { PrintRectPlan(ctx, storey, RectKind::Roof); }
void PrintSlabRectPlan(SheetContext& ctx, int storey) { PrintRectPlan(ctx, storey, RectKind::Slab); }
void PrintLiveLoadRectPlan(SheetContext& ctx, int storey) { PrintRectPlan(ctx, storey, RectKind::LiveLoad); }

// For example, a base of 100 gives 25, 102 gives 26 (25.5 rounds up), and 101 gives 25.
int GableHeight(int base) {
  // A quarter of the base, a quarter-pixel tie rounded up: the sine of 30°
  // the design relied on lay just above one half.
  return (base + 2) / 4;
}

void PrintGableWallPlan(SheetContext& ctx, int storey) {
  const ProjectModel& m = ctx.model;
  const int st = storey == 2 ? 2 : 1;
  SheetJob job(ctx, kGableSheets[Idx(storey)]);
  job.Header();
  job.Title();
  DrawSheetGrid(job, PlanFrameKind::A);
  PrintGridCaption(job, kGableStems[Idx(storey)], m.GridModule);
  Canvas& c = job.C();
  auto P = [&](int p) { return job.P(p); };
  c.Font.Size = 8;
  c.TextOut(P(2600), P(500), "凡例");
  for (const GableLegendRow& row : kGableLegend) {
    const int x0 = P(2700), ya = P(row.Top), yb = P(row.Bottom), d = P(60);
    // The third vertex lies d to the left: halfway down the side for an isosceles sample, at the
    // bottom (yb + 4) for a half gable.
    const int third = row.Half ? yb + 4 : RoundInt(ya + (yb - ya) / 2.0L);
    GablePen(c, row.Exterior);
    c.Polygon({{x0, ya - 4}, {x0, yb + 4}, {x0 - d, third}});
    // The brush is cleared so the legend text does not paint a block over the triangle.
    c.Brush.Style = BrushStyle::Clear;
    c.TextOut(P(2750), P(row.Top), row.Text);
  }

  const PlanMapping map = PlanMappingOf(job, PlanFrameKind::A);
  for (int dir : {DirX, DirY}) {
    for (int i = 1; i <= Rows(m.GableWallCount[st][dir], kGableWallRows); ++i) {
      const TWallRec& g = m.GableWallList[st][dir][i];
      const bool isosceles = g.Kind == gkExtIsosceles || g.Kind == gkIntIsosceles;
      // A half gable needs Sub 1 or 2 to say which end its apex stands over. Any other Sub skips
      // the wall, as does any kind that is not a gable.
      const bool half = (g.Kind == gkExtHalf || g.Kind == gkIntHalf) && (g.Sub == 1 || g.Sub == 2);
      if (!isosceles && !half) continue;
      const int x1 = map.X(g.X1), y1 = map.Y(g.Y1), x2 = map.X(g.X2), y2 = map.Y(g.Y2);
      std::vector<TPoint> tri;
      if (dir == DirX) {
        const int lo = std::min(x1, x2), hi = std::max(x1, x2);
        const int mid = RoundInt(lo + (hi - lo) / 2.0L), h = GableHeight(hi - lo);
        // The triangle is drawn folded down onto the plan: its base lies on the wall line, inset 4
        // at each end, and the apex rises h above it. Sub 1 puts the apex over the x2 end, Sub 2
        // over the x1 end.
        const int apexX = isosceles ? mid : g.Sub == 1 ? x2 - 4 : x1 + 4;
        tri = {{x1 + 4, y1}, {x2 - 4, y1}, {apexX, y1 - h}};
      } else {
        const int lo = std::min(y1, y2), hi = std::max(y1, y2);
        const int mid = RoundInt(lo + (hi - lo) / 2.0L), h = GableHeight(hi - lo);
        // Y gables fold to the left by h, with the same Sub rule along y.
        const int apexY = isosceles ? mid : g.Sub == 1 ? y2 + 4 : y1 - 4;
        tri = {{x1, y1 - 4}, {x1, y2 + 4}, {x1 - h, apexY}};
      }
      GablePen(c, ExteriorGable(g.Kind));
      c.Polygon(tri);
    }
  }
  job.End();
}

}  // namespace clt
