// Number formatting and parsing with the rules the whole system relies on.
// Independent of the process locale.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace clt {

// The one conversion error: raised by every text-to-number conversion that
// fails. Its message names the offending text.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& msg) : std::runtime_error(msg) {}
};

// The error of StrToFloat and StrToInt themselves: a text that is no number,
// with no field named. Callers that know the field say so in an
// EConvertError of their own; "NAN" and "INF" are results that overflowed.
class ETextNotNumber : public EConvertError {
 public:
  ETextNotNumber(const std::string& msg, const std::string& text) : EConvertError(msg), Text(text) {}
  std::string Text;
};

// Format with a mask "0", "0.0", "0.00", "0.000" (also "0.0000"...): the
// value is first taken to 18 significant decimal digits, then rounded half
// away from zero at the mask's last place. FormatFloat("0.00", 0.285L) ==
// "0.29". Negative zero results print without a sign. NaN and infinities
// print as "NAN", "INF", "-INF". A mask of any other form throws
// std::invalid_argument (a programming error, not a user error).
std::string FormatFloat(const std::string& mask, long double value);

// Text to the nearest 80-bit value. Accepts an optional sign, digits with an
// optional decimal point and an optional exponent; leading and trailing
// blanks are refused, as are values beyond the 80-bit range. Throws
// ETextNotNumber "「<text>」は数値ではありません".
long double StrToFloat(const std::string& text);
bool TryStrToFloat(const std::string& text, long double& out);

// Text to a 32-bit integer: optional '-' or '+', decimal digits, nothing
// else (no blanks), within the 32-bit range. Throws ETextNotNumber
// "「<text>」は整数ではありません".
int32_t StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, int32_t& out);

std::string IntToStr(int64_t v);

// Round half to even, as the system's Round; Trunc cuts toward zero. Both
// throw std::range_error for NaN and for results outside the 64-bit range.
int64_t RoundHalfEven(long double v);
int64_t Trunc(long double v);

// Formats with the mask and parses the text back (the system's "rounding to
// a mask": the parsed value is what later steps use).
long double RoundToMask(const std::string& mask, long double value);

}  // namespace clt
