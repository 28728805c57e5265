#include "platform/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace clt {

namespace {

// Significant decimal digits a value is taken to before a mask rounds it:
// enough to show every 80-bit value and to hide its binary representation
// error (0.285L lies just below 0.285 but shows as 0.285000...).
constexpr int kSignificantDigits = 18;

// Decimal form of a finite value: digits d1 d2 ... d18 with the decimal
// point after the first digit, times 10^exp10.
struct Decimal {
  bool negative = false;
  std::string digits;  // kSignificantDigits ASCII digits, or empty for zero
  int exp10 = 0;
};

Decimal ToDecimal(long double value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0.0L) return d;
  char buf[64];
  // %Le may print the decimal point of LC_NUMERIC; only the ASCII digits and
  // the exponent are taken from it, so the process locale never matters.
  std::snprintf(buf, sizeof buf, "%.*Le", kSignificantDigits - 1, std::fabs(value));
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  if (*p == 'e') d.exp10 = std::atoi(p + 1);
  return d;
}

struct Mask {
  int intDigits = 1;  // zeros before the point: minimum integer digits
  int decimals = 0;
};

Mask ParseMask(const std::string& mask) {
  Mask m;
  size_t dot = mask.find('.');
  std::string ip = mask.substr(0, dot);
  std::string fp = dot == std::string::npos ? std::string() : mask.substr(dot + 1);
  bool ok = !ip.empty() && ip.find_first_not_of('0') == std::string::npos &&
            fp.find_first_not_of('0') == std::string::npos &&
            (dot == std::string::npos || !fp.empty());
  if (!ok) throw std::invalid_argument("unsupported number mask \"" + mask + "\"");
  m.intDigits = static_cast<int>(ip.size());
  m.decimals = static_cast<int>(fp.size());
  return m;
}

// A "C" locale object for parsing, made once; never the process locale.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with at most one '.', at least one mantissa digit, and an
// optional exponent with at least one digit. Nothing else, no blanks.
bool IsFloatSyntax(const std::string& s) {
  size_t i = 0, n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantDigits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++mantDigits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++mantDigits;
  }
  if (mantDigits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

int64_t CheckedToInt64(long double v, const char* what) {
  // 2^63 is exact in long double; the valid range is [-2^63, 2^63).
  constexpr long double kLimit = 9223372036854775808.0L;
  if (std::isnan(v) || v >= kLimit || v < -kLimit)
    throw std::range_error(std::string(what) + ": value out of the 64-bit integer range");
  return static_cast<int64_t>(v);
}

}  // namespace

std::string FormatFloat(const std::string& mask, long double value) {
  Mask m = ParseMask(mask);
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  Decimal d = ToDecimal(value);
  // Digits of the integer part and of the mask's decimals, then one more
  // digit that decides the rounding (halves away from zero).
  // Position p of digits[] has the weight 10^(exp10 - p).
  auto digitAt = [&](int weight) -> int {
    int p = d.exp10 - weight;
    if (d.digits.empty() || p < 0 || p >= static_cast<int>(d.digits.size())) return 0;
    return d.digits[static_cast<size_t>(p)] - '0';
  };
  int topWeight = std::max(d.exp10, 0);
  std::string out;  // digits from weight topWeight down to -decimals
  for (int w = topWeight; w >= -m.decimals; --w) out.push_back(static_cast<char>('0' + digitAt(w)));
  if (digitAt(-m.decimals - 1) >= 5) {
    int i = static_cast<int>(out.size()) - 1;
    for (; i >= 0 && out[static_cast<size_t>(i)] == '9'; --i) out[static_cast<size_t>(i)] = '0';
    if (i >= 0)
      ++out[static_cast<size_t>(i)];
    else
      out.insert(out.begin(), '1');
  }
  std::string intPart = out.substr(0, out.size() - static_cast<size_t>(m.decimals));
  std::string fracPart = out.substr(out.size() - static_cast<size_t>(m.decimals));
  size_t firstNonZero = intPart.find_first_not_of('0');
  intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
  if (static_cast<int>(intPart.size()) < m.intDigits)
    intPart.insert(0, static_cast<size_t>(m.intDigits) - intPart.size(), '0');

  // A value that rounds to zero shows without a sign: a result table should
  // not show "-0.00" next to "0.00".
  bool allZero = out.find_first_not_of('0') == std::string::npos;
  std::string s;
  if (d.negative && !allZero) s.push_back('-');
  s += intPart;
  if (m.decimals > 0) s += "." + fracPart;
  return s;
}

bool TryStrToFloat(const std::string& text, long double& out) {
  if (!IsFloatSyntax(text)) return false;
  errno = 0;
  char* end = nullptr;
  long double v = strtold_l(text.c_str(), &end, CLocale());
  if (end != text.c_str() + text.size()) return false;
  // Overflow has no value; underflow gives the nearest (subnormal or zero).
  if (std::isinf(v)) return false;
  out = v;
  return true;
}

long double StrToFloat(const std::string& text) {
  long double v;
  if (!TryStrToFloat(text, v)) throw ETextNotNumber("「" + text + "」は数値ではありません", text);
  return v;
}

bool TryStrToInt(const std::string& text, int32_t& out) {
  size_t i = 0, n = text.size();
  bool neg = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
  if (i == n) return false;
  int64_t v = 0;
  for (; i < n; ++i) {
    if (!IsDigit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    if (v > static_cast<int64_t>(INT32_MAX) + 1) return false;
  }
  if (neg) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  out = static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(const std::string& text) {
  int32_t v;
  if (!TryStrToInt(text, v)) throw ETextNotNumber("「" + text + "」は整数ではありません", text);
  return v;
}

std::string IntToStr(int64_t v) { return std::to_string(v); }

int64_t RoundHalfEven(long double v) {
  long double f = std::floor(v);
  long double diff = v - f;  // exact for long double
  if (diff > 0.5L || (diff == 0.5L && std::fmod(f, 2.0L) != 0.0L)) f += 1.0L;
  return CheckedToInt64(f, "Round");
}

int64_t Trunc(long double v) { return CheckedToInt64(std::trunc(v), "Trunc"); }

long double RoundToMask(const std::string& mask, long double value) {
  return StrToFloat(FormatFloat(mask, value));
}

}  // namespace clt
