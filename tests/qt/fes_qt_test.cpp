// The plan verification window on the real Qt widgets after an evaluation
// run (offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <map>
#include <memory>

#include "AppOnQt.h"
#include "QtWait.h"
#include "evaluation/TForm_nyuu_che.h"
#include "evaluation/evaluation_fixture.h"
#include "model/ProjectModel.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtGridTable.h"
#include "verification/BalancePlanDraw.h"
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
  RunEvaluation(2);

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

  // The rating of the summary on screen: its text on lime (the run passes).
  auto* summary = qobject_cast<QTableWidget*>(host->WidgetFor(fes().StringGrid5));
  ASSERT_NE(summary, nullptr);
  ASSERT_NE(summary->item(8, 6), nullptr);
  EXPECT_EQ(summary->item(8, 6)->text().toStdString(), ctx().model.Results.Verification.ModerateScoreMinText);
  EXPECT_EQ(summary->item(8, 6)->background().color(), QColor(0, 255, 0));
  EXPECT_NE(summary->item(7, 1)->background().color(), QColor(0, 255, 0));
  // The eccentricity table of storey 1 beside its gravity plan.
  auto* ecc = qobject_cast<QTableWidget*>(host->WidgetFor(fes().StringGrid13));
  ASSERT_NE(ecc, nullptr);
  EXPECT_EQ(ecc->item(15, 0)->text(), QString("重心(Xg)"));
  EXPECT_EQ(ecc->item(0, 1)->text(), QString("A1-1"));
}

// A run writes thousands of result cells one by one: each result grid's
// table copies its grid once (not once a cell), and shows all of it.
TEST_F(FesOnQt, ARunCopiesEachResultGridToItsTableOnceAndTheTablesShowTheirGrids) {
  CheckInput(2);
  ASSERT_FALSE(HasFatalFailure());
  auto table = [this](const TStringGridControl& g) { return dynamic_cast<GridTable*>(host->WidgetFor(g)); };
  std::map<const TStringGridControl*, int> before;
  for (TControl* c : fes().AllControls())
    if (auto* g = dynamic_cast<TStringGridControl*>(c)) before[g] = table(*g)->Refreshes();
  ASSERT_GT(before.size(), 30u);
  ctx().Form_nyuu_che->Button1.Click();
  EXPECT_TRUE(testing::WaitUntil([&] {
    return std::all_of(before.begin(), before.end(), [&](const auto& gw) {
      return table(*gw.first)->rowCount() == gw.first->RowCount() &&
             table(*gw.first)->columnCount() == gw.first->ColCount();
    });
  }));
  for (auto [g, was] : before) {
    SCOPED_TRACE(g->Name());
    GridTable* t = table(*g);
    EXPECT_LE(t->Refreshes() - was, 2);
    ASSERT_EQ(t->rowCount(), g->RowCount());
    ASSERT_EQ(t->columnCount(), g->ColCount());
    for (int row = 0; row < g->RowCount(); ++row)
      for (int col = 0; col < g->ColCount(); ++col)
        ASSERT_EQ(t->item(row, col)->text().toStdString(), g->Cell(col, row)) << "row " << row << " col " << col;
  }
}

