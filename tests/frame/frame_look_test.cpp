// The desktop's look: status fields wide enough for their texts at any
// font, captions and pictures readable on light and dark palettes, and the
// dark desktop read from its GTK settings.
#include "frame_fixture.h"

#include "frame/DesktopPalette.h"
#include "platform/DialogButtons.h"
#include "platform/StandardGlyphs.h"
#include "platform/TextContrast.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace tessaro::test {
namespace {

// Returns the first QLabel inside status panel i; every width check in this file measures that
// label, not the panel around it.
QLabel *PanelLabel(TStatusPanels &bar, int i) {
  return bar.Panel(i)->findChild<QLabel *>();
}

// Every widest text of every panel shows whole.
void ExpectPanelsFit(TfrmMain &frame) {
  // For each panel, every text in its list of widest texts is shown in turn and measured after a
  // Flush, so the layout has been applied before the label is read.
  TStatusBars &status = frame.StatusBars();
  const auto &texts = TStatusBars::WidestPanelTexts();
  // The loop stops one short of PanelCount, so the last panel is never checked; texts is indexed
  // by panel number and must hold at least PanelCount minus one lists.
  for (int i = 0; i + 1 < status.StatusBarChild->PanelCount(); ++i)
    for (const QString &text : texts[size_t(i)]) {
      status.SetStatusText(i, text);
      Flush();
      QLabel *label = PanelLabel(*status.StatusBarChild, i);
      ASSERT_TRUE(label->isVisible()) << "panel " << i;
      // contentsRect leaves out the label's frame and margins, and horizontalAdvance uses the
      // label's own font, so the text fits exactly when the second number is not larger than the
      // first.
      EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(text))
          << "panel " << i << ": " << text.toStdString();
    }
}

TEST_F(FrameTest, StatusPanelsHoldTheirWidestTextsAtTheDesktopFont) {
  ExpectPanelsFit(*Frame);
  // The position the mouse writes over a picture fits as well.
  TfrmChild *doc = Frame->DocumentList().ActiveChild();
  ASSERT_NE(doc, nullptr);
  // A mouse move at picture point (5, 7) fills panels 0 and 1 with the position text; that text is
  // not in the widest-text lists, so it is measured separately.
  SendMouse(*doc, QEvent::MouseMove, QPoint(5, 7));
  for (int i : {0, 1}) {
    QLabel *label = PanelLabel(*Frame->StatusBars().StatusBarChild, i);
    ASSERT_FALSE(label->text().isEmpty());
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()));
  }
}

TEST_F(FrameTest, StatusPanelsGrowWithALargerDesktopFont) {
  const int before = Frame->StatusBars().StatusBarChild->Panel(0)->width();
  const QFont normal = QApplication::font();
  QFont large = normal;
  // The font grows by 1.6 times, so a 9-point font becomes 14.4 points; panel 0 of a frame built
  // after the change must be wider than the width taken before.
  large.setPointSizeF(normal.pointSizeF() * 1.6);
  QApplication::setFont(large);
  auto big = std::make_unique<TfrmMain>();
  big->show();
  Flush();
  ExpectPanelsFit(*big);
  EXPECT_GT(big->StatusBars().StatusBarChild->Panel(0)->width(), before);
  // The second frame is destroyed before the running frame is checked, so only Frame's own
  // reaction to the font change is measured.
  big.reset();
  // The frame that was running follows the new font too, and the old one
  // back.
  ExpectPanelsFit(*Frame);
  EXPECT_GT(Frame->StatusBars().StatusBarChild->Panel(0)->width(), before);
  // Going back to the normal font must return panel 0 to exactly its first width, so the panel
  // widths follow the font both ways and do not only grow.
  QApplication::setFont(normal);
  Flush();
  EXPECT_EQ(Frame->StatusBars().StatusBarChild->Panel(0)->width(), before);
}

