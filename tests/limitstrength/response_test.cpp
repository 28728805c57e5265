// Response of one- and two-storey buildings: the worked examples as golden tables, the verdict at
// its bound, and directions that cannot be scored.
#include "limit_fixture.h"

namespace clt::testing {
namespace {

using Strings = std::vector<std::string>;

// Fixture for the one-storey run. Each test either places walls and runs the whole chain through
// RunLimitStrength, or injects a storey curve with SetStoreyCurve and calls CalcResponseOneStorey
// on its own.
class OneStoreyResponse : public LimitFixture {
 protected:
  void SetUp() override {
    LimitFixture::SetUp();
    // The one-storey run reads its weight W from this slot. Setting it to 0 produces the note
    // about W being 0, and the 150 here is what gives Mus 15.30 in the worked example.
    m().WeightTable[4][23] = 150;
  }
  // Two 2.73 m exterior CLT walls in each direction, on frames of their own.
  void TwoWallsEachWay() {
    // X and Y get the same pair of 2.73 m walls, so both directions build identical curves. That
    // is why StringGrid65 (X) and StringGrid66 (Y) are checked against one golden table.
    for (int dir : {DirX, DirY}) {
      AddWall(1, dir, dir == DirX ? 1116 : 180, "外壁(1)", "2.73");
      AddWall(1, dir, dir == DirX ? 1080 : 216, "外壁(1)", "2.73");
    }
  }
  // Each step reads the tables the step before fills: walls become frame curves, frame curves
  // become the storey curve, and both response runs read that storey curve. They must be called in
  // this order.
  void RunLimitStrength() {
    BuildFrameSkeletonCurves(m(), 1);
    BuildStoreyLoadDeformation(m(), 1);
    CalcResponseOneStorey(m(), DirX);
    CalcResponseOneStorey(m(), DirY);
  }
  EditResult Edit(const char* name) { return m().Results.Edits[name]; }
};

// Two 2.73 m walls give Qs 2 × 15.0 × 2.73 = 81.90. Ks divides that by the shown Δs: 81.90/0.01 =
// 8190 and 81.90/0.05 = 1638. Ts matches 2π√(Mus/Ks), for example 2π√(15.30/8190) ≈ 0.27.
TEST_F(OneStoreyResponse, WorkedExampleOnSoilTwoIsNg) {
  TwoWallsEachWay();
  RunLimitStrength();
  // Rows follow the heading order checked in column 0 below. The four values are the 1/200, 1/120,
  // 1/60 and 1/30 columns; the 1/15 column is headed but stays empty.
  const std::vector<Strings> golden = {
      {"15.30", "15.30", "15.30", "15.30"},     // Mus
      {"0.01", "0.02", "0.05", "0.10"},         // Δs
      {"81.90", "81.90", "81.90", "81.90"},     // Qs
      {"8190", "4095", "1638", "819"},          // Ks
      {"0.27", "0.38", "0.61", "0.86"},         // Ts
      {"81.90", "81.90", "81.90", "81.90"},     // Qd
      {"0.02", "0.02", "0.02", "0.02"},         // Δd
      {"1.00", "1.00", "2.07", "4.14"},         // Df
      {"0.05", "0.05", "0.11", "0.15"},         // h
      {"1.00", "1.00", "0.71", "0.60"},         // Fh
      {"8.00", "8.00", "8.00", "5.97"},         // Sos
      {"2.03", "2.03", "2.03", "2.03"},         // gv
      {"0.86", "0.86", "0.86", "0.86"},         // Tu
      {"1.50", "1.50", "1.50", "2.01"},         // Gs
      {"0.80", "0.80", "0.80", "0.80"},         // p
      {"1.00", "1.00", "1.00", "1.00"},         // q
      {"9.60", "9.60", "6.82", "5.72"},         // Sas
      {"0.02", "0.04", "0.06", "0.11"},         // Sds
      {"146.84", "146.84", "104.32", "87.49"},  // Qns
      {"162", "81", "46", "27"},                // Rad
  };
  for (const char* grid : {"StringGrid65", "StringGrid66"}) {
    // Row(grid, r, 4, 1) reads four cells starting at column 1, which leaves out column 0's
    // heading and the empty 1/15 column.
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(Row(grid, r, 4, 1), golden[static_cast<size_t>(r - 1)]) << grid << " row " << r;
    EXPECT_EQ(Row(grid, 0, 6), (Strings{"変形角", "1/200", "1/120", "1/60", "1/30", "1/15"}));
    EXPECT_EQ(Column(grid, 0, 20), (Strings{"Mus", "Δs", "Qs", "Ks", "Ts", "Qd", "Δd", "Df", "h", "Fh", "Sos", "gv",
                                            "Tu", "Gs", "p", "q", "Sas", "Sds", "Qns", "Rad"}));
    EXPECT_EQ(Column(grid, 5, 20), Strings(20, ""));  // 1/15 is headed only
    const StringGrid& g = m().Results.Grid(grid);
    // One heading row plus the twenty quantity rows.
    EXPECT_EQ(g.RowCount(), 21);
    EXPECT_EQ(g.FixedCols, 1);
    EXPECT_EQ(g.RowHeight(20), 18);
  }
  // Edit1/Edit2 hold the X score and verdict, and Edit3/Edit4 the Y ones. The score matches Qs
  // over Qns in the 1/30 column, cut down to two decimals: 81.90/87.49 = 0.936 shows 0.93. That is
  // below 1, so NG on yellow; OK shows on lime.
  EXPECT_EQ(Edit("Edit1"), (EditResult{"0.93", {}}));
  EXPECT_EQ(Edit("Edit2"), (EditResult{"NG", TColor{colors::clYellow}}));
  EXPECT_EQ(Edit("Edit3").Text, "0.93");
  EXPECT_EQ(Edit("Edit4").Text, "NG");
  EXPECT_EQ(v().Button1Caption, "評価(X方向)");
  EXPECT_EQ(v().Button2Caption, "評価(Y方向)");
  EXPECT_TRUE(v().Button1Enabled && v().Button2Enabled);
  EXPECT_EQ(v().OneStoreyNote[DirX], "");
}

// Soil type 1 gives gv and Tu 0.00, and the 3.0 m storey lowers Qns at 1/30 to 59.20. The score
// therefore rises to 81.90/59.20 = 1.38 and the verdict turns OK.
TEST_F(OneStoreyResponse, ThreeMetresOnSoilOneIsOk) {
  m().SoilType = 1;
  m().StoreyHeight[1] = 3.0L;
  TwoWallsEachWay();
  RunLimitStrength();
  EXPECT_EQ(Row("StringGrid65", 12, 4, 1), Strings(4, "0.00"));  // gv
  EXPECT_EQ(Row("StringGrid65", 13, 4, 1), Strings(4, "0.00"));  // Tu
  EXPECT_EQ(Row("StringGrid65", 19, 4, 1), (Strings{"146.84", "131.55", "100.19", "59.20"}));
  EXPECT_EQ(Edit("Edit1"), (EditResult{"1.38", {}}));
  EXPECT_EQ(Edit("Edit2"), (EditResult{"OK", TColor{colors::clLime}}));
}

TEST_F(OneStoreyResponse, ScoreOfExactlyOneIsOkAndJustBelowIsNg) {
  struct Case {
    long double weight;
    const char *required, *score, *verdict;
    TColor colour;
  };
  // The two weights sit either side of the bound. 140.41 gives a required Qns equal to Qs, so the
  // score is 1.00 and OK. 140.43 gives 81.91, and 81.90/81.91 = 0.9998 shows 0.99, not 1.00. The
  // score is cut down rather than rounded, so this case is NG.
  for (const Case& c : {Case{140.41L, "81.90", "1.00", "OK", colors::clLime},
                        Case{140.43L, "81.91", "0.99", "NG", colors::clYellow}}) {
    m().WeightTable[4][23] = c.weight;
    // Injecting the storey curve lets the test call CalcResponseOneStorey without building any
    // walls or frames.
    SetStoreyCurve(1, DirX, {"81.90", "81.90", "81.90", "81.90", "81.90"});
    CalcResponseOneStorey(m(), DirX);
    // Cell takes the column before the row, so (4, 19) is Qns in the 1/30 column.
    EXPECT_EQ(Cell("StringGrid65", 4, 19), c.required);
    EXPECT_EQ(Edit("Edit1").Text, c.score);
    EXPECT_EQ(Edit("Edit2"), (EditResult{c.verdict, c.colour}));
  }
}

// With two storeys the one-storey run writes nothing: there is no X grid, no edit, and Button1
// stays disabled.
TEST_F(OneStoreyResponse, TwoStoreyProjectLeavesTheOneStoreyTabAlone) {
  m().StoreyCount = 2;
  SetStoreyCurve(1, DirX, {"81.90", "81.90", "81.90", "81.90", "81.90"});
  CalcResponseOneStorey(m(), DirX);
  EXPECT_EQ(m().Results.FindGrid("StringGrid65"), nullptr);
  EXPECT_TRUE(m().Results.Edits.empty());
  EXPECT_FALSE(v().Button1Enabled);
}

// A direction without CLT walls has no strength: no division by zero ends
// the run; it gets 0.00 and NG with a line that says why, and the other
// direction is still evaluated.
TEST_F(OneStoreyResponse, DirectionWithoutStrengthGetsZeroAndNgWithANote) {
  AddWall(1, DirX, 1116, "外壁(1)", "2.73");
  AddWall(1, DirX, 1080, "外壁(1)", "2.73");
  RunLimitStrength();
  EXPECT_EQ(Edit("Edit1").Text, "0.93");
  EXPECT_EQ(Edit("Edit3"), (EditResult{"0.00", {}}));
  EXPECT_EQ(Edit("Edit4"), (EditResult{"NG", TColor{colors::clYellow}}));
  EXPECT_EQ(v().OneStoreyNote[DirY], "Y方向：1階にCLT壁の耐力がないため評価できません（評点 0.00、NG）。");
  EXPECT_EQ(v().OneStoreyNote[DirX], "");
  // The Y grid still gets its headings in column 0, while its value column 1 stays blank over all
  // twenty rows.
  EXPECT_EQ(Cell("StringGrid66", 0, 1), "Mus");
  EXPECT_EQ(Column("StringGrid66", 1, 20), Strings(20, ""));
  EXPECT_TRUE(v().Button2Enabled);
}

TEST_F(OneStoreyResponse, StoreyWithoutWeightGetsZeroAndNgWithANote) {
  // A zero W stops both directions, unlike a missing wall, which stops only its own direction. The
  // note names W instead of the CLT walls.
  m().WeightTable[4][23] = 0;
  TwoWallsEachWay();
  RunLimitStrength();
  for (const char* edit : {"Edit1", "Edit3"}) EXPECT_EQ(Edit(edit).Text, "0.00");
  EXPECT_EQ(Edit("Edit2").Text, "NG");
  EXPECT_EQ(v().OneStoreyNote[DirX], "X方向：建物の重量 W が 0 のため評価できません（評点 0.00、NG）。");
}

// A secant stiffness that rounds to 0 keeps the period of the column before
// (0 in the first column) in both directions; the drift angle of a zero
// displacement is left blank.
TEST_F(OneStoreyResponse, ZeroSecantStiffnessKeepsThePreviousPeriod) {
  // The 0.004 start gives Ks 0.004/0.01 = 0.4, shown as 0. Column 2 then gets 100.00/0.02 = 5000
  // as usual. Both directions run, so X and Y grids follow the same rule.
  for (int dir : {DirX, DirY}) {
    SetStoreyCurve(1, dir, {"0.004", "100.00", "100.00", "100.00", "100.00"});
    CalcResponseOneStorey(m(), dir);
    const char* grid = dir == DirX ? "StringGrid65" : "StringGrid66";
    EXPECT_EQ(Cell(grid, 1, 4), "0");     // Ks
    EXPECT_EQ(Cell(grid, 1, 5), "0.00");  // Ts
    EXPECT_EQ(Cell(grid, 1, 20), "");     // Rad
    EXPECT_EQ(Cell(grid, 2, 4), "5000");
    EXPECT_EQ(v().OneStoreyNote[static_cast<size_t>(dir)], "");
  }
}

// Below 1 m the displacement at 1/200 shows 0.00: the stiffness and period
// of that column keep their start values, and the run goes on.
TEST_F(OneStoreyResponse, StoreyBelowOneMetreKeepsTheStartValuesAtOneTwoHundredth) {
  // At 0.8 m, 0.8/200 = 0.004 shows 0.00, while 0.8/120 ≈ 0.0067 shows 0.01 and gives Ks
  // 81.90/0.01 = 8190.
  m().StoreyHeight[1] = 0.8L;
  SetStoreyCurve(1, DirX, {"81.90", "81.90", "81.90", "81.90", "81.90"});
  CalcResponseOneStorey(m(), DirX);
  EXPECT_EQ(Row("StringGrid65", 2, 2, 1), (Strings{"0.00", "0.01"}));  // Δs
  EXPECT_EQ(Row("StringGrid65", 4, 2, 1), (Strings{"0", "8190"}));      // Ks
  EXPECT_EQ(Cell("StringGrid65", 1, 5), "0.00");                        // Ts
  EXPECT_EQ(v().OneStoreyNote[DirX], "");
  // A score is still written, so a zero first column does not end the run.
  EXPECT_NE(m().Results.Edits["Edit1"].Text, "");
}

// Fixture for the two-storey run. Both storey curves are injected flat in X and Y, so each test
// calls CalcResponseTwoStorey directly without any walls.
class TwoStoreyResponse : public LimitFixture {
 protected:
  void SetUp() override {
    LimitFixture::SetUp();
    m().StoreyCount = 2;
    m().StoreyHeight[2] = 2.8L;
    m().MaxHeight = 7.5L;
    m().EavesHeight = 6.0L;
    m().WeightTable[4][46] = 180;  // W1
    m().WeightTable[4][23] = 120;  // W2
    for (int dir : {DirX, DirY}) {
      SetStoreyCurve(1, dir, {"122.85", "122.85", "122.85", "122.85", "122.85"});
      SetStoreyCurve(2, dir, {"81.90", "81.90", "81.90", "81.90", "81.90"});
    }
  }
};

// StringGrid67 holds the X quantities per drift column, and StringGrid69 holds the per-storey
// summary. Each score matches Qsi/Pi cut to two decimals: 81.90/66.77 = 1.226 shows 1.22 (OK), and
// 122.85/128.61 = 0.955 shows 0.95 (NG).
TEST_F(TwoStoreyResponse, WorkedExampleUpperStoreyOkLowerStoreyNg) {
  CalcResponseTwoStorey(m(), DirX);
  const std::vector<Strings> golden = {
      {"Q1", "122.85", "122.85", "122.85", "122.85", ""},
      {"Q2", "81.90", "81.90", "81.90", "81.90", ""},
      {"初期δ1", "0.015", "0.024", "0.048", "0.097", ""},  // 2.9 / 200 ends on a half: shown up
      {"初期δ2", "0.014", "0.023", "0.047", "0.093", ""},
      {"初期K1", "8190", "5119", "2559", "1266", ""},
      {"初期K2", "5850", "3561", "1743", "881", ""},
      {"ω二乗", "205.62", "127.52", "63.35", "31.54", ""},
      {"y2/y1", "1.76", "1.78", "1.80", "1.78", ""},
      {"y1(m)", "0.015", "0.024", "0.048", "0.097", ""},
      {"y2(m)", "0.026", "0.043", "0.086", "0.173", ""},
      {"Mus(t)", "28.40", "28.15", "28.15", "28.18", ""},
      {"Δs", "0.02", "0.03", "0.07", "0.14", ""},
      {"Qs", "122.85", "122.85", "122.85", "122.85", ""},
      {"Ks", "6143", "4095", "1755", "878", ""},
      {"Ts", "0.43", "0.52", "0.80", "1.13", ""},
      {"Qd", "122.85", "122.85", "122.85", "122.85", ""},
      {"Δd", "0.03", "0.03", "0.03", "0.03", ""},
      {"Df", "1.00", "1.00", "2.33", "4.67", ""},
      {"h", "0.05", "0.05", "0.12", "0.16", ""},
      {"Fh", "1.00", "1.00", "0.69", "0.58", ""},
      {"Hs", "4.40", "4.42", "4.42", "4.42", ""},
      {"Sos", "8.00", "8.00", "6.44", "4.55", ""},
      {"gv", "2.03", "2.03", "2.03", "2.03", ""},
      {"Tu", "0.86", "0.86", "0.86", "0.86", ""},
      {"Gs", "1.50", "1.50", "1.86", "2.03", ""},
      {"p", "0.85", "0.85", "0.85", "0.85", ""},
      {"q", "1.00", "1.00", "1.00", "1.00", ""},
      {"Sas", "10.20", "10.20", "6.99", "4.56", ""},
      {"Sds", "0.05", "0.07", "0.11", "0.15", ""},
      {"Qns", "289.68", "287.13", "196.77", "128.50", ""},
      {"Rad", "93", "63", "39", "30", ""},
  };
  // Six cells starting at column 0: the heading, the four drift columns, and the 1/15 column,
  // which stays empty.
  for (int r = 1; r <= 31; ++r) EXPECT_EQ(Row("StringGrid67", r, 6), golden[static_cast<size_t>(r - 1)]) << "row " << r;
  EXPECT_EQ(m().Results.Grid("StringGrid67").RowCount(), 32);

  const char* g = "StringGrid69";
  EXPECT_EQ(Row(g, 0, 8), (Strings{"階", "bsi", "Bsi", "Psi", "Pi", "Qsi", "評点", "評価"}));
  // Storey 2 comes first. Pi adds Psi downwards, so storey 1 gets 66.77 + 61.84 = 128.61.
  EXPECT_EQ(Row(g, 1, 8), (Strings{"2", "1.30", "1.02", "66.77", "66.77", "81.90", "1.22", "OK"}));
  EXPECT_EQ(Row(g, 2, 8), (Strings{"1", "0.80", "0.63", "61.84", "128.61", "122.85", "0.95", "NG"}));
  EXPECT_EQ(m().Results.Grid(g).FixedCols, 0);
  EXPECT_EQ(m().Results.Grid(g).RowCount(), 3);
  // Only the direction that was run shows its per-storey table.
  EXPECT_TRUE(v().PerStoreyTableShown[DirX]);
  EXPECT_FALSE(v().PerStoreyTableShown[DirY]);
  EXPECT_EQ(v().TwoStoreyNote[DirX], "");
}

TEST_F(TwoStoreyResponse, ScoreOfOneIsOkAndJustBelowIsNg) {
  struct Case {
    long double upperWeight;
    const char *score, *verdict;
  };
  // Upper weights either side of the bound. Row 1 of the Y summary StringGrid70 is storey 2, with
  // score and verdict in columns 6 and 7.
  for (const Case& c : {Case{164.21L, "1.00", "OK"}, Case{164.22L, "0.99", "NG"}}) {
    m().WeightTable[4][23] = c.upperWeight;
    CalcResponseTwoStorey(m(), DirY);
    EXPECT_EQ(Row("StringGrid70", 1, 2, 6), (Strings{c.score, c.verdict}));
  }
}

// A one-storey project gets neither of the two-storey grids.
TEST_F(TwoStoreyResponse, OneStoreyProjectLeavesTheTwoStoreyTabAlone) {
  m().StoreyCount = 1;
  CalcResponseTwoStorey(m(), DirX);
  for (const char* grid : {"StringGrid67", "StringGrid69"}) EXPECT_EQ(m().Results.FindGrid(grid), nullptr);
}

TEST_F(TwoStoreyResponse, StoreyWithoutStrengthGivesBothStoreysZeroAndNgWithANote) {
  v().StoreyCurveCount[2][DirX] = 0;  // no frame in storey 2, X
  // The curve table is also cleared to "0", so storey 2 in X has neither frames nor strength
  // values.
  v().StoreyCurveTable[2][DirX].Reset(201, 15, "0");
  CalcResponseTwoStorey(m(), DirX);
  CalcResponseTwoStorey(m(), DirY);
  // Storey 2 shows Qsi 0.00. Storey 1 keeps its 122.85, yet both storeys get 0.00 and NG, with the
  // bsi to Pi cells left blank.
  EXPECT_EQ(Row("StringGrid69", 1, 8), (Strings{"2", "", "", "", "", "0.00", "0.00", "NG"}));
  EXPECT_EQ(Row("StringGrid69", 2, 8), (Strings{"1", "", "", "", "", "122.85", "0.00", "NG"}));
  EXPECT_EQ(v().TwoStoreyNote[DirX], "X方向：2階にCLT壁の耐力がないため評価できません（評点 0.00、NG）。");
  // Column 1 of StringGrid67 is blank over all 31 quantity rows.
  EXPECT_EQ(Column("StringGrid67", 1, 31), Strings(31, ""));
  EXPECT_EQ(Row("StringGrid70", 1, 2, 6), (Strings{"1.22", "OK"}));  // the other direction still evaluated
}

TEST_F(TwoStoreyResponse, LevelWithoutWeightGetsZeroAndNgWithANote) {
  // A zero W1 scores storey 1 (row 2) 0.00 and NG, and the note names W1.
  m().WeightTable[4][46] = 0;
  CalcResponseTwoStorey(m(), DirX);
  EXPECT_EQ(Row("StringGrid69", 2, 2, 6), (Strings{"0.00", "NG"}));
  EXPECT_EQ(v().TwoStoreyNote[DirX], "X方向：1階床レベルの重量 W1 が 0 のため評価できません（評点 0.00、NG）。");
}

// An upper storey whose secant stiffness rounds to 0 has no first mode.
TEST_F(TwoStoreyResponse, UpperStoreyWithoutStiffnessGetsZeroAndNgWithANote) {
  // A curve of 0.001 at every angle gives a K2 that rounds to 0.
  SetStoreyCurve(2, DirX, {"0.001", "0.001", "0.001", "0.001", "0.001"});
  CalcResponseTwoStorey(m(), DirX);
  EXPECT_EQ(v().TwoStoreyNote[DirX], "X方向：2階の剛性 K2 が 0 のため評価できません（評点 0.00、NG）。");
  EXPECT_EQ(Row("StringGrid69", 2, 2, 6), (Strings{"0.00", "NG"}));
}

// The input check of a two-storey project does not test the first storey's
// height: 0 or one too small to show a drift leaves no displacement to
// divide by.
TEST_F(TwoStoreyResponse, FirstStoreyWithoutHeightGetsZeroAndNgWithANote) {
  struct Case {
    long double height;
    const char* note;
  };
  // A height of 0 gets its own note. At 0.05 m, 0.05/200 = 0.00025, which is 0 at the three
  // decimals δ1 is shown with, so that case gets the note on the representative displacement
  // instead.
  for (const Case& c : {Case{0, "X方向：1F階高が 0 のため評価できません（評点 0.00、NG）。"},
                        Case{0.05L, "X方向：代表変位が 0 になるため評価できません（評点 0.00、NG）。"}}) {
    m().StoreyHeight[1] = c.height;
    CalcResponseTwoStorey(m(), DirX);
    EXPECT_EQ(v().TwoStoreyNote[DirX], c.note);
    EXPECT_EQ(Row("StringGrid69", 1, 2, 6), (Strings{"0.00", "NG"}));
    // Column 2 of StringGrid67 stays blank in both cases.
    EXPECT_EQ(Column("StringGrid67", 2, 31), Strings(31, ""));
  }
}

}  // namespace
}  // namespace clt::testing
