// The plan-input window on the real Qt widgets (offscreen platform): the
// page it opens on and its disabled tools.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QToolButton>

#include "plan/PlanSheets.h"
#include "platform/qt/QtCanvas.h"
#include "qt/PlanOnQt.h"

namespace clt {
namespace {

class PlanWindowOnQt : public testing::PlanOnQt {
 protected:
  void SetUp() override {
    ShowPlanWindow(2);
    QApplication::processEvents();
  }
};

// Adding the first tab selects it in Qt; the window still opens on the page
// the window's model names ("積載").
TEST_F(PlanWindowOnQt, OpensOnThePageTheModelNames) {
  auto* tabs = qobject_cast<QTabWidget*>(host.WidgetFor(form.PageControl1));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(form.PageControl1.ActivePageIndex(), kPageLiveLoad);
  EXPECT_EQ(tabs->currentIndex(), kPageLiveLoad);
  EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QString::fromUtf8("積載"));
}

// "1階用" and "2階用" on the 積載 page are disabled until a live-load sheet
// enables one: a user sees it greyed.
TEST_F(PlanWindowOnQt, DisabledToolsAreGreyedAndEnabledOnesShowTheirFontColour) {
  auto* first = qobject_cast<QToolButton*>(host.WidgetFor(form.SpeedButton56));
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->isEnabled());
  const QColor font = ToQColor(form.SpeedButton56.Font().Color);
  // Greyed: not the font colour, and still readable on the button's face.
  const QColor disabled = first->palette().color(QPalette::Disabled, QPalette::ButtonText);
  const QColor face = first->palette().color(QPalette::Disabled, QPalette::Button);
  EXPECT_NE(disabled, font);
  EXPECT_GT(std::abs(disabled.lightness() - face.lightness()), 60)
      << disabled.name().toStdString() << " on " << face.name().toStdString();

  model->StoreyCount = 1;
  form.ShowSheet(6);  // storey-1 live load: "1階用" enabled
  EXPECT_TRUE(first->isEnabled());
  EXPECT_EQ(first->palette().color(QPalette::Active, QPalette::ButtonText), font);
  EXPECT_EQ(first->palette().color(QPalette::Inactive, QPalette::ButtonText), font);
}

}  // namespace
}  // namespace clt
