/*
 * Checks ResetProjectData against a model in which almost everything has been changed. UsedModel
 * fills every plan table, image, result, flag and text with values that differ from the defaults.
 * Each test then resets that model and checks one side: the defaults the reset restores, every
 * plan-table cell and image text back to 0 or "0", and which results it clears within which
 * storeys or indices. Other tests check the fields it leaves alone, and that an empty project
 * saves to the same bytes whether fresh or reset.
 */
#include <gtest/gtest.h>

#include "project_fixture.h"
#include "SameText.h"
#include "model/ProjectFile.h"

namespace clt {
namespace {

using testing::FillEveryTable;
using testing::NewResetModel;
using testing::SameText;

// A model that has been used: every table, result, flag and text set.
std::unique_ptr<ProjectModel> UsedModel() {
  auto m = NewResetModel();
  FillEveryTable(*m);
  // Every cell of every plan table set, the unused rows too.
  ForEachPlanTable(*m, [](auto& table, auto& image, int firstRow) {
    // Marker leaves coordinates at 0 in rows beyond each count; turning every 0 into 7 makes a
    // reset that misses any row visible.
    const int cols = int(image[0].size()) - 1;
    for (size_t r = firstRow; r < table.size(); ++r)
      for (int c = 1; c <= cols; ++c)
        if (Field(table[r], c) == 0) Field(table[r], c) = 7;
  });
  // Gathers after the edits so the images also hold non-zero texts for the reset to clear.
  GatherPlanImages(*m);
  for (auto& table : m->GravityRectList)
    for (auto& rect : table) rect = {1, 2, 3, 4, 5, 6, 7};
  for (auto& c : m->GravityRectCount) c = 9;
  for (auto& slot : m->GeneralItems) slot = "x";
  for (auto& row : m->ElementCurveTable)
    for (auto& cell : row) cell = "1.5";
  // Each value set from here on differs from what the reset gives, e.g. StoreyCount 1 against the
  // default 2 and ZoomPercent 200 against 100.
  m->StoreyCount = 1;
  m->InputCheckFailed = m->InputCheckDone = true;
  m->InputAccepted = 0;
  m->CurrentFileName = "C:/a.vi3";
  m->PlanEditor.DragState = 1;
  m->PlanSheetCode = 7;
  m->ZoomPercent = 200;
  m->MiddleClickCount = 3;
  m->SnowDepthCm = 30;
  m->LabelX = m->LabelY = m->PlanEditor.InputX1 = m->PlanEditor.InputY1 = m->PlanEditor.InputX2 = m->PlanEditor.InputY2 = 5;
  for (int s = 1; s <= kStoreys; ++s)
    for (int d = 0; d < kDirs; ++d) {
      // Storeys 3 and 4 are set too, so a test can see which storeys the reset leaves alone.
      m->StoreyStrength[s][d] = m->GravityCentre[s][d] = m->EccentricityFactor[s][d] = 1.0L;
      m->GravityCentrePixel[s][d] = 4;
      m->StoreyQ120th[s][d] = m->StoreyQ30th[s][d] = 2.0L;
      m->LineStrength[s][d].fill(3.0L);
    }
  m->InverseDriftAngleMean.fill(120.0L);
  m->TwoStoreyResponseX = 1.25L;
  for (auto& row : m->WeightTable) row.fill(8.0L);
  for (auto& row : m->UnitWeightTable) row.fill(8.0L);
  return m;
}

TEST(ResetProjectData, LeavesTheEmptyProject) {
  auto m = UsedModel();
  ResetProjectData(*m);

  // The empty project's defaults are not all zero: two storeys, input accepted as 1, zoom at 100.
  EXPECT_EQ(m->StoreyCount, 2);
  EXPECT_FALSE(m->InputCheckFailed);
  EXPECT_FALSE(m->InputCheckDone);
  EXPECT_EQ(m->InputAccepted, 1);
  EXPECT_EQ(m->CurrentFileName, "");
  EXPECT_EQ(m->PlanEditor.DragState, 0);
  EXPECT_EQ(m->PlanSheetCode, 0);
  EXPECT_EQ(m->ZoomPercent, 100);
  EXPECT_EQ(m->MiddleClickCount, 0);
  EXPECT_EQ(m->SnowDepthCm, 0);
  EXPECT_EQ(m->LabelX + m->LabelY + m->PlanEditor.InputX1 + m->PlanEditor.InputY1 + m->PlanEditor.InputX2 + m->PlanEditor.InputY2, 0);

  for (int s = 1; s <= kEntryCountSlots; ++s) {
    EXPECT_EQ(EntryCountSlot(*m, s), 0) << EntryCountName(s);
    EXPECT_EQ(m->EntryCountImage[s], "0");
  }
  for (int s = 1; s <= kStoreys; ++s) {
    EXPECT_EQ(m->GravityRectCount[s], 0);
    // Gravity rectangles are checked outside the plan tables, rows 1 to 70 by their X1 only.
    for (int r = 1; r <= 70; ++r) EXPECT_EQ(m->GravityRectList[s][r].X1, 0);
  }
  // Texts hold "0", not an empty text.
  int nonZeroTexts = 0;
  // Walks each image group over its own row and column range from ProjectGroups; an empty text
  // counts as non-zero here.
  ForEachImage(static_cast<ProjectTexts&>(*m), [&](auto& image, int g) {
    const ProjectGroup& grp = ProjectGroups()[g];
    for (int r = grp.FirstRow; r <= grp.LastRow; ++r)
      for (int c = 1; c <= grp.Cols; ++c) nonZeroTexts += image[r][c] != "0";
  });
  for (int s = 1; s <= kStoreys; ++s)
    for (int r = 1; r <= kRoomNameRows; ++r) {
      const auto& rec = m->RoomNames[s][r];
      nonZeroTexts += (rec.XText != "0") + (rec.YText != "0") + (rec.Name != "0");
    }
  for (int s = 1; s <= kGeneralItemSlots; ++s) nonZeroTexts += m->GeneralItems[s] != "0";
  for (const auto& row : m->ElementCurveTable)
    for (const auto& cell : row) nonZeroTexts += cell != "0";
  EXPECT_EQ(nonZeroTexts, 0);
}

TEST(ResetProjectData, ClearsEveryRowOfEveryPlanTableIncludingShearBlocks) {
  auto m = UsedModel();  // 60+ walls in every direction, shear blocks included
  // Preconditions: without non-zero values in these rows the test could not tell a cleared row
  // from one never set.
  ASSERT_NE(m->WallList[1][DirX][60].X1, 0);
  ASSERT_NE(m->ShearBlockList[2][20].X1, 0);
  ResetProjectData(*m);
  int dirty = 0;
  ForEachPlanTable(*m, [&](auto& table, auto& image, int firstRow) {
    const int cols = int(image[0].size()) - 1;
    for (size_t r = firstRow; r < table.size(); ++r)
      for (int c = 1; c <= cols; ++c) dirty += Field(table[r], c) != 0;
  });
  EXPECT_EQ(dirty, 0);
}

TEST(ResetProjectData, ClearsResultsOfTheCheckAndTheEvaluationWithinTheirReach) {
  auto m = UsedModel();
  ResetProjectData(*m);
  for (int s = 1; s <= kStoreys; ++s)
    for (int d = 0; d < kDirs; ++d) {
      EXPECT_EQ(m->StoreyStrength[s][d], 0.0L);
      EXPECT_EQ(m->EccentricityFactor[s][d], 0.0L);
      // Centres exist for storeys 1 and 2 only; storeys 3 and 4 are not reset.
      EXPECT_EQ(m->GravityCentre[s][d], s <= 2 ? 0.0L : 1.0L);
      EXPECT_EQ(m->GravityCentrePixel[s][d], s <= 2 ? 0 : 4);
      EXPECT_EQ(m->StoreyQ30th[s][d], s <= 2 ? 0.0L : 2.0L);
      // Element 0 of the line sums is not touched; X runs to 208, Y to 128.
      EXPECT_EQ(m->LineStrength[s][d][0], 3.0L);
      EXPECT_EQ(m->LineStrength[s][d][1], 0.0L);
      EXPECT_EQ(m->LineStrength[s][d][d == DirX ? 208 : 128], 0.0L);
    }
  // Single results and far cells of the weight tables, all non-zero in UsedModel, must be back at
  // 0.
  EXPECT_EQ(m->InverseDriftAngleMean[DirY], 0.0L);
  EXPECT_EQ(m->TwoStoreyResponseX, 0.0L);
  EXPECT_EQ(m->WeightTable[70][70], 0.0L);
  EXPECT_EQ(m->UnitWeightTable[70][2], 0.0L);
}

TEST(ResetProjectData, KeepsWhatItDoesNotReach) {
  auto m = UsedModel();
  m->CurrentRoomName = "居間";
  m->LimitMessage = "limit";
  m->PlanEditor.RubberAnchorX = 1, m->PlanEditor.RubberAnchorY = 2, m->PlanEditor.RubberLastX = 3, m->PlanEditor.RubberLastY = 4;
  m->GridModule = 1080;
  m->ZoneFactorZ = 0.9L;
  m->StoreyHeight[1] = 2.9L;
  ResetProjectData(*m);
  EXPECT_EQ(m->CurrentRoomName, "居間");
  EXPECT_EQ(m->LimitMessage, "limit");
  // 1 + 2 + 3 + 4 = 10, so the sum stays 10 only if none of the four rubber-band values was
  // cleared.
  EXPECT_EQ(m->PlanEditor.RubberAnchorX + m->PlanEditor.RubberAnchorY + m->PlanEditor.RubberLastX + m->PlanEditor.RubberLastY, 10);
  EXPECT_EQ(m->GridModule, 1080);
  EXPECT_EQ(m->ZoneFactorZ, 0.9L);
  EXPECT_EQ(m->StoreyHeight[1], 2.9L);
}

// Whatever was open before, an empty project saves to the same bytes (the
// shear-block rows used to survive a reset and reappear in the next save).
TEST(ResetProjectData, EmptyProjectAlwaysSavesToTheSameBytes) {
  auto fresh = NewResetModel();
  GatherPlanImages(*fresh);
  auto used = UsedModel();
  ResetProjectData(*used);
  GatherPlanImages(*used);
  // Both models are gathered the same way before saving, so any difference in the bytes comes from
  // state the reset left behind.
  EXPECT_PRED_FORMAT2(SameText, ProjectFileBytes(*used), ProjectFileBytes(*fresh));
}

}  // namespace
}  // namespace clt
