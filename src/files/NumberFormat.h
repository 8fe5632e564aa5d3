// Numbers and file sizes as texts, with the separators of the user's locale.
#pragma once

#include <cstdint>
#include <string>

namespace tessaro {

// Number format of FormatNumber and FormatFileSize; the user interface sets
// it from the locale at start. German by default.
struct TNumberFormat {
  char ThousandSeparator = '.';
  char DecimalSeparator = ',';
};
void SetNumberFormat(const TNumberFormat &format);
const TNumberFormat &NumberFormat();
// A value with thousands separators and the given number of decimals.
std::string FormatNumber(double value, int decimals);

// "999 Byte", "0,98 KB", "1,00 MB", "2,50 GB".
std::string FormatFileSize(uint64_t bytes, int decimals);

} // namespace tessaro
