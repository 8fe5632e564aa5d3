// Icons drawn on demand: the pictures they paint, their ink on light and dark
// palettes, their disabled look and the sizes they offer.
#include "platform/DrawnIcon.h"
#include "platform/TextContrast.h"
#include "platform/ToolGlyphs.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <gtest/gtest.h>

namespace tessaro::test {
namespace {

QImage Argb(const QPixmap &pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Ignores the palette it is given and draws the bucket glyph filling the 24 x 24 square.
void PaintBucket(QPainter &p, const QPalette &) {
  PaintToolGlyph(p, TToolGlyph::Bucket, QRectF(0, 0, 24, 24));
}

// The reference picture: the same glyph painted directly through DrawnPixmap at the given device
// pixel ratio, with no icon and no ink step.
QPixmap Direct(qreal ratio) {
  return DrawnPixmap(QSize(24, 24), ratio, [](QPainter &p) { PaintBucket(p, QPalette()); });
}

// A dark application palette for the length of a scope.
class TDarkPalette {
public:
  // The destructor restores the saved palette even when an assertion leaves the scope early, so
  // later checks see the light palette again.
  TDarkPalette() : FSaved(QApplication::palette()) { QApplication::setPalette(QPalette(QColor(45, 45, 48))); }
  ~TDarkPalette() { QApplication::setPalette(FSaved); }

private:
  QPalette FSaved;
};

// With Readable ink, the light-palette picture equals the plain drawing, the dark-palette picture
// equals ReadableInk applied to it, and afterwards the icon gives the light picture again rather
// than keeping the dark one.
TEST(DrawnIcon, DrawsWhatThePaintFunctionDrawsAndReinksWhenThePaletteTurnsDark) {
  const QIcon icon = DrawnIcon(QSize(24, 24), PaintBucket, TIconInk::Readable);
  for (qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QPixmap light = icon.pixmap(QSize(24, 24), ratio);
    EXPECT_EQ(light.devicePixelRatio(), ratio);
    EXPECT_EQ(light.size(), QSize(24, 24) * ratio);
    EXPECT_EQ(Argb(light), Argb(Direct(ratio)));
    {
      TDarkPalette dark;
      const QImage inked = Argb(ReadableInk(Direct(ratio), QApplication::palette()));
      ASSERT_NE(inked, Argb(Direct(ratio)));
      // The same icon, asked again: the picture follows the new palette.
      EXPECT_EQ(Argb(icon.pixmap(QSize(24, 24), ratio)), inked);
    }
    EXPECT_EQ(Argb(icon.pixmap(QSize(24, 24), ratio)), Argb(light));
  }
}

// Creating the icon paints nothing; each new size and ratio paints once, and repeated or disabled
// requests at a size already painted reuse that picture.
TEST(DrawnIcon, PaintsOnlyWhenAskedAndOncePerSize) {
  const long before = DrawnIconPictureCount();
  const QIcon icon = DrawnIcon(QSize(24, 24), PaintBucket);
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(DrawnIconPictureCount(), before);
  icon.pixmap(QSize(24, 24));
  icon.pixmap(QSize(24, 24));
  icon.pixmap(QSize(24, 24), QIcon::Disabled);
  EXPECT_EQ(DrawnIconPictureCount(), before + 1);
  icon.pixmap(QSize(24, 24), 2.0);
  EXPECT_EQ(DrawnIconPictureCount(), before + 2);
}

TEST(DrawnIcon, DisabledLooksAsTheStyleMakesItAndSizesAreThoseOfAOneAndTwoTimesPicture) {
  const QIcon icon = DrawnIcon(QSize(24, 24), PaintBucket);
  QStyleOption option;
  option.palette = QApplication::palette();
  const QPixmap normal = icon.pixmap(QSize(24, 24));
  EXPECT_EQ(Argb(icon.pixmap(QSize(24, 24), QIcon::Disabled)),
            Argb(QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option)));

  EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(24, 24), QSize(48, 48)}));
  struct TCase {
    int Asked, Actual;
  };
  // Requests above 24 are capped at 24, smaller ones are drawn at their own size: 32 and 64 give
  // 24, while 12 gives 12.
  for (const TCase &c : {TCase{12, 12}, TCase{24, 24}, TCase{32, 24}, TCase{64, 24}}) {
    EXPECT_EQ(icon.actualSize(QSize(c.Asked, c.Asked)), QSize(c.Actual, c.Actual)) << c.Asked;
    EXPECT_EQ(icon.pixmap(QSize(c.Asked, c.Asked)).size(), QSize(c.Actual, c.Actual)) << c.Asked;
  }
}

} // namespace
} // namespace tessaro::test
