/*
 * Maps each rectangle layer to its storey's table and capacity, tests a new box against stored
 * rows with nine geometric conditions, and draws XOR rubber bands. CheckRectOverlap clamps the
 * stored count into 0..capacity and scans rows 1..count. It shows messages but writes no row. The
 * rubber-band pair keeps the anchor and last point in m.PlanEditor and the visible flag in the
 * caller's bool. Drawing and erasing cancel only when both see the same shape and points.
 */
#include "plan/RectOverlap.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Dialogs.h"

namespace clt {

int RectangleCapacity(RectLayer layer) {
  switch (layer) {
    case RectLayer::Roof: return kRoofRectRows;
    case RectLayer::Slab: return kSlabRectRows;
    case RectLayer::LiveLoad: return kLiveLoadRectRows;
  }
  return 0;
}

RectTableRef RectangleTable(ProjectModel& m, RectLayer layer, int storey) {
  switch (layer) {
    case RectLayer::Roof:
      return {m.RoofRectList[storey].data(), kRoofRectRows, &m.RoofRectCount[storey]};
    case RectLayer::Slab:
      return {m.SlabRectList[storey].data(), kSlabRectRows, &m.SlabRectCount[storey]};
    case RectLayer::LiveLoad:
      return {m.LiveLoadRectList[storey].data(), kLiveLoadRectRows,
              &m.LiveLoadRectCount[storey]};
  }
  return {nullptr, 0, nullptr};
}

// y grows downward, so a stored row's Y2 is its top and Y1 its bottom. Example: stored X 0..10, Y1
// 10, Y2 0 against Left 5, Right 15, Lower 20, Upper 5. Only condition 4 holds (0<5<10, 0<5<10),
// so the result is 8.
unsigned RectOverlapConditions(const TPlanRect& s, const PlanBox& b) {
  const int L = b.Left, R = b.Right, B = b.Lower, T = b.Upper;
  const bool cond[9] = {
      s.X1 <= L && L < s.X2 && s.Y2 < B && B <= s.Y1,                 // lower-left corner in S
      L <= s.X1 && s.X2 <= R && T <= s.Y2 && s.Y1 <= B,               // contains S
      s.X1 < R && R < s.X2 && s.Y2 < T && T < s.Y1,                   // upper-right corner inside
      s.X1 < L && L < s.X2 && s.Y2 < T && T < s.Y1,                   // upper-left corner inside
      s.X1 < R && R < s.X2 && s.Y2 < B && B < s.Y1,                   // lower-right corner inside
      s.X1 < L && L < s.X2 && T <= s.Y2 && s.Y1 <= B,                 // left edge through S
      s.X1 < R && R <= s.X2 && T <= s.Y2 && s.Y1 <= B,                // right edge through S
      L <= s.X1 && s.X2 <= R && s.Y2 <= T && T < s.Y1,                // upper edge through S
      L <= s.X1 && s.X2 <= R && s.Y2 < B && B < s.Y1,                 // lower edge through S
  };
  unsigned bits = 0;
  for (int i = 0; i < 9; ++i)
    if (cond[i]) bits |= 1u << i;
  return bits;
}

unsigned RefusingConditions(RectLayer layer, const TPlanRect& stored, int32_t kind, const PlanBox& b) {
  // Only the new rectangle's kind counts: an attic-storage roof may be laid
  // over any roof, but no other roof over an attic storage.
  if (layer == RectLayer::Roof && kind >= kFirstOverlapExemptRoofKind) return 0;
  return RectOverlapConditions(stored, b);
}

bool CheckRectOverlap(const ProjectModel& m, Dialogs& dialogs, RectLayer layer, int storey,
                      int kind, const PlanBox& b) {
  // The cast only lets RectangleTable be reused; the rows are only read.
  RectTableRef tab = RectangleTable(const_cast<ProjectModel&>(m), layer, storey);
  // A negative count scans nothing, and a count above capacity stops at the last row.
  const int count = std::clamp<int>(*tab.count, 0, tab.capacity);
  bool accepted = true;
  // accepted only ever turns false, so every row is checked and reported.
  for (int i = 1; i <= count; ++i) {
    const unsigned bits = RefusingConditions(layer, tab.rows[i], kind, b);
    for (int c = 0; c < 9; ++c)
      if (bits & (1u << c)) {
        dialogs.ShowMessage(kRectOverlapMessage);
        accepted = false;
      }
  }
  return accepted;
}

namespace {

// With an XOR aqua pen, drawing the same band twice restores the pixels beneath. Lines are 2
// pixels wide. Rectangles are 3 pixels wide with a clear brush, and live-load rectangles use the
// InsideFrame style.
void SetBandPen(Canvas& c, BandShape shape) {
  c.Pen.Color = colors::clAqua;
  c.Pen.Mode = PenMode::Xor;
  c.Pen.Style = shape == BandShape::LiveLoadRect ? PenStyle::InsideFrame : PenStyle::Solid;
  if (shape == BandShape::Line) {
    c.Pen.Width = 2;
  } else {
    c.Pen.Width = 3;
    c.Brush.Style = BrushStyle::Clear;
  }
}

// min and max normalise the corners, so a drag in any direction gives the same frame.
void DrawBand(Canvas& c, BandShape shape, int ax, int ay, int x, int y) {
  if (shape == BandShape::Line)
    c.DrawLine(ax, ay, x, y);
  else
    c.Rectangle(std::min(ax, x), std::min(ay, y), std::max(ax, x), std::max(ay, y));
}

}  // namespace

void DrawRubberBand(Canvas& c, BandShape shape, ProjectModel& m, bool& shown, int x, int y) {
  SetBandPen(c, shape);
  DrawBand(c, shape, m.PlanEditor.RubberAnchorX, m.PlanEditor.RubberAnchorY, x, y);
  // When shown is false, no band is on the canvas, for example after a repaint, so only the new
  // band is drawn.
  if (shown) DrawBand(c, shape, m.PlanEditor.RubberAnchorX, m.PlanEditor.RubberAnchorY, m.PlanEditor.RubberLastX, m.PlanEditor.RubberLastY);
  m.PlanEditor.RubberLastX = x;
  m.PlanEditor.RubberLastY = y;
  shown = true;
}

void EraseRubberBand(Canvas& c, BandShape shape, const ProjectModel& m, bool& shown) {
  // Without this check a second erase would draw the band back onto the canvas.
  if (!shown) return;
  SetBandPen(c, shape);
  DrawBand(c, shape, m.PlanEditor.RubberAnchorX, m.PlanEditor.RubberAnchorY, m.PlanEditor.RubberLastX, m.PlanEditor.RubberLastY);
  shown = false;
}

}  // namespace clt
