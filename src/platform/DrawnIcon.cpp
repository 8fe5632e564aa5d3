/*
 * Implements DrawnIcon with a QIconEngine that keeps a paint function, design size, ink mode and
 * optional palette, and paints pictures only when Qt asks. Qt sizes the icon through actualSize
 * and availableSizes. Its pixmap, scaledPixmap and paint requests all end in scaledPixmap, which
 * fits the box, empties the whole cache when the palette's window, text or base colour has
 * changed, and looks up or fills a cache keyed by size, scale, mode and state. Normal pictures are
 * painted here; other modes are derived from the normal one by the application style.
 */
#include "platform/DrawnIcon.h"

#include "platform/TextContrast.h"
#include "platform/ToolGlyphs.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <atomic>
#include <map>
#include <tuple>

namespace tessaro {

namespace {

// Counts each normal picture Draw paints, across all drawn icons.
std::atomic<long> PicturesPainted{0};

// The colours a picture takes from its palette: when one of them changes,
// what was drawn before is drawn anew.
struct TInkColours {
  QRgb Window = 0, Text = 0, Base = 0;
  bool operator==(const TInkColours &) const = default;
};

TInkColours InkColoursOf(const QPalette &palette) {
  return {palette.color(QPalette::Active, QPalette::Window).rgba(),
          palette.color(QPalette::Active, QPalette::WindowText).rgba(),
          palette.color(QPalette::Active, QPalette::Base).rgba()};
}

class TDrawnIconEngine : public QIconEngine {
public:
  TDrawnIconEngine(QSize designSize, TIconPaint paint, TIconInk ink, std::optional<QPalette> palette)
      : FDesign(designSize), FPaint(std::move(paint)), FInk(ink), FPalette(std::move(palette)) {}

  // The copy takes the cache with it, so a clone starts with the pictures already drawn.
  QIconEngine *clone() const override { return new TDrawnIconEngine(*this); }
  QString key() const override { return QStringLiteral("tessaro-drawn"); }

  // As an icon of a 1x and a 2x picture: the design size, made smaller to
  // fit a smaller request, never larger.
  QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
    QSize actual = FDesign;
    // With a 24x24 design, a 16x32 request gives 16x16 and a 48x48 request stays 24x24.
    if (actual.width() > size.width() || actual.height() > size.height())
      actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    // Only the normal, off state lists sizes; other modes are still drawn when asked, just not
    // advertised.
    if (mode != QIcon::Normal || state != QIcon::Off)
      return {};
    return {FDesign, FDesign * 2};
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // size counts device pixels: the picture is drawn at scale times its
  // logical size.
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // The negated test also catches NaN, which falls back to 1.
    if (!(scale > 0))
      scale = 1.0;
    // A 48x48 device-pixel request at scale 2 becomes 24x24 logical before fitting.
    const QSize box = actualSize((QSizeF(size) / scale).toSize(), mode, state);
    if (box.isEmpty())
      return QPixmap();
    const QPalette palette = FPalette ? *FPalette : QGuiApplication::palette();
    const TInkColours ink = InkColoursOf(palette);
    // A palette change in any of the three colours drops every cached picture, so the next request
    // paints with the new ink.
    if (!(ink == FCachedInk)) {
      FCache.clear();
      FCachedInk = ink;
    }
    // Scale is part of the key, so 1x and 2x pictures of the same box are kept apart.
    const TKey key{box.width(), box.height(), scale, int(mode), int(state)};
    if (auto found = FCache.find(key); found != FCache.end())
      return found->second;
    QPixmap picture;
    if (mode == QIcon::Normal)
      picture = Draw(box, scale, palette);
    else
      picture = Generated(mode, scaledPixmap(size, QIcon::Normal, state, scale), palette);
    FCache.emplace(key, picture);
    return picture;
  }

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    // The rect's logical size times the device's pixel ratio gives the device pixels scaledPixmap
    // expects.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
  }

private:
  using TKey = std::tuple<int, int, qreal, int, int>;

  QPixmap Draw(QSize box, qreal scale, const QPalette &palette) const {
    ++PicturesPainted;
    QPixmap picture = DrawnPixmap(box, scale, [this, box, &palette](QPainter &p) {
      // The painter is scaled so the paint function always works in design coordinates: a 16x16
      // box of a 24x24 design draws at 2/3.
      if (box != FDesign)
        p.scale(qreal(box.width()) / FDesign.width(), qreal(box.height()) / FDesign.height());
      FPaint(p, palette);
    });
    return FInk == TIconInk::Readable ? ReadableInk(picture, palette) : picture;
  }

  // The style's look of a disabled, active or selected picture, as Qt
  // derives it for an icon that has only a normal one.
  static QPixmap Generated(QIcon::Mode mode, const QPixmap &normal, const QPalette &palette) {
    // Without a QApplication there is no style to ask, so the normal picture stands in.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
      return normal;
    QStyleOption option;
    option.palette = palette;
    QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
    if (generated.isNull())
      return normal;
    // The ratio is carried over so the generated picture is painted at the normal one's logical
    // size.
    generated.setDevicePixelRatio(normal.devicePixelRatio());
    return generated;
  }

  QSize FDesign;
  TIconPaint FPaint;
  TIconInk FInk;
  std::optional<QPalette> FPalette;
  TInkColours FCachedInk;
  // The cache only empties when the ink colours change.
  std::map<TKey, QPixmap> FCache;
};

} // namespace

QIcon DrawnIcon(QSize designSize, TIconPaint paint, TIconInk ink, std::optional<QPalette> palette) {
  return QIcon(new TDrawnIconEngine(designSize, std::move(paint), ink, std::move(palette)));
}

long DrawnIconPictureCount() {
  return PicturesPainted.load();
}

} // namespace tessaro
