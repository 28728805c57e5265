// A paint box holds its image only while it is on screen: none for a box
// never shown, none while its window is hidden or minimised, and drawn again
// from the model when it comes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QWindow>

#include "AppOnQt.h"
#include "QtWait.h"
#include "platform/qt/QtCanvas.h"
#include "qt/PlanOnQt.h"

namespace clt {
namespace {

bool HasImage(TPaintBox& box) {
  auto* canvas = dynamic_cast<QtCanvas*>(&box.GetCanvas());
  return canvas && canvas->Image();
}

using BoxesAtStartUp = testing::AppOnQt;

// At start-up only the boxes on screen have images: the boxes of the tab
// pages not shown and of the windows not shown have none.
TEST_F(BoxesAtStartUp, OnlyBoxesOnScreenHaveImages) {
  ASSERT_TRUE(testing::WaitUntil([&] { return host->MainWindow()->windowHandle()->isExposed(); }));
  QApplication::processEvents();
  int hidden = 0;
  for (TForm* form : app->Forms())
    for (TControl* c : form->AllControls())
      if (auto* box = dynamic_cast<TPaintBox*>(c); box && !host->WidgetFor(*box)->isVisible()) {
        ++hidden;
        EXPECT_FALSE(HasImage(*box)) << form->Name() << "." << box->Name();
      }
  EXPECT_GE(hidden, 9);  // the verification window's other storeys and pages
}

class PlanBoxOnScreen : public testing::PlanOnQt {
 protected:
  void SetUp() override {
    ShowPlanWindow(2);
    form.ShowSheet(1);
    box = host.WidgetFor(form.PaintBox11);
    ASSERT_TRUE(testing::WaitUntil([&] { return HasImage(form.PaintBox11); }));
  }
  QWidget* box = nullptr;
};

// Gone while hidden or minimised, as the window that holds it or its frame,
// also when a paint was still pending as it went; back and drawn from the
// model (the same pixels) when shown again.
TEST_F(PlanBoxOnScreen, GivenUpWhileOffScreenAndDrawnAgainFromTheModel) {
  const QImage before = box->grab().toImage();
  ASSERT_NE(before.pixel(36, 36), before.pixel(20, 20)) << "a plan with its grid dots";
  const struct {
    const char* way;
    std::function<void()> away, back;
  } ways[] = {
      {"window hidden", [&] { form.Hide(); }, [&] { form.Show(); }},
      {"window minimised", [&] { form.SetWindowState(TWindowState::Minimized); },
       [&] { form.SetWindowState(TWindowState::Normal); }},
      {"frame minimised", [&] { host.MainWindow()->showMinimized(); }, [&] { host.MainWindow()->showNormal(); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    box->update();  // pending as it goes: a minimised frame still delivers it
    w.away();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_FALSE(HasImage(form.PaintBox11));
    w.back();
    EXPECT_TRUE(testing::WaitUntil([&] { return HasImage(form.PaintBox11); }));
    EXPECT_EQ(box->grab().toImage(), before);
  }
}

}  // namespace
}  // namespace clt
