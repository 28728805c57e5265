#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation_fixture.h"
#include "model/project_fixture.h"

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

// The small project with one line of its file changed, as a damaged or
// hand-edited file would have it.
class ChangedSmallProject : public CompleteApp {
 protected:
  // Opens the project with `line` holding `text` (CP932 bytes) and runs the
  // input check; returns its memo.
  std::vector<std::string> OpenAndCheck(long line, const std::string& text) {
    std::ifstream in(kSmallProject, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto lines = SplitCrLf(bytes.str());
    lines.at(static_cast<size_t>(line - 1)) = text;
    const std::string path = Path("changed.vi3");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << JoinCrLf(lines);
    return OpenFileAndCheck(path);
  }
};

// A choice the evaluation cannot use is named with the file's value, and a
// storey height left empty gets both its lines (it is collected as 0);
// either stops the evaluation.
TEST_F(ChangedSmallProject, ChoicesOutsideTheirListAndEmptyStoreyHeightsAreNamed) {
  using Lines = std::vector<std::string>;
  const Lines empty2F{"2階階高の入力がありません", "2階階高の入力が「0」です"};
  const struct {
    long line;
    const char* text;
    Lines memo;
  } cases[] = {
      {38, "7", {"グリッド「7」が選択肢（@910、@990、@1080）にありません"}},
      {38, "-1", {"グリッド「-1」が選択肢（@910、@990、@1080）にありません"}},
      {38, "2147483647", {"グリッド「2147483647」が選択肢（@910、@990、@1080）にありません"}},
      {46, "7", {"外壁(1)-CLT壁の仕様「7」が選択肢（CLT厚90x1枚～3枚）にありません"}},
      {46, "-1", {"外壁(1)-CLT壁の仕様「-1」が選択肢（CLT厚90x1枚～3枚）にありません"}},
      {46, "2147483647", {"外壁(1)-CLT壁の仕様「2147483647」が選択肢（CLT厚90x1枚～3枚）にありません"}},
      {52, "3", {"内壁(1)-CLT壁の仕様「3」が選択肢（CLT厚90x1枚～3枚）にありません"}},
      {52, "-2147483648", {"内壁(1)-CLT壁の仕様「-2147483648」が選択肢（CLT厚90x1枚～3枚）にありません"}},
      {114, "", empty2F},
      {114, " ", empty2F},
      {114, "0", {"2階階高の入力が「0」です"}},
      {115, "", {"1階階高の入力がありません", "1階階高の入力が「0」です"}},
      {115, "0.0", {"1階階高の入力が「0」です"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + " \"" + c.text + "\"");
    Lines expected = c.memo;
    expected.push_back(kCheckFailed);
    EXPECT_EQ(OpenAndCheck(c.line, c.text), expected);
    EXPECT_TRUE(m().InputCheckFailed);
    EXPECT_FALSE(check().Button1.Enabled());
  }
}

// A save writes "0" for an empty sill, roof pitch or eaves field, and none
// of their lists offers 0: empty, "0" and the saved empty field give one
// verdict. The roof pitch and the eaves are named; the sill is tested for
// one storey only, and this project has two: it evaluates as before.
TEST_F(ChangedSmallProject, AnEmptySillPitchOrEavesHasOneVerdictBeforeAndAfterASave) {
  using Lines = std::vector<std::string>;
  const struct {
    long line;
    Lines memo;
  } cases[] = {
      {116, {kCheckPassed}},
      {117, {"屋根勾配の入力がありません", kCheckFailed}},
      {121, {"1階屋根軒の出、けらばの出の入力がありません", kCheckFailed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const bool passes = c.memo == Lines{kCheckPassed};
    ASSERT_EQ(OpenAndCheck(c.line, "0"), c.memo);
    const std::string zero = passes ? EvaluatedCells() : "";
    ASSERT_EQ(OpenAndCheck(c.line, ""), c.memo);
    if (passes) EXPECT_EQ(EvaluatedCells(), zero);

    const std::string saved = Path("saved.vi3");
    dialogs.saveAnswers.push_back(saved);
    Menu("SaveAs1");
    std::ifstream in(saved, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(SplitCrLf(bytes.str()).at(static_cast<size_t>(c.line - 1)), "0");
    ASSERT_EQ(OpenFileAndCheck(saved), c.memo);
    if (passes) EXPECT_EQ(EvaluatedCells(), zero);
    else EXPECT_FALSE(check().Button1.Enabled());
  }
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
