// The sheet frame: page scale bands, header and title placement, the job's
// date and time, a printer that is not ready, aborted jobs and jobs left open.
#include "print_fixture.h"

namespace clt::testing {
namespace {

struct ScaleCase {
  int basis;
  long double k;
};

TEST(PageScale, BandsGiveFixedFactorsBetweenExclusiveBounds) {
  const ScaleCase cases[] = {
      {2640, 2640.0L / 3360}, {2641, 0.8L}, {2759, 0.8L}, {2760, 2760.0L / 3360},
      {3300, 3300.0L / 3360}, {3307, 1.0L}, {3499, 1.0L}, {3500, 3500.0L / 3360},
      {4760, 1.4L},           {4677, 1.4L}, {6700, 2.0L}, {27000, 8.0L},
      {2400, 2400.0L / 3360}, {9000, 9000.0L / 3360}};
  for (const ScaleCase& c : cases) EXPECT_EQ(PageScale(c.basis), c.k) << c.basis;
}

TEST(DateTimeText, MonthWithoutZeroDayAndTimeInTwoDigitsMorningOrAfternoon) {
  EXPECT_EQ(DateTimeText({2018, 3, 5, 14, 7, 9}), "2018/3/05 pm 14:07:09");
  EXPECT_EQ(DateTimeText({2018, 3, 5, 0, 15, 0}), "2018/3/05 am 00:15:00");
  EXPECT_EQ(DateTimeText({2018, 12, 24, 9, 30, 0}), "2018/12/24 am 09:30:00");
  EXPECT_EQ(DateTimeText({2018, 12, 24, 12, 0, 0}), "2018/12/24 pm 12:00:00");
}

TEST_F(PrintTest, HeaderLineOnAWidePageStartsAtScaledPosition) {
  printer.PortraitWidth = 4760;
  ippan().Edit2.SetText("山田");
  Print(SheetId::WallStrengthSheet1F);
  const auto* header = Page(0, 0).FindText("CLTZarvel　　　計画名：山田 　 2018/3/05 pm 14:07:09");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->pts[0], (TPoint{266, 28}));
  EXPECT_EQ(header->font.Name, "MS Ｐ明朝");
  EXPECT_EQ(header->font.Size, 9);
}

TEST_F(PrintTest, PageOutsideEveryBandScalesByItsWidth) {
  printer.PortraitWidth = 2400;
  Print(SheetId::StiffnessEccentricitySheet);
  const auto* title = Page(0, 0).FindText("剛性率・偏心率　シート");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->pts[0], (TPoint{185, 128}));
  EXPECT_EQ(title->font.Name, "MS Pゴシック");
  EXPECT_EQ(title->font.Size, 12);
}

TEST_F(PrintTest, ScaleComesFromThePageInTheSheetsOwnOrientation) {
  // Portrait 3307 x 4677: a landscape sheet is 4677 across (k = 1.4), a
  // height-based portrait sheet 4677 high (k = 1.4), a width-based one 3307
  // across (k = 1).
  Print(SheetId::StoreyLoadDeformation1F);
  Print(SheetId::GeneralItems);
  Print(SheetId::WallStrengthSheet1F);
  EXPECT_EQ(Job(0).Orientation, TPrinterOrientation::Landscape);
  EXPECT_EQ(Page(0, 0).Texts()[0].pts[0], (TPoint{266, 28}));
  EXPECT_EQ(Page(1, 0).Texts()[0].pts[0], (TPoint{266, 28}));
  EXPECT_EQ(Page(2, 0).Texts()[0].pts[0], (TPoint{190, 20}));
}

// Left on Letter paper until the job asks for A4.
class LetterPrinter : public RecordingPrinter {
 public:
  void SetA4(TPrinterOrientation o) override {
    a4 = true;
    RecordingPrinter::SetA4(o);
  }
  int PageWidth() const override { return a4 ? RecordingPrinter::PageWidth() : 3400; }
  int PageHeight() const override { return a4 ? RecordingPrinter::PageHeight() : 4400; }
  bool a4 = false;
};

TEST_F(PrintTest, ScaleIsReadFromTheA4PageNotThePaperLeftInThePrinter) {
  LetterPrinter letter;
  letter.PortraitWidth = 4760;
  SheetContext ctx{m(), ippan(), letter, FixedTime};
  PrintSheet(ctx, SheetId::WallStrengthSheet1F);
  EXPECT_EQ(letter.Jobs()[0].Pages[0]->Texts()[0].pts[0], (TPoint{266, 28}));
}

