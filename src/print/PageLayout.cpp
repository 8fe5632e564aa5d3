/*
 * Lays out a printed page in millimetres: a header band, a detail band holding the picture and a
 * footer band, all between the margins. Stored settings enter through ReadPageSettings, converted
 * from centimetres. ReadPageSettings and SetOrientation end with SetDetailHeight, which clamps the
 * margins first, and then PlaceReportImage, which centres the picture in the detail band in
 * printer pixels. The *Mm accessors and PreviewGeometry read that shared state, so they are
 * current only after those calls.
 */
#include "print/PageLayout.h"

#include "files/FitScale.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tessaro {

namespace {

int Trunc(double v) {
  // Clamping to ±1e9 before the cast keeps huge or infinite values from overflowing int.
  return int(std::clamp(std::trunc(v), -1e9, 1e9));
}

int RoundPixels(double mm, double pixelsPerMm) {
  // Negative lengths become 0 pixels.
  return int(std::clamp(std::lround(mm * pixelsPerMm), 0L, 1000000000L));
}

const QString DateTimePlaceholder = QStringLiteral("[&DateTime]");

// The platform's short date and long time (without a time zone).
QString DateTimeText(const QDateTime &now) {
  const QLocale locale;
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  // Drops every 't' (the zone) from the format, and trimmed() below removes the space it leaves:
  // "HH:mm:ss t" becomes "HH:mm:ss".
  timeFormat.remove(QLatin1Char('t'));
  return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(now.time(), timeFormat.trimmed());
}

} // namespace

double TQRPage::Width() const {
  const QSizeF paper = PaperSizeMm(PaperSize);
  return Landscape ? paper.height() : paper.width();
}

double TQRPage::Length() const {
  const QSizeF paper = PaperSizeMm(PaperSize);
  return Landscape ? paper.width() : paper.height();
}

QString ExpandDateTime(const QString &text, const QDateTime &now) {
  // Only the first placeholder is replaced, matched in any case: "Printed [&datetime]" becomes
  // "Printed " followed by the date and time.
  const qsizetype at = text.indexOf(DateTimePlaceholder, 0, Qt::CaseInsensitive);
  if (at < 0)
    return text;
  QString result = text;
  result.replace(at, DateTimePlaceholder.size(), DateTimeText(now));
  return result;
}

TPrintReport::TPrintReport() {
  SetDetailHeight(HeaderHeight + FooterHeight);
}

void TPrintReport::ReadPageSettings(const TStoredPageSetup &stored, const QDateTime &now) {
  Fit = false;
  // Stored margins are in centimetres and the page is in millimetres, hence the factor 10; a
  // missing value keeps the current one.
  if (stored.MarginTop)
    Page.TopMargin = *stored.MarginTop * 10;
  if (stored.MarginLeft)
    Page.LeftMargin = *stored.MarginLeft * 10;
  if (stored.MarginBottom)
    Page.BottomMargin = *stored.MarginBottom * 10;
  if (stored.MarginRight)
    Page.RightMargin = *stored.MarginRight * 10;
  if (stored.PaperFormat)
    Page.PaperSize = TQRPaperSize(*stored.PaperFormat);
  if (stored.Landscape)
    Page.Landscape = *stored.Landscape;
  if (stored.ResizeImage)
    Fit = *stored.ResizeImage;
  HeadLine = stored.Headline ? ExpandDateTime(*stored.Headline, now) : QString();
  BottomLine = stored.Bottomline ? ExpandDateTime(*stored.Bottomline, now) : QString();
  // Both text lines get 5 mm bands, whether or not they hold text.
  HeaderHeight = 5;
  FooterHeight = 5;
  SetDetailHeight(HeaderHeight + FooterHeight);
  PlaceReportImage();
}

void TPrintReport::SetOrientation(bool landscape) {
  Page.Landscape = landscape;
  // Reserves at least 20 mm for header and footer: with 257 mm inside the margins, the detail band
  // is 237 mm.
  SetDetailHeight(20);
  PlaceReportImage();
}

void TPrintReport::ClampMargins() {
  const auto clamp = [](double &first, double &second, double size) {
    first = std::clamp(std::isfinite(first) ? first : 0.0, 0.0, size);
    // Non-finite margins count as 0. The first margin may fill the whole side, the second only
    // what is left: on a 210 mm width, left 250 becomes 210 and right becomes 0.
    second = std::clamp(std::isfinite(second) ? second : 0.0, 0.0, size - first);
  };
  clamp(Page.LeftMargin, Page.RightMargin, Page.Width());
  clamp(Page.TopMargin, Page.BottomMargin, Page.Length());
}

