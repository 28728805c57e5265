// Response of a one-storey building in one direction: equivalent period and damping at each
// drift angle, the demand spectrum, the required shear, and the score at 1/30 with its verdict.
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

// What differs between the X and the Y routine.
struct OneStoreyControls {
  const char* Grid;
  const char* ScoreEdit;
  const char* VerdictEdit;
  const char* ButtonCaption;
};
constexpr std::array<OneStoreyControls, 2> kControls = {{
    {"StringGrid65", "Edit1", "Edit2", "評価(X方向)"},
    {"StringGrid66", "Edit3", "Edit4", "評価(Y方向)"},
}};

const std::vector<const char*> kLabels = {"Mus", "Δs", "Qs",  "Ks", "Ts", "Qd",  "Δd",  "Df",  "h",   "Fh",
                                          "Sos", "gv", "Tu", "Gs", "p",  "q",   "Sas", "Sds", "Qns", "Rad"};

// Columns 1/200 .. 1/30 of the response table; returns Qn30, the required
// shear at 1/30.
long double WriteColumns(const ProjectModel& m, const std::array<long double, 6>& Q, StringGrid& g) {
  const long double W = UpperLevelWeight(m);
  const long double H = m.StoreyHeight[1];
  long double Ks = 0, Ts = 0, Qn30 = 0;
  for (int j = 1; j <= 4; ++j) {
    const long double Qj = Q[static_cast<size_t>(j)];
    const long double Mus = R3(W / 9.80665L);
    const long double ds = R2(H / kDriftDenominators[static_cast<size_t>(j - 1)]);
    if (ds > 0) Ks = R0(Qj / ds);
    // A secant stiffness of 0 keeps the period of the column before.
    if (Ks > 0) Ts = 6.28L * sqrtl(Mus / Ks);
    const long double Qd = Q[2];
    const long double dd = H / 120;
    long double Df = R2(Divide(ds * Qd, dd * Qj, "1F階高または耐力が 0 の"));
    if (Df < 1) Df = 1;
    const SpectrumValues s = CalcDemandSpectrum(Ts, Df, m.SoilType, m.ZoneFactorZ, kOneStoreyP);
    const long double Qns = R2(Mus * s.Sas);
    if (j == 4) Qn30 = Qns;
    const std::array<long double, 19> shown = {Mus, ds,   Qj,  Ks,  Ts,  Qd,  dd,  Df,    s.h,  s.Fh,
                                               s.Sos, s.gv, s.Tu, s.Gs, s.p, s.q, s.Sas, s.Sds, Qns};
    for (size_t r = 0; r < shown.size(); ++r)
      g.SetCell(j, static_cast<int>(r) + 1, FormatFloat(r == 3 ? "0" : "0.00", shown[r]));  // Ks whole
    // No response displacement (a period of 0): no drift angle to show.
    g.SetCell(j, 20, s.Sds > 0 ? FormatFloat("0", H / s.Sds) : "");
  }
  return Qn30;
}

// Why the direction cannot be scored at all, or "" when it can.
std::string MissingInput(const ProjectModel& m, const std::array<long double, 6>& Q) {
  for (int j = 1; j <= 4; ++j)
    if (!(Q[static_cast<size_t>(j)] > 0)) return "1階にCLT壁の耐力がない";
  if (!(R3(UpperLevelWeight(m) / 9.80665L) > 0)) return "建物の重量 W が 0 の";
  if (!(m.StoreyHeight[1] > 0)) return "1F階高が 0 の";
  return "";
}

}  // namespace

void CalcResponseOneStorey(ProjectModel& m, int dir) {
  if (m.StoreyCount != 1) return;
  const OneStoreyControls& ctl = kControls[static_cast<size_t>(dir)];
  LimitStrengthValues& v = m.Results.LimitStrength;
  const std::array<long double, 6> Q = StoreyLoads(m, 1, dir);
  StringGrid& g = m.Results.Grid(ctl.Grid);
  WriteResponseHeadings(g, kLabels);

  long double score = 0;
  std::string& note = v.OneStoreyNote[static_cast<size_t>(dir)];
  note.clear();
  try {
    const std::string missing = MissingInput(m, Q);
    if (!missing.empty()) throw NoScore(missing);
    const long double Qn30 = R2(WriteColumns(m, Q, g));
    score = Divide(R2(Q[4]), Qn30, "必要耐力 Qns が 0 の");
  } catch (const NoScore& e) {
    note = NoScoreNote(dir, e.what());
    score = 0;
    for (int j = 1; j <= 4; ++j)
      for (int r = 1; r <= 20; ++r) g.SetCell(j, r, "");
  }

  (dir == 0 ? v.Button1Caption : v.Button2Caption) = ctl.ButtonCaption;
  (dir == 0 ? v.Button1Enabled : v.Button2Enabled) = true;
  m.Results.Edits[ctl.ScoreEdit] = {FormatFloat("0.00", static_cast<long double>(Trunc(score * 100)) / 100), {}};
  const bool ok = score >= 1;
  m.Results.Edits[ctl.VerdictEdit] = {ok ? "OK" : "NG", ok ? TColor{colors::clLime} : TColor{colors::clYellow}};
}

}  // namespace clt
