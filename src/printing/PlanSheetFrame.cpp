#include "printing/PlanSheetFrame.h"

#include "platform/Numbers.h"

namespace clt {

namespace {

// Page units of the two frames.
struct GridFrame {
  int Left, Top;             // grid lines X0 and Y34
  int Bottom, Right;         // ends of the vertical and horizontal lines
  int TickTop, TickBottom;   // the tick above each vertical line
  int TickLeft, TickRight;   // the tick of each horizontal line (A: right end set by the sheet)
  int XLabelDx, XLabelY;     // "X" + i at (Left + XLabelDx + 102.46·i, XLabelY)
  int YLabelX, YLabelDy;     // "Y" + n at (YLabelX, Top + YLabelDy + 102.46·j)
};
constexpr GridFrame kFrameA{260, 550, 4034, 2412, 526, 542, 2412, 2432, -23, 476, 2457, -26};
constexpr GridFrame kFrameB{358, 1200, 4684, 2508, 1176, 1200, 340, 358, -23, 1126, 270, -26};
constexpr long double kModule = 102.46L;

}  // namespace

void DrawSheetGrid(SheetJob& job, PlanFrameKind frame, int rightTickEnd) {
  const GridFrame& f = frame == PlanFrameKind::A ? kFrameA : kFrameB;
  const int tickRight = frame == PlanFrameKind::A ? rightTickEnd : f.TickRight;
  Canvas& c = job.C();
  auto style = [&] {
    c.Pen = TPen{colors::clBlack, 1, PenStyle::Dot, PenMode::Copy};
    c.Brush.Style = BrushStyle::Clear;
  };
  auto line = [&](int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
  };
  for (int i = 0; i <= 21; ++i) {
    style();
    const int x = job.P(f.Left + kModule * i);
    line(x, job.P(f.Top), x, job.P(f.Bottom));
    line(x, job.P(f.TickTop), x, job.P(f.TickBottom));
    c.Font.Size = 8;
    c.Font.Color = colors::clBlack;
    c.TextOut(job.P(f.Left + f.XLabelDx + kModule * i), job.P(f.XLabelY), "X" + IntToStr(i));
  }
  for (int j = 0; j <= 34; ++j) {
    style();
    const int y = job.P(f.Top + kModule * j);
    line(job.P(f.Left), y, job.P(f.Right), y);
    line(job.P(f.TickLeft), y, job.P(tickRight), y);
    c.Font.Size = 8;
    c.Font.Color = colors::clBlack;
    c.TextOut(job.P(f.YLabelX), job.P(f.Top + f.YLabelDy + kModule * j), "Y" + IntToStr(34 - j));
  }
}

void PrintGridCaption(SheetJob& job, const char* stem, int gridModule) {
  job.C().Font.Size = 9;
  if (gridModule != 910 && gridModule != 990 && gridModule != 1080) return;
  job.C().TextOut(job.P(1686), job.P(4110), std::string(stem) + "(" + IntToStr(gridModule) + "グリッド)");
}

PlanMapping PlanMappingOf(const SheetJob& job, PlanFrameKind frame) {
  return SheetMapping(frame == PlanFrameKind::A ? kSheetFrameA : kSheetFrameB, job.K());
}

}  // namespace clt
