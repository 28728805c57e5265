#include "plan/PlanCoords.h"

#include "plan/PlanMapping.h"

#include <algorithm>
#include <string>

#include "platform/Canvas.h"
#include "model/ProjectModel.h"

namespace clt {

namespace {

// Half of an odd n rounded to the nearest integer, ties to even.
int HalfRoundEven(int n) {
  int q = n >= 0 ? n / 2 : -((-n + 1) / 2);  // floor(n / 2)
  if (n % 2 != 0 && q % 2 != 0) ++q;          // n/2 = q + 0.5: pick the even one
  return q;
}

int CeilDiv(int a, int b) {  // b > 0
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

}  // namespace

// The editor's mapping, so that input and drawing agree on every pixel.
int PlanToZoomX(int x, int zoom) { return EditorMapping(zoom).X(x); }
int PlanToZoomY(int y, int zoom) { return EditorMapping(zoom).Y(y); }
int ZoomToPlanX(int x, int zoom) { return zoom == 200 ? HalfRoundEven(x - 144) + 72 : x; }
int ZoomToPlanY(int y, int zoom) { return zoom == 200 ? HalfRoundEven(y - 72) + 36 : y; }

int Snap(const SnapLattice& l, int p) {
  if (p <= l.lo) return l.lo;
  if (p > l.hi) return l.hi;
  // Smallest i with p <= origin + step i + step/2: the lattice point whose
  // half-open cell (o + s i - s/2, o + s i + s/2] holds p.
  const int i = CeilDiv(p - l.origin - l.step / 2, l.step);
  return std::clamp(l.origin + l.step * i, l.lo, l.hi);
}

int SnapPlan100X(int p) { return Snap(kSnapPlan100X, p); }
int SnapPlan100Y(int p) { return Snap(kSnapPlan100Y, p); }
int SnapPlan200X(int p) { return Snap(kSnapPlan200X, p); }
int SnapPlan200Y(int p) { return Snap(kSnapPlan200Y, p); }
int SnapRect100X(int p) { return Snap(kSnapRect100X, p); }
int SnapRect100Y(int p) { return Snap(kSnapRect100Y, p); }
int SnapRect200X(int p) { return Snap(kSnapRect200X, p); }
int SnapRect200Y(int p) { return Snap(kSnapRect200Y, p); }

int SnapX(int p, int zoom, bool rectArea) {
  if (zoom == 200) return rectArea ? SnapRect200X(p) : SnapPlan200X(p);
  return rectArea ? SnapRect100X(p) : SnapPlan100X(p);
}
int SnapY(int p, int zoom, bool rectArea) {
  if (zoom == 200) return rectArea ? SnapRect200Y(p) : SnapPlan200Y(p);
  return rectArea ? SnapRect100Y(p) : SnapPlan100Y(p);
}

void SnapEndToPost(int& ex, int& ey, const ProjectModel& m, int storey) {
  if (storey < 1 || storey > kStoreys) return;
  const auto& posts = m.PostList[storey];
  const int n = std::clamp(m.PostCount[storey], 0, kPostRows);
  for (int i = 1; i <= n; ++i) {
    const TPostRec& p = posts[i];
    if (p.X - kPostAttraction < ex && ex < p.X + kPostAttraction && ey == p.Y) ex = p.X;
  }
  for (int i = 1; i <= n; ++i) {
    const TPostRec& p = posts[i];
    if (p.Y - kPostAttraction < ey && ey < p.Y + kPostAttraction && ex == p.X) ey = p.Y;
  }
}

namespace {

// What differs between the grids of the two zooms, as data; the lines and
// the dots are plan points put through the mapping.
struct GridLayout {
  int pitch;                           // of the labels, device pixels
  int tickTopFrom, tickTopTo;          // vertical ticks above the plan
  int tickBottomFrom, tickBottomTo;    // vertical ticks below the rectangle area
  int tickRightTo;                     // horizontal ticks from `right`
  int fontSize;
  int xLabelY, xTopLabelDy;            // bottom label row, top label below V
  bool leftYLabels;                    // fixed Y label column at x 6
  int yLabelBase, rightYLabelDx;       // Yj at yLabelBase - pitch j; second at H + dx
  bool halfLines;                      // silver half-module lines
  int dotStep, dotCols, dotRows;       // snap dots from plan (36, 36), plan units
};

constexpr GridLayout kGrid100{36, 18, 36, 1305, 1314, 846, 10, 1314, 4,
                            true, 1254, 765, false, 18, 45, 71};
constexpr GridLayout kGrid200{72, 63, 72, 2601, 2610, 1665, 11, 2610, 0,
                            false, 2514, 702, true, 6, 133, 211};

void GridLabel(Canvas& c, int x, int y, const std::string& s) { c.TextOut(x, y, s); }

}  // namespace

void DrawPlanGrid(Canvas& c, const PlanMapping& map, int hScroll, int vScroll) {
  const GridLayout* g = map.Detail == PlanDetail::Editor100   ? &kGrid100
                      : map.Detail == PlanDetail::Editor200 ? &kGrid200
                                                            : nullptr;
  if (!g) return;
  const int top = map.Y(kPlanTop), bottom = map.Y(kPlanBottom);
  const int left = map.X(kPlanLeft), right = map.X(kPlanRight);
  c.Pen = TPen{colors::clBlue, 1, PenStyle::Solid, PenMode::Copy};
  c.Brush = TBrush{colors::clBtnFace, BrushStyle::Solid};
  // The window's font; the layer labels leave theirs on the canvas.
  c.Font.Name = "ＭＳ Ｐゴシック";
  c.Font.Color = colors::clBlue;
  c.Font.Size = g->fontSize;
  c.Font.Bold = false;

  for (int i = 0; i < kGridXLines; ++i) {
    const int x = map.X(kGridX0 + kModule * i);
    c.Pen.Color = colors::clBlue;
    c.DrawLine(x, top, x, bottom);
    c.DrawLine(x, g->tickTopFrom, x, g->tickTopTo);
    c.DrawLine(x, g->tickBottomFrom, x, g->tickBottomTo);
    const std::string label = "X" + std::to_string(i);
    GridLabel(c, x - 8, g->xLabelY, label);
    GridLabel(c, x - 8, vScroll + g->xTopLabelDy, label);
  }
  if (g->halfLines) {
    c.Pen.Color = colors::clSilver;
    for (int i = 0; i < kGridXLines - 1; ++i) {
      const int x = map.X(kGridX0 + kModule / 2 + kModule * i);
      c.DrawLine(x, top, x, bottom);
    }
  }
  for (int j = 0; j < kGridYLines; ++j) {
    const int y = map.Y(kPlanTop + kModule * j);
    c.Pen.Color = colors::clBlue;
    c.DrawLine(left, y, right, y);
    c.DrawLine(right, y, g->tickRightTo, y);
    // Labels count from the bottom line up, lines from the top down.
    const std::string label = "Y" + std::to_string(j);
    const int ly = g->yLabelBase - g->pitch * j;
    if (g->leftYLabels) GridLabel(c, 6, ly, label);
    GridLabel(c, hScroll + g->rightYLabelDx, ly, label);
  }
  if (g->halfLines) {
    c.Pen.Color = colors::clSilver;
    for (int j = 0; j < kGridYLines - 1; ++j) {
      const int y = map.Y(kPlanTop + kModule / 2 + kModule * j);
      c.DrawLine(left, y, right, y);
    }
  }
  c.Pen.Color = colors::clBlue;
  for (int i = 0; i < g->dotCols; ++i)
    for (int j = 0; j < g->dotRows; ++j)
      c.SetPixel(map.X(kRectLeft + g->dotStep * i), map.Y(kRectTop + g->dotStep * j), colors::clBlue);
}

}  // namespace clt
