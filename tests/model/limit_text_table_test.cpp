// The text tables of the limit strength calculation: a reset gives every cell its text again.
#include <gtest/gtest.h>

#include "model/LimitStrengthValues.h"

namespace clt {
namespace {

TEST(LimitTextTable, ResetRestoresEveryWrittenCell) {
  LimitTextTable t;
  t.Reset(5, 3, "-1");
  t.At(4, 2) = "12.50";
  std::swap(t.At(1, 0), t.At(4, 2));
  t.Reset(5, 3, "-1");  // same shape and text: only the written rows are rewritten
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(t.At(r, c), "-1") << r << "," << c;

  t.At(2, 1) = "X";
  t.Reset(5, 3, "0");  // another text: every cell
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(t.At(r, c), "0") << r << "," << c;
  t.Reset(6, 2, "0");
  EXPECT_EQ(t.Rows(), 6);
  EXPECT_EQ(t.At(5, 1), "0");
}

}  // namespace
}  // namespace clt
