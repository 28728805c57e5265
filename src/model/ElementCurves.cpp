/*
 * Fills the element curve table that the frame skeleton curves read, with a name in row 0 and
 * strengths in kN/m at the five drift angles in rows 1..5, and draws that table as a chart.
 * Columns 1..3 hold the CLT walls, whose strength depends on the storey count, and columns 5..21
 * hold the braces and finishes. BuildElementCurveTable must run before DrawElementCurve reads the
 * table; DrawElementCurveAxes draws the frame that every curve shares.
 */
#include "model/ElementCurves.h"

#include "platform/Numbers.h"

namespace clt {

namespace {

// column is the table column that the entry fills; strength holds one text value per drift angle.
struct ElementConst {
  int column;
  const char* name;
  std::array<const char*, 5> strength;  // 1/200 .. 1/15
};

// Braces and finishes: fixed whatever the storey count.
constexpr std::array<ElementConst, 17> kElements = {{
    {5, "R1(片30x90釘接合)", {"2.11", "2.55", "2.94", "2.65", "1.56"}},
    {6, "R2(たすき30x90釘接合)", {"4.22", "5.10", "5.87", "5.30", "3.12"}},
    {7, "R3(片45x90釘接合)", {"2.57", "3.06", "3.51", "3.26", "2.44"}},
    {8, "R4(たすき45x90釘接合)", {"5.14", "6.11", "7.03", "6.51", "4.88"}},
    {9, "R5(片45x90BP-2)", {"4.65", "5.89", "7.25", "3.31", "2.17"}},
    {10, "R6(たすき45x90BP-2)", {"9.30", "11.78", "11.99", "6.63", "4.34"}},
    {11, "M1(木ズリラスモル)", {"4.06", "4.52", "4.68", "3.10", "2.22"}},
    {12, "S3(サイディング)", {"1.28", "1.52", "1.82", "1.64", "1.43"}},
    {13, "P1(構造用合板大壁直貼)", {"4.26", "5.12", "6.86", "7.66", "6.95"}},
    {14, "P2(真壁受材)", {"5.10", "6.74", "9.54", "8.83", "5.51"}},
    {15, "P3(川の字準耐)", {"2.38", "2.98", "4.31", "4.71", "4.28"}},
    {16, "L1(真壁ﾗｽﾎﾞｰﾄﾞ)", {"0.52", "0.62", "0.94", "1.41", "2.13"}},
    {17, "G1(石膏ボード大壁直貼)", {"2.15", "2.33", "2.52", "2.39", "1.52"}},
    {18, "G2(真壁貫仕様)", {"1.38", "1.62", "2.26", "2.88", "3.09"}},
    {19, "G3(大壁準耐)", {"1.91", "2.07", "2.15", "2.00", "1.45"}},
    {20, "J1(CLT厚36大壁)", {"7.62", "8.81", "10.85", "11.33", "0.0"}},
    {21, "J2(CLT厚36真壁)", {"8.39", "11.93", "17.29", "19.27", "0.0"}},
}};

constexpr std::array<const char*, 3> kCltNames = {"CLT壁厚90mmx1", "CLT壁厚90mmx2", "CLT壁厚90mmx3"};
// CLT wall strength (same at every angle) of one, two, three panels.
constexpr std::array<const char*, 3> kCltLowRise = {"15.0", "30.0", "45.0"};   // 1 or 2 storeys
// Used only for three storeys; with a storey count other than 1 to 3, columns 1..3 are not written
// here.
constexpr std::array<const char*, 3> kCltThreeStorey = {"10.0", "20.0", "30.0"};

constexpr std::array<const char*, 5> kAngleLabels = {"1/200", "1/120", "1/60", "1/30", "1/15"};

// Chart frame: origin (72, 468), 7200 px per radian of drift, 9 px per kN/m.
constexpr int kOriginX = 72, kOriginY = 468, kPxPerKn = 9;

}  // namespace

void BuildElementCurveTable(ProjectModel& m) {
  auto& t = m.ElementCurveTable;
  for (int r = 1; r <= 5; ++r) t[r][0] = kAngleLabels[r - 1];

  const std::array<const char*, 3>* clt = nullptr;
  if (m.StoreyCount == 1 || m.StoreyCount == 2) clt = &kCltLowRise;
  else if (m.StoreyCount == 3) clt = &kCltThreeStorey;
  if (clt) {
    for (int i = 0; i < 3; ++i) {
      t[0][i + 1] = kCltNames[i];
      for (int r = 1; r <= 5; ++r) t[r][i + 1] = (*clt)[i];
    }
  }

  for (const ElementConst& e : kElements) {
    t[0][e.column] = e.name;
    for (int r = 1; r <= 5; ++r) t[r][e.column] = e.strength[r - 1];
  }

  // Row 7 repeats the 1/120 strength and row 8 is that strength times 120, that is divided by the
  // 1/120 drift angle, shown whole: 15.0 gives 1800.
  for (int c = 1; c <= 21; ++c) {
    t[7][c] = t[2][c];
    t[8][c] = FormatFloat("0", 120.0L * StrToFloat(t[7][c]));
  }
}

void DrawElementCurveAxes(Canvas& c) {
  c.Pen = TPen{colors::clBlue, 1, PenStyle::Solid, PenMode::Copy};
  // One vertical blue line per drift angle, from y = 48 down to the horizontal axis.
  for (int x : kDriftChartX) {
    c.MoveTo(x, 48);
    c.LineTo(x, kOriginY);
  }

  c.Brush = TBrush{colors::clSilver, BrushStyle::Solid};
  c.Font.Size = 10;
  c.Font.Color = colors::clBlack;
  static constexpr std::array<TPoint, 5> kAngleText = {
      {{84, 474}, {132, 474}, {184, 474}, {304, 474}, {544, 474}}};
  for (size_t i = 0; i < kAngleText.size(); ++i)
    c.TextOut(kAngleText[i].X, kAngleText[i].Y, kAngleLabels[i]);

  c.Pen = TPen{colors::clBlack, 1, PenStyle::Solid, PenMode::Copy};
  c.MoveTo(kOriginX, kOriginY);
  c.LineTo(590, kOriginY);
  c.MoveTo(590, 468);
  c.LineTo(582, 460);
  c.MoveTo(590, 468);
  c.LineTo(582, 476);
  c.TextOut(598, 462, "変形角");

  c.MoveTo(kOriginX, 36);
  c.LineTo(kOriginX, kOriginY);
  c.MoveTo(72, 36);
  c.LineTo(64, 44);
  c.MoveTo(72, 36);
  c.LineTo(80, 44);
  c.TextOut(60, 18, "耐力(kN/m)");

  // 45 ticks at 9 px per kN/m reach 405 px above the origin, up to y = 63.
  for (int i = 1; i <= 45; ++i) {
    c.MoveTo(60, kOriginY - kPxPerKn * i);
    c.LineTo(kOriginX, kOriginY - kPxPerKn * i);
  }
  // Only the even values 2..44 are labelled, each 6 px above its tick so that the text centres on
  // it.
  for (int i = 2; i <= 44; i += 2)
    c.TextOut(30, 462 - kPxPerKn * i, FormatFloat("0.0", static_cast<long double>(i)));
}

void DrawElementCurve(Canvas& c, const TElementCurveTable& table, int column) {
  // A column outside 1..40 draws nothing.
  if (column < 1 || column > 40) return;
  c.Pen = TPen{colors::clBlue, 3, PenStyle::Solid, PenMode::Copy};
  c.MoveTo(kOriginX, kOriginY);
  for (int r = 1; r <= 5; ++r) {
    long double s = StrToFloat(table[r][column]);
    // The curve is a polyline from the origin through the five strengths; 15.0 kN/m plots at 468 −
    // Trunc(135) = y 333.
    c.LineTo(kDriftChartX[r - 1], kOriginY - static_cast<int>(Trunc(kPxPerKn * s)));
  }
}

}  // namespace clt
