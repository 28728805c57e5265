/*
 * Draws the computed marks over the balance plans of one storey. The rigidity plan gets per-line
 * stiffness, coordinates, moments and dimension lines. The torsion plan gets the centre of
 * rigidity, the arms and torsion terms, dimension lines from that centre, and the centre of
 * gravity. The gravity plan gets the area rectangles with their labels and centroid dimension
 * lines. All values come from the model's line stiffness and its verification results, which must
 * already be filled. Texts appear only for lines whose stiffness or term is above zero. Index 205
 * of X and index 127 of Y are drawn at fixed end positions instead of at a line's position.
 */
#include "verification/BalancePlanMarks.h"

#include <algorithm>

#include "model/ProjectModel.h"
#include "plan/PlanDraw.h"
#include "platform/Canvas.h"
#include "platform/Numbers.h"
#include "verification/PlanBalanceCommon.h"

namespace clt {

using namespace colors;
using namespace planbalance;

namespace {

// Row offset of Y line j within its module's six text rows.
int SixthRow(int j) { return (6 - j % 6) % 6; }
// X line i sits 6 px per line below y 336. For example, i = 1 gives 342, the top of the module
// grid.
int XLineY(int i) { return 6 * i + 336; }
// Y line j sits 6 px per line right of x 66. For example, j = 1 gives 72, the left edge of the
// grid.
int YLineX(int j) { return 6 * j + 66; }

// This replaces the whole pen and brush, so any earlier silver brush or wide pen is gone
// afterwards.
void BlackPenAndDisc(Canvas& c) {
  c.Pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
  c.Brush = TBrush{clBlack, BrushStyle::Solid};
}

void Disc(Canvas& c, int x, int y, int r) { c.Ellipse(x - r, y - r, x + r, y + r); }

// A dimension line with a dot at each end and its label on a silver box.
void Dimension(Canvas& c, TPoint a, TPoint b, TPoint label, const std::string& text) {
  // The silver brush set for the label stays on the canvas after return. Callers that want boxless
  // text must clear it again.
  BlackPenAndDisc(c);
  c.DrawLine(a.X, a.Y, b.X, b.Y);
  Disc(c, a.X, a.Y, 3);
  Disc(c, b.X, b.Y, 3);
  c.Font.Color = clBlack;
  c.Font.Name = kPlanLabelFont;
  c.Font.Size = 9;
  c.Brush = TBrush{clSilver, BrushStyle::Solid};
  c.TextOut(label.X, label.Y, text);
}

// Uses whole-number and two-decimal formats. For example, 12.3 gives "12" and "12.30".
std::string Whole(long double v) { return FormatFloat("0", v); }
std::string Cents(long double v) { return FormatFloat("0.00", v); }

// The value ("0.00") and product ("0") columns right of the plan, shared
// by the rigidity and torsion plans: odd and even lines alternate columns.
void XLineValues(Canvas& c, int i, long double value, long double product) {
  // Odd and even lines are offset 32 px sideways, because neighbouring lines are only 6 px apart
  // vertically. For example, i = 1 is drawn at x 976, y 342, and i = 2 at x 944, y 348.
  const bool odd = i % 2 == 1;
  c.TextOut(odd ? 976 : 944, XLineY(i), Cents(value));
  c.TextOut(odd ? 1054 : 1022, XLineY(i), Whole(product));
}
void XTotalValues(Canvas& c, long double value, long double product) {
  c.TextOut(976, 1578, Cents(value));
  c.TextOut(1054, 1578, Whole(product));
}

// Where the rigidity plans of storey 1 and the upper storeys differ in
// their drawing.
struct RigidityLook {
  bool silverValues;  // coordinate and moment texts on silver boxes
  int yStiffnessTotalTop;
};

// Where the torsion plans differ.
struct TorsionLook {
  bool xTextsByStiffness;  // X texts where the line has stiffness (else: where its term is > 0)
  int xStiffnessTotalLeft;
};

}  // namespace

void DrawRigidityMarks(Canvas& c, const ProjectModel& m, int storey) {
  const VerificationValues& v = m.Results.Verification;
  // Storey 1 writes values without boxes and puts the Y stiffness total at y 279. The upper
  // storeys use silver boxes and y 213.
  const RigidityLook look = storey == 1 ? RigidityLook{false, 279} : RigidityLook{true, 213};
  const auto& kx = m.LineStiffness[storey][DirX];
  const auto& ky = m.LineStiffness[storey][DirY];
  const auto& coordX = v.FrameLineCoord[storey][DirX];
  const auto& coordY = v.FrameLineCoord[storey][DirY];
  const auto& momX = v.StiffnessMoment[storey][DirX];
  const auto& momY = v.StiffnessMoment[storey][DirY];

  c.Brush.Style = BrushStyle::Clear;
  c.Font.Size = 9;
  if (look.silverValues) c.Brush = TBrush{clSilver, BrushStyle::Solid};
  for (int i = 1; i <= kFrameLines[DirX]; ++i) {
    if (kx[i] > 0) XLineValues(c, i, coordX[i], momX[i]);
  }
  if (kx[205] > 0) XTotalValues(c, coordX[205], momX[205]);
  for (int j = 1; j <= kFrameLines[DirY]; ++j) {
    if (!(ky[j] > 0)) continue;
    // Six neighbouring Y lines spread over six text rows 11 px apart. For example, j = 6 gives row
    // 0 (y 45), j = 1 gives row 5 (y 100), and j = 7 is back at row 5.
    c.TextOut(YLineX(j), 45 + 11 * SixthRow(j), Whole(momY[j]));
    c.TextOut(YLineX(j), 129 + 11 * SixthRow(j), Cents(coordY[j]));
  }
  if (ky[127] > 0) {
    c.TextOut(840, 45, Whole(momY[127]));
    c.TextOut(840, 129, Cents(coordY[127]));
  }

  // Y-direction dimensions are drawn before X-direction ones, so where they cross, the X lines and
  // labels lie on top.
  for (int d : {DirY, DirX}) {
    for (int k = 1; k <= kFrameLines[d]; ++k) {
      if (!v.RigidityDimShown[storey][d][k]) continue;
      const int line = v.RigidityDimLine[storey][d][k], w = v.RigidityWallPos[storey][d][k];
      const std::string& text = v.RigidityDimText[storey][d][k];
      if (d == DirY)
        Dimension(c, {kDimLineX, line}, {w, line}, {v.RigidityLabelLeft[storey][d][k], line - 4}, text);
      else
        Dimension(c, {line, kDimLineY}, {line, w}, {v.RigidityLabelLeft[storey][d][k], v.RigidityLabelTop[storey][d][k]},
                  text);
    }
  }
  // Dimension left the brush silver. Clearing it here keeps the stiffness texts below from getting
  // boxes.
  c.Brush.Style = BrushStyle::Clear;

  for (int i = 1; i <= kFrameLines[DirX]; ++i)
    if (kx[i] > 0) c.TextOut(i % 2 == 1 ? 896 : 868, XLineY(i), Whole(kx[i]));
  if (kx[205] > 0) c.TextOut(896, 1578, Whole(kx[205]));
  for (int j = 1; j <= kFrameLines[DirY]; ++j)
    if (ky[j] > 0) c.TextOut(YLineX(j), 213 + 11 * SixthRow(j), Whole(ky[j]));
  if (ky[127] > 0) c.TextOut(840, look.yStiffnessTotalTop, Whole(ky[127]));
}

void DrawTorsionMarks(Canvas& c, const ProjectModel& m, int storey) {
  const VerificationValues& v = m.Results.Verification;
  const TorsionLook look = storey == 1 ? TorsionLook{false, 868} : TorsionLook{true, 900};
  const auto& kx = m.LineStiffness[storey][DirX];
  const auto& ky = m.LineStiffness[storey][DirY];
  const auto& armX = v.TorsionArm[storey][DirX];
  const auto& armY = v.TorsionArm[storey][DirY];
  const auto& termX = v.TorsionStiffness[storey][DirX];
  const auto& termY = v.TorsionStiffness[storey][DirY];

  // Centre of rigidity: a red disc labelled "剛".
  const int px = m.RigidityCentrePixel[storey][DirX], py = m.RigidityCentrePixel[storey][DirY];
  // A pixel pair of (0, 0) counts as no centre, and then neither the disc nor its label is drawn.
  if (px != 0 || py != 0) {
    c.Pen = TPen{clRed, 1, PenStyle::Solid, PenMode::Copy};
    c.Brush = TBrush{clRed, BrushStyle::Solid};
    // The disc spans py + 301 to py + 311, so it is centred 306 px below the plan point, the
    // balance plans' shift. The label goes 13 px above that centre.
    c.Ellipse(px - 5, py + 301, px + 5, py + 311);
    c.Font.Color = clRed;
    c.Font.Name = kPlanLabelFont;
    c.Font.Size = 10;
    c.Brush = TBrush{clSilver, BrushStyle::Solid};
    c.TextOut(px - 5, py + 288, "剛");
    c.Font.Color = clBlack;
    c.Font.Size = 10;
    c.Font.Bold = false;
    c.Pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
    c.Brush.Style = BrushStyle::Clear;
  }

  // Distances and terms beside the plan, on silver boxes.
  c.Brush = TBrush{clSilver, BrushStyle::Solid};
  c.Font.Size = 9;
  for (int i = 1; i <= kFrameLines[DirX]; ++i) {
    // Storey 1 shows a line's distance and term when its term is above zero. The upper storeys
    // show them when its stiffness is above zero.
    if (look.xTextsByStiffness ? kx[i] > 0 : termX[i] > 0) XLineValues(c, i, armX[i], termX[i]);
  }
  if (look.xTextsByStiffness ? kx[205] > 0 : termX[205] > 0) XTotalValues(c, armX[205], termX[205]);
  for (int i = 1; i <= kFrameLines[DirX]; ++i)
    if (kx[i] > 0) c.TextOut(i % 2 == 1 ? 900 : 868, XLineY(i), Whole(kx[i]));
  if (kx[205] > 0) c.TextOut(look.xStiffnessTotalLeft, 1578, Whole(kx[205]));
  for (int k = 1; k <= 21; ++k)
    for (int r = 0; r <= 5; ++r) {
      const int j = 6 * k - r;
      if (!(ky[j] > 0)) continue;
      c.TextOut(YLineX(j), 129 + 11 * r, Cents(armY[j]));
      c.TextOut(YLineX(j), 45 + 11 * r, Whole(termY[j]));
    }
  // The torsion totals sit at x 828, left of the x 840 the rigidity plan uses.
  if (ky[127] > 0) {
    c.TextOut(828, 129, Cents(armY[127]));
    c.TextOut(828, 45, Whole(termY[127]));
  }
  for (int k = 1; k <= 21; ++k)
    for (int r = 0; r <= 5; ++r) {
      const int j = 6 * k - r;
      if (ky[j] > 0) c.TextOut(YLineX(j), 213 + 11 * r, Whole(ky[j]));
    }
  if (ky[127] > 0) c.TextOut(828, 213, Whole(ky[127]));

  // Dimension lines from the centre of rigidity to each wall line.
  for (int d : {DirY, DirX}) {
    // These dimension lists start at index 0 and end before the stored wall count, unlike the
    // 1-based frame-line lists above.
    for (int k = 0; k < v.TorsionWallCount[storey][d]; ++k) {
      if (!v.TorsionDimShown[storey][d][k]) continue;
      const int dim = v.TorsionDimLine[storey][d][k], w = v.TorsionWallPos[storey][d][k];
      const int left = v.TorsionLabelLeft[storey][d][k], top = v.TorsionLabelTop[storey][d][k];
      const std::string& text = v.TorsionArmText[storey][d][k];
      if (d == DirY)
        Dimension(c, {px, dim}, {w, dim}, {left, top + 8}, text);
      else
        Dimension(c, {dim, py + kPlanShift}, {dim, w}, {left, top}, text);
    }
  }

  // Centre of gravity: a black disc labelled "重".
  const int gx = m.GravityCentrePixel[storey][DirX], gy = m.GravityCentrePixel[storey][DirY];
  if (gx != 0 || gy != 0) {
    BlackPenAndDisc(c);
    // The gravity centre is drawn at its pixel as stored, with no extra shift, unlike the centre
    // of rigidity above.
    c.Ellipse(gx - 5, gy - 5, gx + 5, gy + 5);
    c.Font.Color = clBlack;
    c.Font.Name = kPlanLabelFont;
    c.Font.Size = 10;
    // On storey 1 the label has no box and the brush keeps its colour. The upper storeys put it on
    // silver.
    c.Brush = storey == 1 ? TBrush{c.Brush.Color, BrushStyle::Clear} : TBrush{clSilver, BrushStyle::Solid};
    c.TextOut(gx - 5, gy + 7, "重");
  }
}

void DrawGravityMarks(Canvas& c, const ProjectModel& m, int storey) {
  const VerificationValues& v = m.Results.Verification;
  // Storey 1 has no attic storage; the upper storeys draw it crossed.
  const int lastKindDrawn = storey == 1 ? 9 : 10;
  // The stored count is clamped to the list size, so a negative or oversized count cannot index
  // past the list.
  const int count = std::clamp(m.GravityRectCount[storey], 0, kGravityRects);
  for (int i = 1; i <= count; ++i) {
    const TPlanRect& r = m.GravityRectList[storey][static_cast<size_t>(i)];
    const int x1 = r.X1, x2 = r.X2, yb = r.Y1 + kPlanShift, yt = r.Y2 + kPlanShift;
    // The half width is rounded half to even. For example, a 7 px wide rectangle gives 3.5, which
    // rounds to 4, and that locates the centroid dimension's end.
    const int hw = static_cast<int>(RoundHalfEven((x2 - x1) / 2.0L));
    const int hh = static_cast<int>(RoundHalfEven((yb - yt) / 2.0L));
    // Kinds 1 and 2 are labelled 床, kinds 7 to 10 are labelled 屋, and all other kinds get no word.
    const char* word = r.Kind == 1 || r.Kind == 2 ? "床" : r.Kind >= 7 && r.Kind <= 10 ? "屋" : "";
    // Kinds above the last drawn kind get no frame or label, but their centroid dimensions below
    // are still drawn.
    if (r.Kind <= lastKindDrawn) {
      c.Pen.Color = clBlue;
      c.Brush.Style = BrushStyle::Clear;
      c.Pen.Width = 4;
      c.Pen.Style = PenStyle::InsideFrame;
      c.Rectangle(x1, yb, x2, yt);
      // A crossed kind 10 rectangle keeps whatever font is current for its label.
      if (r.Kind == 10) {
        c.DrawLine(x1 + 4, yb - 4, x2 - 4, yt + 4);
        c.DrawLine(x1 + 4, yt + 4, x2 - 4, yb - 4);
      } else {
        c.Font.Name = kPlanLabelFont;
        c.Font.Size = 10;
      }
      c.Font.Color = clBlack;
      // For example, storey 2, rectangle 3, kind 1 gives "A2-3床".
      c.TextOut(x1 + 8, yb - 18, "A" + std::to_string(storey) + "-" + std::to_string(i) + word);
    }
    BlackPenAndDisc(c);
    if (v.GravityDimShown[storey][DirX][i]) {
      const int d = v.GravityDimLine[storey][DirX][i];
      // The dimension runs horizontally from the fixed dimension line to the rectangle's middle x,
      // at height d.
      Dimension(c, {kDimLineX, d}, {x1 + hw, d}, {v.GravityLabelLeft[storey][DirX][i], v.GravityLabelTop[storey][DirX][i]},
                v.CentroidText[storey][DirX][i]);
    }
    BlackPenAndDisc(c);
    if (v.GravityDimShown[storey][DirY][i]) {
      const int e = v.GravityDimLine[storey][DirY][i];
      // The dimension runs vertically from the fixed dimension line to the rectangle's middle y,
      // yb − hh.
      Dimension(c, {e, kDimLineY}, {e, yb - hh}, {v.GravityLabelLeft[storey][DirY][i], v.GravityLabelTop[storey][DirY][i]},
                v.CentroidText[storey][DirY][i]);
    }
  }
}

}  // namespace clt
