// Contrast of text against its background as the accessibility guidelines
// measure it (WCAG 2 relative luminance), and the shade of a colour that a
// caption may use on a background of the current palette.
#pragma once

#include <QColor>
#include <QPalette>
#include <QPixmap>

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
// The shade of a caption colour on the palette's buttons: styles draw a
// button's face lighter (dark palettes) or darker (light ones) than the
// palette's button colour, and the caption reads on the whole face.
QColor ReadableOnButton(const QColor &colour, const QPalette &palette);
// A picture drawn in dark grey ink for light windows, with that ink in the
// palette's text colour where the palette's windows are dark; its colours
// stay.
QPixmap ReadableInk(const QPixmap &picture, const QPalette &palette);

} // namespace tessaro
