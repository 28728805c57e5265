// The centre-of-gravity sheet: the storey's load rectangles framed and
// numbered on the plan, each centroid dimensioned from grid lines X0 and Y0,
// and the gravity table, ten rectangles to a page.
#include <algorithm>
#include <array>

#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "platform/StringGrid.h"
#include "printing/PlanSheetFrame.h"
#include "printing/Sheets.h"

namespace clt {

namespace {

using namespace colors;

struct GravitySheet {
  SheetId Sheet;
  const char* Grid;
  const char* Prefix;        // of the rectangle labels
  const char* LegendFirst;
  int Pitch;                 // table line pitch
  const char* LaterPrefix;   // header line of the later pages
  const char* LaterTitle;
  int LaterFontSize;
};
const GravitySheet kSheets[2] = {
    {SheetId::GravityCentreSheet1F, "StringGrid13", "A1-", "矩形内のA1 は当該階重心矩形を", 50,
     "CLTZarvel　　　計画名：", "1階重心算定シート（雪なし) ", 9},
    {SheetId::GravityCentreSheet2F, "StringGrid23", "A2-", "矩形内のA2 は当該階重心矩形を", 60,
     "CLTZarvel　　計画名：", "2階重心算定シート", 8},
};

// Grid rows shown in the printed columns 0..10 (row 8 is an empty spacer).
constexpr std::array<int, 11> kTableRows = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
constexpr int kLinesPerPage = 10;

int RoundInt(long double v) { return static_cast<int>(RoundHalfEven(v)); }
void Line(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

const char* KindText(int32_t kind) {
  if (kind == skClt210 || kind == skFramed) return "床";
  if (kind >= rkLight && kind <= rkVeryHeavy) return "屋";
  return "";
}

}  // namespace

void PrintGravityCentreSheet(SheetContext& ctx, int storey) {
  const ProjectModel& m = ctx.model;
  const int st = storey == 2 ? 2 : 1;
  const GravitySheet& s = kSheets[st - 1];
  const auto& centroid = m.Results.Verification.CentroidText[st];
  SheetJob job(ctx, s.Sheet);
  job.Header();
  job.Title();
  DrawSheetGrid(job, PlanFrameKind::A, 2437);
  const long double k = job.K();
  Canvas& c = job.C();
  auto R = [&](int p) { return RoundInt(p * k); };

  c.Brush.Style = BrushStyle::Clear;
  c.Font = TFont{kGothic, 9, clBlack, false};
  c.TextOut(R(2590), R(480), "凡例 - ");
  c.Font.Size = 8;
  const char* legend[] = {s.LegendFirst, "示す。", "矩形内の-1 数字は重心矩形Noを", "示す。", "矩形内の(  )内は重心矩形種別",
                          "を示す。"};
  for (int i = 0; i < 6; ++i) c.TextOut(R(2590), R(550 + 50 * i), legend[i]);

  const int x0 = job.P(260), y0 = job.P(4034);
  const int xR = static_cast<int>(Trunc(((m.Results.BalancePlan.PlanMaxX[st] - 72) * 102.46L / 36 + 260) * k));
  const int yT = static_cast<int>(Trunc(((m.Results.BalancePlan.PlanMinY[st] - 36) * 102.46L / 36 + 550) * k));
  const PlanMapping map = PlanMappingOf(job, PlanFrameKind::A);
  auto dot = [&](int x, int y) {
    c.Ellipse(static_cast<int>(Trunc(x - 6 * k)), static_cast<int>(Trunc(y - 6 * k)),
              static_cast<int>(Trunc(x + 6 * k)), static_cast<int>(Trunc(y + 6 * k)));
  };
  const int count = std::clamp<int>(m.GravityRectCount[st], 0, kGravityRectRows);
  for (int i = 1; i <= count; ++i) {
    const TPlanRect& r = m.GravityRectList[st][i];
    const int left = map.X(r.X1), right = map.X(r.X2), bottom = map.Y(r.Y1), top = map.Y(r.Y2);
    const int xc = left + (right - left) / 2, yc = bottom - (bottom - top) / 2;
    // An attic storage lies within the roofs over it: it is neither framed
    // nor labelled, but keeps its number (the table's and the next label's)
    // and its dimension lines.
    if (r.Kind < rkAtticStorage) {
      c.Pen = TPen{clBlue, 8, PenStyle::InsideFrame, PenMode::Copy};
      c.Brush.Style = BrushStyle::Clear;
      c.Rectangle(left, bottom, right, top);
      c.Font = TFont{kGothic, 8, clBlack, false};
      c.TextOut(left + R(12), bottom - R(60), s.Prefix + IntToStr(i) + "(" + KindText(r.Kind) + ")");
    }

    c.Pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
    c.Brush = TBrush{clBlack, BrushStyle::Solid};
    const int yd = yT - static_cast<int>(Trunc((51.23L * i + 51.23L) * k));
    if (550 * k <= yd && yd <= 4034 * k && xc <= 2166 * k) {
      Line(c, x0, yd, xc, yd);
      dot(x0, yd);
      dot(xc, yd);
      c.Brush = TBrush{clWhite, BrushStyle::Solid};
      c.Font = TFont{kGothic, 8, clBlack, false};
      c.TextOut((x0 + xc) / 2, RoundInt(yd - 24 * k), centroid[DirX][i]);
    }
    c.Brush = TBrush{clBlack, BrushStyle::Solid};
    const int xd = xR + static_cast<int>(Trunc((51.23L * i + 51.23L) * k));
    if (260 * k <= xd && xd <= 2166 * k && yc <= 4034 * k) {
      Line(c, xd, y0, xd, yc);
      dot(xd, y0);
      dot(xd, yc);
      c.Brush = TBrush{clWhite, BrushStyle::Solid};
      c.Font = TFont{kGothic, 8, clBlack, false};
      c.TextOut(RoundInt(xd - 39 * k), (y0 + yc) / 2, centroid[DirY][i]);
    }
    c.Brush.Style = BrushStyle::Clear;
  }

  // The table, one printed line per grid column: ten rectangles to a page,
  // the later pages under their own header and title.
  const StringGrid& grid = ctx.Grid(s.Grid);
  const int n = grid.ColCount() - 1;
  // Up to 21 lines the table keeps its two pages as designed (the second
  // shows columns 11..20); a longer one goes on, ten rectangles a page,
  // leaving out the grid's last column, which holds no rectangle.
  const int last = n <= kLinesPerPage ? n : n <= 2 * kLinesPerPage + 1 ? std::min(n, 2 * kLinesPerPage) : n - 1;
  const int pages = n <= kLinesPerPage ? 1 : std::max(2, TablePages(last, kLinesPerPage));
  for (int page = 1; page <= pages; ++page) {
    int top = 4100;
    if (page > 1) {
      job.NextPage(s.LaterPrefix);
      job.Title(s.LaterTitle);
      job.SetFont(kGothic, s.LaterFontSize);
      top = 350;
    } else {
      job.SetFont(kGothic, 8);
    }
    Canvas& pc = job.C();
    pc.Brush.Style = BrushStyle::Clear;
    auto line = [&](int slot, int column) {
      for (size_t j = 0; j < kTableRows.size(); ++j)
        pc.TextOut(job.P(260 + 270 * static_cast<int>(j)), job.P(top + s.Pitch * slot), grid.Cell(column, kTableRows[j]));
    };
    line(0, 0);
    for (int slot = 1; slot <= kLinesPerPage; ++slot) {
      const int column = kLinesPerPage * (page - 1) + slot;
      if (column > last) break;
      line(slot, column);
    }
  }
  job.End();
}

}  // namespace clt
