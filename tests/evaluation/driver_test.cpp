// The evaluation driver on a model alone: no application, no window.
#include <gtest/gtest.h>

#include <string>

#include "check/check_fixture.h"
#include "evaluation/EvaluationDriver.h"
#include "model/ProjectModel.h"

namespace clt::testing {
namespace {

class DriverWithoutWindows : public CompleteProject,
                             public ::testing::WithParamInterface<int> {};

TEST_P(DriverWithoutWindows, RunsEveryStepOfTheStoreyCountIntoTheResults) {
  const int storeys = GetParam();
  Make(storeys);
  m->MaxHeight = 8.0L;  // what taking the general items sets
  m->EavesHeight = 6.0L;
  ASSERT_TRUE(Check().empty());  // nothing missing
  RunEvaluation(*m);

  const EvaluationResults& r = m->Results;
  EXPECT_TRUE(r.InputsDigest.has_value());  // the run finished
  EXPECT_TRUE(r.Verification.ModerateRated);
  for (int s = 1; s <= storeys; ++s)
    for (int d : {DirX, DirY}) EXPECT_GT(r.Verification.StoreyStrengthTotal[s][d], 0.0L) << s << d;
  // The last steps of the table: skeleton curves and the response.
  EXPECT_GT(r.LimitStrength.SkeletonRowCount[1][DirX], 0);
  EXPECT_GT(r.LimitStrength.StoreyCurveCount[storeys][DirY], 0);
  ASSERT_NE(r.FindGrid("StringGrid57"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoStoreys, DriverWithoutWindows, ::testing::Values(1, 2));

TEST(EvaluationSteps, OnlyOneAndTwoStoreysHaveATable) {
  EXPECT_EQ(std::string(EvaluationSteps(1).front().Name), "ClearWallSummaryGrids");
  EXPECT_EQ(std::string(EvaluationSteps(2).back().Name), "CalcResponseTwoStoreyY");
  for (int n : {0, 3, 4}) EXPECT_TRUE(EvaluationSteps(n).empty()) << n;
}

}  // namespace
}  // namespace clt::testing
