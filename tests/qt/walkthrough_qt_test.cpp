// What a designer meets on the real Qt widgets (offscreen platform) when
// walking through a project: windows that come back after other commands,
// result grids at their designed row heights, disabled fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

#include "AppOnQt.h"
#include "QtWait.h"
#include "evaluation/TForm_nyuu_che.h"
#include "evaluation/evaluation_fixture.h"
#include "generalitems/TForm_Ippan.h"
#include "model/ProjectModel.h"
#include "plan/TForm_Fusezu.h"
#include "shell/TMain_Form.h"
#include "verification/TForm_Fes.h"

namespace clt {
namespace {

class WalkOnQt : public testing::AppOnQt {
 protected:
  AppContext& ctx() { return app->Context(); }
  TForm_Fusezu& fusezu() { return *ctx().Form_Fusezu; }
  TForm_Fes& fes() { return *ctx().Form_Fes; }

  QImage PlanOnScreen() {
    QApplication::processEvents();
    return host->WidgetFor(fusezu().PaintBox11)->grab().toImage();
  }
};

// A new project, an input check and "戻る" bring the plan window back: it
// shows the empty plan of the new project, not the walls drawn before.
TEST_F(WalkOnQt, ThePlanWindowShownAgainShowsThePlanAsTheModelNowHasIt) {
  testing::FillCompleteGeneralItems(*ctx().Form_Ippan, 2);
  testing::DrawCompletePlan(ctx().model, 2);
  ctx().Main_Form->N3->Click();
  fusezu().ShowSheet(1);
  const QImage drawn = PlanOnScreen();

  ctx().Main_Form->N7->Click();
  ctx().Main_Form->N5->Click();
  ctx().Form_nyuu_che->Button2.Click();
  const QImage shown = PlanOnScreen();

  fusezu().PaintBox11.Repaint();
  const QImage fresh = PlanOnScreen();
  ASSERT_FALSE(fresh.isNull());
  ASSERT_NE(drawn, fresh);
  EXPECT_TRUE(shown == fresh) << shown.width() << "x" << shown.height() << " / " << fresh.width() << "x"
                              << fresh.height();
}

// The result grids keep the row heights they are designed with, also below
// the height Qt would pick for the font: the last row of the
// moderate-earthquake table (the overall verdict) and the eccentricity
// ratios at the foot of the storey grids stay in view.
TEST_F(WalkOnQt, ResultGridsShowTheirDesignedRowHeights) {
  RunEvaluation(2);
  struct Case {
    TStringGridControl* grid;
    int row, height;
  };
  for (Case c : {Case{&fes().StringGrid5, 8, 18}, Case{&fes().StringGrid5, 1, 18},
                 Case{&fes().StringGrid57, 3, 18}, Case{&fes().StringGrid2, 8, 20}}) {
    SCOPED_TRACE(c.grid->Name() + " row " + std::to_string(c.row));
    auto* t = qobject_cast<QTableWidget*>(host->WidgetFor(*c.grid));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowHeight(c.row), c.height);
  }
}

// A disabled field on a silver ground (the 3F, 4F and BF floor areas)
// still shows its text: the greyed text is darker than the ground.
TEST_F(WalkOnQt, DisabledFieldsOnSilverShowTheirText) {
  TForm_Ippan& ippan = *ctx().Form_Ippan;
  ctx().Main_Form->N2->Click();
  QApplication::processEvents();
  auto* edit = qobject_cast<QLineEdit*>(host->WidgetFor(ippan.Edit13));
  ASSERT_NE(edit, nullptr);
  ASSERT_FALSE(edit->isEnabled());
  EXPECT_EQ(edit->text(), QString("000.00"));
  const QPalette p = edit->palette();
  const QColor text = p.color(QPalette::Disabled, QPalette::Text);
  const QColor ground = p.color(QPalette::Disabled, QPalette::Base);
  EXPECT_GT(std::abs(text.lightness() - ground.lightness()), 60)
      << text.name().toStdString() << " on " << ground.name().toStdString();
}

// Saving under a new name while a child window fills the frame: the frame's
// title names the new file, also after another child is maximised.
TEST_F(WalkOnQt, TheFrameTitleFollowsTheCaptionWhileAChildIsMaximised) {
  TMain_Form& main = *ctx().Main_Form;
  QWidget* frame = host->MainWindow();
  // The frame's title comes to be the caption and the maximised child's
  // (a failure if not in time).
  auto titleBecomes = [&](const char* caption, const TForm& child) {
    const QString want = QString::fromUtf8(caption) + " - [" + QString::fromStdString(child.Caption()) + "]";
    EXPECT_TRUE(testing::WaitUntil([&] { return frame->windowTitle() == want; }))
        << frame->windowTitle().toStdString() << ", not " << want.toStdString();
  };
  ctx().Main_Form->N5->Click();  // the plan verification window maximised
  ASSERT_TRUE(testing::WaitUntil([&] { return host->WindowFor(fes())->isMaximized(); }));
  for (const char* caption : {" CLTZarvel_V1.0 - /tmp/a.vi3", " CLTZarvel_V1.0 -/tmp/b.vi3"}) {
    main.SetCaption(caption);
    titleBecomes(caption, fes());
  }
  main.N2->Click();  // the general items maximised instead
  titleBecomes(" CLTZarvel_V1.0 -/tmp/b.vi3", *ctx().Form_Ippan);
}

// The five tabs of the plan editor's tools ("柱・壁", "床版", "積載", "妻壁",
// "屋根") fit on one row of the 253 px page control, as designed: a second
// row would push the page down and cut off the "室名" button at its foot.
TEST_F(WalkOnQt, ThePlanEditorsToolTabsStandOnOneRow) {
  ctx().Main_Form->N3->Click();
  QApplication::processEvents();
  auto* tabs = qobject_cast<QTabWidget*>(host->WidgetFor(fusezu().PageControl1));
  ASSERT_NE(tabs, nullptr);
  QTabBar* bar = tabs->tabBar();
  int shown = 0;
  for (int i = 0; i < bar->count(); ++i) shown += bar->isTabVisible(i);
  ASSERT_EQ(shown, 5);
  EXPECT_LT(bar->height(), 2 * (bar->fontMetrics().height() + 6));
}

}  // namespace
}  // namespace clt
