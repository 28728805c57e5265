// Storeys 3 and 4 go through the same plan-balance steps as storey 2: with
// the same inputs they give the same results, and their eccentricity grids
// carry their own storey number.
#include "verification/plan_balance_fixture.h"

namespace clt::testing {
namespace {

// Gives any storey the same two X and two Y lines, wall rows and gravity rectangles, so upper
// storeys can be compared one to one.
class UpperStoreysTest : public PlanBalanceTest {
 protected:
  void Storey(int s) {
    Line(s, DirX, 174, 1000);
    Line(s, DirX, 150, 800);
    Line(s, DirY, 37, 1000);
    Line(s, DirY, 61, 700);
    WallRow(s, DirX, 72, 936);
    WallRow(s, DirX, 72, 1080);
    WallRow(s, DirY, 288, 1260);
    WallRow(s, DirY, 432, 1260);
    GravityRect(s, 72, 1044, 288, 1260, 1);
    GravityRect(s, 288, 1116, 432, 1260, 8);
  }
};

TEST_F(UpperStoreysTest, StoreysThreeAndFourComputeAndDrawAsStoreyTwo) {
  // Four storeys, of which only 2 to 4 get lines and walls.
  m().StoreyCount = 4;
  SelfWeights("3000", "2000", "1000");
  // Per storey the balance steps run first, then the eccentricity factor.
  for (int s = 2; s <= 4; ++s) {
    Storey(s);
    BalanceSteps(s);
    CalcEccentricityFactor(m(), s);
  }
  const VerificationValues& r = v();
  for (int s : {3, 4}) {
    SCOPED_TRACE(s);
    for (int d : {DirX, DirY}) {
      EXPECT_EQ(r.StiffnessMoment[s][d], r.StiffnessMoment[2][d]);
      EXPECT_EQ(r.TorsionStiffness[s][d], r.TorsionStiffness[2][d]);
      EXPECT_EQ(r.RigidityDimText[s][d], r.RigidityDimText[2][d]);
      EXPECT_EQ(r.TorsionArmText[s][d], r.TorsionArmText[2][d]);
      EXPECT_EQ(m().RigidityCentre[s][d], m().RigidityCentre[2][d]);
      EXPECT_EQ(m().EccentricDistance[s][d], m().EccentricDistance[2][d]);
      EXPECT_EQ(m().ElasticRadius[s][d], m().ElasticRadius[2][d]);
      EXPECT_EQ(m().EccentricityReduction[s][d], m().EccentricityReduction[2][d]);
      EXPECT_EQ(m().GravityCentrePixel[s][d], m().GravityCentrePixel[2][d]);
    }
    EXPECT_GT(m().RigidityCentrePixel[s][DirX], 0);
    // For storey 3 this gives StringGrid33 and labels such as "3階重心(Xg)" and "A3-1"; column 1,
    // rows 9 to 26, must equal storey 2's StringGrid23.
    const std::string grid = "StringGrid" + std::to_string(s) + "3";
    const std::string own = std::to_string(s) + "階重心";
    EXPECT_EQ(Cell(grid.c_str(), 0, 15), own + "(Xg)");
    EXPECT_EQ(Cell(grid.c_str(), 0, 16), own + "(Yg)");
    EXPECT_EQ(Cell(grid.c_str(), 1, 0), "A" + std::to_string(s) + "-1");
    EXPECT_EQ(Cell(grid.c_str(), 2, 1), "屋根");
    EXPECT_EQ(Cell(grid.c_str(), 0, 12), "");
    for (int row = 9; row <= 26; ++row) EXPECT_EQ(Cell(grid.c_str(), 1, row), Cell("StringGrid23", 1, row)) << row;

    // The plans draw the storey-2 marks at the same places.
    RecordingCanvas two, upper;
    DrawRigidityMarks(two, m(), 2);
    DrawTorsionMarks(two, m(), 2);
    DrawGravityMarks(two, m(), 2);
    DrawRigidityMarks(upper, m(), s);
    DrawTorsionMarks(upper, m(), s);
    DrawGravityMarks(upper, m(), s);
    const auto texts = [](const RecordingCanvas& c) {
      std::vector<std::pair<TPoint, std::string>> out;
      for (const auto& call : c.Of(RecordingCanvas::Op::Text)) out.emplace_back(call.pts[0], call.text);
      return out;
    };
    // Both plans must draw the same number of texts at the same points; texts starting "A2-"
    // (rfind at 0 tests the prefix) carry the storey number, so only their text is not compared.
    auto a = texts(two), b = texts(upper);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].first, b[i].first) << i;
      if (a[i].second.rfind("A2-", 0) != 0) {
        EXPECT_EQ(a[i].second, b[i].second) << i;
      }
    }
  }
}

}  // namespace
}  // namespace clt::testing
