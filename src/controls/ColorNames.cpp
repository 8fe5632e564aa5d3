/*
 * Gives German words for a colour. ColorName first converts it with ColorToRGB, so system colours
 * count by their current value. It returns the name of an exactly matching basic colour, else
 * ColorDescription's channel values.
 */
#include "controls/ColorNames.h"

#include <array>
#include <utility>

namespace tessaro {

QString ColorDescription(TColor c) {
  c = ColorToRGB(c);
  return QStringLiteral("Rot %1, Grün %2, Blau %3").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}

} // namespace tessaro

namespace tessaro {

QString ColorName(TColor c) {
  static const std::array<std::pair<TColor, const char *>, 16> names{{
      {0x000000, "Schwarz"},
      {0x000080, "Dunkelrot"},
      {0x008000, "Dunkelgrün"},
      {0x008080, "Oliv"},
      {0x800000, "Dunkelblau"},
      {0x800080, "Violett"},
      {0x808000, "Blaugrün"},
      {0xC0C0C0, "Hellgrau"},
      {0x808080, "Grau"},
      {0x0000FF, "Rot"},
      {0x00FF00, "Hellgrün"},
      {0x00FFFF, "Gelb"},
      {0xFF0000, "Blau"},
      {0xFF00FF, "Magenta"},
      {0xFFFF00, "Cyan"},
      {0xFFFFFF, "Weiß"},
  }};
  // Table values are $00BBGGRR, so 0x0000FF is "Rot"; only exact matches are named, and 0x000081
  // gets a description.
  const TColor rgb = ColorToRGB(c);
  for (const auto &[color, name] : names) {
    if (color == rgb)
      return QString::fromUtf8(name);
  }
  return ColorDescription(rgb);
}

} // namespace tessaro