// ReadableOn must shade each hue until it reaches 4.5:1 against the button colour of a light
// palette and of DarkPalette, while keeping the hue's strongest channel at least as strong as the
// other two.
TEST(TextContrastTest, CaptionColoursReachTheRatioOnLightAndDarkButtons) {
  struct TCase {
    QColor Hue;
    int Channel; // the channel that stays the strongest: 0 red, 1 green, 2 blue
  };
  // Green is QColor(0, 128, 0) rather than Qt::green, so the green case starts from a mid-level
  // channel.
  const TCase cases[] = {{Qt::red, 0}, {QColor(0, 128, 0), 1}, {Qt::blue, 2}};
  for (const QPalette &palette : {QPalette(QColor(239, 239, 239)), DarkPalette()})
    for (const TCase &c : cases) {
      const QColor background = palette.color(QPalette::Button);
      const QColor shade = ReadableOn(c.Hue, background);
      EXPECT_GE(ContrastRatio(shade, background), 4.5) << c.Hue.name().toStdString();
      const int rgb[] = {shade.red(), shade.green(), shade.blue()};
      // Checks every channel except the marked one, so pure red may turn darker or lighter but
      // must never tip towards green or blue.
      for (int k = 0; k < 3; ++k)
        if (k != c.Channel) {
          EXPECT_GE(rgb[c.Channel], rgb[k])
              << c.Hue.name().toStdString() << " became " << shade.name().toStdString();
        }
    }
  // A colour that reads already stays as it is.
  EXPECT_EQ(ReadableOn(Qt::blue, Qt::white), QColor(Qt::blue));
  // Black on white gives 21:1, the top of the scale on which the 4.5 threshold is measured.
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
}

TEST(TextContrastTest, DialogButtonCaptionsReadOnADarkPalette) {
  QWidget parent;
  parent.setPalette(DarkPalette());
  for (const QColor &colour : {QColor(Qt::blue), QColor(Qt::red), QColor(Qt::darkGreen)}) {
    QPushButton *b = MakeDialogButton("&OK", "Schließt", colour, true, &parent);
    // On the palette's button colour and on the lighter face a style draws.
    const QColor caption = b->palette().color(QPalette::ButtonText),
                 button = b->palette().color(QPalette::Button);
    EXPECT_GE(ContrastRatio(caption, button), 4.5);
    // lighter(150) is the button colour made 50 % lighter; the caption must reach 4.5:1 on the
    // palette colour and on that lighter face.
    EXPECT_GE(ContrastRatio(caption, button.lighter(150)), 4.5);
  }
}

TEST(StandardGlyphsTest, OwnPicturesHaveReadableOutlinesOnLightAndDark) {
  const TStandardGlyph glyphs[] = {TStandardGlyph::New,
                                   TStandardGlyph::Open,
                                   TStandardGlyph::Save,
                                   TStandardGlyph::Print,
                                   TStandardGlyph::PrintPreview,
                                   TStandardGlyph::Cut,
                                   TStandardGlyph::Copy,
                                   TStandardGlyph::Paste,
                                   TStandardGlyph::Undo,
                                   TStandardGlyph::Redo,
                                   TStandardGlyph::Cascade,
                                   TStandardGlyph::TileVertically,
                                   TStandardGlyph::TileHorizontally,
                                   TStandardGlyph::Help,
                                   TStandardGlyph::Picture};
  for (const QPalette &palette : {QPalette(QColor(239, 239, 239)), DarkPalette()}) {
    const QColor window = palette.color(QPalette::Window);
    for (TStandardGlyph glyph : glyphs) {
      // Each glyph is drawn at 16 x 16 for the palette; a pixel counts as readable when its alpha
      // is above 200 and it reaches 4.5:1 against the palette's Window colour, and each glyph
      // needs at least 12 such pixels.
      const QImage image = StandardGlyphIcon(glyph, palette).pixmap(QSize(16, 16)).toImage();
      // Enough opaque pixels that stand out from the toolbar by 4.5:1.
      int readable = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QColor c = image.pixelColor(x, y);
          if (c.alpha() > 200 && ContrastRatio(c, window) >= 4.5)
            ++readable;
        }
      EXPECT_GE(readable, 12) << "glyph " << int(glyph) << " on " << window.name().toStdString();
    }
  }
}

