// The analysis-plan sheets on frame B: the centre-of-rigidity plan (frame
// lines' stiffness, coordinate and moment, dimensioned from the grid origin)
// and the torsional stiffness plan (stiffness, distance from the centre of
// rigidity and K·d², dimensioned from that centre, with the two centres
// marked). Every number comes from the evaluation; the sheets place it.
#include <algorithm>
#include <cstdlib>

#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "printing/PlanSheetFrame.h"
#include "printing/Sheets.h"

namespace clt {

namespace {

using namespace colors;

int Rows(int32_t count, int capacity) { return std::clamp<int>(count, 0, capacity); }
int RoundInt(long double v) { return static_cast<int>(RoundHalfEven(v)); }
void Line(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}
bool OnPlan(const TWallRec& r) { return r.X1 >= 72 && r.Y1 >= 36 && r.X2 >= 72 && r.Y2 >= 36; }

// The number a dimension text holds; none when it holds no number.
bool DimNumber(const std::string& text, long double& v) { return TryStrToFloat(text, v); }

enum class AnalysisKind { Rigidity, Torsion };

// What the sheets of one analysis plan do apart per storey.
struct AnalysisTwin {
  SheetId Sheet;
  bool OutlinedFramedX;  // X-direction framed exterior walls as outlined bands
  bool MiddleTotals;     // the coordinate / distance totals of both tables
  int KyHeadingY;        // "Ky" of the Y table
  int YDimLeast;         // least position of a Y dimension line, page units
  int YLabelRise;        // rigidity: a Y label's top above its line
  int XDimRight;         // right limit of an X dimension line's level
  bool ZeroLabelsX;      // an X dimension label reading 0 is still drawn
  bool ZeroLabelsY;      // the same for a Y dimension label
  bool GravityShifted;   // torsion: the centre of gravity's y in view units
};
constexpr AnalysisTwin kTwins[2][2] = {
    {{SheetId::RigidityCentrePlan1F, false, false, 940, 460, 26, 2407, true, true, false},
     {SheetId::RigidityCentrePlan2F, false, true, 940, 358, 13, 2509, false, true, false}},
    {{SheetId::TorsionalStiffnessPlan1F, true, false, 940, 358, 0, 2509, false, false, false},
     {SheetId::TorsionalStiffnessPlan2F, false, true, 948, 358, 0, 2509, false, false, true}},
};

// A dimension label's number passes: at least 0, or above 0 where zero
// labels are not drawn; a text that holds no number never does.
bool LabelShown(const std::string& text, bool zeroShown) {
  long double v = 0;
  return DimNumber(text, v) && (zeroShown ? v >= 0 : v > 0);
}

// The walls and openings of the storey as both analysis plans draw them.
void WallsAndOpenings(SheetJob& job, const ProjectModel& m, int st, const AnalysisTwin& twin) {
  const PlanMapping map = PlanMappingOf(job, PlanFrameKind::B);
  Canvas& c = job.C();
  auto P = [&](int p) { return job.P(p); };
  for (int dir : {DirX, DirY}) {
    for (int i = 1; i <= Rows(m.WallCount[st][dir], kWallRows); ++i) {
      const TWallRec& w = m.WallList[st][dir][i];
      const bool outlined = twin.OutlinedFramedX && dir == DirX && w.Kind == wkExtFramed;
      if ((w.Kind != wkExtClt && !outlined) || !OnPlan(w)) continue;
      const int x1 = map.X(w.X1), y1 = map.Y(w.Y1), x2 = map.X(w.X2), y2 = map.Y(w.Y2);
      // The width-2 pen keeps the grid's dotted style (it draws solid).
      c.Pen.Color = clTeal;
      c.Pen.Width = 2;
      c.Brush = TBrush{outlined ? clWhite : clTeal, BrushStyle::Solid};
      if (dir == DirX) c.Rectangle(x1 + P(13), y1 + P(8), x2 - P(13), y2 - P(8));
      else c.Rectangle(x1 + P(8), y1 - P(13), x2 - P(8), y2 + P(13));
    }
  }
  for (int dir : {DirX, DirY}) {
    for (int i = 1; i <= Rows(m.OpeningCount[st][dir], kOpeningRows); ++i) {
      const TWallRec& o = m.OpeningList[st][dir][i];
      if (o.Kind < okExtWindow || o.Kind > okExtFloorBeam || !OnPlan(o)) continue;
      const int x1 = map.X(o.X1), y1 = map.Y(o.Y1), x2 = map.X(o.X2), y2 = map.Y(o.Y2);
      const bool exterior = o.Kind == okExtWindow || o.Kind == okExtFullHeight || o.Kind == okExtFloorBeam;
      c.Pen = TPen{exterior ? clTeal : clPurple, 6, PenStyle::Solid, PenMode::Copy};
      const int ticks = o.Kind == okExtWindow || o.Kind == okIntWindow           ? 1
                        : o.Kind == okExtFullHeight || o.Kind == okIntFullHeight ? 2
                                                                                 : 0;
      if (dir == DirX) {
        Line(c, x1 + P(13), y1, x2 - P(13), y2);
        const int mx = map.X(RoundInt(std::min(o.X1, o.X2) + std::abs(o.X2 - o.X1) / 2.0L));
        if (ticks == 1) Line(c, mx, y1 + P(10), mx, y2 - P(10));
        if (ticks == 2)
          for (int x : {mx - P(4), mx + P(4)}) Line(c, x, y1 + P(10), x, y2 - P(10));
      } else {
        Line(c, x1, y1 - P(13), x2, y2 + P(13));
        const int my = map.Y(RoundInt(std::min(o.Y1, o.Y2) + std::abs(o.Y2 - o.Y1) / 2.0L));
        if (ticks == 1) Line(c, x1 - P(10), my, x1 + P(10), my);
        if (ticks == 2)
          for (int y : {my - P(4), my + P(6)}) Line(c, x1 - P(10), y, x1 + P(10), y);
      }
    }
  }
}

// The values of the two tables: stiffness, then the middle and last column.
struct TableValues {
  const std::array<long double, 209>* K;
  const std::array<long double, 209>* Middle;  // "0.00"
  const std::array<long double, 209>* Last;    // "0"
};

bool Listed(AnalysisKind kind, long double k) { return kind == AnalysisKind::Rigidity ? k > 0 : k != 0; }

// The column table of the X-direction lines right of the plan.
void XTable(SheetJob& job, AnalysisKind kind, const AnalysisTwin& twin, const TableValues& v) {
  Canvas& c = job.C();
  auto P = [&](int p) { return job.P(p); };
  c.Pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
  c.Brush = kind == AnalysisKind::Torsion ? TBrush{clWhite, BrushStyle::Solid} : TBrush{clWhite, BrushStyle::Clear};
  for (int y : {931, 1075, 4760}) Line(c, P(2600), P(y), P(3294), P(y));
  for (int x : {2600, 2820, 3040, 3294}) Line(c, P(x), P(4760), P(x), P(931));
  c.Font.Size = 8;
  c.Font.Color = clBlack;
  c.TextOut(P(2680), P(992), "Kx");
  c.TextOut(P(2870), P(992), "Y");
  c.TextOut(P(3070), P(992), "KxY");
  if (kind == AnalysisKind::Torsion) {
    c.Pen.Width = 2;
    Line(c, P(2870), P(987), P(2900), P(987));
    Line(c, P(3120), P(984), P(3150), P(984));
    c.Font.Size = 7;
    c.TextOut(P(3140), P(964), "2");
  }
  c.Font.Size = 7;
  for (int j = 1; j <= kFrameLines[DirX]; ++j) {
    if (!Listed(kind, (*v.K)[j])) continue;
    const int y = P(990 + 18 * j);
    const bool odd = j % 2 == 1;
    c.TextOut(P(odd ? 2710 : 2604), y, FormatFloat("0", (*v.K)[j]));
    c.TextOut(P(odd ? 2930 : 2824), y, FormatFloat("0.00", (*v.Middle)[j]));
    c.TextOut(P(odd ? 3150 : 3044), y, FormatFloat("0", (*v.Last)[j]));
  }
  const int total = kFrameLineTotal[DirX];
  if (Listed(kind, (*v.K)[total])) {
    c.TextOut(P(2710), P(4680), FormatFloat("0", (*v.K)[total]));
    c.TextOut(P(3150), P(4680), FormatFloat("0", (*v.Last)[total]));
    if (twin.MiddleTotals) c.TextOut(P(2930), P(4680), FormatFloat("0.00", (*v.Middle)[total]));
  }
}

// The row table of the Y-direction lines above the plan.
void YTable(SheetJob& job, AnalysisKind kind, const AnalysisTwin& twin, const TableValues& v) {
  Canvas& c = job.C();
  auto P = [&](int p) { return job.P(p); };
  c.Pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
  c.Brush.Style = BrushStyle::Clear;
  const int divider = kind == AnalysisKind::Torsion ? 320 : 300;
  for (int x : {200, divider, 2600}) Line(c, P(x), P(1075), P(x), P(310));
  for (int y : {310, 565, 820, 1075}) Line(c, P(200), P(y), P(2600), P(y));
  c.Font.Size = 8;
  c.TextOut(P(215), P(twin.KyHeadingY), "Ky");
  c.TextOut(P(215), P(675), "X");
  c.TextOut(P(215), P(388), "KyX");
  if (kind == AnalysisKind::Torsion) {
    c.Pen.Width = 2;
    Line(c, P(210), P(670), P(240), P(670));
    Line(c, P(240), P(380), P(290), P(380));
    c.Font.Size = 7;
    c.TextOut(P(290), P(360), "2");
    c.Pen.Width = 1;
  }
  c.Font.Size = 7;
  for (int j = 1; j <= kFrameLines[DirY]; ++j) {
    if (!Listed(kind, (*v.K)[j])) continue;
    const int x = P(333 + 17 * j);
    const int r = 5 - (j - 1) % 6;
    c.TextOut(x, P(830 + 36 * r), FormatFloat("0", (*v.K)[j]));
    c.TextOut(x, P(575 + 38 * r), FormatFloat("0.00", (*v.Middle)[j]));
    c.TextOut(x, P(320 + 38 * r), FormatFloat("0", (*v.Last)[j]));
  }
  const int total = kFrameLineTotal[DirY];
  if (Listed(kind, (*v.K)[total])) {
    c.TextOut(P(2492), P(830), FormatFloat("0", (*v.K)[total]));
    c.TextOut(P(2492), P(320), FormatFloat("0", (*v.Last)[total]));
    if (twin.MiddleTotals) c.TextOut(P(2492), P(575), FormatFloat("0.00", (*v.Middle)[total]));
  }
}

// A dimension line with a filled disc at each end and its label on white.
void DimLine(SheetJob& job, long double x1, long double y1, long double x2, long double y2, int labelX, int labelY,
             const std::string& text) {
  Canvas& c = job.C();
  const long double k = job.K();
  c.Pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
  c.Brush = TBrush{clBlack, BrushStyle::Solid};
  Line(c, RoundInt(x1), RoundInt(y1), RoundInt(x2), RoundInt(y2));
  for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}})
    c.Ellipse(RoundInt(x - 6 * k), RoundInt(y - 6 * k), RoundInt(x + 6 * k), RoundInt(y + 6 * k));
  c.Font.Color = clBlack;
  c.Font.Size = 8;
  c.Brush = TBrush{clWhite, BrushStyle::Solid};
  c.TextOut(labelX, labelY, text);
}