TEST_F(PrintTest, EveryPageShowsTheDateAndTimeTheJobStartedWith) {
  int minute = 0;
  SheetContext ctx{m(), ippan(), printer, [&] { return PrintDateTime{2018, 3, 5, 23, minute++, 59}; }};
  FillGrid("StringGrid61", 17, 100);
  PrintSheet(ctx, SheetId::FrameSkeletonCurves1F);
  ASSERT_EQ(Job().Pages.size(), 4u);
  for (const auto& page : Job().Pages)
    EXPECT_EQ(page->Texts()[0].text, "CLTZarvel　　　計画名： 　 2018/3/05 pm 23:00:59");
}

TEST_F(PrintTest, TitleBlockTakesTheTableTextsAndPlanName) {
  UnitScale();
  ippan().Edit2.SetText("");
  Print(SheetId::ResponseTwoStoreyX);
  const RecordingCanvas& p = Page(0, 0);
  ASSERT_NE(p.FindText("CLTZarvel　　計画名： 　 2018/3/05 pm 14:07:09"), nullptr);
  const auto* name = p.FindText("（計画名    　　　　　 　邸　）");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->pts[0], (TPoint{1400, 180}));
  EXPECT_EQ(name->font.Size, 10);
  const auto* bracket = p.FindText("（　　　　　　　）");
  ASSERT_NE(bracket, nullptr);
  EXPECT_EQ(bracket->pts[0], (TPoint{2600, 180}));
}

TEST_F(PrintTest, PrinterNotReadyStopsTheSheetBeforeItsJob) {
  printer.IsReady = false;
  SheetContext ctx = Ctx();
  try {
    PrintSheet(ctx, SheetId::GeneralItems);
    FAIL() << "no error";
  } catch (const EPrinterError& e) {
    EXPECT_STREQ(e.what(), "プリンターの準備ができていません");
  }
  EXPECT_TRUE(printer.Jobs().empty());
}

TEST_F(PrintTest, GuardedSheetAfterAbortedJobDrawsNothingAndRaisesNothing) {
  printer.BeginDoc("earlier");
  printer.Abort();
  FillGrid("StringGrid11", 13, 60);
  EXPECT_NO_THROW(Print(SheetId::WallStrengthSheet1F));
  EXPECT_EQ(printer.Jobs().size(), 1u);
  // A sheet that is not guarded starts its job all the same.
  Print(SheetId::PostWallPlan1F);
  ASSERT_EQ(printer.Jobs().size(), 2u);
  EXPECT_TRUE(Job(1).Ended);
}

TEST_F(PrintTest, JobLeftOpenByAnErrorIsEndedSoLaterGuardedSheetsStillPrint) {
  {
    SheetContext ctx = Ctx();
    SheetJob job(ctx, SheetId::RequiredStrength);
  }
  EXPECT_TRUE(Job(0).Ended);
  EXPECT_FALSE(printer.Printing());
  Print(SheetId::ModerateQuakeReport);
  EXPECT_EQ(printer.Jobs().size(), 2u);
}

// A job whose end fails (its PDF file cannot be written) and that a sheet
// leaves open, by a return before its end or by an error: the destructor
// ends it without throwing (a throw from a destructor ends the program),
// and the failure is told as the next job begins, after the sheet's own
// error when there is one.
TEST_F(PrintTest, AJobLeftOpenWhoseEndFailsIsToldAtTheNextJob) {
  const std::string failure = "PDFファイル「sheets.pdf」を保存できません。";
  for (const bool byError : {false, true}) {
    SCOPED_TRACE(byError ? "left by an error" : "left by a return");
    printer.ClearJobs();
    printer.EndFailure = failure;
    try {
      SheetContext ctx = Ctx();
      SheetJob job(ctx, SheetId::RequiredStrength);
      if (byError) throw EPrinterError("the sheet's error");
    } catch (const EPrinterError& e) {
      EXPECT_STREQ(e.what(), "the sheet's error");
    }
    EXPECT_TRUE(Job(0).Ended);
    EXPECT_FALSE(printer.Printing());
    printer.EndFailure.clear();
    try {
      Print(SheetId::ModerateQuakeReport);
      ADD_FAILURE() << "the failure was not told";
    } catch (const EPrinterError& e) {
      EXPECT_EQ(e.what(), failure);
    }
    Print(SheetId::ModerateQuakeReport);
    EXPECT_EQ(printer.Jobs().size(), 2u);
  }
}

}  // namespace
}  // namespace clt::testing
