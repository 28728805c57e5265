/*
 * Exercises single-press actions of the plan editor: posts stored on a press and overwritten on a
 * repeat, room names entered through the picker, presses that must do nothing, and erasing with
 * the right button. Each test builds a fresh Editor, picks a sheet and tool, and sends presses
 * either in plan units or as raw pixels straight to the paint box.
 */
#include <gtest/gtest.h>

#include "plan/input_editor.h"

namespace clt {
namespace {

using testing::Editor;

TEST(PostClick, StoresPlanUnitsAtEitherZoomAndRefusesAnOccupiedPoint) {
  Editor e;
  e.Zoom(200);
  e.Sheet(1);  // puts the post tool down
  // Raw pixels at 200 % halve to the plan point (78, 42), and the press alone stores the post.
  e.form.PaintBox11.OnMouseDown(TMouseButton::Left, {}, 156, 84);
  ASSERT_EQ(e.m.PostCount[1], 1);
  EXPECT_EQ(e.m.PostList[1][1].X, 78);
  EXPECT_EQ(e.m.PostList[1][1].Y, 42);
  EXPECT_EQ(e.m.PostList[1][1].Kind, 3);

  // A post at an occupied point overwrites that row instead of adding one, so the count stays 1
  // and the kind changes from 3 to 1.
  e.Click(78, 42);
  EXPECT_EQ(e.m.PostCount[1], 1);
  EXPECT_EQ(e.m.PostList[1][1].Kind, 1);
  EXPECT_EQ(e.Messages(), std::vector<std::string>{"入力が重複しています。\r上書きします！"});
  EXPECT_EQ(e.m.InputAccepted, 1);

  e.Sheet(9);
  e.Click(78, 42);  // storey 2 has posts of its own
  EXPECT_EQ(e.m.PostCount[2], 1);
}

TEST(RoomNameClick, PickerOkStoresTheNameCancelAddsNothing) {
  Editor e;
  e.Sheet(9);
  e.Tool(4);
  e.pickerAnswer = "ＬＤＫ";
  // (185, 365) snaps to the nearest point of the 18-unit lattice, (180, 360); the coordinates are
  // kept as text.
  e.Click(185, 365);
  ASSERT_EQ(e.m.RoomNameCount[2], 1);
  EXPECT_EQ(e.m.RoomNames[2][1].XText, "180");
  EXPECT_EQ(e.m.RoomNames[2][1].YText, "360");
  EXPECT_EQ(e.m.RoomNames[2][1].Name, "ＬＤＫ");
  EXPECT_EQ(e.m.CurrentRoomName, "ＬＤＫ");
  e.pickerAnswer.clear();
  // An empty answer cancels the picker, so no row is added and row 2 keeps its reset text.
  e.Click(400, 400);
  EXPECT_EQ(e.m.RoomNameCount[2], 1);
  EXPECT_EQ(e.m.RoomNames[2][2].XText, "0");
}

TEST(Dispatch, PressesThatDoNothing) {
  Editor e;
  // No sheet yet: only the middle button counts.
  e.Click(180, 360);
  // With no sheet shown, the left click added nothing, but each middle click is counted.
  e.Click(180, 360, TMouseButton::Middle);
  e.Click(180, 360, TMouseButton::Middle);
  EXPECT_EQ(e.m.PostCount[1], 0);
  EXPECT_EQ(e.m.MiddleClickCount, 2);

  // A storey-2 sheet with one storey.
  e.Sheet(9);
  e.m.PostList[2][1] = {180, 360, 3};
  e.m.PostCount[2] = 1;
  e.m.StoreyCount = 1;
  // With only one storey, the storey-2 sheet neither erases its post nor adds one.
  e.Click(180, 360, TMouseButton::Right);
  e.Click(216, 360);
  EXPECT_EQ(e.m.PostCount[2], 1);
  EXPECT_EQ(e.m.PostList[2][1].X, 180);

  // While a two-point input is open, neither a second start nor an eraser acts.
  e.m.StoreyCount = 2;
  e.Sheet(1);
  e.Tool(2);
  e.m.WallList[1][DirX][1] = {72, 324, 180, 324, 1, 1, 0};
  e.m.WallCount[1][DirX] = 1;
  e.Press(360, 720);
  // This right press lands on the stored wall, but is ignored while the input from (360, 720) is
  // open.
  e.Press(108, 324, TMouseButton::Right);
  EXPECT_EQ(e.m.WallCount[1][DirX], 1);
  e.Press(540, 900);  // ignored: the input keeps its first point
  e.Release(540, 720);
  ASSERT_EQ(e.m.WallCount[1][DirX], 2);
  // The new wall runs from the first press at x 360 to the release at x 540, along y 720.
  EXPECT_EQ(e.m.WallList[1][DirX][2].X1, 360);
}

TEST(Erasing, RightPressErasesTheToolsLayerAtTheSnappedPoint) {
  Editor e;
  e.Sheet(1);
  e.Tool(2);
  e.Drag(72, 324, 180, 324);
  e.Drag(108, 360, 108, 288);
  e.Tool(3);
  e.Drag(72, 324, 180, 324);
  e.Tool(2);
  // One right press removes both the X and the Y wall through (108, 324), but not the opening
  // there, which is in the other tool's layer.
  e.form.PaintBox11.OnMouseDown(TMouseButton::Right, {}, 110, 322);  // snaps to (108, 324)
  EXPECT_EQ(e.m.WallCount[1][DirX], 0);
  EXPECT_EQ(e.m.WallCount[1][DirY], 0);
  EXPECT_EQ(e.m.OpeningCount[1][DirX], 1);
}

TEST(Erasing, RoomNamesAt200AreHitWithinOneSnapStep) {
  Editor e;
  e.m.RoomNames[1][1] = {"180", "360", "居間"};
  e.m.RoomNames[1][2] = {"360", "360", "台所"};
  e.m.RoomNameCount[1] = 2;
  e.Zoom(200);
  e.Sheet(1);
  e.Tool(4);
  // At 200 % one snap step is 6 plan units, so x 372 is two steps, 12 units, from 360.
  e.Click(372, 360, TMouseButton::Right);  // two steps from 台所
  EXPECT_EQ(e.m.RoomNameCount[1], 2);
  e.Click(186, 354, TMouseButton::Right);  // one step from 居間 in both directions
  ASSERT_EQ(e.m.RoomNameCount[1], 1);
  // Removing row 1 moves the remaining name down into it.
  EXPECT_EQ(e.m.RoomNames[1][1].Name, "台所");
}

TEST(Erasing, GableWallsWithEitherGableToolRectanglesWithTheSheetsOwn) {
  Editor e;
  e.m.GableWallList[1][DirX][1] = {72, 1260, 180, 1260, 1, 1, 0};
  e.m.GableWallCount[1][DirX] = 1;
  e.m.LiveLoadRectList[1][1] = {72, 1260, 180, 1152, 1, 0, 0};
  e.m.LiveLoadRectCount[1] = 1;
  e.Sheet(7);
  e.PutDown(59);
  // Tool 59 is the storey-2 gable tool, yet on the storey-1 sheet 7 it erases the storey-1 gable
  // wall.
  e.Click(108, 1260, TMouseButton::Right);
  EXPECT_EQ(e.m.GableWallCount[1][DirX], 0);
  e.Sheet(6);
  e.PutDown(57);  // the storey-2 tool on the storey-1 sheet
  // (108, 1200) lies inside the rectangle spanning x 72..180 and y 1152..1260.
  e.Click(108, 1200, TMouseButton::Right);
  EXPECT_EQ(e.m.LiveLoadRectCount[1], 1);
  e.PutDown(56);
  e.Click(108, 1200, TMouseButton::Right);
  EXPECT_EQ(e.m.LiveLoadRectCount[1], 0);
}

}  // namespace
}  // namespace clt
