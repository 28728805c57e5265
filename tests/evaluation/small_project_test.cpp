#include <string>
#include <vector>

#include "evaluation_fixture.h"

namespace clt::testing {
namespace {

using SmallTwoStoreyProject = CompleteApp;

const std::string kSmallProject = std::string(CLT_TEST_DATA_DIR) + "/two-storey-small.vi3";

// Writes tests/data/two-storey-small.vi3 through "名前を付けて保存(&A)"; run it
// with --gtest_also_run_disabled_tests after the project format changes.
TEST_F(SmallTwoStoreyProject, DISABLED_WriteIt) {
  Complete(2);
  m().OpeningList[1][DirX][1] = TWallRec{180, 1260, 252, 1260, okExtWindow, 0, 0};
  m().OpeningCount[1][DirX] = 1;
  dialogs.saveAnswers.push_back(kSmallProject);
  Menu("SaveAs1");
  EXPECT_EQ(m().CurrentFileName, kSmallProject);
}

TEST_F(SmallTwoStoreyProject, OpensPassesTheCheckAndRuns) {
  dialogs.openAnswers.push_back(kSmallProject);
  Menu("N8");
  ASSERT_EQ(m().CurrentFileName, kSmallProject);
  Menu("N5");
  EXPECT_EQ(check().Memo1.Lines(), std::vector<std::string>{kCheckPassed});
  check().Button1.Click();
  EXPECT_TRUE(ResultsShown());
  EXPECT_EQ(m().WallTableCount[2][DirY], 3);
  EXPECT_EQ(m().LineStrength[2][DirX][205], 273.00L);  // two walls of 9.10 m at 15 kN/m
}

}  // namespace
}  // namespace clt::testing
