#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <random>

#include "plan/RectOverlap.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "model/ProjectModel.h"

namespace clt {
namespace {

TPlanRect Stored(int l, int lower, int r, int upper, int kind = 7) {
  return TPlanRect{l, lower, r, upper, kind, 0, 0};
}

TEST(RectOverlapRule, HoldsExactlyWhenInteriorsIntersect) {
  std::mt19937 rng(20261212);
  // A small lattice makes shared edges and corners frequent.
  std::uniform_int_distribution<int> pick(0, 7);
  auto span = [&](int& lo, int& hi) {
    do {
      lo = pick(rng) * 18;
      hi = pick(rng) * 18;
    } while (lo == hi);
    if (lo > hi) std::swap(lo, hi);
  };
  for (int n = 0; n < 200000; ++n) {
    int sl, sr, su, sb, l, r, u, b;
    span(sl, sr);
    span(su, sb);
    span(l, r);
    span(u, b);
    const bool interiors = std::max(l, sl) < std::min(r, sr) && std::max(u, su) < std::min(b, sb);
    const unsigned bits = RectOverlapConditions(Stored(sl, sb, sr, su), PlanBox{l, b, r, u});
    ASSERT_EQ(bits != 0, interiors) << "stored " << sl << ".." << sr << " x " << su << ".." << sb
                                    << ", new " << l << ".." << r << " x " << u << ".." << b;
  }
}

TEST(RectOverlapRule, ConditionsHoldingForTypicalOverlaps) {
  const TPlanRect s = Stored(180, 720, 360, 540);
  struct Case {
    PlanBox b;
    unsigned bits;
  } cases[] = {
      {{180, 720, 360, 540}, 0b011000011},  // identical: 1, 2, 7, 8
      {{216, 684, 324, 576}, 0b000011101},  // strictly inside: 1, 3, 4, 5
      {{144, 756, 396, 504}, 0b000000010},  // contains it without touching: 2
      {{144, 684, 396, 576}, 0b110000000},  // bar across it: 8, 9
      {{360, 720, 432, 540}, 0},            // shares an edge
      {{360, 540, 432, 468}, 0},            // shares a corner
  };
  for (const auto& c : cases)
    EXPECT_EQ(RectOverlapConditions(s, c.b), c.bits) << c.b.Left << "," << c.b.Lower;
}

class RectCheck : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> m = std::make_unique<ProjectModel>();
  ScriptedDialogs d;
  void Add(RectLayer layer, int storey, const TPlanRect& r) {
    RectTableRef t = RectangleTable(*m, layer, storey);
    t.rows[++*t.count] = r;
  }
};

TEST_F(RectCheck, OneMessagePerConditionOverEveryStoredRow) {
  Add(RectLayer::Slab, 1, Stored(180, 720, 360, 540, 1));
  Add(RectLayer::Slab, 1, Stored(396, 720, 540, 540, 2));
  // Identical to row 1, ending at row 2's left edge: four conditions of row 1.
  EXPECT_FALSE(CheckRectOverlap(*m, d, RectLayer::Slab, 1, 1, {180, 720, 360, 540}));
  EXPECT_EQ(d.messages.size(), 4u);
  for (const auto& msg : d.messages) EXPECT_EQ(msg.text, kRectOverlapMessage);
  d.messages.clear();
  // A bar across row 1 (two conditions) whose right corners lie in row 2 (two).
  EXPECT_FALSE(CheckRectOverlap(*m, d, RectLayer::Slab, 1, 1, {144, 684, 432, 576}));
  EXPECT_EQ(d.messages.size(), 4u);
}

TEST_F(RectCheck, LayersAndStoreysNeverConflictAndEmptyTablePasses) {
  EXPECT_TRUE(CheckRectOverlap(*m, d, RectLayer::LiveLoad, 1, 0, {180, 720, 360, 540}));
  Add(RectLayer::Roof, 1, Stored(180, 720, 360, 540));
  Add(RectLayer::LiveLoad, 2, Stored(180, 720, 360, 540));
  EXPECT_TRUE(CheckRectOverlap(*m, d, RectLayer::LiveLoad, 1, 0, {180, 720, 360, 540}));
  EXPECT_TRUE(CheckRectOverlap(*m, d, RectLayer::Roof, 2, 7, {180, 720, 360, 540}));
  EXPECT_TRUE(CheckRectOverlap(*m, d, RectLayer::Slab, 1, 1, {180, 720, 360, 540}));
  EXPECT_TRUE(d.messages.empty());
}

// Only the new rectangle's kind counts: an attic storage may be laid over
// any roof, attic storage included, and no other roof over an attic storage.
TEST_F(RectCheck, OnlyANewAtticStorageRoofMayOverlap) {
  Add(RectLayer::Roof, 2, Stored(180, 720, 360, 540, 8));
  EXPECT_TRUE(CheckRectOverlap(*m, d, RectLayer::Roof, 2, 10, {216, 684, 324, 576}));
  Add(RectLayer::Roof, 2, Stored(396, 720, 540, 540, 10));
  EXPECT_TRUE(CheckRectOverlap(*m, d, RectLayer::Roof, 2, 10, {432, 684, 504, 576}));
  EXPECT_TRUE(d.messages.empty());
  // A roof of kind 7, 8 or 9 over the stored attic storage is refused, one
  // message per condition (strictly inside: four).
  for (int kind : {7, 8, 9}) {
    d.messages.clear();
    EXPECT_FALSE(CheckRectOverlap(*m, d, RectLayer::Roof, 2, kind, {432, 684, 504, 576})) << kind;
    EXPECT_EQ(d.messages.size(), 4u) << kind;
  }
  // Beside it, touching its edge, one is accepted.
  d.messages.clear();
  EXPECT_TRUE(CheckRectOverlap(*m, d, RectLayer::Roof, 2, 9, {540, 720, 612, 540}));
  EXPECT_TRUE(d.messages.empty());
}

TEST(RubberBand, XorPairsCancelAndOnlyShownBandsAreErased) {
  auto m = std::make_unique<ProjectModel>();
  RecordingCanvas c;
  m->PlanEditor.RubberAnchorX = 144;
  m->PlanEditor.RubberAnchorY = 324;
  bool shown = false;
  DrawRubberBand(c, BandShape::RoofRect, *m, shown, 200, 400);  // nothing to erase yet
  ASSERT_EQ(c.Calls().size(), 1u);
  DrawRubberBand(c, BandShape::RoofRect, *m, shown, 220, 410);  // new, then the old again
  ASSERT_EQ(c.Calls().size(), 3u);
  EXPECT_EQ(c.Calls()[2].pts, c.Calls()[0].pts);
  EraseRubberBand(c, BandShape::RoofRect, *m, shown);
  ASSERT_EQ(c.Calls().size(), 4u);
  EXPECT_EQ(c.Calls()[3].pts, c.Calls()[1].pts);
  EXPECT_FALSE(shown);
  EraseRubberBand(c, BandShape::RoofRect, *m, shown);
  EXPECT_EQ(c.Calls().size(), 4u);
  for (const auto& call : c.Calls()) {
    EXPECT_EQ(call.op, RecordingCanvas::Op::Rectangle);
    EXPECT_EQ(call.pen.Mode, PenMode::Xor);
    EXPECT_EQ(call.pen.Color, colors::clAqua);
    EXPECT_EQ(call.pen.Width, 3);
    EXPECT_EQ(call.brush.Style, BrushStyle::Clear);
  }
  c.Clear();
  DrawRubberBand(c, BandShape::Line, *m, shown, 300, 324);
  ASSERT_EQ(c.Calls().size(), 1u);
  EXPECT_EQ(c.Calls()[0].op, RecordingCanvas::Op::Line);
  EXPECT_EQ(c.Calls()[0].pen.Width, 2);
  EXPECT_EQ(c.Calls()[0].pts, (std::vector<TPoint>{{144, 324}, {300, 324}}));
}

}  // namespace
}  // namespace clt
