// Plans as the plan editor writes them. Random sessions press, drag and
// erase at raw mouse positions on every sheet and with every tool, at both
// zooms, around one corner of the plan, so that entries meet, overlap, are
// attracted to posts placed at 200 %, trimmed and erased often. Whatever a
// session leaves, every coordinate is a snap point (a multiple of 6), its
// file opens and saves back byte for byte, and the input check names no
// overlap in it: the rules by which an open and the check refuse a plan
// refuse nothing the editor can write.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "check/PlanOverlaps.h"
#include "model/ProjectFile.h"
#include "model/ProjectImages.h"
#include "plan/PlanInput.h"
#include "plan/RectOverlap.h"
#include "plan/input_editor.h"
#include "platform/Numbers.h"
#include "SameText.h"

namespace clt::testing {
namespace {

// Sheets with the tools that act on them and the option lists of each tool.
struct SheetTools {
  int code;
  std::vector<int> tools;  // 0: the one the sheet view puts down
};
const SheetTools kSheets[] = {{1, {1, 2, 3, 4}}, {9, {1, 2, 3, 4}}, {110, {0}}, {210, {0}}, {5, {0}},
                              {13, {0}},          {6, {0}},          {14, {0}},  {7, {0}},   {15, {0}}};

struct ListSize {
  int list, items;
};
std::vector<ListSize> ListsOf(int sheet, int tool) {
  if (tool == 2) return {{2, 4}};
  if (tool == 3) return {{4, 6}};
  switch (sheet) {
    case 210: return {{3, 4}};
    case 5:
    case 13: return {{52, 2}, {53, 2}};
    case 6:
    case 14: return {{58, 10}};
    case 7:
    case 15: return {{59, 4}};
  }
  return {};
}

class Session {
 public:
  Session(Editor& e, unsigned seed) : e_(e), rng_(seed) {}

  void Step() {
    // A few entries on one sheet with one tool before the next is taken.
    if (Chance(25)) {
      if (Chance(20)) e_.Zoom(e_.m.ZoomPercent == 100 ? 200 : 100);
      const SheetTools& s = kSheets[Pick(std::size(kSheets))];
      e_.Sheet(s.code);
      sheet_ = s.code;
      tool_ = s.tools[Pick(s.tools.size())];
      if (tool_ != 0) e_.Tool(tool_);
    }
    for (const ListSize& l : ListsOf(sheet_, tool_)) e_.Choose(l.list, static_cast<int>(Pick(size_t(l.items))));
    int x1, y1, x2, y2;
    Point(x1, y1);
    Point(x2, y2);
    auto& box = e_.form.PaintBox11;
    const int roll = static_cast<int>(Pick(10));
    if (roll < 2) {  // erase
      box.OnMouseDown(TMouseButton::Right, {}, x1, y1);
      box.OnMouseUp(TMouseButton::Right, {}, x1, y1);
    } else if (roll < 3) {  // a click: a post, a room name, or the first point of a two-click entry
      box.OnMouseDown(TMouseButton::Left, {}, x1, y1);
      box.OnMouseUp(TMouseButton::Left, {}, x1, y1);
    } else {
      box.OnMouseDown(TMouseButton::Left, {}, x1, y1);
      box.OnMouseMove({}, (x1 + x2) / 2, (y1 + y2) / 2);
      box.OnMouseMove({}, x2, y2);
      box.OnMouseUp(TMouseButton::Left, {}, x2, y2);
    }
  }

 private:
  bool Chance(int percent) { return Pick(100) < size_t(percent); }
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // A raw mouse position in zoom pixels near the plan's lower-left corner,
  // now and then beyond the box.
  void Point(int& x, int& y) {
    const int zoom = e_.m.ZoomPercent;
    x = PlanToZoomX(Between(20, 320), zoom) + Between(-9, 9);
    y = PlanToZoomY(Between(1000, 1320), zoom) + Between(-9, 9);
    if (Chance(2)) x = -40;
    if (Chance(2)) y = zoom == 200 ? 3000 : 1500;
  }

  Editor& e_;
  std::mt19937 rng_;
  int sheet_ = 0, tool_ = 0;
};

// Every coordinate of rows 1..count of storeys 1 and 2 that is not a
// multiple of 18 (entered at 200 % or attracted to such a post); the session
// must have made some.
int OffTheHalfModule(const ProjectModel& m) {
  int n = 0;
  auto count = [&](int v) { n += v % 18 != 0; };
  for (int s = 1; s <= 2; ++s) {
    for (int i = 1; i <= m.PostCount[s]; ++i) count(m.PostList[s][i].X), count(m.PostList[s][i].Y);
    for (int d = 0; d < kDirs; ++d)
      for (int i = 1; i <= m.WallCount[s][d]; ++i) count(m.WallList[s][d][i].X1), count(m.WallList[s][d][i].Y2);
    for (int i = 1; i <= m.RoofRectCount[s]; ++i) count(m.RoofRectList[s][i].X2), count(m.RoofRectList[s][i].Y1);
  }
  return n;
}

// Pairs of storey-2 roofs that share area: the later one an attic storage.
int AtticStorageOverlaps(const ProjectModel& m) {
  int n = 0;
  for (int i = 1; i <= m.RoofRectCount[2]; ++i)
    for (int j = i + 1; j <= m.RoofRectCount[2]; ++j)
      n += RectOverlapConditions(m.RoofRectList[2][i], BoxOf(m.RoofRectList[2][j])) != 0;
  return n;
}

TEST(WrittenPlans, EverySessionSavesAFileThatOpensAsWrittenAndPassesTheOverlapCheck) {
  int offHalfModule = 0, atticOverlaps = 0, trims = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    Editor e;
    // Painting only reads the model: the sessions go without the drawing.
    e.form.PaintBox11.OnPaint = [&e](Canvas&) { PlanInputRepainted(e.m); };
    Session session(e, seed);
    for (int round = 1; round <= 5; ++round) {
      SCOPED_TRACE("session " + std::to_string(seed) + ", round " + std::to_string(round));
      for (int step = 0; step < 150; ++step) session.Step();
      GatherPlanImages(e.m);
      const std::string bytes = ProjectFileBytes(e.m);
      auto opened = std::make_unique<ProjectModel>();
      ResetProjectData(*opened);
      try {
        LoadProjectFile(*opened, ReadProjectFileBytes(bytes));
      } catch (const EProjectFileError& err) {
        FAIL() << err.what();
      }
      GatherPlanImages(*opened);
      EXPECT_PRED_FORMAT2(SameText, ProjectFileBytes(*opened), bytes);
      EXPECT_EQ(FindPlanOverlaps(*opened).Lines, std::vector<std::string>{});
      for (int s = 1; s <= 2; ++s)
        for (int i = 1; i <= opened->RoomNameCount[s]; ++i) {
          const TRoomNameRec& r = opened->RoomNames[s][i];
          EXPECT_EQ(IntToStr(StrToInt(r.XText)), r.XText);  // as IntToStr writes it
          EXPECT_EQ(IntToStr(StrToInt(r.YText)), r.YText);
        }
    }
    offHalfModule += OffTheHalfModule(e.m);
    atticOverlaps += AtticStorageOverlaps(e.m);
    for (const std::string& msg : e.Messages()) trims += msg.find("カットします") != std::string::npos;
  }
  // The sessions reached what the rules must let through.
  EXPECT_GT(offHalfModule, 0);
  EXPECT_GT(atticOverlaps, 0);
  EXPECT_GT(trims, 0);
}

}  // namespace
}  // namespace clt::testing
