#include "platform/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace tessaro {

namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor &colour) {
  const QColor c = colour.toRgb();
  return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double ContrastRatio(const QColor &a, const QColor &b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor &colour, const QColor &background, double ratio) {
  if (ContrastRatio(colour, background) >= ratio)
    return colour;
  // Towards black on a light background, towards white on a dark one: the
  // hue stays, so red stays red and blue stays blue.
  const bool darken = RelativeLuminance(background) > 0.18;
  const QColor target = darken ? QColor(0, 0, 0) : QColor(255, 255, 255);
  QColor best = target;
  for (int step = 1; step <= 20; ++step) {
    const double t = step / 20.0;
    const QColor shade = QColor::fromRgbF(float(colour.redF() + (target.redF() - colour.redF()) * t),
                                          float(colour.greenF() + (target.greenF() - colour.greenF()) * t),
                                          float(colour.blueF() + (target.blueF() - colour.blueF()) * t));
    if (ContrastRatio(shade, background) >= ratio) {
      best = shade;
      break;
    }
  }
  return best;
}

} // namespace tessaro
