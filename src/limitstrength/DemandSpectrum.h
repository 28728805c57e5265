// The demand spectrum of the response calculation, shared by the one- and two-storey buildings:
// damping, bedrock spectrum, soil amplification, the factors p and q, response acceleration and
// displacement for one equivalent period.
#pragma once

namespace clt::limit {

// The factor p by period: 1 - Slope * Ts / 0.16 up to Ts = 0.16, Plateau beyond.
struct PeriodFactor {
  long double Slope, Plateau;
};
constexpr PeriodFactor kOneStoreyP = {0.2L, 0.8L};
constexpr PeriodFactor kTwoStoreyP = {0.15L, 0.85L};

struct SpectrumValues {
  long double h = 0, Fh = 0, Sos = 0, gv = 0, Tu = 0, Gs = 0, p = 0, q = 0;
  long double Sas = 0;  // rounded to "0.00"
  long double Sds = 0;  // from the rounded Sas
};

// Ts in seconds, unrounded; Df at least 1; soil type 1..3; Z the zone factor.
SpectrumValues CalcDemandSpectrum(long double Ts, long double Df, int soilType, long double Z, PeriodFactor pf);

}  // namespace clt::limit
