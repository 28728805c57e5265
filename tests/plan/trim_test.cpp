/*
 * Tests how entering a new line segment makes stored segments give way. TrialTrim works out which
 * stored rows of the same layer, storey and direction would be shortened, split or removed, and
 * the messages it would give, without changing the model. CommitSegment then applies that trial
 * and stores the new row last, so each test runs the trial first and passes its result on.
 * Table-driven cases fix the rows and messages for each arrangement of ends. Further tests check
 * that other tables are left alone, how the table closes up, that SegmentsOverlap agrees with the
 * trim on random pairs, and the post check at a point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "plan/PlanTrim.h"
#include "platform/Dialogs.h"
#include "model/ProjectModel.h"
#include "CaseName.h"

namespace clt {
namespace {

using Box = std::array<int, 4>;  // X1, Y1, X2, Y2
using Row = std::array<int, 7>;  // X1, Y1, X2, Y2, Kind, Sub, Mark
// Flattens a row, Mark included, so that whole rows compare in one assertion and print readably in
// traces.
Row R(const TWallRec& r) { return {r.X1, r.Y1, r.X2, r.Y2, r.Kind, r.Sub, r.Mark}; }
// The tables hold plain integers only.
template <class T>
bool SameBytes(const T& a, const T& b) {
  // Comparing raw bytes checks a whole table, rows beyond the count included, in one call.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// A is the message for a stored row that was shortened or split, B for one that was removed.
const std::string A = kTrimShortenedMessage;
const std::string B = kTrimRemovedMessage;

// Vertical segments are written with Y1 above Y2 (for example 1260 down to 900), the way the tests
// store them.
struct TrimCase {
  const char* name;
  std::vector<Box> stored;  // in the table of the new segment's direction
  Box seg;
  std::vector<Box> after;   // rows 1..count after storing, the new row last
  std::vector<std::string> messages;
  // Lets gtest name a failing parameter by its case name instead of dumping its bytes.
  friend void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }
};

// Example: stored 72..360 and new 144..252 on y = 324 leave 72..144 in row 1, 252..360 appended as
// row 2, then the new row 3, with one A because the split counts as a shortening.
const TrimCase kTrimCases[] = {
    {"exact copy is replaced", {{72, 324, 180, 324}}, {72, 324, 180, 324}, {{72, 324, 180, 324}}, {B}},
    {"stored reaching past both ends keeps both pieces",
     {{72, 324, 360, 324}}, {144, 324, 252, 324},
     {{72, 324, 144, 324}, {252, 324, 360, 324}, {144, 324, 252, 324}}, {A}},
    {"vertical stored reaching past both ends keeps both pieces",
     {{180, 1260, 180, 900}}, {180, 1080, 180, 972},
     {{180, 1260, 180, 1080}, {180, 972, 180, 900}, {180, 1080, 180, 972}}, {A}},
    {"two neighbours cut from both sides",
     {{72, 324, 180, 324}, {180, 324, 288, 324}}, {144, 324, 216, 324},
     {{72, 324, 144, 324}, {216, 324, 288, 324}, {144, 324, 216, 324}}, {A, A}},
    {"same left end, longer stored", {{72, 324, 288, 324}}, {72, 324, 180, 324},
     {{180, 324, 288, 324}, {72, 324, 180, 324}}, {A}},
    {"same right end, longer stored", {{72, 324, 288, 324}}, {180, 324, 288, 324},
     {{72, 324, 180, 324}, {180, 324, 288, 324}}, {A}},
    {"vertical same lower end", {{180, 1260, 180, 1080}}, {180, 1260, 180, 1188},
     {{180, 1188, 180, 1080}, {180, 1260, 180, 1188}}, {A}},
    {"vertical same upper end", {{180, 1260, 180, 1080}}, {180, 1188, 180, 1080},
     {{180, 1260, 180, 1188}, {180, 1188, 180, 1080}}, {A}},
    {"touching end to end changes nothing", {{72, 324, 180, 324}}, {180, 324, 288, 324},
     {{72, 324, 180, 324}, {180, 324, 288, 324}}, {}},
    {"parallel line one step away is untouched", {{72, 342, 288, 342}}, {108, 324, 180, 324},
     {{72, 342, 288, 342}, {108, 324, 180, 324}}, {}},
    {"three within are removed and the table closes up",
     {{72, 324, 108, 324}, {100, 600, 200, 600}, {108, 324, 144, 324}, {144, 324, 216, 324},
      {400, 324, 500, 324}},
     {72, 324, 216, 324},
     {{100, 600, 200, 600}, {400, 324, 500, 324}, {72, 324, 216, 324}}, {B, B, B}},
    // Messages follow the cases' order, not the rows': a removal is told
    // after every shortening.
    {"removal told after shortening", {{144, 324, 180, 324}, {72, 324, 162, 324}}, {108, 324, 216, 324},
     {{72, 324, 108, 324}, {108, 324, 216, 324}}, {A, B}},
};

class TrimTable : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTable, StoredSegmentsGiveWay) {
  const TrimCase& c = GetParam();
  auto m = std::make_unique<ProjectModel>();
  const PlanSegment seg{c.seg[0], c.seg[1], c.seg[2], c.seg[3]};
  // The segment's own coordinates pick the X or Y table the stored rows go into, so each case's
  // rows share its direction.
  const Dir dir = seg.Direction();
  auto& table = m->WallList[1][dir];
  // Tables are indexed from 1; row 0 is not used. Stored rows get kind 3 so that they can be told
  // from the new row, which gets kind 1.
  for (size_t i = 0; i < c.stored.size(); ++i)
    table[i + 1] = TWallRec{c.stored[i][0], c.stored[i][1], c.stored[i][2], c.stored[i][3], 3, 1, 0};
  m->WallCount[1][dir] = static_cast<int>(c.stored.size());
  // A full copy of the model, so that the trial can be shown to leave every byte as it was.
  auto before = std::make_unique<ProjectModel>(*m);

  SegmentTrial trial = TrialTrim(*m, SegLayer::Wall, 1, seg);
  EXPECT_EQ(trial.messages, c.messages);
  EXPECT_TRUE(SameBytes(m->WallList, before->WallList));  // a trial changes nothing
  EXPECT_TRUE(SameBytes(m->WallCount, before->WallCount));

  // The commit uses the trial's plan as it stands; it is given the new row's record separately.
  CommitSegment(*m, SegLayer::Wall, 1, trial, TWallRec{seg.X1, seg.Y1, seg.X2, seg.Y2, 1, 1, 0});
  ASSERT_EQ(m->WallCount[1][dir], static_cast<int>(c.after.size()));
  for (size_t i = 0; i < c.after.size(); ++i) {
    const TWallRec& r = table[i + 1];
    EXPECT_EQ((Box{r.X1, r.Y1, r.X2, r.Y2}), c.after[i]) << "row " << i + 1;
  }
  // Kinds of stored rows stay, the new row has its own.
  EXPECT_EQ(table[c.after.size()].Kind, 1);
  for (size_t i = 1; i < c.after.size(); ++i) EXPECT_EQ(table[i].Kind, 3);
  // Rows past the new count up to kWallRows must be zero: closing up leaves no stale copies
  // behind.
  for (size_t i = c.after.size() + 1; i <= kWallRows; ++i) EXPECT_EQ(table[i].X1, 0) << "row " << i;
}

// CaseName turns each case's sentence into a valid test name.
INSTANTIATE_TEST_SUITE_P(Cases, TrimTable, ::testing::ValuesIn(kTrimCases),
                         [](const auto& info) { return testing::CaseName(info.param.name); });

TEST(Trim, NewSegmentNeverTouchesOtherDirectionLayerOrStorey) {
  auto m = std::make_unique<ProjectModel>();
  m->WallList[1][DirY][1] = {144, 1260, 144, 900, 1, 1, 0};   // crossed by the new wall
  m->WallCount[1][DirY] = 1;
  m->OpeningList[1][DirX][1] = {72, 1080, 288, 1080, 1, 1, 0};  // same line, other layer
  m->OpeningCount[1][DirX] = 1;
  m->WallList[2][DirX][1] = {72, 1080, 288, 1080, 1, 1, 0};     // same line, other storey
  m->WallCount[2][DirX] = 1;
  auto before = std::make_unique<ProjectModel>(*m);
  // The new wall crosses the DirY wall at x = 144, but only the DirX table of storey 1 and of the
  // wall layer may change.
  SegmentTrial t = TrialTrim(*m, SegLayer::Wall, 1, {72, 1080, 288, 1080});
  EXPECT_TRUE(t.messages.empty());
  CommitSegment(*m, SegLayer::Wall, 1, t, {72, 1080, 288, 1080, 1, 1, 0});
  EXPECT_TRUE(SameBytes(m->WallList[1][DirY], before->WallList[1][DirY]));
  EXPECT_TRUE(SameBytes(m->OpeningList, before->OpeningList));
  EXPECT_TRUE(SameBytes(m->WallList[2], before->WallList[2]));
  EXPECT_EQ(m->WallCount[1][DirX], 1);
}

// The rule the input check applies to pairs of stored rows is the trim's:
// two segments overlap exactly when either, drawn anew, would cut the other.
TEST(SegmentOverlapRule, HoldsExactlyWhenANewSegmentWouldCutTheStoredOne) {
  // A fixed seed keeps the 20000 random pairs the same on every run.
  std::mt19937 rng(2026038);
  // Two lines and a short lattice make shared ends and lines frequent.
  std::uniform_int_distribution<int> step(0, 6), line(0, 1);
  auto span = [&](int& lo, int& hi) {
    do {
      lo = 144 + 18 * step(rng);
      hi = 144 + 18 * step(rng);
    } while (lo == hi);
    if (lo > hi) std::swap(lo, hi);
  };
  auto m = std::make_unique<ProjectModel>();
  for (int n = 0; n < 20000; ++n) {
    const Dir dir = line(rng) ? DirX : DirY;
    TWallRec rows[2];
    for (TWallRec& r : rows) {
      int lo, hi;
      span(lo, hi);
      const int at = 324 + 18 * line(rng);
      r = dir == DirX ? TWallRec{lo, at, hi, at, 1} : TWallRec{at, hi, at, lo, 1};
    }
    // The one model is reused: each pass overwrites row 1 and resets the count to 1.
    m->WallList[1][dir][1] = rows[0];
    m->WallCount[1][dir] = 1;
    // A segment cuts the stored one exactly when the trial gives any message; SegmentsOverlap must
    // agree in both argument orders.
    const bool cuts = !TrialTrim(*m, SegLayer::Wall, 1, {rows[1].X1, rows[1].Y1, rows[1].X2, rows[1].Y2}).messages.empty();
    SCOPED_TRACE(::testing::PrintToString(R(rows[0])) + " " + ::testing::PrintToString(R(rows[1])));
    ASSERT_EQ(SegmentsOverlap(dir, rows[0], rows[1]), cuts);
    ASSERT_EQ(SegmentsOverlap(dir, rows[1], rows[0]), cuts);
  }
}

TEST(Trim, CloseUpKeepsMarkWithRowAndCountsOnlyEntries) {
  auto m = std::make_unique<ProjectModel>();
  auto& t = m->GableWallList[2][DirX];
  t[1] = {72, 324, 144, 324, 1, 2, 5};
  // Expected after the commit: the zeroed row 2 and the off-plan row 3 are dropped and row 4's
  // fields move up to row 2. Mark stays with its slot rather than moving with the row, so t[2]
  // keeps 6 and t[3] keeps 7.
  t[2] = {0, 0, 0, 0, 0, 0, 6};           // vacated row within the count
  t[3] = {900, 324, 950, 324, 2, 1, 7};   // first point off the plan (damaged file)
  t[4] = {180, 324, 288, 324, 3, 1, 8};
  m->GableWallCount[2][DirX] = 4;
  SegmentTrial trial = TrialTrim(*m, SegLayer::GableWall, 2, {432, 360, 468, 360});
  CommitSegment(*m, SegLayer::GableWall, 2, trial, {432, 360, 468, 360, 4, 2, 0});
  EXPECT_EQ(m->GableWallCount[2][DirX], 3);
  EXPECT_EQ(R(t[1]), (Row{72, 324, 144, 324, 1, 2, 5}));
  EXPECT_EQ(R(t[2]), (Row{180, 324, 288, 324, 3, 1, 6}));
  EXPECT_EQ(R(t[3]), (Row{432, 360, 468, 360, 4, 2, 7}));
  EXPECT_EQ(R(t[4]), (Row{0, 0, 0, 0, 0, 0, 8}));
}

// Expected: the check reports an overlap, with one message per stored post exactly at the point
// (rows 1 and 3) and each such post's Kind set to 1. The post at x = 90 is not touched and the
// count is unchanged.
TEST(PostOverlap, MarksEveryStoredPostAtThePointAndRefuses) {
  auto m = std::make_unique<ProjectModel>();
  ScriptedDialogs d;
  m->PostList[1][1] = {72, 1260, 3};
  m->PostList[1][2] = {90, 1260, 3};
  m->PostList[1][3] = {72, 1260, 1};
  m->PostCount[1] = 3;
  EXPECT_TRUE(CheckPostOverlap(*m, d, 1, 72, 1260));
  ASSERT_EQ(d.messages.size(), 2u);
  EXPECT_EQ(d.messages[0].text, kPostOverlapMessage);
  EXPECT_EQ(m->PostList[1][1].Kind, 1);
  EXPECT_EQ(m->PostList[1][2].Kind, 3);
  EXPECT_EQ(m->PostList[1][3].Kind, 1);
  EXPECT_EQ(m->PostCount[1], 3);
  // Neither a post on another storey nor a point 18 away on storey 1 matches, so no further
  // messages are given.
  EXPECT_FALSE(CheckPostOverlap(*m, d, 2, 72, 1260));  // storey 2 has its own posts
  EXPECT_FALSE(CheckPostOverlap(*m, d, 1, 72, 1242));
  EXPECT_EQ(d.messages.size(), 2u);
}

}  // namespace
}  // namespace clt
