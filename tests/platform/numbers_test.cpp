/*
 * Fixes how the number helpers behave. FormatFloat rounds a long double to a mask of zeros with
 * halves going away from zero, and RoundToMask gives back the value that the formatted text reads
 * as. The Str-to parsers accept only plain decimal text and leave their output untouched on
 * failure. RoundHalfEven and Trunc turn values into int64 or throw range_error when there is none.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace clt {
namespace {

// One row of the table: the mask, the value and the exact text FormatFloat must return for them.
struct FormatCase {
  const char* mask;
  long double value;
  const char* expected;
};

class FormatFloatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, Formats) {
  const FormatCase& c = GetParam();
  // The value is cast to double only for the failure message; FormatFloat itself gets the full
  // long double.
  EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << static_cast<double>(c.value);
}

// Each FormatCase runs as its own test, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFloatTest,
    ::testing::Values(
        // Decimal ties whose binary value lies just below the tie round up.
        FormatCase{"0.00", 0.285L, "0.29"}, FormatCase{"0.00", 2.025L, "2.03"},
        FormatCase{"0.000", 2.9L / 200, "0.015"}, FormatCase{"0.00", -1.005L, "-1.01"},
        // The value is taken to 18 digits first: the 80-bit neighbour just
        // below 1.5 counts as 1.5.
        FormatCase{"0", 1.5L - std::ldexp(1.0L, -63), "2"},
        // Halves away from zero at every mask width.
        FormatCase{"0", 0.5L, "1"}, FormatCase{"0", 2.5L, "3"}, FormatCase{"0", -2.5L, "-3"},
        FormatCase{"0.0", 0.25L, "0.3"}, FormatCase{"0.0000", 0.00005L, "0.0001"},
        FormatCase{"0.0", 0.249L, "0.2"},
        // Carry through every digit.
        FormatCase{"0.00", 9.995L, "10.00"}, FormatCase{"0", 999.5L, "1000"},
        // Zero and values rounding to zero show no sign.
        FormatCase{"0.00", 0.0L, "0.00"}, FormatCase{"0", -0.0L, "0"},
        FormatCase{"0.00", -0.001L, "0.00"}, FormatCase{"0.0", -0.04L, "0.0"},
        FormatCase{"0.000", 1e-30L, "0.000"},
        // Large values, padding and the integer-digit minimum.
        FormatCase{"0.00", 1234567.891L, "1234567.89"},
        FormatCase{"0", 1e20L, "100000000000000000000"}, FormatCase{"0.000", 12.0L, "12.000"},
        FormatCase{"00.0", 1.25L, "01.3"},
        FormatCase{"0.00", std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        FormatCase{"0", -std::numeric_limits<long double>::infinity(), "-INF"}));

TEST(FormatFloat, RejectsUnknownMasks) {
  // Each mask here has no digit on one side of the point, has nothing at all, or holds a character
  // other than zeros and one point.
  for (const char* mask : {"", ".00", "0.", "#.##", "0,00", "0.0a"})
    EXPECT_THROW(FormatFloat(mask, 1.0L), std::invalid_argument) << mask;
}

TEST(RoundToMask, ReadsTheRoundedTextBack) {
  // 0.285 lies just below the tie in binary, yet the rounded value must equal the parsed "0.29",
  // not a neighbour of it.
  EXPECT_EQ(RoundToMask("0.00", 0.285L), StrToFloat("0.29"));
  EXPECT_EQ(RoundToMask("0.000", 2.9L / 200), StrToFloat("0.015"));
  // Formatting a rounded value again must give the same text, or later
  // steps would drift from what is shown.
  for (const char* mask : {"0", "0.0", "0.00", "0.000"})
    for (int i = -20000; i <= 20000; i += 7) {
      // Steps of 7 from -20000 to 20000 give about 5700 values per mask, between roughly -20.06
      // and 20.06.
      long double v = i / 997.0L;
      std::string shown = FormatFloat(mask, v);
      // Formatting the rounded value must reproduce the first text exactly.
      EXPECT_EQ(FormatFloat(mask, RoundToMask(mask, v)), shown) << mask << " " << i;
    }
}

TEST(StrToFloat, ParsesToTheNearestExtendedValue) {
  struct {
    const char* text;
    long double value;
  } cases[] = {{"0", 0.0L},          {"-1.5", -1.5L},      {"+2.25", 2.25L},   {".5", 0.5L},
               {"5.", 5.0L},         {"1e3", 1000.0L},     {"1.5E-2", 0.015L}, {"0.285", 0.285L},
               {"2.025", 2.025L},    {"007", 7.0L},        {"1e-5000", 0.0L},
               {"123456789012345678901234567890", 123456789012345678901234567890.0L}};
  // "1e-5000" underflows to zero and is accepted, while "1e5000" overflows and is refused in the
  // next test.
  for (auto& c : cases) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
}

TEST(StrToFloat, RefusesWhatIsNotANumber) {
  for (const char* text : {"", " ", " 1", "1 ", "abc", "1.2.3", "1e", "e5", ".", "-", "+-1", "0x10",
                           "inf", "nan", "1,5", "1e5000", "1e+", "١"}) {
    // 42 is a sentinel: a failed parse must leave the output as it was.
    long double out = 42.0L;
    EXPECT_FALSE(TryStrToFloat(text, out)) << text;
    EXPECT_EQ(out, 42.0L) << "output changed on failure: " << text;
    try {
      StrToFloat(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const ETextNotNumber& e) {
      // The message quotes the input as given, and Text carries the same string.
      EXPECT_EQ(std::string(e.what()), "「" + std::string(text) + "」は数値ではありません");
      EXPECT_EQ(e.Text, text);
    }
  }
}

TEST(StrToInt, AcceptsSignedDecimalsWithin32Bits) {
  struct {
    const char* text;
    int32_t value;
  } cases[] = {{"0", 0}, {"-0", 0}, {"+7", 7}, {"0012", 12}, {"2147483647", 2147483647},
               {"-2147483648", INT32_MIN}};
  // Leading zeros and "-0" are accepted, and both int32 bounds parse.
  for (auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusesOtherTexts) {
  for (const char* text : {"", "+", "-", " 1", "1 ", "1.0", "12a", "0x1F", "$1F", "2147483648",
                           "-2147483649", "99999999999999999999", "1e3"}) {
    int32_t out = 42;
    EXPECT_FALSE(TryStrToInt(text, out)) << text;
    EXPECT_EQ(out, 42);
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const ETextNotNumber& e) {
      EXPECT_EQ(std::string(e.what()), "「" + std::string(text) + "」は整数ではありません");
      EXPECT_EQ(e.Text, text);
    }
  }
}

TEST(IntToStr, WritesPlainDecimals) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-36), "-36");
  // INT64_MIN is the one int64 whose negation overflows, so its text is checked on its own.
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
  struct {
    long double v;
    int64_t expected;
  } cases[] = {{0.5L, 0},  {1.5L, 2},   {2.5L, 2},       {-0.5L, 0},      {-1.5L, -2},
               {-2.5L, -2}, {2.4999L, 2}, {2.5000001L, 3}, {-2.5000001L, -3}, {1e18L, 1000000000000000000}};
  // 1e18 is exact in long double and within int64, unlike the 1e19 refused below.
  for (auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.expected) << static_cast<double>(c.v);
}

TEST(Trunc, CutsTowardZero) {
  EXPECT_EQ(Trunc(2.9L), 2);
  EXPECT_EQ(Trunc(-2.9L), -2);
  EXPECT_EQ(Trunc(-0.1L), 0);
}

TEST(RoundingToInteger, RefusesValuesWithoutAnInteger) {
  // 1e19 is above INT64_MAX (about 9.22e18), so like NaN and infinity it has no int64 result.
  for (long double v : {std::numeric_limits<long double>::quiet_NaN(),
                        std::numeric_limits<long double>::infinity(), 1e19L, -1e19L}) {
    EXPECT_THROW(RoundHalfEven(v), std::range_error);
    EXPECT_THROW(Trunc(v), std::range_error);
  }
}

TEST(Numbers, IgnoreTheProcessLocale) {
  // The name is copied into a string because the pointer setlocale returns may be overwritten by
  // the next call.
  std::string old = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 not installed (scripts/test.sh generates it)";
  std::string f = FormatFloat("0.00", 1234.565L);
  long double a = 0, b = 0;
  bool parsedDot = TryStrToFloat("1.5", a);
  bool parsedComma = TryStrToFloat("1,5", b);
  // The old locale is restored before any check, so later tests run under it whatever these checks
  // find.
  std::setlocale(LC_ALL, old.c_str());
  // The point stays a dot although de_DE writes decimals with a comma.
  EXPECT_EQ(f, "1234.57");
  EXPECT_TRUE(parsedDot);
  EXPECT_EQ(a, 1.5L);
  EXPECT_FALSE(parsedComma);
}

}  // namespace
}  // namespace clt
