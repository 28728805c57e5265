// The plan editor with every table of storeys 1 and 2 at capacity, on a
// chosen sheet at 200 %: the scene of the plan drawing benchmarks.
#pragma once

#include <memory>
#include <string>

#include "model/AppContext.h"
#include "model/ProjectModel.h"
#include "plan/TForm_Fusezu.h"
#include "platform/Dialogs.h"

namespace clt::bench {

// Fills one storey's walls, openings, gable walls, posts, room names and rectangles to their
// capacity counts, with rows from index 1. Coordinates step by 36 and wrap by modulo, so positions
// repeat. For example, wall row 1 sits at (108, 1224) and row 21 at (108, 504).
inline void FillStorey(ProjectModel& m, int st) {
  for (int dir : {DirX, DirY}) {
    m.WallCount[st][dir] = kWallRows;
    m.OpeningCount[st][dir] = kOpeningRows;
    m.GableWallCount[st][dir] = kGableWallRows;
    for (int i = 1; i <= kWallRows; ++i) {
      const int a = 72 + 36 * (i % 20), b = 1260 - 36 * (i % 33);
      m.WallList[st][dir][i] = dir == DirX ? TWallRec{a, b, a + 36, b, 1 + i % 4, 0, 0}
                                           : TWallRec{a, b, a, b - 36, 1 + i % 4, 0, 0};
      m.OpeningList[st][dir][i] = dir == DirX ? TWallRec{a, b, a + 36, b, 1 + i % 6, 1 + i % 3, 0}
                                              : TWallRec{a, b, a, b - 36, 1 + i % 6, 1 + i % 3, 0};
    }
    for (int i = 1; i <= kGableWallRows; ++i) {
      const int a = 72 + 36 * (i % 20), b = 1260 - 36 * (i % 33);
      m.GableWallList[st][dir][i] = dir == DirX ? TWallRec{a, b, a + 72, b, 1 + i % 4, 1 + i % 2, 0}
                                                : TWallRec{a, b, a, b - 72, 1 + i % 4, 1 + i % 2, 0};
    }
  }
  m.PostCount[st] = kPostRows;
  for (int i = 1; i <= kPostRows; ++i) m.PostList[st][i] = {72 + 36 * (i % 22), 1260 - 36 * (i % 35)};
  m.RoomNameCount[st] = kRoomNameRows;
  for (int i = 1; i <= kRoomNameRows; ++i)
    m.RoomNames[st][i] = {std::to_string(80 + 14 * i), std::to_string(100 + 20 * i), "洋室"};
  // This is shared by the three rectangle lists. Ten 72-wide squares go in each row, the kind
  // alternates between kind and kind + 1, and i = 10 starts the second row at (36, 1224).
  auto rects = [](auto& list, int32_t& count, int rows, int kind) {
    count = rows;
    for (int i = 1; i <= rows; ++i) {
      const int x = 36 + 72 * (i % 10), y = 1296 - 72 * (i / 10);
      list[i] = {x, y, x + 72, y - 72, kind + i % 2, 1 + i % 2, 0};
    }
  };
  rects(m.RoofRectList[st], m.RoofRectCount[st], kRoofRectRows, 9);
  rects(m.SlabRectList[st], m.SlabRectCount[st], kSlabRectRows, 1);
  rects(m.LiveLoadRectList[st], m.LiveLoadRectCount[st], kLiveLoadRectRows, 3);
}

// Members are built in declaration order, and ctx refers to *model and dialogs while form takes
// ctx. Reordering these members would hand each one references to objects not yet built.
struct Scene {
  std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
  ScriptedDialogs dialogs;
  AppContext ctx{*model, dialogs};
  TForm_Fusezu form{ctx};
  explicit Scene(int sheetItem) {
    // OnCreate runs before the storeys are filled. The sheet is selected only after the button
    // click and FormActivate.
    form.OnCreate();
    model->StoreyCount = 2;
    FillStorey(*model, 1);
    FillStorey(*model, 2);
    form.SpeedButton12.Click();
    form.FormActivate();
    form.ListBox13.UserSelect(sheetItem);
  }
};

}  // namespace clt::bench