TEST_F(FrameTest, StandardButtonsCarryPictures) {
  TStandardBar &bar = Frame->Standard();
  for (QToolButton *b :
       {bar.TBNew, bar.TBOpen, bar.TBSave, bar.TBPrint, bar.TBPreview, bar.TBCut, bar.TBCopy, bar.TBPaste,
        bar.TBUndo, bar.TBReUndo, bar.TBWndCascade, bar.TBWndTileVert, bar.TBWndTileHor, bar.TBHelp}) {
    // The accessible name labels a failing icon check and must itself be set for every button.
    EXPECT_FALSE(b->icon().isNull()) << b->accessibleName().toStdString();
    EXPECT_FALSE(b->accessibleName().isEmpty());
  }
}

TEST(DesktopPaletteTest, DarkPreferenceFromGtkSettingsAndTheme) {
  // The GTK settings file is written under Qt's generic config location; GTK_THEME is saved and
  // unset first, because the later checks show that it overrides the file.
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString file = config + "/gtk-3.0/settings.ini";
  ASSERT_TRUE(QDir().mkpath(config + "/gtk-3.0"));
  const QByteArray theme = qgetenv("GTK_THEME");
  qunsetenv("GTK_THEME");
  struct TCase {
    const char *Settings;
    bool Dark;
  };
  // Cases: "1", "true" with spaces around the equals sign, "0", a file with only a theme name, and
  // no file at all (nullptr).
  const TCase cases[] = {{"[Settings]\ngtk-application-prefer-dark-theme=1\n", true},
                         {"[Settings]\ngtk-application-prefer-dark-theme = true\n", true},
                         {"[Settings]\ngtk-application-prefer-dark-theme=0\n", false},
                         {"[Settings]\ngtk-theme-name=Adwaita\n", false},
                         {nullptr, false}};
  for (const TCase &c : cases) {
    // The file is removed before each case so an earlier case cannot leak into the next; for the
    // nullptr case nothing is written, which tests a missing file.
    QFile::remove(file);
    if (c.Settings) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.Settings);
    }
    EXPECT_EQ(DesktopPrefersDark(), c.Dark) << (c.Settings ? c.Settings : "(none)");
  }
  // The theme's name, where set, decides.
  qputenv("GTK_THEME", "Adwaita:dark");
  EXPECT_TRUE(DesktopPrefersDark());
  qputenv("GTK_THEME", "Adwaita");
  EXPECT_FALSE(DesktopPrefersDark());
  QFile::remove(file);
  // isNull tells an unset variable from one set to an empty value, so the environment returns to
  // exactly its earlier state.
  if (theme.isNull())
    qunsetenv("GTK_THEME");
  else
    qputenv("GTK_THEME", theme);
  // The dark palette reads: text on windows, fields and buttons.
  const QPalette dark = DarkPalette();
  // Each of the four text and background pairs of the dark palette must reach 4.5:1.
  EXPECT_GE(ContrastRatio(dark.color(QPalette::WindowText), dark.color(QPalette::Window)), 4.5);
  EXPECT_GE(ContrastRatio(dark.color(QPalette::Text), dark.color(QPalette::Base)), 4.5);
  EXPECT_GE(ContrastRatio(dark.color(QPalette::ButtonText), dark.color(QPalette::Button)), 4.5);
  EXPECT_GE(ContrastRatio(dark.color(QPalette::HighlightedText), dark.color(QPalette::Highlight)), 4.5);
}

} // namespace
} // namespace tessaro::test
