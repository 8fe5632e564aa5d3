/*
 * Measures colours the WCAG 2 way and adjusts them until they reach a contrast ratio.
 * RelativeLuminance feeds ContrastRatio, and ReadableOn walks a colour towards black or white
 * until the ratio holds. ReadableOnButton first estimates the face a style paints. ReadableInk
 * recolours the dark grey pixels of a picture for dark palettes.
 */
#include "platform/TextContrast.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace tessaro {

namespace {

double Linear(double channel) {
  // Undoes the sRGB transfer curve, turning a 0..1 channel value into linear light.
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor &colour) {
  const QColor c = colour.toRgb();
  return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double ContrastRatio(const QColor &a, const QColor &b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // Adding 0.05 keeps the ratio finite: white on black gives (1 + 0.05) / (0 + 0.05) = 21.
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
  // Twenty steps of 5% each; step 20 reaches black or white, and if even that misses the ratio the
  // result stays at that extreme.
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

QColor ReadableOnButton(const QColor &colour, const QPalette &palette) {
  const QColor button = palette.color(QPalette::Button);
  const QColor face = RelativeLuminance(button) > 0.18 ? button.darker(115) : button.lighter(150);
  return ReadableOn(colour, face, CaptionContrast);
}

QPixmap ReadableInk(const QPixmap &picture, const QPalette &palette) {
  const QColor window = palette.color(QPalette::Active, QPalette::Window);
  const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
  if (window.lightness() >= text.lightness() || picture.isNull())
    return picture;
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor::fromRgba(row[x]);
      // Only pixels that are visible, greyish (saturation up to 60), dark (lightness up to 110)
      // and below 3:1 against the window are recoloured; coloured and light pixels keep their
      // colour.
      if (c.alpha() == 0 || c.hslSaturation() > 60 || c.lightness() > 110 || ContrastRatio(c, window) >= 3.0)
        continue;
      row[x] = qRgba(text.red(), text.green(), text.blue(), c.alpha());
    }
  }
  QPixmap result = QPixmap::fromImage(image);
  result.setDevicePixelRatio(picture.devicePixelRatio());
  return result;
}

} // namespace tessaro
