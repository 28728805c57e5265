// The building-wide result sheets (required strength, stiffness and
// eccentricity ratios, moderate-earthquake report) and the response
// calculation sheets: grid texts at fixed places with their rulings.
#include "model/ProjectModel.h"
#include "platform/StringGrid.h"
#include "printing/Sheets.h"

namespace clt {

namespace {

// Both ends are converted from page units through job.P, so callers lay out in page units and the
// printer's scale k decides the device pixels.
void Line(SheetJob& job, int x1, int y1, int x2, int y2) {
  job.C().MoveTo(job.P(x1), job.P(y1));
  job.C().LineTo(job.P(x2), job.P(y2));
}

// Four lines around (x1, y1)-(x2, y2), page units.
void Box(SheetJob& job, int x1, int y1, int x2, int y2) {
  // The outline is one path that returns to its starting corner, so all four sides are drawn and
  // nothing is filled.
  Canvas& c = job.C();
  c.MoveTo(job.P(x1), job.P(y1));
  c.LineTo(job.P(x2), job.P(y1));
  c.LineTo(job.P(x2), job.P(y2));
  c.LineTo(job.P(x1), job.P(y2));
  c.LineTo(job.P(x1), job.P(y1));
}

// The pen is reset to its default before the width is set, so a style, colour or mode left by
// earlier drawing does not carry into the rulings. The clear brush means later shapes are not
// filled.
void BodyPen(SheetJob& job, int width) {
  job.C().Pen = TPen{};
  job.C().Pen.Width = width;
  job.C().Brush.Style = BrushStyle::Clear;
}

// The seismic-weight box holds the heading row and 25 parts; the parts
// beyond continue in the same box on further pages.
constexpr int kWeightRowsPerBox = 26;

}  // namespace

// The first page holds three boxes: seismic weights (the heading plus up to 25 parts), the Rt grid
// (rows 0–1, columns 0–3) and the required-strength grid (rows 0–4, columns 0–9). Any weight rows
// beyond 26 continue on further pages.
void PrintRequiredStrength(SheetContext& ctx) {
  SheetJob job(ctx, SheetId::RequiredStrength);
  job.Header();
  job.Title();
  BodyPen(job, 2);
  job.C().Font.Size = 10;

  const StringGrid& weights = ctx.Grid("StringGrid57");
  const int x0 = job.P(660);
  // row picks the grid row and slot picks the vertical position, so the same lambda serves the
  // continuation pages. Column 0 sits at about 240 page units (x0 minus P(420)), and columns 1–4
  // sit at 980, 1300, 1620 and 1940.
  auto weightRow = [&](int row, int slot) {
    const int y = job.P(480 + 60 * slot);
    job.C().TextOut(x0 - job.P(420), y, weights.Cell(0, row));
    for (int c = 1; c <= 4; ++c) job.C().TextOut(job.P(660 + 320 * c), y, weights.Cell(c, row));
  };
  auto weightBox = [&] {
    // The heading's offset of 120 is subtracted after scaling, so it is in device pixels, not page
    // units.
    job.C().TextOut(x0 - job.P(420), job.P(480) - 120, "自重");
  };
  weightBox();
  const int rows = weights.RowCount();
  // On the first page, rows map one-to-one to slots. With 40 rows, rows 0–25 print here and rows
  // 26–39 are left for the next page.
  for (int r = 0; r < rows && r < kWeightRowsPerBox; ++r) weightRow(r, r);
  Box(job, 200, 470, 2240, 2030);

  const StringGrid& period = ctx.Grid("StringGrid58");
  job.C().TextOut(x0 - job.P(420), job.P(2220) - 140, "Rt（振動特性係数）");
  for (int r = 0; r <= 1; ++r)
    for (int c = 0; c <= 3; ++c) job.C().TextOut(job.P(660 + 320 * c), job.P(2220 + 60 * r), period.Cell(c, r));
  Box(job, 200, 2200, 2240, 2340);

  const StringGrid& shear = ctx.Grid("StringGrid59");
  job.C().TextOut(job.P(240), job.P(2520) - 140, "必要耐力");
  for (int r = 0; r <= 4; ++r)
    for (int c = 0; c <= 9; ++c) job.C().TextOut(job.P(240 + 200 * c), job.P(2520 + 60 * r), shear.Cell(c, r));
  Box(job, 200, 2500, 2240, 2830);

  // Further pages: the heading row again, then the next parts.
  for (int first = kWeightRowsPerBox; first < rows; first += kWeightRowsPerBox - 1) {
    job.NextPage();
    BodyPen(job, 2);
    // NextPage redraws the header, which switches the font to Mincho 9, so the body font must be
    // set again here.
    job.SetFont(kGothic, 10);
    weightBox();
    weightRow(0, 0);
    for (int r = first, slot = 1; r < rows && slot < kWeightRowsPerBox; ++r, ++slot) weightRow(r, slot);
    Box(job, 200, 470, 2240, 2030);
  }
  job.End();
}

// Two ruled blocks are drawn: ten rules from 470 to 1550 for stiffness ratios, and twenty rules
// from 1790 to 4070 for eccentricity. Text is placed on a lattice with X(i) = 360 + 250·i and Y(j)
// = 500 + 120·j.
void PrintStiffnessEccentricitySheet(SheetContext& ctx) {
  SheetJob job(ctx, SheetId::StiffnessEccentricitySheet);
  job.Header();
  job.Title();
  BodyPen(job, 2);
  for (int i = 0; i <= 9; ++i) Line(job, 360, 470 + 120 * i, 3080, 470 + 120 * i);
  for (int x : {360, 1080, 2080, 3080}) Line(job, x, 470, x, 1550);
  for (int x : {1330, 1580, 1830, 2330, 2580, 2830}) Line(job, x, 590, x, 1550);
  for (int i = 0; i <= 19; ++i) Line(job, 360, 1790 + 120 * i, 3080, 1790 + 120 * i);
  for (int x : {360, 1080, 1580, 2080, 2580, 3080}) Line(job, x, 1790, x, 4070);

  const StringGrid& stiffness = ctx.Grid("StringGrid2");
  const StringGrid* ecc[4] = {&ctx.Grid("StringGrid13"), &ctx.Grid("StringGrid23"), &ctx.Grid("StringGrid33"),
                              &ctx.Grid("StringGrid43")};
  auto X = [&](int i) { return job.P(360 + 250 * i); };
  auto Y = [&](int j) { return job.P(500 + 120 * j); };
  Canvas& c = job.C();
  job.SetFont(kGothic, 10);
  const int r2 = stiffness.RowCount();
  c.TextOut(X(0), Y(0) - job.P(120), "剛性率");
  for (int r = 0; r < r2; ++r) {
    c.TextOut(X(0) + job.P(40), Y(r), stiffness.Cell(0, r));
    // Columns 1–8 land at X(3) through X(10), that is, 1110 to 2860 page units.
    for (int col = 1; col <= 8; ++col) c.TextOut(X(col + 2), Y(r), stiffness.Cell(col, r));
  }
  // The eccentricity block starts two rows below the last stiffness row, with its heading one row
  // higher still. With r2 = 3, p = 5 and the storey labels print at Y(5) = 1100.
  const int p = r2 + 2;
  c.TextOut(X(0), Y(p) - job.P(120), "偏心率");
  c.TextOut(X(0) + job.P(40), Y(p), "階");
  c.TextOut(X(3), Y(p), "1F");
  c.TextOut(X(5), Y(p), "2F");
  c.TextOut(X(7), Y(p), "3F");
  c.TextOut(X(9), Y(p), "4F");
  const int storeys = ctx.model.StoreyCount;
  // Only storeys up to both 4 and the model's StoreyCount are printed. From each storey's grid,
  // rows 9 onward are printed, and row 9 lands on Y(p+1).
  for (int s = 1; s <= 4 && s <= storeys; ++s) {
    const StringGrid& g = *ecc[s - 1];
    for (int r = 9; r < g.RowCount(); ++r) {
      const int y = Y(r2 + 3 + r - 9);
      // The first storey supplies the row label (column 0) as well as its value. Later storeys add
      // only column 1, at X(2s+1) plus 40; for storey 2 that is X(5), under the "2F" heading.
      if (s == 1) {
        c.TextOut(X(0) + job.P(40), y, g.Cell(0, r));
        c.TextOut(X(3), y, g.Cell(1, r));
      } else {
        c.TextOut(X(2 * s + 1) + job.P(40), y, g.Cell(1, r));
      }
    }
  }
  job.End();
}

// Ten rules, 240 apart, run from 410 to 2570. The box around the last row (2330 to 2570) is
// redrawn with a width-8 pen, and that pen stays in use for the rest of the sheet.
void PrintModerateQuakeReport(SheetContext& ctx) {
  SheetJob job(ctx, SheetId::ModerateQuakeReport);
  job.Header();
  job.Title();
  BodyPen(job, 2);
  for (int i = 0; i <= 9; ++i) Line(job, 260, 410 + 240 * i, 2260, 410 + 240 * i);
  for (int x : {260, 740, 2260}) Line(job, x, 410, x, 2570);
  Line(job, 1500, 410, 1500, 2330);
  for (int x : {930, 1120, 1310, 1690, 1880, 2070}) Line(job, x, 650, x, 2330);
  job.C().Pen.Width = 8;
  for (int y : {2330, 2570}) Line(job, 260, y, 2260, y);
  for (int x : {260, 2260}) Line(job, x, 2330, x, 2570);

  const StringGrid& g = ctx.Grid("StringGrid5");
  auto X = [&](int i) { return job.P(410 + 190 * i); };
  auto Y = [&](int j) { return job.P(420 + 240 * j); };
  Canvas& c = job.C();
  job.SetFont(kGothic, 10);
  // The heading row prints only cells 0, 1 and 5, at 300, X(2) = 790 and X(6) = 1550, one on each
  // side of the divider at 1500.
  c.TextOut(job.P(300), Y(0), g.Cell(0, 0));
  c.TextOut(X(2), Y(0), g.Cell(1, 0));
  c.TextOut(X(6), Y(0), g.Cell(5, 0));
  for (int r = 1; r <= 8; ++r) {
    c.TextOut(job.P(300), Y(r), g.Cell(0, r));
    // Column col of rows 1–8 sits at X(col+1): column 1 at 790 through column 8 at 2120.
    for (int col = 1; col <= 8; ++col) c.TextOut(X(col + 1), Y(r), g.Cell(col, r));
  }
  // The 8 pt notes sit below the labels of rows 6, 7 and 8.
  c.Font.Size = 8;
  c.TextOut(job.P(300), Y(6) + job.P(45), "=耐力*Fs*Fe");
  c.TextOut(job.P(300), Y(7) + job.P(40), "(小数点3桁以下切捨て、");
  c.TextOut(job.P(300), Y(7) + job.P(70), "小数点以下2桁表示)");
  c.TextOut(job.P(300), Y(8) + job.P(45), "(各階各方向評点の最小値)");
  job.End();
}

namespace {

// Names looked up in the results by SheetContext. One-storey sheets use the score label and the
// two edits, two-storey sheets use StoreyGrid, and the fields a sheet does not use are empty
// strings.
struct ResponseSheet {
  SheetId Sheet;
  const char* Grid;
  const char* Direction;
  const char* ScoreLabel;  // one storey
  const char* ScoreEdit;
  const char* VerdictEdit;
  const char* StoreyGrid;  // two storeys
};

// Index 0 is the X direction and index 1 is the Y direction, selected by dir == DirY.
const ResponseSheet kOneStorey[2] = {
    {SheetId::ResponseOneStoreyX, "StringGrid65", "X方向", "評点X方向", "Edit1", "Edit2", ""},
    {SheetId::ResponseOneStoreyY, "StringGrid66", "Y方向", "評点Y方向", "Edit3", "Edit4", ""}};
const ResponseSheet kTwoStorey[2] = {
    {SheetId::ResponseTwoStoreyX, "StringGrid67", "X方向", "", "", "", "StringGrid69"},
    {SheetId::ResponseTwoStoreyY, "StringGrid68", "Y方向", "", "", "", "StringGrid70"}};

// The response table with its rules; returns nothing, leaves the body font.
void ResponseTable(SheetJob& job, const StringGrid& g, const char* direction, int pitch, int rules,
                   int verticalEnd) {
  // Draws the given number of horizontal rules, pitch apart from 470, and seven verticals down to
  // verticalEnd. For one storey, 22 rules at 120 end at 470 + 21·120 = 2990. Grid columns 0–5
  // print at 460 + 470·col.
  BodyPen(job, 2);
  for (int i = 0; i < rules; ++i) Line(job, 360, 470 + pitch * i, 3160, 470 + pitch * i);
  for (int x : {360, 830, 1280, 1750, 2220, 2690, 3160}) Line(job, x, 470, x, verticalEnd);
  job.SetFont(kGothic, 10);
  Canvas& c = job.C();
  c.TextOut(job.P(460), job.P(500) - job.P(100), direction);
  for (int col = 0; col <= 5; ++col)
    for (int r = 0; r < g.RowCount(); ++r) c.TextOut(job.P(460 + 470 * col), job.P(500 + pitch * r), g.Cell(col, r));
}

}  // namespace

void PrintResponseOneStorey(SheetContext& ctx, int dir) {
  // Any dir other than DirY selects the X sheet.
  const ResponseSheet& s = kOneStorey[dir == DirY ? 1 : 0];
  SheetJob job(ctx, s.Sheet);
  job.Header();
  job.Title();
  ResponseTable(job, ctx.Grid(s.Grid), s.Direction, 120, 22, 2990);
  // Three cells are bounded by the verticals at 1750, 2220, 2690 and 3160. The label, score and
  // verdict each print 120 units inside their cell.
  for (int y : {3110, 3230}) Line(job, 1750, y, 3160, y);
  for (int x : {1750, 2220, 2690, 3160}) Line(job, x, 3110, x, 3230);
  const int y = job.P(3140) + job.P(10);
  job.C().TextOut(job.P(1870), y, s.ScoreLabel);
  // Edit yields an empty string when the named edit is absent, so the cell prints blank.
  job.C().TextOut(job.P(2340), y, ctx.Edit(s.ScoreEdit));
  job.C().TextOut(job.P(2810), y, ctx.Edit(s.VerdictEdit));
  job.End();
}

void PrintResponseTwoStorey(SheetContext& ctx, int dir) {
  const ResponseSheet& s = kTwoStorey[dir == DirY ? 1 : 0];
  SheetJob job(ctx, s.Sheet);
  job.Header();
  job.Title();
  ResponseTable(job, ctx.Grid(s.Grid), s.Direction, 110, 37, 3990);
  // Nine verticals, 350 apart, form eight cells between 4100 and 4430. Storey-grid columns 0–7
  // print one per cell, 100 units in, with rows 110 apart.
  for (int j = 0; j <= 8; ++j) Line(job, 360 + 350 * j, 4100, 360 + 350 * j, 4430);
  const StringGrid& g = ctx.Grid(s.StoreyGrid);
  for (int col = 0; col <= 7; ++col)
    for (int r = 0; r < g.RowCount(); ++r) job.C().TextOut(job.P(460 + 350 * col), job.P(4130 + 110 * r), g.Cell(col, r));
  job.End();
}

}  // namespace clt
