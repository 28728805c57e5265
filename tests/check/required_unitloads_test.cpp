/*
 * Checks CalcUnitLoads, which parses self-weight text from GeneralItems slots such as 151 and 175
 * and writes kN/m2 into UnitWeightTable, one part per row, dividing by 1000 so that "2500" becomes
 * 2.5. Each slot feeds every part row that uses it, and the live-load rows take fixed values.
 */
#include <array>

#include "required_fixture.h"

namespace clt::testing {
namespace {

// These are the fixed live loads of parts 16 to 23, repeated for parts 39 to 46 in a two-storey
// run.
constexpr std::array<long double, 8> kLiveLoads = {0.3L, 0.6L, 0.8L, 1.1L, 1.3L, 1.6L, 2.1L, 4.9L};

using UnitLoads = RequiredStrengthTest;

TEST_F(UnitLoads, TwoStoreysWeighEachSelfWeightInEveryRowThatUsesIt) {
  const std::array<std::pair<int, const char*>, 7> weights = {
      {{151, "2500"}, {155, "1200"}, {159, "900"}, {163, "450"}, {167, "916"}, {171, "1500"}, {175, "800"}}};
  for (auto [slot, text] : weights) SelfWeight(slot, text);
  CalcUnitLoads(m());
  const auto& t = m().UnitWeightTable;
  // part -> expected kN/m2
  const std::array<std::pair<int, long double>, 23> rows = {{
      {1, 0.0L},   {4, 0.0L},   {5, 2.5L},   {6, 1.2L},   {7, 0.9L},   {8, 0.45L},  {9, 1.2L},  {10, 0.45L},
      {11, 0.916L}, {12, 0.0L}, {13, 0.0L},  {14, 0.4L},  {15, 0.0L},  {24, 2.5L},  {25, 1.2L}, {26, 0.9L},
      {27, 0.45L}, {28, 2.5L},  {34, 0.916L}, {35, 1.5L}, {36, 0.8L},  {37, 0.4L},  {38, 0.0L},
  }};
  // Parts 14 and 37 hold a fixed 0.4 with no slot behind them.
  for (auto [part, load] : rows) EXPECT_EQ(t[part][1], load) << "part " << part;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(t[16 + i][1], kLiveLoads[i]) << "part " << 16 + i;
    EXPECT_EQ(t[39 + i][1], kLiveLoads[i]) << "part " << 39 + i;
  }
}

// With one storey the slab slots feed parts 12 and 13, parts 1 to 11 stay zero, and rows past the
// one-storey range keep their old values.
TEST_F(UnitLoads, OneStoreyWeighsTheSlabAndLeavesTheLowerRowsAlone) {
  m().StoreyCount = 1;
  SelfWeight(171, "1500");
  SelfWeight(175, "800");
  m().UnitWeightTable[30][1] = 7.0L;  // a two-storey leftover
  CalcUnitLoads(m());
  const auto& t = m().UnitWeightTable;
  EXPECT_EQ(t[12][1], 1.5L);
  EXPECT_EQ(t[13][1], 0.8L);
  EXPECT_EQ(t[30][1], 7.0L);
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(t[k][1], 0.0L) << "part " << k;
  EXPECT_EQ(t[14][1], 0.4L);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t[16 + i][1], kLiveLoads[i]);
}

// A bad text leaves the table untouched: the EConvertError carries the text and its part's label,
// and part 5 keeps 2.5 though its slot now reads "1000".
TEST_F(UnitLoads, ASelfWeightThatIsNoNumberNamesItsPartAndChangesNothing) {
  SelfWeight(151, "2500");
  CalcUnitLoads(m());
  SelfWeight(151, "1000");
  SelfWeight(167, "abc");
  try {
    CalcUnitLoads(m());
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("R階床/屋根"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("abc"), std::string::npos) << e.what();
  }
  EXPECT_EQ(m().UnitWeightTable[5][1], 2.5L);
}

TEST_F(UnitLoads, OtherStoreyCountsWriteNothing) {
  m().StoreyCount = 3;
  CalcUnitLoads(m());
  EXPECT_EQ(m().UnitWeightTable[16][1], 0.0L);
}

}  // namespace
}  // namespace clt::testing