// After a run the frame's caption names the verification window in front.
// The wheel scrolls the plans in front by 30 px a notch and then the
// control under the pointer: a grid scrolls its rows, the plan under the
// pointer does not move a second time.
TEST_F(FesOnQt, AfterARunTheFrameNamesTheWindowAndTheWheelScrollsPlansAndGrids) {
  RunEvaluation(2);
  const QString frame = host->MainWindow()->windowTitle();
  EXPECT_TRUE(frame.endsWith(" - [耐力評価]")) << frame.toStdString();
  EXPECT_TRUE(frame.startsWith(QString::fromStdString(ctx().Main_Form->Caption()))) << frame.toStdString();

  // The tabs that hold a control come to the front, so the wheel meets it.
  auto bringForward = [&](const TControl& c) {
    for (TWinControl* p = c.Parent(); p; p = p->Parent())
      if (auto* sheet = dynamic_cast<TTabSheet*>(p))
        if (auto* pages = dynamic_cast<TPageControl*>(sheet->Parent())) {
          const auto all = pages->Pages();
          pages->SetActivePageIndex(static_cast<int>(std::find(all.begin(), all.end(), sheet) - all.begin()));
        }
    QApplication::processEvents();
  };
  QTableWidget* grid = nullptr;
  for (TControl* c : fes().AllControls())
    if (auto* g = dynamic_cast<TStringGridControl*>(c); g && !grid) {
      auto* t = qobject_cast<QTableWidget*>(host->WidgetFor(*g));
      if (t && t->verticalScrollBar()->maximum() >= 3 && t->verticalScrollBar()->pageStep() >= 3) {
        grid = t;
        bringForward(*g);
      }
    }
  ASSERT_NE(grid, nullptr) << "a result grid with rows to scroll";
  SCOPED_TRACE(grid->objectName().toStdString());
  ASSERT_TRUE(grid->isVisible());
  auto wheel = [](QWidget* under) { testing::SendWheel(under, QPoint(10, 30), -120); };
  fes().ScrollBox11.SetVertPosition(500);
  const int plan = fes().ScrollBox11.VertScrollBar().Position;
  const int headingRow = grid->rowAt(1);
  wheel(grid->viewport());
  EXPECT_EQ(fes().ScrollBox11.VertScrollBar().Position, plan + 30);
  EXPECT_EQ(grid->verticalScrollBar()->value(), QApplication::wheelScrollLines());
  EXPECT_EQ(grid->rowAt(1), headingRow);
  bringForward(fes().PaintBox11);
  auto* planArea = qobject_cast<QScrollArea*>(host->WidgetFor(fes().ScrollBox11));
  ASSERT_TRUE(planArea->isVisible());
  wheel(planArea->viewport());  // the plan is under the pointer
  EXPECT_EQ(fes().ScrollBox11.VertScrollBar().Position, plan + 60);
  EXPECT_EQ(planArea->verticalScrollBar()->value(), plan + 60);
  EXPECT_EQ(grid->verticalScrollBar()->value(), QApplication::wheelScrollLines());
}

// The wall panels on a screen image: corners given in either order make
// the same band, its right and bottom edges left out.
TEST(FesPlanOnImage, WallPanelsCoverTheirBandWithoutRightAndBottomEdges) {
  auto m = std::make_unique<ProjectModel>();
  // Storey 3 draws the panels of storey 1 without their labels, which
  // would cover part of the band.
  m->WallList[3][DirX][1] = TWallRec{108, 1224, 216, 1224, wkExtClt};
  m->WallCount[3][DirX] = 1;
  m->WallList[3][DirY][1] = TWallRec{180, 1260, 180, 1152, wkIntClt};
  m->WallCount[3][DirY] = 1;
  QImage image(1260, 1640, QImage::Format_RGB32);
  image.fill(Qt::white);
  QtCanvas c(&image);
  DrawWallPanels(c, *m, 3, DirX);
  const TColor teal = RGBColor(0, 128, 128), purple = RGBColor(128, 0, 128);
  auto count = [&](TColor col, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += c.GetPixel(x, y) == col;
    return n;
  };
  // X panel (111, 1532)-(213, 1528): x 111..212, y 1528..1531.
  EXPECT_EQ(count(teal, 100, 1520, 230, 1540), 102 * 4);
  EXPECT_EQ(count(teal, 111, 1528, 213, 1532), 102 * 4);
  // Y panel (182, 1563)-(178, 1461): x 178..181, y 1461..1562.
  DrawWallPanels(c, *m, 3, DirY);
  EXPECT_EQ(count(purple, 170, 1450, 190, 1580), 4 * 102);
  EXPECT_EQ(count(purple, 178, 1461, 182, 1563), 4 * 102);
}

}  // namespace
}  // namespace clt
