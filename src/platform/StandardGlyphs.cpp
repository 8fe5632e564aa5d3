#include "platform/StandardGlyphs.h"

#include "platform/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace tessaro {

namespace {

// The colours of one picture: outlines in the text colour, surfaces in the
// colour of an input field, and an accent that reads on either.
struct TInks {
  QColor Line;
  QColor Paper;
  QColor Accent;
  QColor Warm;
};

TInks InksOf(const QPalette &palette) {
  const QColor line = palette.color(QPalette::Active, QPalette::WindowText);
  const QColor paper = palette.color(QPalette::Active, QPalette::Base);
  const bool dark = line.lightness() > paper.lightness();
  return {line, paper, dark ? QColor(110, 170, 255) : QColor(30, 90, 200),
          dark ? QColor(240, 190, 70) : QColor(200, 140, 20)};
}

// A sheet with its top right corner folded over.
void Sheet(QPainter &p, const TInks &ink, QRectF r) {
  const double fold = 4;
  QPolygonF outline{r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                    r.bottomRight(), r.bottomLeft()};
  p.setPen(QPen(ink.Line, 1));
  p.setBrush(ink.Paper);
  p.drawPolygon(outline);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                           QPointF(r.right(), r.top() + fold)});
}

void TextLines(QPainter &p, const TInks &ink, double left, double right, double top, int count) {
  p.setPen(QPen(ink.Line, 1));
  for (int i = 0; i < count; ++i)
    p.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
}

void ArrowHead(QPainter &p, const QColor &colour, QPointF tip, double dx, double dy) {
  const QPointF back = tip - QPointF(dx, dy) * 4;
  const QPointF side(-dy * 3, dx * 3);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF{tip, back + side, back - side});
}

void Turn(QPainter &p, const TInks &ink, bool back) {
  // A curved arrow: left and down for undo, right and down for redo.
  QPainterPath path;
  if (back) {
    path.moveTo(12.5, 13);
    path.cubicTo(15.5, 8, 11, 3.5, 5, 6);
  } else {
    path.moveTo(3.5, 13);
    path.cubicTo(0.5, 8, 5, 3.5, 11, 6);
  }
  p.setPen(QPen(ink.Accent, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  if (back)
    ArrowHead(p, ink.Accent, QPointF(1.5, 7.5), -0.9, 0.4);
  else
    ArrowHead(p, ink.Accent, QPointF(14.5, 7.5), 0.9, 0.4);
}

void Windows(QPainter &p, const TInks &ink, const std::initializer_list<QRectF> &frames) {
  for (const QRectF &r : frames) {
    p.setPen(QPen(ink.Line, 1));
    p.setBrush(ink.Paper);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Accent);
    p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 0.5, 2));
  }
}

