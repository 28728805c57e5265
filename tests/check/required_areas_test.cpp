/*
 * Checks the part-area steps, which turn plan entries into m2 areas in PartAreaTable column 1, one
 * row per part: wall bands, gable triangles, openings, and roof, slab and live-load rectangles.
 * CalcPartAreasOneStorey works from the storey-1 plan and keeps its rows in FirstStoreyAreas.
 * CalcPartAreasTwoStorey fills rows 5 to 27 from the storey-2 plan and copies the given
 * first-storey rows into rows 28 to 46, so the one-storey step has to run first. A grid module is
 * 36 plan units, so at 910 a 72-unit wall is 1.82 m.
 */
#include "required_fixture.h"

namespace clt::testing {
namespace {

using PartAreas = RequiredStrengthTest;

// Half of 2.8 m times 1.82 m is 2.548.
TEST_F(PartAreas, AWallBandIsHalfTheStoreyHeightTimesTheWallLength) {
  m().StoreyHeight[1] = 2.8L;
  Wall(1, DirX, wkExtClt, 72);  // two modules at 910
  CalcPartAreasOneStorey(m());
  EXPECT_EQ(At(m().PartAreaTable[5][1]), "2.548000");
  // Both directions add to the same band; each kind has its own row.
  Wall(1, DirY, wkExtClt, 36);
  Wall(1, DirY, wkIntClt, 36);
  Wall(1, DirX, wkIntFramed, 108);
  // Each run recomputes from scratch, so row 5 becomes 2.548 + 1.274 and does not count the first
  // wall twice.
  CalcPartAreasOneStorey(m());
  EXPECT_EQ(At(m().PartAreaTable[5][1]), "3.822000");
  EXPECT_EQ(At(m().PartAreaTable[7][1]), "1.274000");
  // Three modules at 910 are 2.73 m, and 1.4 x 2.73 gives 3.822 in the interior framed row.
  EXPECT_EQ(At(m().PartAreaTable[8][1]), "3.822000");
}

// Four modules are 3.64 m, and pitch 4 acts as a rise of 0.4 per unit run. The isosceles gable
// rises 1.82 x 0.4 = 0.728, giving 3.64 x 0.728 / 2 = 1.32496, and the half gable rises the full
// 3.64 x 0.4, doubling that. Row 9 is exterior and row 10 interior.
TEST_F(PartAreas, GableWallsAreTrianglesOfThePitch) {
  struct Case {
    int kind, row;
    const char* area;
  };
  for (Case c : {Case{gkExtIsosceles, 9, "1.324960"}, Case{gkExtHalf, 9, "2.649920"},
                 Case{gkIntIsosceles, 10, "1.324960"}, Case{gkIntHalf, 10, "2.649920"}}) {
    SetUp();
    m().RoofPitch[1] = 4.0L;
    Gable(1, DirY, c.kind, 144);
    CalcPartAreasOneStorey(m());
    EXPECT_EQ(At(m().PartAreaTable[c.row][1]), c.area) << "kind " << c.kind;
    EXPECT_EQ(m().PartAreaTable[19 - c.row][1], 0.0L) << "kind " << c.kind;  // the other gable row
  }
}

// Each opening adds the wall band of its own length, 2.548 here, to the framed-wall row of its
// side, and floor beams add to no wall row.
TEST_F(PartAreas, OpeningsCountWithTheFramedWallsOfTheirSide) {
  struct Case {
    int kind, row;  // row 0: counts nowhere
  };
  for (Case c : {Case{okExtWindow, 6}, Case{okExtFullHeight, 6}, Case{okIntWindow, 8}, Case{okIntFullHeight, 8},
                 Case{okIntFloorBeam, 0}, Case{okExtFloorBeam, 0}}) {
    SetUp();
    m().StoreyHeight[1] = 2.8L;
    Opening(1, DirX, c.kind, 72);
    CalcPartAreasOneStorey(m());
    for (int row = 5; row <= 8; ++row)
      EXPECT_EQ(At(m().PartAreaTable[row][1]), row == c.row ? "2.548000" : "0.000000")
          << "opening kind " << c.kind << " row " << row;
  }
}

// One square module at 910 is 0.8281 m2. The roof's 4 + 1 modules give 4.1405 whatever their kind,
// and the two use-3 rectangles add 1 + 2 modules into row 17.
TEST_F(PartAreas, RectanglesByKindAndUse) {
  auto& s = m();
  Rect(s.RoofRectList, s.RoofRectCount, 1, rkLight, 72, 72);  // 4 modules2
  Rect(s.RoofRectList, s.RoofRectCount, 1, rkHeavy, 36, 36);  // any kind counts
  Rect(s.SlabRectList, s.SlabRectCount, 1, skClt210, 36, 72);
  Rect(s.SlabRectList, s.SlabRectCount, 1, skFramed, 36, 36);
  Rect(s.LiveLoadRectList, s.LiveLoadRectCount, 1, 1, 360, 360);  // use 1: none
  Rect(s.LiveLoadRectList, s.LiveLoadRectCount, 1, 3, 36, 36);
  Rect(s.LiveLoadRectList, s.LiveLoadRectCount, 1, 3, 72, 36);    // one use adds up
  Rect(s.LiveLoadRectList, s.LiveLoadRectCount, 1, 4, 36, 36);    // attic storage
  Rect(s.LiveLoadRectList, s.LiveLoadRectCount, 1, 10, 36, 36);
  CalcPartAreasOneStorey(s);
  const auto& t = s.PartAreaTable;
  EXPECT_EQ(At(t[11][1]), "4.140500");  // 5 x 0.8281
  EXPECT_EQ(t[15][1], t[11][1]);         // snow on the roof
  EXPECT_EQ(At(t[12][1]), "1.656200");
  EXPECT_EQ(At(t[13][1]), "0.828100");
  EXPECT_EQ(At(t[14][1]), "0.828100");
  EXPECT_EQ(At(t[16][1]), "0.000000");  // balcony
  EXPECT_EQ(At(t[17][1]), "2.484300");  // dwelling rooms
  EXPECT_EQ(At(t[23][1]), "0.828100");  // library
  for (int k = 18; k <= 22; ++k) EXPECT_EQ(t[k][1], 0.0L) << "row " << k;
}

TEST_F(PartAreas, TheModuleSetsLengthsAndAreas) {
  // Module 990 gives 0.99 x 0.99 = 0.9801 per square module, and 1080 gives 1.1664.
  for (auto [module, area] : {std::pair{990, "0.980100"}, std::pair{1080, "1.166400"}}) {
    SetUp();
    m().GridModule = module;
    Rect(m().RoofRectList, m().RoofRectCount, 1, rkLight, 36, 36);
    CalcPartAreasOneStorey(m());
    EXPECT_EQ(At(m().PartAreaTable[11][1]), area) << module;
  }
}

TEST_F(PartAreas, AnEmptyPlanGivesZeroInEveryRow) {
  m().StoreyHeight[1] = m().StoreyHeight[2] = 2.8L;
  m().RoofPitch[1] = m().RoofPitch[2] = 4.0L;
  // A stale value in column 2 must be cleared as well.
  m().PartAreaTable[3][2] = 9.0L;
  CalcPartAreasOneStorey(m());
  CalcPartAreasTwoStorey(m(), m().Results.RequiredStrength.FirstStoreyAreas);
  for (int k = 1; k <= 46; ++k) {
    EXPECT_EQ(m().PartAreaTable[k][1], 0.0L) << "row " << k;
    EXPECT_EQ(m().PartAreaTable[k][2], 0.0L) << "row " << k;
  }
}

// Rows 5 to 27 come from the storey-2 plan, with rows 24 to 27 repeating the bands of rows 5 to 8.
// Rows 28 to 46 copy rows 5 to 23 of the given first-storey areas.
TEST_F(PartAreas, TwoStoreysRepeatTheUpperBandsAndTakeTheFirstStoreyAsGiven) {
  m().StoreyHeight[2] = 2.8L;
  Wall(2, DirX, wkExtClt, 72);
  Wall(2, DirY, wkExtFramed, 36);
  Wall(2, DirY, wkIntClt, 108);
  Wall(2, DirX, wkIntFramed, 144);
  Rect(m().RoofRectList, m().RoofRectCount, 2, rkHeavy, 72, 36);
  StoreyPartAreas first;
  for (int k = 1; k <= 23; ++k) first.Row[static_cast<size_t>(k)] = 100.0L + k;
  // The first-storey plan of the model plays no part: its areas are an input.
  Wall(1, DirX, wkExtClt, 360);
  CalcPartAreasTwoStorey(m(), first);
  const auto& t = m().PartAreaTable;
  EXPECT_EQ(At(t[5][1]), "2.548000");
  EXPECT_EQ(At(t[11][1]), "1.656200");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(t[k][1], 0.0L) << "row " << k;
  for (int k = 24; k <= 27; ++k) EXPECT_EQ(t[k][1], t[k - 19][1]) << "row " << k;
  for (int k = 28; k <= 46; ++k) EXPECT_EQ(t[k][1], 100.0L + (k - 23)) << "row " << k;
}

// The one-storey step leaves storey 1's wall band and library area for the two-storey step, which
// puts them into rows 28 and 46.
TEST_F(PartAreas, TheFirstStoreyRunKeepsItsAreasForTheTwoStoreyRows) {
  m().StoreyHeight[1] = 2.8L;
  Wall(1, DirX, wkExtClt, 72);
  Rect(m().LiveLoadRectList, m().LiveLoadRectCount, 1, 10, 36, 36);
  CalcPartAreasOneStorey(m());
  CalcPartAreasTwoStorey(m(), m().Results.RequiredStrength.FirstStoreyAreas);
  EXPECT_EQ(At(m().PartAreaTable[28][1]), "2.548000");
  EXPECT_EQ(At(m().PartAreaTable[46][1]), "0.828100");
  EXPECT_EQ(m().PartAreaTable[5][1], 0.0L);  // the upper storey is empty
}

}  // namespace
}  // namespace clt::testing
