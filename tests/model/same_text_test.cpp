// Two project texts that differ are told apart by their first differing
// line, with both texts of it, in a report of a few hundred bytes.
#include <gtest/gtest.h>

#include "SameText.h"
#include "model/ProjectFile.h"
#include "project_fixture.h"

namespace clt::testing {
namespace {

TEST(SameText, NamesTheFirstDifferingLineWithBothItsTexts) {
  auto m = NewResetModel();
  m->GeneralItems[2] = "A";
  const auto project = SplitCrLf(ProjectFileBytes(*m));
  ASSERT_EQ(project.size(), size_t(kProjectFileLines));
  const std::string text = JoinCrLf(project);
  EXPECT_PRED_FORMAT2(SameText, text, JoinCrLf(project));

  auto changed = [&](long line, const std::string& value) {
    auto lines = project;
    lines[size_t(line) - 1] = value;
    return JoinCrLf(lines);
  };
  auto shorter = project;
  shorter.pop_back();
  const std::string longName(300, 'A');
  const struct {
    const char* what;
    std::string a, b;
    std::vector<std::string> shown;
  } cases[] = {
      {"a value changed", changed(5241, "72"), text, {"differ first at line 5241:", "\"72\\r\"", "\"0\\r\""}},
      {"a digit added to the first line", changed(1, "00"), text, {"at line 1:", "\"00\\r\"", "\"0\\r\""}},
      {"the last line missing", text, JoinCrLf(shorter), {"at line 36626:", "\"0\\r\"", "(the text ends before this line)"}},
      {"the line feed lost", text.substr(0, text.size() - 1), text, {"at line 36626:"}},
      {"a long value changed at its end", changed(2, longName + "B"), changed(2, longName + "C"),
       {"at line 2:", "(302 bytes)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ::testing::AssertionResult r = SameText("a", "b", c.a, c.b);
    ASSERT_FALSE(r);
    const std::string report = r.message();
    for (const std::string& part : c.shown) EXPECT_NE(report.find(part), std::string::npos) << report;
    EXPECT_LT(report.size(), 1000u) << report;
  }
}

}  // namespace
}  // namespace clt::testing
