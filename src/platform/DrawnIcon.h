// Icons whose pictures are painted in code only when a button first shows
// them: the icon holds the paint function, draws the picture at the size,
// device pixel ratio, mode and state Qt asks for, and keeps what it drew.
// Its ink is read when it draws, so a new application palette (a dark
// desktop, or back to a light one) re-inks the picture at the next paint.
#pragma once

#include <QIcon>
#include <QPalette>
#include <QSize>

#include <functional>
#include <optional>

class QPainter;

namespace tessaro {

// Paints a picture in logical coordinates of the icon's design size, in the
// palette the icon follows.
using TIconPaint = std::function<void(QPainter &painter, const QPalette &palette)>;

enum class TIconInk {
  // The colours as painted.
  AsDrawn,
  // Dark grey ink turns to the palette's text colour on dark windows
  // (ReadableInk).
  Readable,
};

// An icon drawn at its design size (smaller where less room is asked for) at
// any device pixel ratio; to a layout it looks like an icon of a 1x and a 2x
// picture. It follows the application palette, or the given one where set.
QIcon DrawnIcon(QSize designSize, TIconPaint paint, TIconInk ink = TIconInk::AsDrawn,
                std::optional<QPalette> palette = std::nullopt);

// How many pictures drawn icons have painted since the program started: a
// picture that no one asked for costs nothing.
long DrawnIconPictureCount();

} // namespace tessaro