// Right and top edge of the storey's plan on frame B, device pixels.
int EdgeRight(const SheetJob& job, int planMaxX) {
  return static_cast<int>(Trunc(((planMaxX - 72) * 102.46L / 36 + 358) * job.K()));
}
int EdgeTop(const SheetJob& job, int planMinY) {
  return static_cast<int>(Trunc(((planMinY - 36) * 102.46L / 36 + 1100) * job.K()));
}

// What both analysis plans print before their dimension lines: the frame,
// the grid, the walls and openings, and the two tables of frame lines.
using LineTable = VerificationValues::ByStoreyDir<FrameLineValues>;
void AnalysisPlanBody(SheetJob& job, const ProjectModel& m, int st, AnalysisKind kind, const LineTable& middle,
                      const LineTable& last) {
  const AnalysisTwin& twin = kTwins[static_cast<int>(kind)][st - 1];
  job.Header();
  job.Title();
  DrawSheetGrid(job, PlanFrameKind::B);
  WallsAndOpenings(job, m, st, twin);
  XTable(job, kind, twin, {&m.LineStiffness[st][DirX], &middle[st][DirX], &last[st][DirX]});
  YTable(job, kind, twin, {&m.LineStiffness[st][DirY], &middle[st][DirY], &last[st][DirY]});
}

}  // namespace

