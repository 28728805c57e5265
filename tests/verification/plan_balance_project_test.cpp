// A whole two-storey project through the input check and the evaluation:
// the moderate-earthquake results that the window, the limit strength and
// printing read are all there and agree with each other.
#include "evaluation/evaluation_fixture.h"
#include "platform/Numbers.h"
#include "verification/BalancePlanMarks.h"

namespace clt::testing {
namespace {

using PlanBalanceProject = CompleteApp;

TEST_F(PlanBalanceProject, TwoStoreyRunLeavesEveryModerateResult) {
  Complete(2);
  Menu("N5");
  check().Button1.Click();
  ASSERT_TRUE(dialogs.messages.empty());
  const VerificationValues& v = m().Results.Verification;
  for (int s : {1, 2}) {
    for (Dir d : {DirX, DirY}) {
      EXPECT_GT(m().StoreyStrength[s][d], 0.0L) << s << d;
      EXPECT_TRUE(v.ModerateScored[s][d]) << s << d;
      EXPECT_GT(m().LineStiffness[s][d][kFrameLineTotal[d]], 0.0L);
    }
    EXPECT_GT(m().RigidityCentre[s][DirX], 0.0L);
    EXPECT_GT(v.TorsionStiffness[s][DirX][205] + v.TorsionStiffness[s][DirY][127], 0.0L);
  }
  // Storey 1 carries the weight of both storeys.
  EXPECT_GT(v.GravityWeightAllSum[1], v.GravityWeightSum[1]);
  const StringGrid& summary = *m().Results.FindGrid("StringGrid5");
  EXPECT_TRUE(v.ModerateRated);
  EXPECT_EQ(summary.Cell(6, 8), v.ModerateScoreMinText);
  EXPECT_EQ(summary.Cell(1, 6), FormatFloat("0.00", m().StoreyStrength[1][DirX]));
  const StringGrid& ecc = *m().Results.FindGrid("StringGrid13");
  EXPECT_EQ(ecc.Cell(0, 0), "No");
  EXPECT_EQ(ecc.Cell(1, 17), FormatFloat("0.00", m().RigidityCentre[1][DirX]));
  ASSERT_NE(m().Results.FindGrid("StringGrid23"), nullptr);
  ASSERT_NE(m().Results.FindGrid("StringGrid2"), nullptr);

  // Painting every plan reads the results and changes none of them.
  const long double reduced = m().StoreyStrength[1][DirX];
  const std::string rating = summary.Cell(6, 8);
  for (int s : {1, 2}) {
    RecordingCanvas c;
    DrawRigidityMarks(c, m(), s);
    DrawTorsionMarks(c, m(), s);
    DrawGravityMarks(c, m(), s);
    EXPECT_NE(c.FindText("剛"), nullptr);
    EXPECT_NE(c.FindText("重"), nullptr);
  }
  EXPECT_EQ(m().StoreyStrength[1][DirX], reduced);
  EXPECT_EQ(summary.Cell(6, 8), rating);
}

}  // namespace
}  // namespace clt::testing
