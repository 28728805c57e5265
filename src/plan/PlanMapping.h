// How plan units become device pixels: the plan editor's two zooms, the
// balance plans of the verification window and the printed sheets draw the
// same layers through one value.
#pragma once

#include <cmath>

namespace clt {

// Which set of design constants (pen widths, label offsets, insets) a layer
// drawer uses beside the mapping: each view of a layer was designed on its
// own, so those do not follow from the scale. A drawer that has no constants
// for a detail draws nothing.
enum class PlanDetail { None, Editor100, Editor200, Sheet };

struct PlanMapping {
  enum class Rounding { Round, Trunc };
  // device = rounding(((p - Origin) * Scale + Offset) * Factor), per axis,
  // evaluated in that order (extended precision results depend on it).
  long double Scale = 1.0L;
  long double OriginX = 0.0L, OriginY = 0.0L;
  long double OffsetX = 0.0L, OffsetY = 0.0L;
  long double Factor = 1.0L;  // page scale factor k of a printed sheet
  Rounding Rule = Rounding::Round;
  PlanDetail Detail = PlanDetail::Editor100;

  int X(long double p) const { return Apply(((p - OriginX) * Scale + OffsetX) * Factor); }
  int Y(long double p) const { return Apply(((p - OriginY) * Scale + OffsetY) * Factor); }
  // A length in plan units (no origin or offset).
  int Length(long double d) const { return Apply(d * Scale * Factor); }
  // A fixed position or offset given in page units: Trunc(d * k).
  int Page(long double d) const { return static_cast<int>(std::truncl(d * Factor)); }

 private:
  int Apply(long double v) const {
    // Round: to nearest, halves to even (the current rounding mode).
    return static_cast<int>(Rule == Rounding::Round ? std::nearbyintl(v) : std::truncl(v));
  }
};

// The plan editor at 100 % (identity) and 200 % (2(x - 72) + 144,
// 2(y - 36) + 72). Any other zoom maps as 100 % with no detail, so the
// layer drawers draw nothing for it.
inline PlanMapping EditorMapping(int zoom) {
  PlanMapping m;
  if (zoom == 200) {
    m.Scale = 2.0L;
    m.OriginX = 72.0L;
    m.OriginY = 36.0L;
    m.OffsetX = 144.0L;
    m.OffsetY = 72.0L;
    m.Detail = PlanDetail::Editor200;
  } else if (zoom != 100) {
    m.Detail = PlanDetail::None;
  }
  return m;
}

// Offsets of a printed plan frame, in page units.
struct SheetFrame {
  long double Ex, Ey;
};
// Frame A: input-plan and centre-of-gravity sheets; frame B: centre-of-
// rigidity and torsional-stiffness sheets. Some labels of the post and wall
// plan use Ey 449.692 on frame A.
inline constexpr SheetFrame kSheetFrameA{56.38L, 449.69L};
inline constexpr SheetFrame kSheetFrameB{154.38L, 1100.0L};

// A printed sheet: page = Round((p * 2.846 + E) * k), 2.846 being the
// sheet's 102.46 page units per module over 36 plan units.
inline PlanMapping SheetMapping(const SheetFrame& frame, long double k) {
  PlanMapping m;
  m.Scale = 2.846L;
  m.OffsetX = frame.Ex;
  m.OffsetY = frame.Ey;
  m.Factor = k;
  m.Detail = PlanDetail::Sheet;
  return m;
}

}  // namespace clt
