#include <fstream>
#include <iterator>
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

// The storey-2 X walls' count lowered from 3 to 1 with rows 2 and 3 left in
// place: evaluated, they would keep their strength and lose their weight.
// The open is refused by the count's line and the first row behind it, and
// the project open before stays.
TEST_F(SmallTwoStoreyProject, ACountLoweredWithItsRowsLeftIsRefusedAtOpen) {
  std::ifstream in(kSmallProject, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  size_t at = 0;
  for (int line = 1; line < 357; ++line) at = bytes.find("\r\n", at) + 2;  // line 357: WallCount2FX
  ASSERT_EQ(bytes.substr(at, 3), "3\r\n");
  bytes[at] = '1';
  const std::string lowered = Path("lowered.vi3");
  std::ofstream(lowered, std::ios::binary) << bytes;

  dialogs.openAnswers.push_back(kSmallProject);
  Menu("N8");
  ASSERT_EQ(m().CurrentFileName, kSmallProject);
  dialogs.openAnswers.push_back(lowered);
  Menu("N8");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("357 行目 (2階 壁 (X方向) の件数) は「1」ですが、件数の外の 2 行目に入力があり"
                                          "ます: 6662 行目 (2階 壁 (X方向) の 2 行目のX1) が「72」です。"),
            std::string::npos)
      << dialogs.messages[0].text;
  EXPECT_EQ(m().CurrentFileName, kSmallProject);
  EXPECT_EQ(m().WallCount[2][DirX], 3);
}

}  // namespace
}  // namespace clt::testing
