#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plan/PlanInput.h"
#include "plan/input_editor.h"
#include "model/ProjectModel.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"

namespace clt {
namespace {

using testing::Editor;

// The editor's state follows the clicks on tools and option lists, and the
// sheet views that put a tool down; resetting the project ends an entry in
// progress but leaves the tool chosen, as the window still shows it.
TEST(PlanEditorState, ToolAndItemsAreTakenWhenClicked) {
  Editor e;
  EXPECT_EQ(e.m.PlanEditor.tool, 0);
  EXPECT_EQ(e.m.PlanEditor.ListItem(2), -1);
  e.Sheet(1);
  EXPECT_EQ(e.m.PlanEditor.tool, 1);  // the sheet's tool goes down
  e.Tool(2);
  EXPECT_EQ(e.m.PlanEditor.tool, 2);
  EXPECT_EQ(e.m.PlanEditor.ListItem(2), 0);
  e.Choose(2, 3);
  EXPECT_EQ(e.m.PlanEditor.ListItem(2), 3);
  e.form.ListBox2.SetItemIndex(1);  // not a click: the choice stands
  EXPECT_EQ(e.m.PlanEditor.ListItem(2), 3);
  e.Sheet(5);
  EXPECT_EQ(e.m.PlanEditor.tool, 52);
  EXPECT_EQ(e.m.PlanEditor.ListItem(52), 0);
  EXPECT_EQ(e.m.PlanEditor.ListItem(53), 0);
  EXPECT_EQ(e.m.PlanEditor.ListItem(2), -1);  // switched off with its tool
  EXPECT_EQ(e.m.PlanEditor.ListItem(77), -1);  // no such list
  e.m.PlanEditor.DragState = 1;
  ResetProjectData(e.m);
  EXPECT_EQ(e.m.PlanEditor.DragState, 0);
  EXPECT_EQ(e.m.PlanEditor.tool, 52);
}

// The handlers need no window: the model with the editor's state, the
// dialogs and a canvas with its repaint are all they act on.
TEST(PlanEditorState, HandlersEnterAWallWithNoWindow) {
  auto m = std::make_unique<ProjectModel>();
  ResetProjectData(*m);
  m->StoreyCount = 1;
  m->PlanSheetCode = 1;
  ScriptedDialogs dialogs;
  RecordingCanvas canvas;
  int repaints = 0;
  const PlanView view{canvas, [&] { ++repaints; }, nullptr, nullptr};
  PlanEditorState& ed = m->PlanEditor;
  ed.tool = 2;
  ed.SetListItem(2, 2);  // "内壁(1)-CLT壁"

  PlanMouseDown(*m, dialogs, view, TMouseButton::Left, {}, 144, 540);
  EXPECT_EQ(m->PlanEditor.DragState, 1);
  PlanMouseMove(*m, view, {}, 200, 545);
  EXPECT_FALSE(canvas.Calls().empty()) << "the rubber band is drawn on the canvas";
  PlanMouseUp(*m, dialogs, view, TMouseButton::Left, {}, 290, 538);
  ASSERT_EQ(m->WallCount[1][DirX], 1);
  const TWallRec& r = m->WallList[1][DirX][1];
  EXPECT_EQ((std::array<int, 5>{r.X1, r.Y1, r.X2, r.Y2, r.Kind}), (std::array<int, 5>{144, 540, 288, 540, 3}));
  EXPECT_EQ(m->PlanEditor.DragState, 0);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ((std::array<int, 4>{ed.ex1, ed.ey1, ed.ex2, ed.ey2}), (std::array<int, 4>{144, 540, 288, 540}));

  // A room name with no picker to ask is not entered.
  ed.tool = 4;
  PlanMouseDown(*m, dialogs, view, TMouseButton::Left, {}, 300, 300);
  EXPECT_EQ(m->RoomNameCount[1], 0);
}

}  // namespace
}  // namespace clt
