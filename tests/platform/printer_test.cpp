#include <gtest/gtest.h>

#include "platform/Printer.h"

namespace clt {
namespace {

// A job is the pages drawn between BeginDoc and EndDoc, each on a canvas of
// its own; outside a job there is no page to draw on.
TEST(RecordingPrinter, JobsKeepTheirPagesBetweenBeginAndEnd) {
  RecordingPrinter p;
  EXPECT_THROW(p.PageCanvas(), EPrinterError);
  p.NewPage();  // no job: nothing happens
  p.EndDoc();
  EXPECT_TRUE(p.Jobs().empty());

  p.SetA4(TPrinterOrientation::Landscape);
  p.BeginDoc("一般事項");
  EXPECT_TRUE(p.Printing());
  p.PageCanvas().TextOut(10, 20, "1");
  p.NewPage();
  p.PageCanvas().TextOut(30, 40, "2");
  p.EndDoc();
  EXPECT_FALSE(p.Printing());
  EXPECT_THROW(p.PageCanvas(), EPrinterError);

  p.SetA4(TPrinterOrientation::Portrait);
  p.BeginDoc("壁量");
  p.Abort();
  EXPECT_TRUE(p.Aborted());

  ASSERT_EQ(p.Jobs().size(), 2u);
  const auto& first = p.Jobs()[0];
  EXPECT_EQ(first.Title, "一般事項");
  EXPECT_EQ(first.Orientation, TPrinterOrientation::Landscape);
  EXPECT_EQ(first.PageWidth, 4677);
  EXPECT_EQ(first.PageHeight, 3307);
  EXPECT_TRUE(first.Ended);
  EXPECT_FALSE(first.Aborted);
  ASSERT_EQ(first.Pages.size(), 2u);
  ASSERT_EQ(first.Pages[0]->Texts().size(), 1u);
  EXPECT_EQ(first.Pages[0]->Texts()[0].text, "1");
  ASSERT_EQ(first.Pages[1]->Texts().size(), 1u);
  EXPECT_EQ(first.Pages[1]->Texts()[0].text, "2");
  const auto& second = p.Jobs()[1];
  EXPECT_EQ(second.PageWidth, 3307);
  EXPECT_EQ(second.Pages.size(), 1u);
  EXPECT_FALSE(second.Ended);
  EXPECT_TRUE(second.Aborted);
}

TEST(RecordingPrinter, ANotReadyPrinterStartsNoJob) {
  RecordingPrinter p;
  p.IsReady = false;
  try {
    p.BeginDoc("x");
    ADD_FAILURE() << "began";
  } catch (const EPrinterError& e) {
    EXPECT_STREQ(e.what(), "プリンターの準備ができていません");
  }
  EXPECT_FALSE(p.Printing());
  EXPECT_TRUE(p.Jobs().empty());
}

}  // namespace
}  // namespace clt
