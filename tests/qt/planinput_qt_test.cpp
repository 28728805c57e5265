// Mouse input on the real plan widget, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include "plan/PlanInput.h"
#include "qt/PlanOnQt.h"

namespace clt {
namespace {

// Shows the plan window, opens sheet 1 and clicks tool button 2, then keeps the Qt widget behind
// PaintBox11 so that each test can send mouse events straight to it.
class PlanWidgetInput : public testing::PlanOnQt {
 protected:
  QWidget* box = nullptr;

  void SetUp() override {
    ShowPlanWindow(2);
    form.ShowSheet(1);
    form.ToolButton(2)->Click();
    box = host.WidgetFor(form.PaintBox11);
    ASSERT_NE(box, nullptr);
  }
  // sendEvent delivers the event synchronously, so the model and the widget have handled it by the
  // time Send returns.
  void Send(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(x, y), box->mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
    QApplication::sendEvent(box, &e);
  }
  void Press(int x, int y) { Send(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton); }
  // A drag move carries no button of its own, only the held left button.
  void Move(int x, int y) { Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton); }
  void Release(int x, int y) { Send(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton); }
  QImage Shot() { return box->grab().toImage(); }
};

TEST_F(PlanWidgetInput, DraggedWallLandsInTheModelAndOnTheImage) {
  const QColor teal(0, 0x80, 0x80);
  EXPECT_NE(QColor(Shot().pixel(216, 540)), teal);
  // The release at (290, 538) is stored as (288, 540), and every stored coordinate is a multiple
  // of 36.
  Press(144, 540);
  Move(200, 545);
  Move(290, 538);
  Release(290, 538);
  ASSERT_EQ(model->WallCount[1][DirX], 1);
  const TWallRec& r = model->WallList[1][DirX][1];
  EXPECT_EQ((std::array<int, 4>{r.X1, r.Y1, r.X2, r.Y2}), (std::array<int, 4>{144, 540, 288, 540}));
  EXPECT_EQ(r.Kind, wkExtClt);
  EXPECT_EQ(QColor(Shot().pixel(216, 540)), teal);
  EXPECT_EQ(model->PlanEditor.DragState, 0);
}

TEST_F(PlanWidgetInput, BandsComeAndGoWithoutTrace) {
  const QImage before = Shot();
  Press(144, 540);
  Move(300, 700);
  const QImage withBand = Shot();
  EXPECT_NE(withBand, before);
  Move(400, 300);
  // Moving the band away and back must leave exactly the same pixels, so no earlier band is left
  // behind.
  Move(300, 700);  // the same band drawn again: the image is as it was
  EXPECT_EQ(Shot(), withBand);
  form.CancelInput();
  EXPECT_EQ(Shot(), before);
}

}  // namespace
}  // namespace clt