void PrintRigidityCentrePlan(SheetContext& ctx, int storey) {
  const ProjectModel& m = ctx.model;
  const VerificationValues& v = m.Results.Verification;
  const int st = storey == 2 ? 2 : 1;
  const AnalysisTwin& twin = kTwins[static_cast<int>(AnalysisKind::Rigidity)][st - 1];
  SheetJob job(ctx, twin.Sheet);
  AnalysisPlanBody(job, m, st, AnalysisKind::Rigidity, v.FrameLineCoord, v.StiffnessMoment);

  const long double k = job.K();
  const int ox = job.P(358), oy = job.P(4684);
  const int e = EdgeRight(job, m.Results.BalancePlan.PlanMaxX[st]);
  const int t = EdgeTop(job, m.Results.BalancePlan.PlanMinY[st]);
  auto linesWithStiffness = [&](int dir) {
    int n = 0;
    for (int j = 1; j <= kFrameLines[dir]; ++j) n += m.LineStiffness[st][dir][j] > 0;
    return n;
  };
  const int ny = linesWithStiffness(DirY), nx = linesWithStiffness(DirX);
  for (int n = 1; n <= ny; ++n) {
    const long double level = t - (51.23L * n + 51.23L) * k;
    const int pos = RoundInt((v.RigidityWallPos[st][DirY][n] * 2.846L + 154.38L) * k);
    if (pos < twin.YDimLeast * k || level < 1200 * k || level > t ||
        !LabelShown(v.RigidityDimText[st][DirY][n], twin.ZeroLabelsY))
      continue;
    DimLine(job, ox, level, pos, level, RoundInt((pos + ox) / 2.0L + 2), RoundInt(level - twin.YLabelRise * k),
            v.RigidityDimText[st][DirY][n]);
  }
  for (int n = 1; n <= nx; ++n) {
    const long double level = e + (51.23L * n + 51.23L) * k;
    const int pos = RoundInt((v.RigidityWallPos[st][DirX][n] + 80) * 2.846L * k);
    if (pos < 1200 * k || pos > 4684 * k || level < e || level > twin.XDimRight * k ||
        !LabelShown(v.RigidityDimText[st][DirX][n], twin.ZeroLabelsX))
      continue;
    DimLine(job, level, oy, level, pos, RoundInt(level - 13 * k), RoundInt((pos + oy) / 2.0L + 2),
            v.RigidityDimText[st][DirX][n]);
  }
  job.End();
}

