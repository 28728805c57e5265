// How plan units become device pixels: the plan editor's two zooms, the
// balance plans of the verification window and the printed sheets draw the
// same layers through one value.
#pragma once

#include <cmath>

namespace clt {

struct PlanMapping {
  enum class Rounding { Round, Trunc };
  // device = rounding((p - Origin) * Scale + Offset), per axis.
  long double Scale = 1.0L;
  long double OriginX = 0.0L, OriginY = 0.0L;
  long double OffsetX = 0.0L, OffsetY = 0.0L;
  Rounding Rule = Rounding::Round;

  int X(long double p) const { return Apply((p - OriginX) * Scale + OffsetX); }
  int Y(long double p) const { return Apply((p - OriginY) * Scale + OffsetY); }
  // A length (no origin or offset).
  int Length(long double d) const { return Apply(d * Scale); }

 private:
  int Apply(long double v) const {
    // Round: to nearest, halves to even (the current rounding mode).
    return static_cast<int>(Rule == Rounding::Round ? std::nearbyintl(v) : std::truncl(v));
  }
};

// The plan editor at 100 % (identity) and 200 % (2(x - 72) + 144,
// 2(y - 36) + 72).
inline PlanMapping EditorMapping(int zoom) {
  PlanMapping m;
  if (zoom == 200) {
    m.Scale = 2.0L;
    m.OriginX = 72.0L;
    m.OriginY = 36.0L;
    m.OffsetX = 144.0L;
    m.OffsetY = 72.0L;
  }
  return m;
}

}  // namespace clt
