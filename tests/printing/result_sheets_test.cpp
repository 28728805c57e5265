// The building-wide result sheets, the response sheets and the general items
// sheet: texts and rulings at their places.
#include <algorithm>

#include "print_fixture.h"

namespace clt::testing {
namespace {

TEST_F(PrintTest, RequiredStrengthCaptionsSubtractDevicePixels) {
  // Page height 4677: k = 1.4.
  FillGrid("StringGrid57", 5, 11);
  // FillGrid gives StringGrid57 five columns and twelve rows, the heading row and eleven more; no
  // other grid is filled, so each cell name below can only come from this table.
  Print(SheetId::RequiredStrength);
  const RecordingCanvas& p = Page(0, 0);
  EXPECT_EQ(p.FindText("自重")->pts[0], (TPoint{336, 552}));
  // The title comes first, then the shear table's caption.
  EXPECT_EQ(PlacesOf(p, "必要耐力"), (std::vector<TPoint>{{364, 252}, {336, 3388}}));
  EXPECT_EQ(p.FindText("c0r0")->pts[0], (TPoint{336, 672}));
}

// UnitScale makes k = 1, so every expected point here is in unscaled page units.
TEST_F(PrintTest, RequiredStrengthTablesAndBoxesAtUnitScale) {
  UnitScale();
  FillGrid("StringGrid57", 5, 11);
  FillGrid("StringGrid58", 4, 1);
  FillGrid("StringGrid59", 10, 4);
  Print(SheetId::RequiredStrength);
  const RecordingCanvas& p = Page(0, 0);
  // The last weight row's first and last cells share y 1140; with row 0 at 480, that is 480 + 11 ×
  // 60, so rows stand 60 apart.
  EXPECT_EQ(p.FindText("c0r11")->pts[0], (TPoint{240, 1140}));
  EXPECT_EQ(p.FindText("c4r11")->pts[0], (TPoint{1940, 1140}));
  EXPECT_EQ(p.FindText("Rt（振動特性係数）")->pts[0], (TPoint{240, 2080}));
  // All three grids name their cells alike, so several texts read c0r1; only the X of the one
  // FindText finds is checked.
  EXPECT_EQ(p.FindText("c0r1")->pts[0].X, 240);  // weights row 1; the period's column 0 stands at 660
  // c9r4 exists only in StringGrid59, the one grid with ten columns, so its place is unambiguous.
  EXPECT_EQ(p.FindText("c9r4")->pts[0], (TPoint{2040, 2760}));
  EXPECT_EQ(p.CountLines({200, 470}, {2240, 470}), 1u);
  EXPECT_EQ(p.CountLines({2240, 2500}, {2240, 2830}), 1u);
  // Every ruling on this sheet, box edges and table lines alike, is drawn with a width-2 pen.
  for (const auto& l : p.Of(RecordingCanvas::Op::Line)) EXPECT_EQ(l.pen.Width, 2);
  // Eleven weight rows fit in the box, so the sheet needs no second page.
  EXPECT_EQ(Job().Pages.size(), 1u);
}

// With 47 weight rows the box on page 1 ends at row 25 (480 + 25 × 60 = 1980), and rows 26 to 47
// move to page 2.
TEST_F(PrintTest, SeismicWeightsBeyondTheBoxContinueOnASecondPage) {
  UnitScale();
  FillGrid("StringGrid57", 5, 47);
  Print(SheetId::RequiredStrength);
  ASSERT_EQ(Job().Pages.size(), 2u);
  EXPECT_EQ(Page(0, 0).FindText("c0r25")->pts[0], (TPoint{240, 1980}));
  EXPECT_EQ(Page(0, 0).FindText("c0r26"), nullptr);
  const RecordingCanvas& p2 = Page(0, 1);
  // Page 2 repeats the heading at 480 and restarts at 540, so row 47 lands at 540 + 21 × 60 =
  // 1800.
  EXPECT_EQ(p2.FindText("c0r0")->pts[0], (TPoint{240, 480}));
  EXPECT_EQ(p2.FindText("c0r26")->pts[0], (TPoint{240, 540}));
  EXPECT_EQ(p2.FindText("c3r47")->pts[0], (TPoint{1620, 1800}));
  // The box on page 2 is closed by a full-width ruling at y 2030, below the last row.
  EXPECT_EQ(p2.CountLines({200, 2030}, {2240, 2030}), 1u);
  // The 自重 caption is printed again on the continuation page.
  EXPECT_NE(p2.FindText("自重"), nullptr);
}

TEST_F(PrintTest, StiffnessSheetPrintsStoreyColumnsUpToTheStoreyCount) {
  UnitScale();
  FillGrid("StringGrid2", 9, 8);
  FillGrid("StringGrid13", 3, 26);
  FillGrid("StringGrid23", 3, 26);
  // Storey count 1 is set on the model directly, without the general-items combo box.
  m().StoreyCount = 1;
  Print(SheetId::StiffnessEccentricitySheet);
  const RecordingCanvas& p = Page(0, 0);
  EXPECT_EQ(p.FindText("剛性率")->pts[0], (TPoint{360, 380}));
  EXPECT_EQ(p.FindText("c0r0")->pts[0], (TPoint{400, 500}));
  // Nine columns and eight rows of StringGrid2 span y 500 to 1460, a row pitch of 120.
  EXPECT_EQ(p.FindText("c8r8")->pts[0], (TPoint{2860, 1460}));
  EXPECT_EQ(p.FindText("偏心率")->pts[0], (TPoint{360, 1700}));
  EXPECT_EQ(p.FindText("4F")->pts[0], (TPoint{2610, 1820}));
  EXPECT_EQ(p.FindText("c1r9")->pts[0], (TPoint{1110, 1940}));
  // Rows 9 and 26 of the eccentricity table lie 17 × 120 = 2040 apart, the same pitch as the
  // stiffness table.
  EXPECT_EQ(p.FindText("c0r26")->pts[0], (TPoint{400, 3980}));
  EXPECT_EQ(p.Count(RecordingCanvas::Op::Line), 10u + 4u + 6u + 20u + 6u);
  // At one storey no text of any kind is placed at x 1650.
  for (const auto& t : p.Texts()) EXPECT_NE(t.pts[0].X, 1650) << t.text;

  const size_t oneStorey = p.Texts().size();
  printer.ClearJobs();
  m().StoreyCount = 2;
  Print(SheetId::StiffnessEccentricitySheet);
  // The same grids at two storeys add exactly 18 texts and change nothing else in the count.
  EXPECT_EQ(Page(0, 0).Texts().size(), oneStorey + 18);
}

TEST_F(PrintTest, ModerateQuakeReportCellsNotesAndHeavyLastRow) {
  UnitScale();
  FillGrid("StringGrid5", 9, 8);
  Print(SheetId::ModerateQuakeReport);
  const RecordingCanvas& p = Page(0, 0);
  EXPECT_EQ(p.FindText("c0r0")->pts[0], (TPoint{300, 420}));
  EXPECT_EQ(p.FindText("c1r0")->pts[0], (TPoint{790, 420}));
  EXPECT_EQ(p.FindText("c5r0")->pts[0], (TPoint{1550, 420}));
  // Heading cells c2r0 to c4r0 are skipped, while c5r0 follows c1r0 in the heading row.
  EXPECT_EQ(p.FindText("c2r0"), nullptr);
  EXPECT_EQ(p.FindText("c8r8")->pts[0], (TPoint{2120, 2340}));
  const auto* note = p.FindText("=耐力*Fs*Fe");
  EXPECT_EQ(note->pts[0], (TPoint{300, 1905}));
  EXPECT_EQ(note->font.Size, 8);
  EXPECT_EQ(p.FindText("小数点以下2桁表示)")->pts[0], (TPoint{300, 2170}));
  EXPECT_EQ(p.FindText("(各階各方向評点の最小値)")->pts[0], (TPoint{300, 2385}));
  int heavy = 0;
  // Heavy rulings are told apart by a width-8 pen.
  for (const auto& l : p.Of(RecordingCanvas::Op::Line)) heavy += l.pen.Width == 8;
  EXPECT_EQ(heavy, 4);
}

TEST_F(PrintTest, OneStoreyResponseScoreBoxWithScoreAndVerdict) {
  UnitScale();
  FillGrid("StringGrid65", 6, 20);
  // An edit entry holds its text and an optional colour; the score has none, the verdict is lime.
  m().Results.Edits["Edit1"] = {"1.23", std::nullopt};
  m().Results.Edits["Edit2"] = {"OK", colors::clLime};
  Print(SheetId::ResponseOneStoreyX);
  const RecordingCanvas& p = Page(0, 0);
  EXPECT_EQ(p.FindText("X方向")->pts[0], (TPoint{460, 400}));
  EXPECT_EQ(p.FindText("c5r20")->pts[0], (TPoint{2810, 2900}));
  // The label, score and verdict share y 3150, and the verdict takes the x of grid column 5
  // (2810).
  EXPECT_EQ(p.FindText("評点X方向")->pts[0], (TPoint{1870, 3150}));
  EXPECT_EQ(p.FindText("1.23")->pts[0], (TPoint{2340, 3150}));
  EXPECT_EQ(p.FindText("OK")->pts[0], (TPoint{2810, 3150}));
  EXPECT_EQ(p.Count(RecordingCanvas::Op::Line), 22u + 7u + 2u + 4u);
  EXPECT_EQ(p.CountLines({360, 2990}, {3160, 2990}), 1u);
}

// Only the width is set: k = 4760 / 3400 = 1.4, so 400 and 3150 at unit scale become 560 and 4410.
TEST_F(PrintTest, OneStoreyResponseAtScaleOnePointFour) {
  printer.PortraitWidth = 4760;
  Print(SheetId::ResponseOneStoreyY);
  const RecordingCanvas& p = Page(0, 0);
  EXPECT_EQ(p.FindText("Y方向")->pts[0].Y, 560);
  EXPECT_EQ(p.FindText("評点Y方向")->pts[0].Y, 4410);
}

TEST_F(PrintTest, TwoStoreyResponsePrintsThePerStoreyTableUnderTheGap) {
  UnitScale();
  FillGrid("StringGrid68", 6, 31);
  FillGrid("StringGrid70", 8, 2);
  Print(SheetId::ResponseTwoStoreyY);
  const RecordingCanvas& p = Page(0, 0);
  // Thirty-one rows from 500 to 3910 give the response table a pitch of 110.
  EXPECT_EQ(p.FindText("c0r31")->pts[0], (TPoint{460, 3910}));
  EXPECT_EQ(p.FindText("c0r0")->pts[0], (TPoint{460, 500}));
  // The per-storey grid's row 0 shares its text with the response grid's.
  int perStorey = 0;
  for (const auto& t : p.Texts()) perStorey += t.pts[0].Y >= 4130;
  // Every one of StringGrid70's 8 × 3 cells lies at or below y 4130, heading included, hence 24.
  EXPECT_EQ(perStorey, 24);
  EXPECT_EQ(p.FindText("c7r2")->pts[0], (TPoint{2910, 4350}));
  EXPECT_EQ(p.Count(RecordingCanvas::Op::Line), 37u + 7u + 9u);
  // A single vertical ruling at x 710 spans the per-storey table, 4100 to 4430.
  EXPECT_EQ(p.CountLines({710, 4100}, {710, 4430}), 1u);
}

TEST_F(PrintTest, GeneralItemsSheetOnItsGrid) {
  UnitScale();
  ippan().Edit2.SetText("計画A");
  m().GridModule = 1080;
  Print(SheetId::GeneralItems);
  const RecordingCanvas& p = Page(0, 0);
  EXPECT_EQ(p.FindText("一般事項")->pts[0], (TPoint{322, 240}));
  // The plan name typed in Edit2 is put inside the title bracket.
  EXPECT_EQ(p.FindText("（　計画名    計画A　　　　　 　邸　）")->pts[0], (TPoint{967, 240}));
  EXPECT_EQ(p.FindText("（　　　　　　　）")->pts[0], (TPoint{2042, 240}));
  EXPECT_EQ(p.FindText("計画名")->pts[0], (TPoint{322, 600}));
  // GridModule prints with an @ prefix in the value column, x 644.
  EXPECT_EQ(p.FindText("@1080")->pts[0], (TPoint{644, 1380}));
  EXPECT_EQ(p.FindText("1階床面積")->pts[0], (TPoint{1612, 600}));
  EXPECT_EQ(p.FindText("床(2)")->pts[0], (TPoint{322, 2640}));
  const auto* sup = p.FindText("2");
  ASSERT_NE(sup, nullptr);
  // The lone 2 of 床(2) is a separate text in a 6-point font.
  EXPECT_EQ(sup->font.Size, 6);
  // Thin planner box, thick tables.
  EXPECT_EQ(p.CountLines({1122, 410}, {2257, 410}), 1u);
  for (const auto& l : p.Of(RecordingCanvas::Op::Line))
    EXPECT_EQ(l.pen.Width, std::max(l.pts[0].Y, l.pts[1].Y) <= 530 ? 1 : 2);
  EXPECT_EQ(p.CountLines({274, 2870}, {2257, 2870}), 1u);
}

TEST_F(PrintTest, GeneralItemsSlotsPrintAsTheyStand) {
  UnitScale();
  m().GeneralItems[2] = "0";
  m().GeneralItems[3] = "0";
  m().GeneralItems[4] = "設計 太郎";
  m().GeneralItems[6] = "1";
  // Slots are set in the model directly, not through the general-items window.
  m().GeneralItems[41] = "1";
  m().GeneralItems[13] = "95.5";
  Print(SheetId::GeneralItems);
  const RecordingCanvas& p = Page(0, 0);
  EXPECT_EQ(p.FindText("外殻CLTプラン")->pts[0], (TPoint{644, 720}));
  EXPECT_EQ(p.FindText("燃えしろ準耐火")->pts[0], (TPoint{644, 780}));
  EXPECT_EQ(p.FindText("設計 太郎")->pts[0], (TPoint{1504, 480}));
  EXPECT_EQ(p.FindText("95.5")->pts[0], (TPoint{2012, 600}));
  // The planner's address prints as empty text, the plan name not at all.
  int atValueColumn = 0;
  // 計画名's value would sit at x 644 on its label's row, y 600.
  for (const auto& t : p.Texts()) atValueColumn += t.pts[0] == TPoint{644, 600};
  EXPECT_EQ(atValueColumn, 0);
}

}  // namespace
}  // namespace clt::testing