void Draw(QPainter &p, TStandardGlyph glyph, const TInks &ink) {
  switch (glyph) {
  case TStandardGlyph::New:
    Sheet(p, ink, QRectF(3.5, 1.5, 9, 13));
    p.setPen(QPen(ink.Warm, 1.5));
    p.drawLine(QPointF(11.5, 9), QPointF(11.5, 15));
    p.drawLine(QPointF(8.5, 12), QPointF(14.5, 12));
    break;
  case TStandardGlyph::Open: {
    // A folder with its front flap open.
    p.setPen(QPen(ink.Line, 1));
    p.setBrush(ink.Warm);
    p.drawPolygon(QPolygonF{QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(13.5, 5),
                            QPointF(13.5, 13.5), QPointF(1.5, 13.5)});
    p.setBrush(ink.Paper);
    p.drawPolygon(QPolygonF{QPointF(4, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)});
    break;
  }
  case TStandardGlyph::Save:
    // A floppy disk: body, shutter and label.
    p.setPen(QPen(ink.Line, 1));
    p.setBrush(ink.Accent);
    p.drawPolygon(QPolygonF{QPointF(1.5, 1.5), QPointF(12.5, 1.5), QPointF(14.5, 3.5), QPointF(14.5, 14.5),
                            QPointF(1.5, 14.5)});
    p.setBrush(ink.Paper);
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    p.setBrush(ink.Line);
    p.drawRect(QRectF(9, 2.5, 1.5, 2));
    break;
  case TStandardGlyph::Print:
    // A printer with a sheet coming out of it.
    p.setPen(QPen(ink.Line, 1));
    p.setBrush(ink.Paper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(ink.Accent);
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(ink.Paper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4.5));
    TextLines(p, ink, 6, 10, 12.5, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Warm);
    p.drawRect(QRectF(11.5, 8, 1.5, 1.5));
    break;
  case TStandardGlyph::PrintPreview:
    // A page under a magnifier.
    Sheet(p, ink, QRectF(1.5, 1.5, 9, 12));
    TextLines(p, ink, 3.5, 7.5, 5.5, 3);
    p.setPen(QPen(ink.Line, 1.2));
    p.setBrush(ink.Paper);
    p.drawEllipse(QPointF(9.5, 9.5), 3.2, 3.2);
    p.setPen(QPen(ink.Warm, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.9, 11.9), QPointF(14.8, 14.8));
    break;
  case TStandardGlyph::Cut:
    // Open scissors: two blades crossing, two round handles below.
    p.setPen(QPen(ink.Line, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5, 9.5), QPointF(11.5, 1.5));
    p.drawLine(QPointF(10.5, 9.5), QPointF(4.5, 1.5));
    p.setPen(QPen(ink.Warm, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Line);
    p.drawEllipse(QPointF(8, 6.2), 0.9, 0.9);
    break;
  case TStandardGlyph::Copy:
    // Two sheets, one over the other.
    Sheet(p, ink, QRectF(1.5, 1.5, 8, 10));
    Sheet(p, ink, QRectF(6.5, 4.5, 8, 10));
    TextLines(p, ink, 8.5, 12.5, 9.5, 3);
    break;
  case TStandardGlyph::Paste:
    // A clipboard with its clip and a sheet on it.
    p.setPen(QPen(ink.Line, 1));
    p.setBrush(ink.Warm);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.5, 1.5);
    p.setBrush(ink.Paper);
    p.drawRect(QRectF(4.5, 5.5, 7, 8));
    TextLines(p, ink, 6, 10, 8, 3);
    p.setPen(QPen(ink.Line, 1));
    p.setBrush(ink.Line);
    p.drawRoundedRect(QRectF(5.5, 1, 5, 3), 1, 1);
    break;
  case TStandardGlyph::Undo:
    Turn(p, ink, true);
    break;
  case TStandardGlyph::Redo:
    Turn(p, ink, false);
    break;
  case TStandardGlyph::Cascade:
    Windows(p, ink, {QRectF(1.5, 1.5, 9, 7), QRectF(3.5, 4.5, 9, 7), QRectF(5.5, 7.5, 9, 7)});
    break;
  case TStandardGlyph::TileVertically:
    Windows(p, ink, {QRectF(1.5, 2.5, 6, 11), QRectF(8.5, 2.5, 6, 11)});
    break;
  case TStandardGlyph::TileHorizontally:
    Windows(p, ink, {QRectF(1.5, 1.5, 13, 6), QRectF(1.5, 8.5, 13, 6)});
    break;
  case TStandardGlyph::Help: {
    // A question mark in a round badge.
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Accent);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink.Accent.lightness() > 128 ? QColor(0, 0, 0) : QColor(255, 255, 255));
    p.drawText(QRectF(0.5, 0.5, 15, 15), Qt::AlignCenter, "?");
    break;
  }
  case TStandardGlyph::Picture:
    // A sheet with a sun over a hill: a document window's picture.
    Sheet(p, ink, QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Warm);
    p.drawEllipse(QPointF(5.5, 5.5), 1.8, 1.8);
    p.setBrush(ink.Accent);
    p.drawPolygon(QPolygonF{QPointF(2, 14), QPointF(7, 8.5), QPointF(9.5, 11), QPointF(11.5, 9),
                            QPointF(14, 12), QPointF(14, 14)});
    break;
  }
}

} // namespace

const char *StandardIconName(TStandardGlyph glyph) {
  switch (glyph) {
  case TStandardGlyph::New:
    return "document-new";
  case TStandardGlyph::Open:
    return "document-open";
  case TStandardGlyph::Save:
    return "document-save";
  case TStandardGlyph::Print:
    return "document-print";
  case TStandardGlyph::PrintPreview:
    return "document-print-preview";
  case TStandardGlyph::Cut:
    return "edit-cut";
  case TStandardGlyph::Copy:
    return "edit-copy";
  case TStandardGlyph::Paste:
    return "edit-paste";
  case TStandardGlyph::Undo:
    return "edit-undo";
  case TStandardGlyph::Redo:
    return "edit-redo";
  case TStandardGlyph::Help:
    return "help-contents";
  case TStandardGlyph::Picture:
    return "image-x-generic";
  // The freedesktop names have no window arrangements; the own pictures serve.
  case TStandardGlyph::Cascade:
  case TStandardGlyph::TileVertically:
  case TStandardGlyph::TileHorizontally:
    break;
  }
  return "";
}

QIcon StandardGlyphIcon(TStandardGlyph glyph, std::optional<QPalette> palette) {
  return DrawnIcon(
      QSize(16, 16),
      [glyph](QPainter &p, const QPalette &inks) {
        p.setRenderHint(QPainter::Antialiasing);
        Draw(p, glyph, InksOf(inks));
      },
      TIconInk::AsDrawn, std::move(palette));
}

bool DesktopHasIconTheme() {
  // Qt names hicolor where the desktop names no theme. It holds programs'
  // own icons, not the commands' pictures: asking it for one searches every
  // one of its folders (several hundred, and without an index in the user's
  // own icon folder) for nothing, for each button.
  const QString theme = QIcon::themeName();
  return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

QIcon StandardIcon(TStandardGlyph glyph) {
  const QString name = QString::fromLatin1(StandardIconName(glyph));
  QIcon own = StandardGlyphIcon(glyph);
  return name.isEmpty() || !DesktopHasIconTheme() ? own : QIcon::fromTheme(name, own);
}

} // namespace tessaro
