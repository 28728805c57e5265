// Comparing two whole texts, such as two project files of 36,626 lines:
// a difference is told by its first line and both texts of that line.
// GoogleTest's own EXPECT_EQ of two such texts builds a line diff whose size
// grows with the product of their line counts (gigabytes for two projects).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace clt::testing {

// Use as EXPECT_PRED_FORMAT2(SameText, actual, expected). Reads both texts
// once; what it reports is a few hundred bytes whatever their size.
inline ::testing::AssertionResult SameText(const char* aName, const char* bName, std::string_view a,
                                           std::string_view b) {
  if (a == b) return ::testing::AssertionSuccess();
  const size_t at = size_t(std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first - a.begin());
  const size_t start = at == 0 ? 0 : a.rfind('\n', at - 1) + 1;  // npos + 1 is 0
  const long line = 1 + long(std::count(a.begin(), a.begin() + start, '\n'));
  // The line from `start` up to its line feed, at most 200 bytes of it,
  // control and non-ASCII bytes escaped (a lost CR shows).
  auto lineOf = [start](std::string_view t) -> std::string {
    if (start >= t.size()) return "(the text ends before this line)";
    constexpr size_t kShown = 200;
    const std::string_view rest = t.substr(start, t.find('\n', start) - start);
    std::string shown = ::testing::PrintToString(std::string(rest.substr(0, kShown)));
    if (rest.size() > kShown) shown += " … (" + std::to_string(rest.size()) + " bytes)";
    return shown;
  };
  return ::testing::AssertionFailure() << aName << " and " << bName << " differ first at line " << line
                                       << ":\n  " << aName << ": " << lineOf(a) << "\n  " << bName << ": "
                                       << lineOf(b);
}

}  // namespace clt::testing
