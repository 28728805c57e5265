// The paged table sheets: wall strength and stiffness, storey
// load-deformation and skeleton curves.
#include "print_fixture.h"

namespace clt::testing {
namespace {

// name becomes the test's suffix; rows counts table rows under the heading, and rowsPerPage gives
// the expected data rows on each page in order.
struct PagingCase {
  const char* name;
  SheetId sheet;
  const char* grid;
  int cols;
  int rows;
  std::vector<int> rowsPerPage;
};

class TablePagingTest : public PrintTest, public ::testing::WithParamInterface<PagingCase> {};

// Rows printed on a page: the distinct y of texts in column 0 below the
// headings, counted by their "c0r" texts.
std::vector<int> TableRowsOf(const RecordingCanvas& page) {
  std::vector<int> rows;
  for (const auto& t : page.Texts())
    if (t.text.rfind("c0r", 0) == 0 && t.text != "c0r0") rows.push_back(std::stoi(t.text.substr(3)));
  return rows;
}

TEST_P(TablePagingTest, RowsContinueOnFurtherPagesUnderRepeatedHeadings) {
  const PagingCase& c = GetParam();
  FillGrid(c.grid, c.cols, c.rows);
  Print(c.sheet);
  ASSERT_EQ(printer.Jobs().size(), 1u);
  const auto& job = Job();
  EXPECT_TRUE(job.Ended);
  ASSERT_EQ(job.Pages.size(), c.rowsPerPage.size());
  // Row 0 is the heading, so data rows must run from 1 onward across pages with no gap or repeat.
  int next = 1;
  for (size_t p = 0; p < job.Pages.size(); ++p) {
    const RecordingCanvas& page = *job.Pages[p];
    const std::vector<int> rows = TableRowsOf(page);
    ASSERT_EQ(static_cast<int>(rows.size()), c.rowsPerPage[p]) << "page " << p + 1;
    for (int r : rows) EXPECT_EQ(r, next++);
    EXPECT_NE(page.FindText("c0r0"), nullptr) << "headings on page " << p + 1;
    // The last heading cell is checked too, so the whole heading row must repeat on each page.
    EXPECT_NE(page.FindText("c" + IntToStr(c.cols - 1) + "r0"), nullptr);
    // Every page has its header with the job's one date and time; the title
    // only the first.
    int headers = 0;
    for (const auto& t : page.Texts())
      if (t.text.find("2018/3/05 pm 14:07:09") != std::string::npos) ++headers;
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(page.FindText(FrameOf(c.sheet).Title) != nullptr, p == 0);
  }
  // Every filled row was printed exactly once.
  EXPECT_EQ(next - 1, c.rows);
}

// Each sheet is tried at its page limit and one past it: 52 rows for wall sheets, 31 for the
// others. An empty wall grid still gives one page, and skeleton_160 gives 5 × 31 + 5.
INSTANTIATE_TEST_SUITE_P(
    Limits, TablePagingTest,
    ::testing::Values(
        PagingCase{"wall_0", SheetId::WallStrengthSheet1F, "StringGrid11", 13, 0, {0}},
        PagingCase{"wall_52", SheetId::WallStrengthSheet1F, "StringGrid11", 13, 52, {52}},
        PagingCase{"wall_53", SheetId::WallStrengthSheet2F, "StringGrid21", 13, 53, {52, 1}},
        PagingCase{"wall_208", SheetId::WallStrengthSheet1F, "StringGrid11", 13, 208, {52, 52, 52, 52}},
        PagingCase{"wall_209", SheetId::WallStrengthSheet1F, "StringGrid11", 13, 209, {52, 52, 52, 52, 1}},
        PagingCase{"load_31", SheetId::StoreyLoadDeformation1F, "StringGrid63", 13, 31, {31}},
        PagingCase{"load_32", SheetId::StoreyLoadDeformation2F, "StringGrid64", 13, 32, {31, 1}},
        PagingCase{"load_62", SheetId::StoreyLoadDeformation1F, "StringGrid63", 13, 62, {31, 31}},
        PagingCase{"load_63", SheetId::StoreyLoadDeformation1F, "StringGrid63", 13, 63, {31, 31, 1}},
        PagingCase{"skeleton_155", SheetId::FrameSkeletonCurves1F, "StringGrid61", 17, 155, {31, 31, 31, 31, 31}},
        PagingCase{"skeleton_160", SheetId::FrameSkeletonCurves2F, "StringGrid62", 17, 160, {31, 31, 31, 31, 31, 5}},
        PagingCase{"skeleton_186", SheetId::FrameSkeletonCurves1F, "StringGrid61", 17, 186, {31, 31, 31, 31, 31, 31}},
        PagingCase{"skeleton_217", SheetId::FrameSkeletonCurves1F, "StringGrid61", 17, 217, {31, 31, 31, 31, 31, 31, 31}},
        PagingCase{"skeleton_218", SheetId::FrameSkeletonCurves1F, "StringGrid61", 17, 218, {31, 31, 31, 31, 31, 31, 31, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintTest, WallSheetPlacesColumnsAndSlotsAtNinePoints) {
  UnitScale();
  FillGrid("StringGrid11", 13, 53);
  Print(SheetId::WallStrengthSheet1F);
  const RecordingCanvas& p1 = Page(0, 0);
  EXPECT_EQ(p1.FindText("c0r0")->pts[0], (TPoint{300, 400}));
  // Row 52, the last on page 1, sits at y 4404 in a 9-point font.
  EXPECT_EQ(p1.FindText("c12r52")->pts[0], (TPoint{3060, 4404}));
  EXPECT_EQ(p1.FindText("c12r52")->font.Size, 9);
  const auto* name = p1.FindText("（計画名    　　　　　　邸　）");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->pts[0], (TPoint{1000, 185}));
  EXPECT_EQ(name->font.Size, 9);
  EXPECT_EQ(p1.FindText("（　　　　　　　）")->pts[0], (TPoint{3000, 185}));
  const RecordingCanvas& p2 = Page(0, 1);
  // Row 53 opens page 2 at y 477.
  EXPECT_EQ(p2.FindText("c4r53")->pts[0], (TPoint{1220, 477}));
  EXPECT_EQ(p2.FindText("（　　　　　　　）"), nullptr);
  // The continuation page carries no rulings and no bracket.
  EXPECT_EQ(p2.Count(RecordingCanvas::Op::Line), 0u);
}

TEST_F(PrintTest, WallSheetLeavesRowsBeyondTheRowCountBlank) {
  StringGrid& g = FillGrid("StringGrid11", 13, 10);
  // The row count drops to 4 after ten rows are filled, so only rows 0 to 3 may print.
  g.SetRowCount(4);
  Print(SheetId::WallStrengthSheet1F);
  EXPECT_NE(Page(0, 0).FindText("c0r3"), nullptr);
  EXPECT_EQ(Page(0, 0).FindText("c0r4"), nullptr);
}

TEST_F(PrintTest, LoadDeformationPagesCarryBracketCaptionsAndFrame) {
  UnitScale();
  FillGrid("StringGrid64", 13, 40);
  Print(SheetId::StoreyLoadDeformation2F);
  // Forty rows make two pages, 31 and 9, and each page repeats the bracket, captions and 8-line
  // frame.
  for (size_t p = 0; p < 2; ++p) {
    const RecordingCanvas& page = Page(0, p);
    EXPECT_EQ(page.FindText("（　　　　　　　）")->pts[0], (TPoint{3000, 120}));
    EXPECT_EQ(page.FindText("ねじれ補正")->pts[0], (TPoint{1330, 240}));
    EXPECT_EQ(page.FindText("2階の荷重変形曲線（X,Y方向)")->pts[0], (TPoint{2520, 240}));
    EXPECT_EQ(page.Count(RecordingCanvas::Op::Line), 8u);
    EXPECT_EQ(page.CountLines({870, 230}, {870, 2220}), 1u);
    EXPECT_EQ(page.CountLines({120, 2220}, {3370, 2220}), 1u);
    // Each page's first drawn text is the program header.
    EXPECT_EQ(page.Texts()[0].text.rfind("CLTZarvel　　計画名：", 0), 0u);
  }
  EXPECT_EQ(Page(0, 0).FindText("c12r31")->pts[0], (TPoint{3180, 2160}));
  EXPECT_EQ(Page(0, 1).FindText("c0r32")->pts[0], (TPoint{180, 360}));
  // The plan-name bracket appears on the first page only.
  EXPECT_EQ(Page(0, 1).FindText("（計画名    　　　　　　邸　）"), nullptr);
}

TEST_F(PrintTest, SkeletonPagesAreLabelledByStoreyAndPage) {
  UnitScale();
  FillGrid("StringGrid61", 17, 32);
  Print(SheetId::FrameSkeletonCurves1F);
  // Skeleton pages carry a storey and page label in place of the empty bracket.
  EXPECT_EQ(Page(0, 0).FindText("（　１F骨-1　）")->pts[0], (TPoint{3000, 120}));
  EXPECT_NE(Page(0, 1).FindText("（　１F骨-2　）"), nullptr);
  EXPECT_EQ(Page(0, 0).FindText("（　　　　　　　）"), nullptr);
  EXPECT_EQ(Page(0, 1).FindText("要素の骨格曲線")->pts[0], (TPoint{1790, 240}));
  EXPECT_EQ(Page(0, 1).FindText("構面の骨格曲線")->pts[0], (TPoint{2680, 240}));
  EXPECT_EQ(Page(0, 1).FindText("c16r32")->pts[0], (TPoint{3220, 360}));
  printer.ClearJobs();
  FillGrid("StringGrid62", 17, 32);
  Print(SheetId::FrameSkeletonCurves2F);
  EXPECT_NE(Page(0, 1).FindText("（　2F骨-2　）"), nullptr);
  EXPECT_EQ(Page(0, 1).Texts()[0].text.rfind("CLTZarvel　　計画名：", 0), 0u);
}

TEST_F(PrintTest, EmptiedGridPrintsBlankTablesOnAsManyPages) {
  StringGrid& g = FillGrid("StringGrid61", 17, 40);
  // The cells are cleared but the row count stays at 41, so two pages still print, each with its
  // full frame.
  g.ClearCells();
  Print(SheetId::FrameSkeletonCurves1F);
  ASSERT_EQ(Job().Pages.size(), 2u);
  EXPECT_EQ(Page(0, 1).Count(RecordingCanvas::Op::Line), 8u);
}

}  // namespace
}  // namespace clt::testing
