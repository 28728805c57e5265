// The sheets that print one result grid as text in columns, page after page:
// the wall strength and stiffness, the storey load-deformation and the
// skeleton-curve sheets.
#include <vector>

#include "platform/Numbers.h"
#include "platform/StringGrid.h"
#include "printing/Sheets.h"

namespace clt {

namespace {

struct FrameLine {
  TPoint From, To;
};

struct Caption {
  const char* Text;  // empty: the storey's own text
  int Column, Dx;    // at the column's x minus Dx, above the headings
};

// One kind of table sheet; the storeys differ in the rows of kStoreyTables.
struct TableSheetLayout {
  int Columns;
  int ColX0, ColPitch;
  int SlotY0, SlotPitch;
  int RowsPerPage;
  int FontSize;
  bool BracketEveryPage;   // later pages repeat the bracket
  bool PageLabel;          // a page label stands in the bracket's place
  std::vector<Caption> Captions;
  std::vector<FrameLine> Frame;
};

const TableSheetLayout kWallStrength{13, 300, 230, 400, 77, 52, 9, false, false, {}, {}};

const TableSheetLayout kLoadDeformation{
    13, 180, 250, 300, 60, 31, 10, true, false,
    {{"ねじれ補正", 5, 100}, {"", 10, 160}},
    {{{120, 290}, {120, 2220}}, {{870, 230}, {870, 2220}}, {{2120, 230}, {2120, 2220}},
     {{3370, 230}, {3370, 2220}}, {{870, 230}, {3370, 230}}, {{120, 290}, {3370, 290}},
     {{120, 350}, {3370, 350}}, {{120, 2220}, {3370, 2220}}}};

const TableSheetLayout kSkeletonCurves{
    17, 180, 190, 300, 60, 31, 10, false, true,
    {{"要素の骨格曲線", 9, 100}, {"構面の骨格曲線", 14, 160}},
    {{{120, 290}, {120, 2220}}, {{1450, 230}, {1450, 2220}}, {{2400, 230}, {2400, 2220}},
     {{3370, 230}, {3370, 2220}}, {{1450, 230}, {3370, 230}}, {{120, 290}, {3370, 290}},
     {{120, 350}, {3370, 350}}, {{120, 2220}, {3370, 2220}}}};

struct StoreyTable {
  SheetId Sheet;
  const char* Grid;
  const char* StoreyCaption;  // the caption of a layout's "" entry
  const char* PageStem;       // "（　" + stem + "-" + page + "　）"
};

// [kind][storey - 1]
const StoreyTable kWallTables[2] = {{SheetId::WallStrengthSheet1F, "StringGrid11", "", ""},
                                    {SheetId::WallStrengthSheet2F, "StringGrid21", "", ""}};
const StoreyTable kLoadTables[2] = {
    {SheetId::StoreyLoadDeformation1F, "StringGrid63", "1階の荷重変形曲線（X,Y方向)", ""},
    {SheetId::StoreyLoadDeformation2F, "StringGrid64", "2階の荷重変形曲線（X,Y方向)", ""}};
const StoreyTable kSkeletonTables[2] = {{SheetId::FrameSkeletonCurves1F, "StringGrid61", "", "１F骨"},
                                        {SheetId::FrameSkeletonCurves2F, "StringGrid62", "", "2F骨"}};

const StoreyTable& TableOf(const StoreyTable (&tables)[2], int storey) {
  return tables[storey == 2 ? 1 : 0];
}

// Prints a grid as a paged table. Rows beyond a page continue on the next,
// each page under the repeated headings, so no row is lost or overprinted.
void PrintTableSheet(SheetContext& ctx, const TableSheetLayout& lay, const StoreyTable& t) {
  const StringGrid& grid = ctx.Grid(t.Grid);
  SheetJob job(ctx, t.Sheet);
  std::vector<int> colX(static_cast<size_t>(lay.Columns)), slotY(static_cast<size_t>(lay.RowsPerPage + 1));
  for (int c = 0; c < lay.Columns; ++c) colX[static_cast<size_t>(c)] = job.P(lay.ColX0 + lay.ColPitch * c);
  for (int s = 0; s <= lay.RowsPerPage; ++s) slotY[static_cast<size_t>(s)] = job.P(lay.SlotY0 + lay.SlotPitch * s);
  const int n = grid.RowCount() - 1;
  const int pages = TablePages(n, lay.RowsPerPage);

  auto pageLabel = [&](int page) {
    return std::string("（　") + t.PageStem + "-" + IntToStr(page) + "　）";
  };
  const SheetFrameParams& fp = job.Params();
  for (int page = 1; page <= pages; ++page) {
    if (page == 1) {
      job.Header();
      job.Title();
      if (lay.PageLabel) job.BracketAtPixels({job.P(fp.BracketAt.X), job.P(fp.BracketAt.Y)}, pageLabel(1));
      job.SetFont(kGothic, lay.FontSize);
    } else {
      job.NextPage();
      job.SetFont(kGothic, lay.FontSize);
      const TPoint at{job.P(fp.BracketAt.X), job.P(fp.BracketAt.Y)};
      if (lay.PageLabel) job.BracketAtPixels(at, pageLabel(page));
      else if (lay.BracketEveryPage) job.BracketAtPixels(at, fp.Bracket);
    }
    Canvas& c = job.C();
    for (int col = 0; col < lay.Columns; ++col) c.TextOut(colX[static_cast<size_t>(col)], slotY[0], grid.Cell(col, 0));
    for (int s = 1; s <= lay.RowsPerPage; ++s) {
      const int row = lay.RowsPerPage * (page - 1) + s;
      if (row > n) break;
      for (int col = 0; col < lay.Columns; ++col)
        c.TextOut(colX[static_cast<size_t>(col)], slotY[static_cast<size_t>(s)], grid.Cell(col, row));
    }
    for (const Caption& cap : lay.Captions)
      c.TextOut(colX[static_cast<size_t>(cap.Column)] - job.P(cap.Dx), slotY[0] - job.P(60),
                *cap.Text ? cap.Text : t.StoreyCaption);
    for (const FrameLine& l : lay.Frame) {
      c.MoveTo(job.P(l.From.X), job.P(l.From.Y));
      c.LineTo(job.P(l.To.X), job.P(l.To.Y));
    }
  }
  job.End();
}

}  // namespace

int TablePages(int n, int perPage) { return n <= perPage ? 1 : (n + perPage - 1) / perPage; }

void PrintWallStrengthSheet(SheetContext& ctx, int storey) {
  PrintTableSheet(ctx, kWallStrength, TableOf(kWallTables, storey));
}

void PrintStoreyLoadDeformation(SheetContext& ctx, int storey) {
  PrintTableSheet(ctx, kLoadDeformation, TableOf(kLoadTables, storey));
}

void PrintFrameSkeletonCurves(SheetContext& ctx, int storey) {
  PrintTableSheet(ctx, kSkeletonCurves, TableOf(kSkeletonTables, storey));
}

}  // namespace clt
