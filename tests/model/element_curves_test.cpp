// The element skeleton-curve table, built without any window.
#include <gtest/gtest.h>

#include <memory>

#include "model/ElementCurves.h"

namespace clt::testing {
namespace {

// One expected column of ElementCurveTable: its column index, heading, strength at the five
// angles, and stiffness.
struct Column {
  int column;
  const char* name;
  std::array<const char*, 5> strength;
  const char* stiffness;
};

// These are the columns for one- and two-storey projects; column 4 has no entry and is not
// checked. Each stiffness is the 1/120 strength times 120: 2.55 × 120 = 306 for R1, and 2.33 × 120
// = 279.6, shown as 280, for G1.
const std::vector<Column> kColumns = {
    {1, "CLT壁厚90mmx1", {"15.0", "15.0", "15.0", "15.0", "15.0"}, "1800"},
    {2, "CLT壁厚90mmx2", {"30.0", "30.0", "30.0", "30.0", "30.0"}, "3600"},
    {3, "CLT壁厚90mmx3", {"45.0", "45.0", "45.0", "45.0", "45.0"}, "5400"},
    {5, "R1(片30x90釘接合)", {"2.11", "2.55", "2.94", "2.65", "1.56"}, "306"},
    {6, "R2(たすき30x90釘接合)", {"4.22", "5.10", "5.87", "5.30", "3.12"}, "612"},
    {7, "R3(片45x90釘接合)", {"2.57", "3.06", "3.51", "3.26", "2.44"}, "367"},
    {8, "R4(たすき45x90釘接合)", {"5.14", "6.11", "7.03", "6.51", "4.88"}, "733"},
    {9, "R5(片45x90BP-2)", {"4.65", "5.89", "7.25", "3.31", "2.17"}, "707"},
    {10, "R6(たすき45x90BP-2)", {"9.30", "11.78", "11.99", "6.63", "4.34"}, "1414"},
    {11, "M1(木ズリラスモル)", {"4.06", "4.52", "4.68", "3.10", "2.22"}, "542"},
    {12, "S3(サイディング)", {"1.28", "1.52", "1.82", "1.64", "1.43"}, "182"},
    {13, "P1(構造用合板大壁直貼)", {"4.26", "5.12", "6.86", "7.66", "6.95"}, "614"},
    {14, "P2(真壁受材)", {"5.10", "6.74", "9.54", "8.83", "5.51"}, "809"},
    {15, "P3(川の字準耐)", {"2.38", "2.98", "4.31", "4.71", "4.28"}, "358"},
    {16, "L1(真壁ﾗｽﾎﾞｰﾄﾞ)", {"0.52", "0.62", "0.94", "1.41", "2.13"}, "74"},
    {17, "G1(石膏ボード大壁直貼)", {"2.15", "2.33", "2.52", "2.39", "1.52"}, "280"},
    {18, "G2(真壁貫仕様)", {"1.38", "1.62", "2.26", "2.88", "3.09"}, "194"},
    {19, "G3(大壁準耐)", {"1.91", "2.07", "2.15", "2.00", "1.45"}, "248"},
    {20, "J1(CLT厚36大壁)", {"7.62", "8.81", "10.85", "11.33", "0.0"}, "1057"},
    {21, "J2(CLT厚36真壁)", {"8.39", "11.93", "17.29", "19.27", "0.0"}, "1432"},
};

// StoreyCount is set after ResetProjectData, so each model starts from reset data with only the
// storey count changed.
std::unique_ptr<ProjectModel> ResetModel(int storeys) {
  auto m = std::make_unique<ProjectModel>();
  ResetProjectData(*m);
  m->StoreyCount = storeys;
  return m;
}

TEST(ElementCurveTable, EveryElementAtTheFiveAnglesWithBaseStrengthAndStiffness) {
  for (int storeys : {1, 2}) {
    auto m = ResetModel(storeys);
    BuildElementCurveTable(*m);
    const auto& t = m->ElementCurveTable;
    const std::array<const char*, 5> angles = {"1/200", "1/120", "1/60", "1/30", "1/15"};
    // Rows 1 to 5 are headed by the five angles in column 0, and row 0 holds the column names.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(t[r][0], angles[r - 1]);
    for (const Column& c : kColumns) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(t[0][c.column], c.name);
      for (int r = 1; r <= 5; ++r) EXPECT_EQ(t[r][c.column], c.strength[r - 1]) << "row " << r;
      // Row 7 repeats the 1/120 strength, and row 8 holds the stiffness.
      EXPECT_EQ(t[7][c.column], c.strength[1]);
      EXPECT_EQ(t[8][c.column], c.stiffness);
    }
  }
}

// Three storeys give the CLT columns 10.0, 20.0 and 30.0 at every angle. Stiffness is again 120
// times that value, for example 20.0 × 120 = 2400.
TEST(ElementCurveTable, CltColumnsFollowTheStoreyCount) {
  auto m = ResetModel(3);
  BuildElementCurveTable(*m);
  const std::array<std::pair<const char*, const char*>, 3> three = {
      {{"10.0", "1200"}, {"20.0", "2400"}, {"30.0", "3600"}}};
  for (int c = 1; c <= 3; ++c) {
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(m->ElementCurveTable[r][c], three[c - 1].first);
    EXPECT_EQ(m->ElementCurveTable[8][c], three[c - 1].second);
  }

  // A count the table has no values for leaves what the columns held.
  m->StoreyCount = 4;
  // Rebuilding with four storeys keeps the previous 20.0 in column 2. A fresh four-storey model
  // shows "0" in the CLT columns, while non-CLT column 5 still gets its stiffness 306.
  BuildElementCurveTable(*m);
  EXPECT_EQ(m->ElementCurveTable[2][2], "20.0");
  auto fresh = ResetModel(4);
  BuildElementCurveTable(*fresh);
  EXPECT_EQ(fresh->ElementCurveTable[2][1], "0");
  EXPECT_EQ(fresh->ElementCurveTable[8][1], "0");
  EXPECT_EQ(fresh->ElementCurveTable[8][5], "306");
}

}  // namespace
}  // namespace clt::testing
