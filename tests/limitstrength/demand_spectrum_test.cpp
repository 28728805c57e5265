// The demand spectrum at the bounds of its branches, for each soil type.
#include <gtest/gtest.h>

#include "limitstrength/DemandSpectrum.h"
#include "platform/Numbers.h"

namespace clt::limit {
namespace {

// One check of a branch bound: a period Ts and a soil type, with the expected Sos, Gs and p
// written as the "0.00" format prints them.
struct BoundCase {
  int soil;
  long double Ts;
  const char *Sos, *Gs, *p;  // shown with "0.00"
};

class SpectrumBounds : public ::testing::TestWithParam<BoundCase> {};

// Only Ts and the soil type vary between cases. The other arguments are fixed at 1, 1.0 and
// kOneStoreyP.
TEST_P(SpectrumBounds, BranchesMeetAtTheirBounds) {
  const BoundCase& c = GetParam();
  const SpectrumValues s = CalcDemandSpectrum(c.Ts, 1, c.soil, 1.0L, kOneStoreyP);
  EXPECT_EQ(FormatFloat("0.00", s.Sos), c.Sos);
  EXPECT_EQ(FormatFloat("0.00", s.Gs), c.Gs);
  EXPECT_EQ(FormatFloat("0.00", s.p), c.p);
}

// For soil 1, Sos rises from 5.60 at 0.08 to 8.00 at 0.16, and Gs starts to fall after 0.576. For
// soils 2 and 3, Gs reaches 2.03 and 2.70 at 0.864 and 1.152, while Sos falls so that Sos × Gs
// stays near 12, e.g. 5.93 × 2.03.
INSTANTIATE_TEST_SUITE_P(EachSoil, SpectrumBounds,
                         ::testing::Values(BoundCase{1, 0.08L, "5.60", "1.50", "0.90"},
                                           BoundCase{1, 0.16L, "8.00", "1.50", "0.80"},
                                           BoundCase{1, 0.575L, "8.00", "1.50", "0.80"},
                                           BoundCase{1, 0.576L, "8.00", "1.50", "0.80"},
                                           BoundCase{1, 0.63L, "8.00", "1.37", "0.80"},
                                           BoundCase{1, 0.64L, "8.00", "1.35", "0.80"},
                                           BoundCase{2, 0.64L, "8.00", "1.50", "0.80"},
                                           BoundCase{2, 0.864L, "5.93", "2.03", "0.80"},
                                           BoundCase{2, 1.5L, "3.41", "2.03", "0.80"},
                                           BoundCase{3, 0.64L, "8.00", "1.50", "0.80"},
                                           BoundCase{3, 1.152L, "4.44", "2.70", "0.80"},
                                           BoundCase{3, 2.0L, "2.56", "2.70", "0.80"}));

// Periods at or beyond Tu are skipped, so the product is checked only from 0.64 up to Tu. It is
// checked to 1e-12 in double.
TEST(DemandSpectrum, BedrockTimesSoilIsTwelveBetweenTheCornerPeriods) {
  for (int soil : {2, 3})
    for (long double Ts : {0.64L, 0.7L, 0.8L, 0.86L, 1.0L, 1.15L}) {
      const SpectrumValues s = CalcDemandSpectrum(Ts, 1, soil, 1.0L, kOneStoreyP);
      if (Ts >= s.Tu) continue;
      EXPECT_NEAR(static_cast<double>(s.Sos * s.Gs), 12.0, 1e-12) << soil << " " << static_cast<double>(Ts);
    }
}

// At Ts 0.5, soil 1 reports gv and Tu as 0.00. Soils 2 and 3 report the plateau Gs values and the
// corner periods used in the bound cases.
TEST(DemandSpectrum, SoilConstantsAsShown) {
  struct Case {
    int soil;
    const char *gv, *Tu;
  };
  for (const Case& c : {Case{1, "0.00", "0.00"}, Case{2, "2.03", "0.86"}, Case{3, "2.70", "1.15"}}) {
    const SpectrumValues s = CalcDemandSpectrum(0.5L, 1, c.soil, 1.0L, kOneStoreyP);
    EXPECT_EQ(FormatFloat("0.00", s.gv), c.gv);
    EXPECT_EQ(FormatFloat("0.00", s.Tu), c.Tu);
  }
}

// The storey constant changes p at Ts 0.16 from 0.80 to 0.85. At 0.08 with two storeys, p is
// 0.925. Changing the second argument from 1 to 4 raises h from 0.05 to 0.15.
TEST(DemandSpectrum, DampingAndPeriodFactorOfEachBuilding) {
  const SpectrumValues one = CalcDemandSpectrum(0.16L, 1, 2, 1.0L, kOneStoreyP);
  EXPECT_EQ(FormatFloat("0.0000", one.h), "0.0500");
  EXPECT_EQ(FormatFloat("0.0000", one.Fh), "1.0000");
  EXPECT_EQ(FormatFloat("0.00", one.p), "0.80");
  const SpectrumValues two = CalcDemandSpectrum(0.16L, 1, 2, 1.0L, kTwoStoreyP);
  EXPECT_EQ(FormatFloat("0.00", two.p), "0.85");
  EXPECT_EQ(FormatFloat("0.000", CalcDemandSpectrum(0.08L, 1, 2, 1.0L, kTwoStoreyP).p), "0.925");
  EXPECT_EQ(FormatFloat("0.0000", CalcDemandSpectrum(0.5L, 4, 2, 1.0L, kTwoStoreyP).h), "0.1500");
}

// The check is exact, so Sas must be rounded to 8.64 before Sds is formed. Sds is (Ts / 6.28)² ×
// Sas.
TEST(DemandSpectrum, ResponseAccelerationIsRoundedBeforeTheDisplacement) {
  // 8.0 x 1.5 x 1.0 x 0.8 x 1.0 x 0.9 = 8.64; Sds from the rounded Sas.
  const SpectrumValues s = CalcDemandSpectrum(0.5L, 1, 2, 0.9L, kOneStoreyP);
  EXPECT_EQ(s.Sas, StrToFloat("8.64"));
  EXPECT_EQ(s.Sds, (0.5L / 6.28L) * (0.5L / 6.28L) * s.Sas);
}

}  // namespace
}  // namespace clt::limit
