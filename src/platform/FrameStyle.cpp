/*
 * Keeps the proxied style except for the two toolbar extension-button icons, which are chevrons
 * drawn in code. Each is built on its first request and cached in a mutable member, so each
 * orientation is drawn once per style object; every other pixmap goes to the base style.
 */
#include "platform/FrameStyle.h"

#include "platform/DrawnIcon.h"

#include <QPainter>
#include <QPolygonF>

namespace tessaro {

namespace {

// Two chevrons pointing right (the hidden buttons lie to the right), or
// down for a vertical toolbar.
QIcon Chevrons(bool down) {
  return DrawnIcon(QSize(16, 16), [down](QPainter &p, const QPalette &palette) {
    p.setRenderHint(QPainter::Antialiasing);
    if (down) {
      // Translating by the width before a 90° turn keeps the square on the canvas: (x, y) maps to
      // (16 − y, x), so the right-pointing chevrons point down.
      p.translate(16, 0);
      p.rotate(90);
    }
    p.setPen(QPen(palette.color(QPalette::Active, QPalette::ButtonText), 1.6, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (double x : {4.0, 9.0})
      p.drawPolyline(QPolygonF{QPointF(x, 4), QPointF(x + 4, 8), QPointF(x, 12)});
  });
}

} // namespace

TFrameStyle::TFrameStyle() = default;

QIcon TFrameStyle::standardIcon(StandardPixmap pixmap, const QStyleOption *option,
                                const QWidget *widget) const {
  switch (pixmap) {
  case SP_ToolBarHorizontalExtensionButton:
    if (FHorizontal.isNull())
      FHorizontal = Chevrons(false);
    return FHorizontal;
  case SP_ToolBarVerticalExtensionButton:
    if (FVertical.isNull())
      FVertical = Chevrons(true);
    return FVertical;
  default:
    return QProxyStyle::standardIcon(pixmap, option, widget);
  }
}

} // namespace tessaro