void TPrintReport::SetDetailHeight(double reserved) {
  ClampMargins();
  const double inner = Page.Length() - Page.TopMargin - Page.BottomMargin;
  // Header and footer share what little room a page with huge margins has.
  HeaderHeight = std::min(HeaderHeight, inner / 2);
  FooterHeight = std::min(FooterHeight, inner / 2);
  // With 257 mm inside the margins and two 5 mm bands, reserving 10 mm leaves a 247 mm detail
  // band; the result is floored at 0.
  DetailHeight = std::max(0.0, inner - std::max(reserved, HeaderHeight + FooterHeight));
}

void TPrintReport::PlaceReportImage() {
  int w = Picture.width();
  int h = Picture.height();
  const int bandW = DetailBandWidth();
  const int bandH = DetailBandHeight();
  if (Fit && w > 0 && h > 0) {
    const float s = FitScale(bandW, bandH, w, h);
    h = Trunc(h * double(s));
    w = Trunc(w * double(s));
  }
  // A picture larger than the band is pinned to the band's top or left edge instead of centred; a
  // 400 x 200 picture in a 1000 x 800 band sits at (300, 300).
  const int top = bandH < h ? 0 : (bandH - h) / 2;
  const int left = bandW < w ? 0 : (bandW - w) / 2;
  ImageRect = QRect(left, top, w, h);
}

int TPrintReport::DetailBandWidth() const {
  return RoundPixels(Page.Width() - Page.LeftMargin - Page.RightMargin, PixelsPerMm);
}

int TPrintReport::DetailBandHeight() const {
  return RoundPixels(DetailHeight, PixelsPerMm);
}

QRectF TPrintReport::HeaderBandMm() const {
  return QRectF(Page.LeftMargin, Page.TopMargin, Page.Width() - Page.LeftMargin - Page.RightMargin,
                HeaderHeight);
}

QRectF TPrintReport::FooterBandMm() const {
  return QRectF(Page.LeftMargin, Page.Length() - Page.BottomMargin - FooterHeight,
                Page.Width() - Page.LeftMargin - Page.RightMargin, FooterHeight);
}

QRectF TPrintReport::DetailBandMm() const {
  return QRectF(Page.LeftMargin, Page.TopMargin + HeaderHeight,
                Page.Width() - Page.LeftMargin - Page.RightMargin, DetailHeight);
}

QRectF TPrintReport::PrintableAreaMm() const {
  return QRectF(Page.LeftMargin, Page.TopMargin, Page.Width() - Page.LeftMargin - Page.RightMargin,
                Page.Length() - Page.TopMargin - Page.BottomMargin);
}

QRectF TPrintReport::ImageMm() const {
  const QRectF band = DetailBandMm();
  return QRectF(band.left() + ImageRect.left() / PixelsPerMm, band.top() + ImageRect.top() / PixelsPerMm,
                ImageRect.width() / PixelsPerMm, ImageRect.height() / PixelsPerMm);
}

TPreviewGeometry TPrintReport::PreviewGeometry(int labelHeight) const {
  const double width = Page.Width();
  const double length = Page.Length();
  const double left = Page.LeftMargin;
  const double top = Page.TopMargin;
  const double right = Page.RightMargin;
  const double bottom = Page.BottomMargin;
  TPreviewGeometry g;
  g.Page = QSize(Trunc(width), Trunc(length));
  const int innerW = Trunc(width - left - right);
  g.HeadLine = QRect(Trunc(left), Trunc(top), innerW, labelHeight);
  g.BottomLine = QRect(Trunc(left), g.Page.height() - labelHeight - Trunc(bottom), innerW, labelHeight);
  g.PrintableArea = QRect(Trunc(left), Trunc(top), innerW, Trunc(length - top - bottom));
  // The image sits one label height below the top margin, under the head line.
  g.Image = QRect(Trunc(ImageRect.left() / PixelsPerMm + left),
                  Trunc(ImageRect.top() / PixelsPerMm + top + labelHeight),
                  Trunc(ImageRect.width() / PixelsPerMm), Trunc(ImageRect.height() / PixelsPerMm));
  // The covers run 2 units past the page's right and bottom edges.
  g.RightMarginCover = QRect(Trunc(width - right), 0, Trunc(right + 2), Trunc(length + 2));
  g.BottomMarginCover = QRect(0, Trunc(length - bottom), Trunc(width + 2), Trunc(bottom + 2));
  return g;
}

} // namespace tessaro
