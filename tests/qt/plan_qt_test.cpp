// The plan box painted through the Qt canvas onto an image.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "plan/PlanDraw.h"
#include "plan/PlanMapping.h"
#include "plan/TForm_Fusezu.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtCanvas.h"
#include "model/AppContext.h"
#include "model/ProjectModel.h"

namespace clt {
namespace {

class PlanBoxImage : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
  ScriptedDialogs dialogs;
  AppContext ctx{*model, dialogs};
  std::unique_ptr<TForm_Fusezu> form;
  QImage image;
  std::unique_ptr<QtCanvas> canvas;

  void SetUp() override {
    form = std::make_unique<TForm_Fusezu>(ctx);
    form->OnCreate();
    model->StoreyCount = 1;
    model->PostList[1][1] = {144, 1188};
    model->PostCount[1] = 1;
    model->WallList[1][DirX][1] = {180, 1260, 252, 1260, wkExtClt, 0, 0};
    model->WallCount[1][DirX] = 1;
    model->WallList[1][DirY][1] = {324, 1260, 324, 1116, wkIntFramed, 0, 0};
    model->WallCount[1][DirY] = 1;
  }
  // Opens the storey-1 post/wall sheet at the zoom on a fresh image of the
  // plan box's size, cleared to the box's colour as the view clears it.
  void Open(int zoom) {
    (zoom == 200 ? form->SpeedButton12 : form->SpeedButton11).Click();
    image = QImage(form->PaintBox11.Width(), form->PaintBox11.Height(), QImage::Format_RGB32);
    image.fill(ToQColor(colors::clBtnFace));
    canvas = std::make_unique<QtCanvas>(&image);
    form->PaintBox11.AttachCanvas(canvas.get());
    form->FormActivate();
    form->ListBox13.UserSelect(0);
  }
  TColor At(int x, int y) { return canvas->GetPixel(x, y); }
  bool AnyNear(int x, int y, TColor c, int r = 1) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (At(x + dx, y + dy) == c) return true;
    return false;
  }
  void TearDown() override { form->PaintBox11.AttachCanvas(nullptr); }
};

TEST_F(PlanBoxImage, PostsWallsAndGridAt100) {
  Open(100);
  ASSERT_EQ(image.width(), 900);
  // The post's hollow fuchsia square (141, 1185) to (148, 1192).
  EXPECT_TRUE(AnyNear(141, 1188, colors::clFuchsia));
  EXPECT_TRUE(AnyNear(147, 1188, colors::clFuchsia));
  EXPECT_FALSE(AnyNear(144, 1188, colors::clFuchsia, 0));  // hollow
  // The exterior wall's teal band, the interior wall's purple one.
  EXPECT_EQ(At(216, 1260), colors::clTeal);
  EXPECT_EQ(At(324, 1188), colors::clPurple);
  // A snap dot and a grid line.
  EXPECT_EQ(At(36, 36), colors::clBlue);
  EXPECT_EQ(At(72, 600), colors::clBlue);
  // Far from everything: the box's own colour.
  EXPECT_EQ(At(880, 1400), colors::clBtnFace);
}

TEST_F(PlanBoxImage, PostsAndWallsAt200) {
  Open(200);
  ASSERT_EQ(image.width(), 1800);
  // Post at (288, 2376): square (283, 2371) to (294, 2382).
  EXPECT_TRUE(AnyNear(283, 2376, colors::clFuchsia));
  EXPECT_EQ(At(289, 2377), colors::clBtnFace);  // hollow (288, 2376 is a snap dot)
  // Wall band (366, 2515) to (499, 2525).
  EXPECT_EQ(At(432, 2520), colors::clTeal);
  EXPECT_EQ(At(432, 2528), colors::clBtnFace);
}

// A live-load label sits inside its rectangle, 18 pixels above the lower
// edge, on an opaque box: the box keeps the designed line of its 10-point
// font (13 pixels), so the frame below it stays whole.
TEST(PlanLabelsOnQt, LabelBoxesLeaveTheFramesWhole) {
  auto model = std::make_unique<ProjectModel>();
  model->LiveLoadRectList[1][1] = {180, 720, 360, 540, 3, 0, 0};
  model->LiveLoadRectCount[1] = 1;
  QImage image(900, 1440, QImage::Format_RGB32);
  image.fill(ToQColor(colors::clWhite));
  QtCanvas canvas(&image);
  DrawLiveLoadRectList(canvas, *model, 1, EditorMapping(100));
  // The label's box: (188, 702) on, 13 rows.
  EXPECT_EQ(canvas.GetPixel(188, 702), colors::clBtnFace);
  EXPECT_EQ(canvas.GetPixel(188, 714), colors::clBtnFace);
  // The frame's lower edge, four rows inside the rectangle, under the label.
  for (int y = 716; y <= 719; ++y)
    for (int x = 186; x <= 200; ++x) ASSERT_EQ(canvas.GetPixel(x, y), colors::clMaroon) << x << ", " << y;
}

}  // namespace
}  // namespace clt
