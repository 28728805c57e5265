/*
 * Checks what happens as each per-storey layer's table reaches and then passes its capacity. Each
 * CapacityCase fills rows 1..capacity-1 directly in the model and sets the count by hand. It then
 * drives two entries through the editor's mouse handlers. The first must be stored with the
 * warning. The second must be refused with an unchanged count, no open input and byte-identical
 * tables. Two further tests check that the room-name picker is not run for a refused entry, and
 * that the last storey-2 slab is painted before its warning box appears.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "plan/input_editor.h"
#include "CaseName.h"

namespace clt {
namespace {

using testing::Editor;

// One layer at its capacity: the table is filled to one below, then two more
// entries are made at points apart from everything stored.
struct CapacityCase {
  const char* name;
  int sheet, tool;  // tool 0: the one the sheet puts down
  int capacity;
  // Returns a reference so the test can both set the count after filling and read it after each
  // entry.
  std::function<int32_t&(ProjectModel&)> count;
  std::function<void(ProjectModel&, int row)> fill;  // row 1..capacity-1
  std::function<void(Editor&, int k)> enter;          // k = 0, 1
  const char* refusal;
  const char* warning;
  friend void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }
};

// Fill rows lie in the lower part of the plan, entries along its top.
int FillX(int row) { return 72 + 36 * (row % 20); }
int FillY(int row) { return 1260 - 36 * (row / 20); }

// An 18-unit X segment starting at the row's fill point; the trailing fields are the same for
// every fill row.
void FillWall(SegTable<kWallRows>& t, int row) { t[row] = {FillX(row), FillY(row), FillX(row) + 18, FillY(row), 1, 1, 0}; }
// An 18-unit square whose second corner lies 18 further in x and 18 less in y than the fill point.
void FillRect(TPlanRect& r, int row) { r = {FillX(row), FillY(row), FillX(row) + 18, FillY(row) - 18, 1, 1, 0}; }

// Entry k is a 36-unit X drag at y 36 starting at x 72 + 72k, so k = 0 covers 72..108 and k = 1
// covers 144..180, and the two never touch.
void EnterSegment(Editor& e, int k) { e.Drag(72 + 72 * k, 36, 108 + 72 * k, 36); }
// A 36 by 36 rectangle from (72 + 72k, 72) to (108 + 72k, 36), spaced like EnterSegment so the two
// entries do not overlap.
void EnterRect(Editor& e, int k) { e.Drag(72 + 72 * k, 72, 108 + 72 * k, 36); }

// Posts fill their own grid of 40 columns 18 units apart; row 199 lands at (774, 1188). A tool of
// 0 keeps the one the sheet puts down.
const CapacityCase kCapacityCases[] = {
    {"posts storey 1", 1, 1, 200, [](ProjectModel& m) -> int32_t& { return m.PostCount[1]; },
     [](ProjectModel& m, int i) { m.PostList[1][i] = {72 + 18 * (i % 40), 1260 - 18 * (i / 40), 3}; },
     [](Editor& e, int k) { e.Click(72 + 18 * k, 36); },
     "垂壁受け、柱の入力制限200個を越えました。\r不要な柱を削除してください！",
     "垂壁受け、柱の入力制限200個に達しました。\rこれ以上入力するのであれば、\r不要な柱を削除してください！"},
    {"room names storey 2", 9, 4, 50, [](ProjectModel& m) -> int32_t& { return m.RoomNameCount[2]; },
     [](ProjectModel& m, int i) { m.RoomNames[2][i] = {std::to_string(FillX(i)), std::to_string(FillY(i)), "和６"}; },
     [](Editor& e, int k) { e.Click(72 + 72 * k, 36); },
     "室名の入力数が50個を越えました。\r不要な室名を削除してください！",
     "室名の入力数が50個に達しました。\rこれ以上入力するのであれば、\r不要な室名を削除してください！"},
    {"walls storey 1 X", 1, 2, 100, [](ProjectModel& m) -> int32_t& { return m.WallCount[1][DirX]; },
     [](ProjectModel& m, int i) { FillWall(m.WallList[1][DirX], i); }, EnterSegment,
     "壁の入力制限100個を越えています。\r不要な壁を削除してください！",
     "壁の入力制限100個に達しました。\rこれ以上入力するのであれば、\r不要な壁を削除してください！"},
    {"openings storey 2 X", 9, 3, 100, [](ProjectModel& m) -> int32_t& { return m.OpeningCount[2][DirX]; },
     [](ProjectModel& m, int i) { FillWall(m.OpeningList[2][DirX], i); }, EnterSegment,
     "開口の入力制限100個を越えています。\r不要な開口を削除してください！",
     "開口の入力制限100個に達しました。\rこれ以上入力するのであれば、\r不要な開口を削除してください！"},
    {"gable walls storey 2 Y", 15, 0, 50, [](ProjectModel& m) -> int32_t& { return m.GableWallCount[2][DirY]; },
     [](ProjectModel& m, int i) {
       m.GableWallList[2][DirY][i] = {FillX(i), FillY(i), FillX(i), FillY(i) - 18, 1, 1, 0};
     },
     [](Editor& e, int k) { e.Drag(72 + 72 * k, 108, 72 + 72 * k, 36); },
     "妻壁の入力制限50個を越えています。\r不要な妻壁を削除してください！",
     "妻壁の入力制限50個に達しました。\rこれ以上入力するのであれば、\r不要な妻壁を削除してください！"},
    {"roofs storey 1", 110, 0, 20, [](ProjectModel& m) -> int32_t& { return m.RoofRectCount[1]; },
     [](ProjectModel& m, int i) { FillRect(m.RoofRectList[1][i], i); }, EnterRect,
     "1階屋根矩形の入力数は20個を越えました。\r不要な矩形を削除してください！",
     "１階屋根矩形の入力数は20個までです。\rこれ以上入力するのであれば、\r不要な矩形を削除してください！"},
    {"roofs storey 2", 210, 0, 20, [](ProjectModel& m) -> int32_t& { return m.RoofRectCount[2]; },
     [](ProjectModel& m, int i) { FillRect(m.RoofRectList[2][i], i); }, EnterRect,
     "2階屋根矩形の入力数は20個を越えました。\r不要な矩形を削除してください！",
     "2階屋根矩形の入力数は20個までです。\rこれ以上入力するのであれば、\r不要な矩形を削除してください！"},
    {"slabs storey 1", 5, 0, 50, [](ProjectModel& m) -> int32_t& { return m.SlabRectCount[1]; },
     [](ProjectModel& m, int i) { FillRect(m.SlabRectList[1][i], i); }, EnterRect,
     "1階における上階床版の入力数は50個を越えました。\r不要な床版を削除してください！",
     "1階における上階床版の入力数は50個までです。\rこれ以上入力するのであれば、\r不要な床版を削除してください！"},
    {"slabs storey 2", 13, 0, 50, [](ProjectModel& m) -> int32_t& { return m.SlabRectCount[2]; },
     [](ProjectModel& m, int i) { FillRect(m.SlabRectList[2][i], i); }, EnterRect,
     "2階における上階床版の入力数は50個を越えました。\r不要な床版を削除してください！",
     "2階における上階床版の入力数は50個までです。\rこれ以上入力するのであれば、\r不要な床版を削除してください！"},
    {"live load storey 1", 6, 0, 20, [](ProjectModel& m) -> int32_t& { return m.LiveLoadRectCount[1]; },
     [](ProjectModel& m, int i) { FillRect(m.LiveLoadRectList[1][i], i); }, EnterRect,
     "1階積載矩形の入力数は20個を越えました。\r不要な矩形を削除してください！",
     "1階積載矩形の入力数は20個までです。\rこれ以上入力するのであれば、\r不要な矩形を削除してください！"},
    {"live load storey 2", 14, 0, 20, [](ProjectModel& m) -> int32_t& { return m.LiveLoadRectCount[2]; },
     [](ProjectModel& m, int i) { FillRect(m.LiveLoadRectList[2][i], i); }, EnterRect,
     "2階積載矩形の入力数は20個を越えました。\r不要な矩形を削除してください！",
     "2階積載矩形の入力数は20個までです。\rこれ以上入力するのであれば、\r不要な矩形を削除してください！"},
};

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, WarnsAtTheLimitAndRefusesBeyondIt) {
  const CapacityCase& c = GetParam();
  Editor e;
  // Rows start at 1 and row 0 is left as reset; filling the arrays does not touch the count, hence
  // the next line.
  for (int i = 1; i < c.capacity; ++i) c.fill(e.m, i);
  c.count(e.m) = c.capacity - 1;
  e.Sheet(c.sheet);
  if (c.tool) e.Tool(c.tool);

  // The first entry takes the last free row: it must be stored and bring the limit-reached
  // warning.
  c.enter(e, 0);
  EXPECT_EQ(e.Messages(), std::vector<std::string>{c.warning});
  EXPECT_EQ(c.count(e.m), c.capacity);
  // A heap copy of the whole model at capacity, compared against after the refused entry.
  auto atCapacity = std::make_unique<ProjectModel>(e.m);

  // Cleared so the next check sees only the refusal.
  e.dialogs.messages.clear();
  c.enter(e, 1);
  EXPECT_EQ(e.Messages(), std::vector<std::string>{c.refusal});
  EXPECT_EQ(c.count(e.m), c.capacity);
  // The refused entry must also leave no two-point input waiting for its second point.
  EXPECT_EQ(e.m.PlanEditor.DragState, 0);
  // Nothing was written anywhere: the plan tables are as before.
  EXPECT_EQ(std::memcmp(&e.m.PostList, &atCapacity->PostList, sizeof e.m.PostList), 0);
  EXPECT_EQ(std::memcmp(&e.m.OpeningList, &atCapacity->OpeningList, sizeof e.m.OpeningList), 0);
  EXPECT_EQ(std::memcmp(&e.m.GableWallList, &atCapacity->GableWallList, sizeof e.m.GableWallList), 0);
  EXPECT_EQ(std::memcmp(&e.m.WallList, &atCapacity->WallList, sizeof e.m.WallList), 0);
  EXPECT_EQ(std::memcmp(&e.m.SlabRectList, &atCapacity->SlabRectList, sizeof e.m.SlabRectList), 0);
  EXPECT_EQ(std::memcmp(&e.m.RoofRectList, &atCapacity->RoofRectList, sizeof e.m.RoofRectList), 0);
  EXPECT_EQ(std::memcmp(&e.m.LiveLoadRectList, &atCapacity->LiveLoadRectList, sizeof e.m.LiveLoadRectList), 0);
}

// Each case is named from its name field through CaseName.
INSTANTIATE_TEST_SUITE_P(Layers, Capacity, ::testing::ValuesIn(kCapacityCases), [](const auto& info) { return testing::CaseName(info.param.name); });

// 49 names leave one free row. The first click fills it, warns and runs the picker once. The
// second click is refused before the picker, so the count of modal runs stays 1.
TEST(CapacityDetail, RoomNamePickerOnlyWithinTheLimit) {
  Editor e;
  for (int i = 1; i <= 49; ++i) e.m.RoomNames[1][i] = {"72", "1260", "押入"};
  e.m.RoomNameCount[1] = 49;
  e.Sheet(1);
  e.Tool(4);
  e.Click(180, 36);
  EXPECT_EQ(e.host.modalRuns.size(), 1u);  // after the warning
  e.Click(216, 36);
  EXPECT_EQ(e.host.modalRuns.size(), 1u);  // refused before the picker
}

TEST(CapacityDetail, LastSlabOfStoreyTwoShowsBehindItsWarning) {
  Editor e;
  for (int i = 1; i < 50; ++i) FillRect(e.m.SlabRectList[2][i], i);
  e.m.SlabRectCount[2] = 49;
  e.Sheet(13);
  bool drawnBeforeWarning = false;
  // Runs while each message box is up. It searches the plan box's recorded drawing for the new
  // slab: a solid rectangle with a blue pen of width 4 at (72, 72), the press point of
  // EnterRect(e, 0).
  e.dialogs.onMessage = [&](const std::string&) {
    for (const auto& call : e.form.PaintBox11.Recording().Calls())
      if (call.op == RecordingCanvas::Op::Rectangle && call.pen.Color == colors::clBlue && call.pen.Width == 4 &&
          call.pts[0] == TPoint{72, 72} && call.brush.Style == BrushStyle::Solid)
        drawnBeforeWarning = true;
  };
  EnterRect(e, 0);
  EXPECT_TRUE(drawnBeforeWarning);
  // The slab is stored as well as drawn, filling the table to 50.
  EXPECT_EQ(e.m.SlabRectCount[2], 50);
}

}  // namespace
}  // namespace clt
