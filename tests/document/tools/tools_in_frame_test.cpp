// The tools in the real frame: every tool button and popup item draws on the
// active document with its undo caption; the pipette's colour lands in the
// frame's panels, palette, pickers and dimension label, while the document
// keeps its own paper colour, which the frame shows again when the document
// becomes active once more.
#include "controls/ColorPickCombo.h"
#include "controls/LUMColorPalette.h"
#include "frame/FontLabel.h"
#include "frame_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace tessaro::test {
namespace {

using ToolsInFrame = FrameTest;

TEST_F(ToolsInFrame, PipetteHandsTheColourToTheFrame) {
  TfrmChild *doc = First();
  doc->Bitmap().SetPixel(5, 5, clRed);
  Frame->Tools().TBPipetteClick();
  TToolEngine &e = doc->Engine();
  const auto pick = [&](TMouseButton button, TShiftState keys) {
    e.ImageMouseDown(button, keys, 5, 5);
    e.ImageMouseUp(button, keys, 5, 5);
  };
  pick(mbLeft, ssShift);
  EXPECT_EQ(Frame->Colors().panFillColor->Color(), clRed);
  EXPECT_EQ(Frame->Colors().panLineColor->Color(), clRed);
  EXPECT_EQ(Frame->Colors().panPaperColor->Color(), clWhite);
  EXPECT_EQ(Frame->Options().ToolBarLines.ClPickCBFillColor->ActiveColor(), clRed);
  EXPECT_EQ(Frame->Options().ToolBarLines.ClPickCBLineColor->ActiveColor(), clRed);
  EXPECT_EQ(Frame->Colors().LUMColorPalette->FillColor(), clRed);
  EXPECT_EQ(Frame->Colors().LUMColorPalette->LineColor(), clRed);
  EXPECT_EQ(Frame->Options().ToolBarDim.lbDimFont->Color(), clRed);
  // The next press reads the picked colours as the drawing attributes.
  EXPECT_EQ(Frame->Drawing().DrawAttributes().BrushColor, clRed);
  EXPECT_EQ(Frame->Drawing().DrawAttributes().PenColor, clRed);

  // A fill colour equal to the label's font colour: the label turns to the
  // complement.
  doc->Bitmap().SetPixel(5, 5, clBlack);
  pick(mbLeft, 0);
  EXPECT_EQ(Frame->Options().ToolBarDim.lbDimFont->Color(), TColor(~clBlack));

  doc->Bitmap().SetPixel(5, 5, clRed);
  pick(mbLeft, ssCtrl);
  EXPECT_EQ(Frame->Colors().panPaperColor->Color(), clRed);
  EXPECT_EQ(Frame->Colors().LUMColorPalette->PaperColor(), clRed);
  EXPECT_EQ(Frame->Drawing().DrawAttributes().PaperColor, clRed); // the eraser's colour
  EXPECT_EQ(doc->PaperColor(), clWhite);
  TfrmChild *other = Frame->DocumentList().CreateNewImage(20, 20, pf24bit, clBlue);
  ASSERT_NE(other, nullptr);
  Activate(other);
  EXPECT_EQ(Frame->Colors().panPaperColor->Color(), clBlue);
  Activate(doc);
  EXPECT_EQ(Frame->Colors().panPaperColor->Color(), clWhite);

  doc->Bitmap().SetPixel(5, 5, clLime);
  pick(mbRight, 0);
  EXPECT_EQ(Frame->Colors().panLineColor->Color(), clLime);
  EXPECT_EQ(Frame->Colors().panFillColor->Color(), clBlack);
  // Nothing of it is an undo step.
  EXPECT_EQ(doc->Undo().UndoIndex(), -1);
}

// The Escape key that the status bar offers ("Zum Abbrechen ESC drücken")
// takes back a freehand stroke while the button is held, and the clicked
// points of a polygon, leaving the picture as it was.
TEST_F(ToolsInFrame, EscapeKeyTakesBackStrokesAndClickedFigures) {
  TfrmChild *doc = First();
  const TBitmap before(doc->Bitmap());
  const auto unchanged = [&] {
    for (int y = 0; y < before.Height(); ++y)
      for (int x = 0; x < before.Width(); ++x)
        if (doc->Bitmap().GetStored(x, y) != before.GetStored(x, y))
          return false;
    return true;
  };
  Frame->Tools().ppMnuFreeLineClick();
  SendMouse(*doc, QEvent::MouseButtonPress, {10, 10});
  SendMouse(*doc, QEvent::MouseMove, {80, 40});
  SendMouse(*doc, QEvent::MouseMove, {120, 90});
  ASSERT_FALSE(unchanged());
  QTest::keyClick(Frame.get(), Qt::Key_Escape);
  EXPECT_TRUE(unchanged());
  SendMouse(*doc, QEvent::MouseButtonRelease, {120, 90});
  EXPECT_TRUE(unchanged());

  Frame->Tools().ppMnuPolygonClick();
  SendClick(*doc, {20, 20});
  SendClick(*doc, {150, 30});
  SendClick(*doc, {90, 120});
  ASSERT_FALSE(unchanged());
  QTest::keyClick(Frame.get(), Qt::Key_Escape);
  EXPECT_TRUE(unchanged());
  // Press, Escape, release: not even a dot.
  SendMouse(*doc, QEvent::MouseButtonPress, {60, 60});
  QTest::keyClick(Frame.get(), Qt::Key_Escape);
  SendMouse(*doc, QEvent::MouseButtonRelease, {60, 60});
  EXPECT_TRUE(unchanged());
  EXPECT_FALSE(doc->Engine().FigureInProgress());
}

TEST_F(ToolsInFrame, FillKindIsReadWithoutNoFill) {
  Frame->Options().ToolBarLines.CBFillKind->setCurrentIndex(6);
  Frame->Options().TBNoFillClick();
  const TToolAttributes a = Frame->Drawing().DrawAttributes();
  EXPECT_EQ(a.FillKind, bsCross);
  EXPECT_EQ(a.BrushStyle, bsClear);
}

// Every button and popup item of the drawing toolbar now draws.
TEST_F(ToolsInFrame, EveryToolDraws) {
  TfrmChild *doc = First();
  Frame->Options().ToolBarLines.ClPickCBFillColor->SetActiveColor(clRed);
  Frame->Options().ToolBarLines.ClPickCBLineColor->SetActiveColor(clYellow);
  const struct {
    const char *Caption;
    std::function<void()> Choose;
  } tools[] = {
      {"Abgerundetes Rechteck", [&] { Frame->Tools().ppMnuRectClick(); }},
      {"3D Rechteck", [&] { Frame->Options().TBUse3DClick(); }},
      {"Polygon", [&] { Frame->Tools().ppMnuPolygonClick(); }},
      {"Ellipse", [&] { Frame->Tools().ppMnuEllipseClick(); }},
      {"Kreisbogen", [&] { Frame->Tools().ppMnuArcClick(); }},
      {"Gefüllter Kreisbogen", [&] { Frame->Tools().ppMnuChordClick(); }},
      {"Kuchenstück", [&] { Frame->Tools().ppmnuPieClick(); }},
      {"Horizontale Bemaßung", [&] { Frame->Tools().ppMnuDimHorClick(); }},
      {"Vertikale Bemaßung", [&] { Frame->Tools().ppMnuDimVertClick(); }},
      {"Radierer", [&] { Frame->Tools().TBEraseClick(); }},
      {"Pinsel", [&] { Frame->Tools().TBPenClick(); }},
      {"Füllung", [&] { Frame->Tools().TBFillClick(); }},
      {"Beschneiden", [&] { Frame->Tools().TBCutImageClick(); }},
  };
  Frame->Tools().TBRectClick();
  for (const auto &t : tools) {
    SCOPED_TRACE(t.Caption);
    // A fresh black picture for each tool.
    TBitmap black(200, 150, pf24bit);
    black.Canvas().Brush.Color = clBlack;
    black.Canvas().FillRect(TRect(0, 0, 200, 150));
    black.SetPixelFormat(pf8bit);
    doc->Bitmap().Assign(black);
    t.Choose();
    TToolEngine &e = doc->Engine();
    // (The polygon's earlier clicks.)
    if (Frame->Tools().ActiveTool == dtPolygon) {
      SendClick(*doc, {20, 20});
      SendClick(*doc, {150, 20});
    }
    e.ImageMouseDown(mbLeft, ssLeft, 20, 20);
    e.ImageMouseMove(ssLeft, 100, 60);
    e.ImageMouseMove(ssLeft, 150, 110);
    e.ImageMouseUp(mbLeft, 0, 150, 110);
    EXPECT_EQ(doc->Undo().UndoHint(), std::string("Rückgängig (") + t.Caption + ")");
    const TBitmap &now = doc->Bitmap();
    bool changed = now.Width() != black.Width() || now.Height() != black.Height();
    for (int y = 0; y < now.Height() && !changed; ++y)
      for (int x = 0; x < now.Width() && !changed; ++x)
        changed = now.GetStored(x, y) != black.GetStored(x, y);
    EXPECT_TRUE(changed);
    EXPECT_EQ(doc->ImageType(), pf24bit); // the document's format stays
  }
  EXPECT_EQ(doc->Bitmap().Width(), 130);
  EXPECT_EQ(doc->Bitmap().Height(), 90);
}

} // namespace
} // namespace tessaro::test
