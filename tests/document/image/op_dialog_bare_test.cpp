// The operation dialogs over a bare raster, through the narrow door they
// have to a document: the preview comes from the picture and the shown paper
// colour, OK asks the document once with the dialog's row and settings, and
// every other way out asks nothing.
#include "bare_op_document.h"

#include "../../ops/OpsTestUtil.h"
#include "core/Canvas.h"
#include "ops/LUMGraphics.h"
#include "ops/dialogs/ColorShape.h"
#include "ops/dialogs/OpPicture.h"
#include "ops/dialogs/SizeEdits.h"
#include "ops/dialogs/UnFrostedGlass.h"
#include "ops/dialogs/UnLight.h"
#include "ops/dialogs/UnResizeImage.h"
#include "ops/dialogs/UnResizePaper.h"
#include "ops/dialogs/UnRotate.h"
#include "platform/Beep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <functional>
#include <gtest/gtest.h>

namespace tessaro::test {
namespace {

constexpr TColor Paper = RGB(250, 240, 10);

void FlushEvents() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Shown as the document's menu shows a dialog (freed when it closes), but
// without a modal loop.
template <class TDialog> TDialog *Open(TBareOpDocument &doc) {
  auto *d = new TDialog(doc);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->show();
  FlushEvents();
  return d;
}

using Routine = std::function<bool(TBitmap *)>;

const TBitmap &BarePicture() {
  static const TBitmap picture = Pattern(64, 48);
  return picture;
}

struct TBareCase {
  const char *Row;
  std::function<TOpDialog *(TBareOpDocument &)> Open;
  // Settings made through the dialog's controls.
  std::function<void(TOpDialog &)> Set;
  // What OK makes of the picture with those settings.
  Routine Result;
  // What the preview makes of the reduced copy; none: no preview.
  Routine Preview;
  // The size may change: the document shows the zoom again after OK.
  bool Geometric;
};

template <class T> T &As(TOpDialog &d) {
  return dynamic_cast<T &>(d);
}

const std::vector<TBareCase> &Cases() {
  static const std::vector<TBareCase> cases = {
      {"ApplyBrightness", Open<TfrmLight>,
       [](TOpDialog &d) { As<TfrmLight>(d).TrackBarLigth->setValue(300); },
       [](TBitmap *b) { return ApplyBrightness(b, 45); }, [](TBitmap *b) { return ApplyBrightness(b, 45); },
       false},
      // The turned copy fitted into the box again.
      {"RotateBitmap", Open<TfrmRotate>, [](TOpDialog &d) { As<TfrmRotate>(d).TrackBarAngel->setValue(90); },
       [](TBitmap *b) { return RotateBitmap(b, true, Paper, 90, -1, -1); },
       [](TBitmap *b) {
         RotateBitmap(b, true, Paper, 90, -1, -1);
         const float box = OpPictureBox;
         return ResizeBitmap(b, sftLinear, Paper, box / b->Width() * 100, box / b->Height() * 100);
       },
       true},
      // The 145 x 108 copy stands for the 80 x 60 paper: the picture
      // 116 x 86 in its middle.
      {"ChangePaperSize", Open<TfrmResizePaper>,
       [](TOpDialog &d) {
         auto &p = As<TfrmResizePaper>(d);
         p.Size->EditWidthPx->setText("80");
         p.CBImgPos->setCurrentIndex(4);
       },
       [](TBitmap *b) { return ChangePaperSize(b, 80, 60, 4, Paper); },
       [](TBitmap *b) {
         TCanvas &c = b->Canvas();
         c.Pen.Color = Paper;
         c.Brush.Color = Paper;
         c.Rectangle(0, 0, b->Width(), b->Height());
         c.StretchDraw(TRect(14, 11, 14 + 116, 11 + 86), BarePicture());
         return true;
       },
       true},
      {"ResizeBitmap", Open<TfrmResizeImage>,
       [](TOpDialog &d) { As<TfrmResizeImage>(d).Size->EditWidthPC->setText("50"); },
       [](TBitmap *b) { return ResizeBitmap(b, sftLinear, Paper, 50, 50); }, nullptr, true},
  };
  return cases;
}

// OK asks the document exactly once, with the dialog's row and the settings
// (the shown paper colour among them); the preview shows the same settings
// on the reduced copy.
TEST(OpDialogBareDocument, OKAsksTheDocumentOnceWithItsRowAndSettings) {
  for (const TBareCase &c : Cases()) {
    SCOPED_TRACE(c.Row);
    const TBitmap &picture = BarePicture();
    TBareOpDocument doc(picture, Paper);
    QPointer<TOpDialog> d = c.Open(doc);
    EXPECT_EQ(d->parentWidget(), &doc.Window);
    c.Set(*d);
    EXPECT_EQ(d->ImagePreview != nullptr, bool(c.Preview));
    if (c.Preview) {
      TBitmap preview = d->ReducedCopy();
      ASSERT_TRUE(c.Preview(&preview));
      EXPECT_TRUE(SamePixels(d->PreviewBitmap(), preview));
    }
    EXPECT_TRUE(doc.Applied.empty());
    d->BitBtnOK->click();
    FlushEvents();
    EXPECT_TRUE(d.isNull());
    ASSERT_EQ(doc.Applied.size(), 1u);
    EXPECT_EQ(doc.Applied[0].Op, FindImageOp(c.Row));
    TBitmap expected = picture;
    ASSERT_TRUE(c.Result(&expected));
    EXPECT_TRUE(SamePixels(doc.Raster, expected));
    EXPECT_EQ(doc.Zooms, c.Geometric ? 1 : 0);
  }
}

// Cancel, closing the window and settings the dialog refuses never ask the
// document; nor does a document that refuses OK close the dialog or zoom.
TEST(OpDialogBareDocument, NoOtherWayOutAsksTheDocument) {
  const TBitmap &picture = BarePicture();
  for (const TBareCase &c : Cases()) {
    SCOPED_TRACE(c.Row);
    for (bool cancel : {true, false}) {
      TBareOpDocument doc(picture, Paper);
      QPointer<TOpDialog> d = c.Open(doc);
      c.Set(*d);
      if (cancel)
        d->BitBtnCancel->click();
      else
        d->close();
      FlushEvents();
      EXPECT_TRUE(d.isNull());
      EXPECT_TRUE(doc.Applied.empty());
      EXPECT_EQ(doc.Zooms, 0);
      EXPECT_TRUE(SamePixels(doc.Raster, picture));
    }
  }

  TBareOpDocument doc(picture, Paper);
  QPointer<TfrmResizePaper> d = Open<TfrmResizePaper>(doc);
  d->Size->ChBProp->click();
  d->Size->EditWidthPx->setText("0");
  ResetBeepCount();
  d->BitBtnOK->click();
  EXPECT_EQ(BeepCount(), 1);
  ASSERT_FALSE(d.isNull());
  EXPECT_TRUE(doc.Applied.empty());

  d->Size->EditWidthPx->setText("80");
  doc.Refuse = true;
  d->BitBtnOK->click();
  FlushEvents();
  ASSERT_FALSE(d.isNull());
  EXPECT_EQ(doc.Applied.size(), 1u);
  EXPECT_EQ(doc.Zooms, 0);
  EXPECT_TRUE(SamePixels(doc.Raster, picture));

  doc.Refuse = false;
  d->BitBtnOK->click();
  FlushEvents();
  EXPECT_TRUE(d.isNull());
  EXPECT_EQ(doc.Applied.size(), 2u);
  EXPECT_EQ(doc.Zooms, 1);
}

// The reduced copy is the picture fitted into the box with the shown paper
// colour around it; the picture itself is not touched.
TEST(OpDialogBareDocument, ReducedCopyOfThePictureOnTheShownPaper) {
  TBitmap picture = Pattern(100, 50);
  picture.SetPixelFormat(pf8bit);
  TBareOpDocument doc(picture, RGB(10, 200, 30));
  QPointer<TfrmLight> d = Open<TfrmLight>(doc);
  EXPECT_FLOAT_EQ(d->FScale, 1.45f);
  TBitmap expected = picture;
  expected.SetPixelFormat(pf24bit);
  ResizeBitmap(&expected, sftNearest, RGB(10, 200, 30), 145, 145);
  EXPECT_TRUE(SamePixels(d->ReducedCopy(), expected));
  EXPECT_TRUE(SamePixels(d->PreviewBitmap(), expected));
  EXPECT_TRUE(SamePixels(doc.Raster, picture));
  d->close();
  FlushEvents();
}

// A colour field asks the document's colour dialog with its colour; a
// cancelled dialog keeps it.
TEST(OpDialogBareDocument, ColourFieldsAskTheDocumentsColourDialog) {
  TBareOpDocument doc(Pattern(30, 20), Paper);
  QPointer<TfrmFrostedGlass> d = Open<TfrmFrostedGlass>(doc);
  d->SpBtnColor->click();
  ASSERT_EQ(doc.ColorsAsked.size(), 1u);
  EXPECT_EQ(doc.ColorsAsked[0], clWhite);
  EXPECT_EQ(d->ShapeColor->Color(), clWhite);
  doc.ColorAnswer = clBlack;
  d->SpBtnColor->click();
  EXPECT_EQ(d->ShapeColor->Color(), clBlack);
  d->TrackBarFG->setValue(50);
  d->BitBtnOK->click();
  FlushEvents();
  ASSERT_EQ(doc.Applied.size(), 1u);
  EXPECT_EQ(doc.Applied[0].Args[0].Color, clBlack);
  TBitmap expected = Pattern(30, 20);
  FogBitmap(&expected, clBlack, 127);
  EXPECT_TRUE(SamePixels(doc.Raster, expected));
}

} // namespace
} // namespace tessaro::test