void PrintTorsionalStiffnessPlan(SheetContext& ctx, int storey) {
  const ProjectModel& m = ctx.model;
  const VerificationValues& v = m.Results.Verification;
  const int st = storey == 2 ? 2 : 1;
  const AnalysisTwin& twin = kTwins[static_cast<int>(AnalysisKind::Torsion)][st - 1];
  SheetJob job(ctx, twin.Sheet);
  AnalysisPlanBody(job, m, st, AnalysisKind::Torsion, v.TorsionArm, v.TorsionStiffness);

  const long double k = job.K();
  auto pageX = [&](long double x) { return (x * 2.846L + 154.38L) * k; };
  auto pageY = [&](long double y) { return (y * 2.846L + 1100) * k; };       // plan y
  auto shiftedY = [&](long double y) { return pageY(y - 307); };             // view y (plan y + 306)
  auto labelY = [&](long double y) { return (y * 2.846L + 226) * k; };
  const int e = EdgeRight(job, m.Results.BalancePlan.PlanMaxX[st]);
  const int t = EdgeTop(job, m.Results.BalancePlan.PlanMinY[st]);
  const long double rx = pageX(m.RigidityCentrePixel[st][DirX]), ry = pageY(m.RigidityCentrePixel[st][DirY]);
  const long double gx = pageX(m.GravityCentrePixel[st][DirX]);
  const long double gy =
      twin.GravityShifted ? shiftedY(m.GravityCentrePixel[st][DirY]) : labelY(m.GravityCentrePixel[st][DirY]);

  for (int i = 0; i <= kFrameLines[DirY]; ++i) {
    const long double w = pageX(v.TorsionWallPos[st][DirY][i]);
    const long double d = shiftedY(v.TorsionDimLine[st][DirY][i]);
    if (w < twin.YDimLeast * k || d < 1200 * k || d > t || !LabelShown(v.TorsionArmText[st][DirY][i], twin.ZeroLabelsY))
      continue;
    DimLine(job, rx, d, w, d, RoundInt(pageX(v.TorsionLabelLeft[st][DirY][i])),
            RoundInt(labelY(v.TorsionLabelTop[st][DirY][i])), v.TorsionArmText[st][DirY][i]);
  }
  for (int i = 0; i <= kFrameLines[DirX]; ++i) {
    const long double w = shiftedY(v.TorsionWallPos[st][DirX][i]);
    const long double d = pageX(v.TorsionDimLine[st][DirX][i]);
    if (w < 1200 * k || w > 4684 * k || d < e || d > twin.XDimRight * k ||
        !LabelShown(v.TorsionArmText[st][DirX][i], twin.ZeroLabelsX))
      continue;
    DimLine(job, d, ry, d, w, RoundInt(pageX(v.TorsionLabelLeft[st][DirX][i])),
            RoundInt(labelY(v.TorsionLabelTop[st][DirX][i])), v.TorsionArmText[st][DirX][i]);
  }

  Canvas& c = job.C();
  c.Pen = TPen{clBlack, 4, PenStyle::Solid, PenMode::Copy};
  c.Brush.Style = BrushStyle::Clear;
  c.Font.Size = 8;
  auto circle = [&](long double x, long double y, long double r) {
    c.Ellipse(RoundInt(x - r * k), RoundInt(y - r * k), RoundInt(x + r * k), RoundInt(y + r * k));
  };
  auto cross = [&](long double x, long double y) {
    Line(c, RoundInt(x - 25 * k), RoundInt(y), RoundInt(x + 25 * k), RoundInt(y));
    Line(c, RoundInt(x), RoundInt(y - 25 * k), RoundInt(x), RoundInt(y + 25 * k));
  };
  circle(rx, ry, 20);
  circle(rx, ry, 10);
  cross(rx, ry);
  c.TextOut(RoundInt(rx - 20 * k), RoundInt(ry - 60 * k), "剛");
  circle(gx, gy, 15);
  cross(gx, gy);
  c.TextOut(RoundInt(gx - 20 * k), RoundInt(gy + 30 * k), "重");
  c.Pen.Width = 1;
  job.End();
}

}  // namespace clt
