/*
 * Numbers are printed with snprintf, and the whole-number digits are then regrouped using the
 * separators in one process-wide TNumberFormat. SetNumberFormat replaces that value for every
 * later call, and NumberFormat reads it back. FormatFileSize picks a unit from the byte count and
 * passes the scaled value to FormatNumber.
 */
#include "files/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessaro {

namespace {

TNumberFormat GNumberFormat;

} // namespace

void SetNumberFormat(const TNumberFormat &format) {
  GNumberFormat = format;
}
const TNumberFormat &NumberFormat() {
  return GNumberFormat;
}

// The sign is handled apart from the digits: the absolute value is printed, and "-" is added only
// if a digit other than zero survives rounding, so -0.001 with 2 decimals gives "0,00", not
// "-0,00".
std::string FormatNumber(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 18);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(value));
  std::string digits = buf;
  std::string frac;
  size_t dot = digits.find('.');
  if (dot != std::string::npos) {
    frac = digits.substr(dot + 1);
    digits.resize(dot);
  }
  std::string out;
  int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[size_t(i)];
    int left = n - 1 - i;
    // Here left counts the digits still to come, and a separator goes in whenever that count is a
    // positive multiple of three. For example, 1234567 becomes "1.234.567". A ThousandSeparator of
    // '\0' turns grouping off.
    if (left > 0 && left % 3 == 0 && GNumberFormat.ThousandSeparator)
      out += GNumberFormat.ThousandSeparator;
  }
  if (!frac.empty()) {
    out += GNumberFormat.DecimalSeparator;
    out += frac;
  }
  bool negative = value < 0 && out.find_first_not_of("0.,") != std::string::npos;
  return negative ? "-" + out : out;
}

// The unit steps are binary (1024), but counts below 1000 stay in bytes. So 1000 to 1023 bytes
// show as KB below one, for example 1000 with 2 decimals gives 1000/1024 = "0,98 KB".
std::string FormatFileSize(uint64_t bytes, int decimals) {
  double b = double(bytes);
  if (bytes >= 0x40000000ull)
    return FormatNumber(b / 1024 / 1024 / 1024, decimals) + " GB";
  if (bytes >= 0x100000ull)
    return FormatNumber(b / 1024 / 1024, decimals) + " MB";
  if (bytes < 1000)
    return std::to_string(bytes) + " Byte";
  return FormatNumber(b / 1024, decimals) + " KB";
}

} // namespace tessaro
