// Contrast of text against its background as the accessibility guidelines
// measure it (WCAG 2 relative luminance), and the shade of a colour that a
// caption may use on a background of the current palette.
#pragma once

#include <QColor>

namespace tessaro {

// What coloured captions aim for: the guidelines' 4.5:1 with some room for
// the shading a style lays over buttons and bars.
constexpr double CaptionContrast = 5.0;

// 0 for black .. 1 for white.
double RelativeLuminance(const QColor &colour);
// 1 .. 21, the same whichever colour is the text.
double ContrastRatio(const QColor &a, const QColor &b);
// The colour itself where it reaches the ratio on that background, else the
// nearest shade of its hue (darker on light backgrounds, lighter on dark
// ones) that does.
QColor ReadableOn(const QColor &colour, const QColor &background, double ratio = 4.5);

} // namespace tessaro
