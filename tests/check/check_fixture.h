// A project model complete enough to pass the input check, built directly
// in the model (no window), with the entries the check reads of the
// general-items window; tests break one thing at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "check/InputCheck.h"
#include "model/ProjectModel.h"

namespace clt::testing {

// Adds a wall record to the storey's list (Y walls: y1 is the lower end).
inline void AddWall(ProjectModel& m, int storey, int dir, int x1, int y1, int x2, int y2, int kind) {
  int& n = m.WallCount[static_cast<size_t>(storey)][static_cast<size_t>(dir)];
  ++n;
  m.WallList[static_cast<size_t>(storey)][static_cast<size_t>(dir)][static_cast<size_t>(n)] =
      TWallRec{x1, y1, x2, y2, kind, 0, 0};
}

inline void AddRect(RectTable<kSlabRectRows>& list, int32_t& count, TPlanRect r) {
  list[static_cast<size_t>(++count)] = r;
}

// A box of 10 x 8 modules: exterior CLT walls on all four sides of both
// storeys, the upper ones standing on the lower ones.
inline void AddBoxWalls(ProjectModel& m, int storey) {
  AddWall(m, storey, DirX, 72, 1260, 432, 1260, wkExtClt);
  AddWall(m, storey, DirX, 72, 972, 432, 972, wkExtClt);
  AddWall(m, storey, DirY, 72, 1260, 72, 972, wkExtClt);
  AddWall(m, storey, DirY, 432, 1260, 432, 972, wkExtClt);
}

class CompleteProject : public ::testing::Test {
 protected:
  void Make(int storeys) {
    m = std::make_unique<ProjectModel>();
    ResetProjectData(*m);
    m->StoreyCount = storeys;
    m->GridModule = 910;
    m->SoilType = 2;
    m->ZoneFactorZ = 1.0L;
    m->GroundFactorCg = 1.0L;
    m->StoreyHeight[1] = 2.9L;
    m->StoreyHeight[2] = storeys == 2 ? 2.8L : 0.0L;
    auto& gi = m->GeneralItems;
    gi[2] = "テスト邸";
    gi[5] = "1";
    gi[46] = "0";
    gi[52] = "0";
    for (int s : {151, 155, 159, 163, 167, 171, 175}) gi[static_cast<size_t>(s)] = "500";
    e = CheckEntries{};
    e.StoreyCount = storeys == 2 ? "2階建" : "平屋";
    e.Ground = "よい普通(Cg=1.0)";
    e.SoilForRt = "2種";
    e.ZoneFactor = "Z=1.0";
    e.GridModule = "@910";
    e.MaxHeight = "8.0";
    e.EavesHeight = "6.0";
    e.StoreyHeight2F = storeys == 2 ? "2.8" : "";
    e.StoreyHeight1F = "2.9";
    e.SillHeight = "0.5";
    e.RoofPitch = "4.0";
    e.Overhang = "0.6";
    e.SelfWeights.fill("500");
    e.FireClass = 9;
    e.FireSpecIndex = 1;
    e.ExtCltChoice = e.IntCltChoice = "CLT厚90x1枚";
    for (int s = 1; s <= storeys; ++s) AddBoxWalls(*m, s);
    AddRect(m->SlabRectList[1], m->SlabRectCount[1], TPlanRect{72, 1260, 432, 972, skClt210, 1, 0});
    for (int s = 1; s <= storeys; ++s) {
      m->LiveLoadRectList[static_cast<size_t>(s)][1] = TPlanRect{72, 1260, 432, 972, 3, 0, 0};
      m->LiveLoadRectCount[static_cast<size_t>(s)] = 1;
      m->RoofRectList[static_cast<size_t>(s)][1] = TPlanRect{36, 1296, 468, 936, rkLight, 0, 0};
      m->RoofRectCount[static_cast<size_t>(s)] = 1;
    }
  }
  // The check as the menu entry runs it on the model: overlaps, tables,
  // then tests.
  std::vector<std::string> Check() {
    m->InputCheckDone = true;
    m->Results.CheckMemo.clear();
    const PlanOverlaps overlaps = FindPlanOverlaps(*m);
    for (int s = 1; s <= m->StoreyCount; ++s) BuildWallTables(*m, s);
    CheckInputCompleteness(*m, e, overlaps);
    return m->Results.CheckMemo;
  }

  std::unique_ptr<ProjectModel> m;
  CheckEntries e;
};

}  // namespace clt::testing
