/*
 * Computes the demand spectrum for one equivalent period in a single pass, each factor feeding the
 * next, up to the rounded Sas and the Sds taken from it.
 */
#include "limitstrength/DemandSpectrum.h"

#include <cmath>

#include "limitstrength/LimitTables.h"

namespace clt::limit {

SpectrumValues CalcDemandSpectrum(long double Ts, long double Df, int soilType, long double Z, PeriodFactor pf) {
  SpectrumValues s;
  // Example: Df = 4 gives h = 0.2 * (1 - 0.5) + 0.05 = 0.15, and then Fh = 1.5 / 2.5 = 0.6.
  s.h = 0.2L * (1 - 1 / sqrtl(Df)) + 0.05L;
  s.Fh = 1.5L / (1 + 10 * s.h);
  if (Ts < 0.16L)
    s.Sos = 3.2L + 30 * Ts;
  else if (Ts < 0.64L)
    s.Sos = 8.0L;
  else
    s.Sos = 5.12L / Ts;
  if (soilType == 2) s.gv = 2.025L;
  if (soilType == 3) s.gv = 2.7L;
  // Soil type 2 gives Tu = 0.864 and soil type 3 gives Tu = 1.152; soil type 1 keeps gv and Tu at
  // 0, and its Gs branch uses neither.
  s.Tu = 0.64L * s.gv / 1.5L;
  if (soilType == 1) {
    if (Ts < 0.576L)
      s.Gs = 1.5L;
    else if (Ts < 0.64L)
      s.Gs = 0.864L / Ts;
    else
      s.Gs = 1.35L;
  } else {
    if (Ts < 0.64L)
      s.Gs = 1.5L;
    else if (Ts < s.Tu)
      s.Gs = (Ts / 0.64L) * 1.5L;
    else
      s.Gs = s.gv;
  }
  s.p = Ts <= 0.16L ? 1 - pf.Slope * Ts / 0.16L : pf.Plateau;
  s.q = 1.0L;
  s.Sas = R2(s.Sos * s.Gs * s.Fh * s.p * s.q * Z);
  s.Sds = (Ts / 6.28L) * (Ts / 6.28L) * s.Sas;
  return s;
}

}  // namespace clt::limit
