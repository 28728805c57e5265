// The plan verification window on the real Qt widgets after an evaluation
// run (offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QTabWidget>

#include "AppOnQt.h"
#include "evaluation/TForm_nyuu_che.h"
#include "evaluation/evaluation_fixture.h"
#include "model/ProjectModel.h"
#include "shell/TMain_Form.h"
#include "verification/TForm_Fes.h"

namespace clt {
namespace {

class FesOnQt : public testing::AppOnQt {
 protected:
  AppContext& ctx() { return app->Context(); }
  TForm_Fes& fes() { return *ctx().Form_Fes; }
  QStringList ShownTabs(const TPageControl& pc) {
    auto* tabs = qobject_cast<QTabWidget*>(host->WidgetFor(pc));
    QStringList out;
    if (!tabs) return out;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) out << tabs->tabText(i);
    return out;
  }
  // Pixels of a colour on a drawn plan, as the widget shows it.
  int CountOnScreen(TPaintBox& box, TColor colour) {
    QImage image = host->WidgetFor(box)->grab().toImage();
    const QRgb want = qRgb(ColorR(colour), ColorG(colour), ColorB(colour));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
    return n;
  }
};

TEST_F(FesOnQt, AfterARunOnATwoStoreyProjectTheWindowShowsItsTabsAndPlans) {
  testing::FillCompleteGeneralItems(*ctx().Form_Ippan, 2);
  testing::DrawCompletePlan(ctx().model, 2);
  ctx().Main_Form->N5->Click();
  QApplication::processEvents();
  ASSERT_FALSE(ctx().model.InputCheckFailed) << ctx().Form_nyuu_che->Memo1.Text();
  ctx().Form_nyuu_che->Button1.Click();
  QApplication::processEvents();

  EXPECT_EQ(fes().Caption(), "耐力評価");
  EXPECT_TRUE(host->WindowFor(fes())->isVisible());
  EXPECT_EQ(ShownTabs(fes().PageControl10),
            (QStringList{"２階偏心率", "１階偏心率 ", "中地震時耐震評価", "大地震時(限界耐力)評価"}));
  EXPECT_EQ(ShownTabs(fes().PageControl22),
            (QStringList{"構面の骨格曲線", "層の荷重変形曲線", "応答計算（2階建）"}));
  EXPECT_EQ(ShownTabs(fes().PageControl1), (QStringList{" 1F 耐力剛性集計", " 2F耐力剛性集計 "}));

  // The plans: the module grid and the exterior CLT panels.
  for (TPaintBox* box : {&fes().PaintBox11, &fes().PaintBox12, &fes().PaintBox21, &fes().PaintBox22}) {
    SCOPED_TRACE(box->Name());
    EXPECT_GT(CountOnScreen(*box, RGBColor(0, 0, 255)), 1000);
    EXPECT_GT(CountOnScreen(*box, RGBColor(0, 128, 128)), 100);
  }
  EXPECT_GT(CountOnScreen(fes().PaintBox13, RGBColor(0, 0, 255)), 1000);
  // The wall summary grid shows the run's rows.
  EXPECT_GT(fes().StringGrid11.RowCount(), 2);
  EXPECT_EQ(fes().StringGrid11.Cell(0, 1), "X");
}

}  // namespace
}  // namespace clt
