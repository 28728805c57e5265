// Response of a two-storey building in one direction: the first mode of the two masses at each
// drift angle reduced to one equivalent mass, the demand spectrum, and at 1/30 the seismic force
// of each floor level against the strength of its storey.
#include <array>
#include <cmath>
#include <string>

#include "limitstrength/DemandSpectrum.h"
#include "limitstrength/LimitInputs.h"
#include "limitstrength/LimitStrength.h"
#include "limitstrength/LimitTables.h"
#include "limitstrength/ResponseCommon.h"
#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "platform/StringGrid.h"

namespace clt {

namespace {

using namespace limit;

// Indexed by dir: the grid of the column-by-column response table, and the grid of the per-storey
// verdict table.
constexpr std::array<const char*, 2> kResponseGrid = {"StringGrid67", "StringGrid68"};
constexpr std::array<const char*, 2> kStoreyGrid = {"StringGrid69", "StringGrid70"};

// Row labels 1..31; rows 1..30 take the 30 values of a column in this order, and row 31 takes the
// drift angle at the response displacement.
const std::vector<const char*> kLabels = {
    "Q1",  "Q2", "初期δ1", "初期δ2", "初期K1", "初期K2", "ω二乗", "y2/y1", "y1(m)", "y2(m)", "Mus(t)",
    "Δs",  "Qs", "Ks",     "Ts",     "Qd",     "Δd",     "Df",    "h",     "Fh",    "Hs",    "Sos",
    "gv",  "Tu", "Gs",     "p",      "q",      "Sas",    "Sds",   "Qns",   "Rad"};
// The display mask of each row 1..31.
constexpr std::array<const char*, 31> kMasks = {
    "0.00", "0.00", "0.000", "0.000", "0", "0", "0.00", "0.00", "0.000", "0.000", "0.00",
    "0.00", "0.00", "0",     "0.00",  "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
    "0.00", "0.00", "0.00",  "0.00",  "0.00", "0.00", "0.00", "0.00", "0"};

// The values a column leaves for the next one and for the per-storey
// evaluation: a value whose condition fails in a column keeps the last one.
struct TwoMassState {
  // Kept across the four columns, so a step skipped in one column shows what the previous column
  // left; wa2 and wb2 are the two roots ω² of the two-mass system.
  long double m1 = 0, m2 = 0, K1 = 0, K2 = 0, wa2 = 0, wb2 = 0;
  // dd is set only in the 1/120 column, which is why that column runs first.
  long double Mus = 0, Ks = 0, Ts = 0, Qd = 0, dd = 0, Df = 0;
  SpectrumValues s;
};

// Columns in the order 1/120, 1/200, 1/60, 1/30: the 1/120 column fixes Qd and Δd.
constexpr std::array<int, 4> kColumnOrder = {2, 1, 3, 4};

// j is the table column 1..4 and also picks drift denominator j-1; st carries values from the
// previous call, so calls must follow kColumnOrder.
void ComputeColumn(const ProjectModel& m, int j, const std::array<long double, 6>& Q1,
                   const std::array<long double, 6>& Q2, TwoMassState& st, StringGrid& g) {
  const long double H1 = m.StoreyHeight[1], H2 = m.StoreyHeight[2];
  const int D = kDriftDenominators[static_cast<size_t>(j - 1)];
  const size_t J = static_cast<size_t>(j);
  st.m1 = R2(FirstFloorLevelWeight(m) / 9.80665L);
  st.m2 = R2(UpperLevelWeight(m) / 9.80665L);
  const long double m1 = st.m1, m2 = st.m2;
  const long double d1 = R3(H1 / D), d2 = R3(H2 / D);
  if (d1 > 0) st.K1 = Q1[J] / d1;
  if (d2 > 0) st.K2 = Q2[J] / d2;
  st.K1 = R0(st.K1);
  st.K2 = R0(st.K2);
  const long double K1 = st.K1, K2 = st.K2;
  // These are the roots of m1·m2·ω⁴ − (K2·m1 + (K1+K2)·m2)·ω² + K1·K2 = 0, for storey springs K1
  // and K2 with m1 below and m2 above.
  if (m1 > 0 && m2 > 0) {
    const long double B = K2 * m1 + (K1 + K2) * m2;
    const long double S = sqrtl(B * B - 4 * K1 * K2 * m1 * m2);
    st.wa2 = (B - S) / (2 * m1 * m2);
    st.wb2 = (B + S) / (2 * m1 * m2);
  }
  // The smaller root is the first mode.
  const long double w2 = st.wb2 <= st.wa2 ? st.wb2 : st.wa2;
  const std::string noStiffness = "2階の剛性 K2 が 0 の";
  // The mode ratio y2/y1 comes from (K1+K2 − m1·ω²)·y1 = K2·y2; a K2 of 0 stops the direction with
  // NoScore.
  const long double beta = R2(Divide(m1 * w2 - (K1 + K2), -K2, noStiffness));
  const long double y1 = R3(H1 / D);
  const long double y2 = R3(beta * y1);
  const long double sumMy = m1 * y1 + m2 * y2;
  const long double sumMy2 = m1 * (y1 * y1) + m2 * (y2 * y2);
  const std::string noDisplacement = "代表変位が 0 になる";
  // Mus = (Σm·y)²/Σm·y² and Δs = Σm·y²/Σm·y. With m1 = m2 = 10, y1 = 0.02 and y2 = 0.04, Σm·y =
  // 0.6 and Σm·y² = 0.02, which gives Mus = 18 and Δs ≈ 0.033.
  st.Mus = R2(Divide(sumMy * sumMy, sumMy2, noDisplacement));
  const long double ds = R2(Divide(sumMy2, sumMy, noDisplacement));
  // When Δs is not positive, Ks, Ts, Qd and Df keep the previous column's values.
  if (ds > 0) {
    st.Ks = R0(Q1[J] / ds);
    // A secant stiffness of 0 keeps the period of the column before.
    if (st.Ks > 0) st.Ts = 6.28L * sqrtl(st.Mus / st.Ks);
    st.Qd = Q1[2];
    if (j == 2) st.dd = ds;
    // Df = Δs·Qd / (Δd·Qs); in the 1/120 column Δs is Δd and Q1[2] is Qd, so Df is 1 there.
    st.Df = R2(Divide(ds * st.Qd, st.dd * Q1[J], "1/120 の代表変位 Δd が 0 の"));
  }
  // An initial 0 left by a skipped first column also becomes 1.
  if (st.Df < 1) st.Df = 1;
  // Hs is the mean of the floor-level heights H1 and H1 + H2, weighted by mass times mode
  // displacement.
  const long double Hs = Divide(m2 * y2 * (H1 + H2) + m1 * y1 * H1, m2 * y2 + m1 * y1, noDisplacement);
  st.s = CalcDemandSpectrum(st.Ts, st.Df, m.SoilType, m.ZoneFactorZ, kTwoStoreyP);
  const SpectrumValues& s = st.s;
  const long double Qns = R2(st.Mus * s.Sas);
  // Q1[J] appears twice: as the storey-1 strength in row 1 and as Qs in row 13.
  const std::array<long double, 30> shown = {Q1[J], Q2[J], d1,    d2,     K1,  K2,     w2,    beta,  y1,  y2,
                                             st.Mus, ds,    Q1[J], st.Ks,  st.Ts, st.Qd, st.dd, st.Df, s.h, s.Fh,
                                             Hs,    s.Sos, s.gv,  s.Tu,   s.Gs,  s.p,   s.q,   s.Sas, s.Sds, Qns};
  for (size_t r = 0; r < shown.size(); ++r) g.SetCell(j, static_cast<int>(r) + 1, FormatFloat(kMasks[r], shown[r]));
  // No response displacement (a period of 0): no drift angle to show.
  g.SetCell(j, 31, s.Sds > 0 ? FormatFloat("0", Hs / s.Sds) : "");
}

struct StoreyVerdict {
  long double bs = 0, Bs = 0, Ps = 0, P = 0, Qs = 0, score = 0;
  bool evaluated = false;
};

// The per-storey evaluation at 1/30; [0] storey 1, [1] storey 2.
std::array<StoreyVerdict, 2> EvaluateStoreys(const ProjectModel& m, const TwoMassState& st,
                                             const std::array<long double, 6>& Q1,
                                             const std::array<long double, 6>& Q2) {
  // Reads the state the last column left; kColumnOrder ends with 1/30, so Mus and the spectrum are
  // those at 1/30.
  const long double m1 = st.m1, m2 = st.m2, Z = m.ZoneFactorZ;
  const SpectrumValues& s = st.s;
  const long double alpha = m2 / (m1 + m2);
  const long double Hb = (m.MaxHeight + m.EavesHeight) / 2;
  std::array<StoreyVerdict, 2> v;
  // With 0 < alpha < 1, alpha² is below √alpha, so storey 1's bs is at most 1 and storey 2's bs at
  // least 1. For alpha = 0.5 the bracket is 0.25 − 0.707 ≈ −0.457.
  v[0].bs = 1 + ((alpha * alpha - sqrtl(alpha)) * 0.03L * 2 * Hb * (m1 + m2)) / ((0.09L * Hb + 1) * m1);
  v[1].bs = 1 + ((sqrtl(alpha) - alpha * alpha) * 0.03L * 2 * Hb * (m1 + m2)) / ((0.09L * Hb + 1) * m2);
  v[0].Bs = s.p * s.q * st.Mus * v[0].bs / (m1 + m2);
  v[1].Bs = s.p * s.q * st.Mus * v[1].bs / (m1 + m2);
  v[0].Ps = s.Sos * s.Gs * Z * m1 * s.Fh * v[0].Bs;
  v[1].Ps = s.Sos * s.Gs * Z * m2 * s.Fh * v[1].Bs;
  // Storey 2 carries only its own level, and storey 1 carries both levels.
  v[1].P = v[1].Ps;
  v[0].P = v[0].Ps + v[1].Ps;
  v[1].Qs = Q2[4];
  v[0].Qs = Q1[4];
  for (StoreyVerdict& sv : v) {
    sv.evaluated = true;
    // Qs/P is cut to two decimals, not rounded: Qs = 45 and P = 30 give Trunc(150)/100 = 1.50. A P
    // of 0 or less scores 0.
    sv.score = sv.P > 0 ? static_cast<long double>(Trunc(sv.Qs * 100 / sv.P)) / 100 : 0;
  }
  return v;
}

void WriteStoreyTable(StringGrid& g, const std::array<StoreyVerdict, 2>& v) {
  ShapeGrid(g, 8, 3, 0);
  const std::array<const char*, 8> headings = {"階", "bsi", "Bsi", "Psi", "Pi", "Qsi", "評点", "評価"};
  for (int c = 0; c < 8; ++c) g.SetCell(c, 0, headings[static_cast<size_t>(c)]);
  for (int row = 1; row <= 2; ++row) {
    const int storey = 3 - row;  // storey 2 above storey 1
    const StoreyVerdict& sv = v[static_cast<size_t>(storey - 1)];
    g.SetCell(0, row, IntToStr(storey));
    // Without an evaluation the bs..P cells are not written; Qs, the score of 0 and NG still are.
    if (sv.evaluated) {
      const std::array<long double, 4> shown = {sv.bs, sv.Bs, sv.Ps, sv.P};
      for (int c = 1; c <= 4; ++c) g.SetCell(c, row, F2(shown[static_cast<size_t>(c - 1)]));
    }
    g.SetCell(5, row, F2(sv.Qs));
    g.SetCell(6, row, F2(sv.score));
    g.SetCell(7, row, sv.score < 1 ? "NG" : "OK");
  }
}

// Why the direction cannot be evaluated at all, or "" when it can.
std::string MissingInput(const ProjectModel& m, const std::array<long double, 6>& Q1,
                         const std::array<long double, 6>& Q2) {
  // Only the strengths at j = 1..4 are needed, and !(x > 0) also catches NaN. The first failing
  // check is the one reported.
  for (int storey = 1; storey <= 2; ++storey)
    for (int j = 1; j <= 4; ++j)
      if (!((storey == 1 ? Q1 : Q2)[static_cast<size_t>(j)] > 0)) return StoreyName(storey) + "にCLT壁の耐力がない";
  // The weights are tested after the same R2 rounding that ComputeColumn applies, so a weight that
  // rounds to 0.00 is reported here.
  if (!(R2(FirstFloorLevelWeight(m) / 9.80665L) > 0)) return "1階床レベルの重量 W1 が 0 の";
  if (!(R2(UpperLevelWeight(m) / 9.80665L) > 0)) return "2階（上部）の重量 W2 が 0 の";
  if (!(m.StoreyHeight[1] > 0)) return "1F階高が 0 の";
  if (!(m.StoreyHeight[2] > 0)) return "2F階高が 0 の";
  return "";
}

}  // namespace

void CalcResponseTwoStorey(ProjectModel& m, int dir) {
  if (m.StoreyCount != 2) return;
  const std::array<long double, 6> Q1 = StoreyLoads(m, 1, dir), Q2 = StoreyLoads(m, 2, dir);
  StringGrid& g = m.Results.Grid(kResponseGrid[static_cast<size_t>(dir)]);
  WriteResponseHeadings(g, kLabels);

  // The note is cleared first so that a reason from an earlier run does not remain.
  std::string& note = m.Results.LimitStrength.TwoStoreyNote[static_cast<size_t>(dir)];
  note.clear();
  std::array<StoreyVerdict, 2> verdicts;
  // Filled before the try so that the per-storey table shows the 1/30 strengths even when the
  // direction is not scored.
  verdicts[0].Qs = Q1[4];
  verdicts[1].Qs = Q2[4];
  try {
    const std::string missing = MissingInput(m, Q1, Q2);
    if (!missing.empty()) throw NoScore(missing);
    TwoMassState st;
    // The order matters: the 1/120 column sets Δd, and the 1/30 column runs last so that
    // EvaluateStoreys reads its state.
    for (int j : kColumnOrder) ComputeColumn(m, j, Q1, Q2, st, g);
    verdicts = EvaluateStoreys(m, st, Q1, Q2);
  } catch (const NoScore& e) {
    note = NoScoreNote(dir, e.what());
    // Clears every value cell, including columns written before NoScore was raised.
    for (int j = 1; j <= 4; ++j)
      for (int r = 1; r <= 31; ++r) g.SetCell(j, r, "");
  }
  // Set whether or not the direction was scored.
  m.Results.LimitStrength.PerStoreyTableShown[static_cast<size_t>(dir)] = true;
  WriteStoreyTable(m.Results.Grid(kStoreyGrid[static_cast<size_t>(dir)]), verdicts);
}

}  // namespace clt
