// The tool engine with the line tools: real mouse events on a document leave
// exactly the pixels the canvas draws for the same figure, with no trace of
// the rubber band, on documents of several pixel formats; one undo step per
// press; status texts; Escape.
#include "tool_fixture.h"

#include "platform/QtColor.h"

#include <vector>

namespace tessaro::test {
namespace {

using LineToolTest = FormatToolTest;

TEST_P(LineToolTest, LineLeavesOnlyTheLine) {
  Load(GetParam());
  Host.Attributes.Tool = dtLine;
  Drag({10, 10}, {{30, 15}, {50, 40}, {20, 60}}, {90, 70});
  ExpectPixels(Expected([](TCanvas &c) {
    c.MoveTo(10, 10);
    c.LineTo(90, 70);
  }));
  EXPECT_EQ(Doc->Undo().UndoHint(), "Rückgängig (Linie)");
}

TEST_P(LineToolTest, FreehandLineFollowsTheMouse) {
  Load(GetParam());
  Host.Attributes.Tool = dtFreeLine;
  Drag({10, 10}, {{30, 15}, {50, 40}}, {80, 20});
  ExpectPixels(Expected([](TCanvas &c) {
    c.MoveTo(10, 10);
    // Every move continues from the canvas's position with the attributes.
    for (TPoint p : {TPoint(30, 15), TPoint(50, 40), TPoint(80, 20)})
      c.LineTo(p.X, p.Y);
  }));
}

TEST_P(LineToolTest, PolylineEndsAtTheDoubleClick) {
  Load(GetParam());
  Host.Attributes.Tool = dtPolyLine;
  Click({10, 10});
  Click({60, 15});
  Click({70, 60});
  DoubleClick({20, 80});
  EXPECT_TRUE(Doc->Engine().FPoints.empty());
  // One step per press, the second press of the double click included.
  EXPECT_EQ(Steps(), 5);
  // Each click draws the whole polyline on the picture from before it: the
  // result is the one polyline, with nothing of the earlier clicks.
  const std::vector<TPoint> pts = {{10, 10}, {10, 10}, {60, 15}, {70, 60}, {20, 80}};
  ExpectPixels(Expected([&](TCanvas &c) { c.Polyline(pts); }));
}

// A wide dashed pen in a blue whose inverse is the yellow #FFFF55: neither a
// thin line in the gaps nor inverted corners stay behind, after any click.
TEST_P(LineToolTest, WideDashedPolylineLeavesOnlyItself) {
  Load(GetParam());
  Host.Attributes.Tool = dtPolyLine;
  Host.Attributes.PenColor = RGB(0, 0, 0xAA);
  Host.Attributes.PenStyle = psDash;
  Host.Attributes.PenWidth = 5;
  std::vector<TPoint> pts = {{10, 10}};
  for (TPoint p : {TPoint(10, 10), TPoint(100, 15), TPoint(90, 70), TPoint(20, 80)}) {
    Click({p.X, p.Y});
    if (pts.size() > 1)
      pts.push_back(p);
    else
      pts = {p, p};
    ExpectPixels(Expected([&](TCanvas &c) { c.Polyline(pts); }));
  }
  DoubleClick({20, 80});
  pts.push_back({20, 80});
  ExpectPixels(Expected([&](TCanvas &c) { c.Polyline(pts); }));
}

TEST_P(LineToolTest, BezierCurveThroughItsClickedPoints) {
  Load(GetParam());
  Host.Attributes.Tool = dtBezier;
  Click({10, 80});
  Click({40, 5});
  DoubleClick({110, 70});
  const TPoint pts[] = {{10, 80}, {10, 80}, {40, 5}, {110, 70}};
  ExpectPixels(Expected([&](TCanvas &c) { c.PolyBezier(pts); }));
}

TEST_P(LineToolTest, ThinPolylineAndCurveLeaveNoDots) {
  Load(GetParam());
  Host.Attributes.PenWidth = 1;
  Host.Attributes.Tool = dtPolyLine;
  Click({10, 10});
  Click({60, 15});
  DoubleClick({70, 60});
  const TPoint line[] = {{10, 10}, {10, 10}, {60, 15}, {70, 60}};
  Host.Attributes.Tool = dtBezier;
  Click({10, 80});
  Click({40, 50});
  DoubleClick({110, 60});
  const TPoint curve[] = {{10, 80}, {10, 80}, {40, 50}, {110, 60}};
  ExpectPixels(Expected([&](TCanvas &c) {
    c.Polyline(line);
    c.PolyBezier(curve);
  }));
}

INSTANTIATE_TEST_SUITE_P(Formats, LineToolTest, ::testing::Values(pf1bit, pf8bit, pf16bit, pf24bit),
                         FormatName);

class EngineTest : public BareDocumentTest {
protected:
  void SetUp() override {
    BareDocumentTest::SetUp();
    Doc->Bitmap().Assign(Pattern(pf24bit));
    Doc->SetDocument("Test.bmp", "Test.bmp", false, false);
    QApplication::processEvents();
    Host.Attributes.Tool = dtLine;
  }
};

TEST_F(EngineTest, RightButtonAndStillClickOfTheLineTool) {
  const TBitmap before(Doc->Bitmap());
  // (The right button's release opens the document's popup menu; the engine
  // gets the press directly.)
  Doc->Engine().ImageMouseDown(mbRight, ssRight, 20, 20);
  Doc->Engine().ImageMouseUp(mbRight, 0, 40, 40);
  EXPECT_EQ(Doc->Undo().UndoIndex(), -1);
  EXPECT_FALSE(Doc->Engine().FDrawing);
  // Press and release in place: a step, and the picture as it was.
  Press({20, 20});
  Release({20, 20});
  EXPECT_EQ(Doc->Undo().UndoIndex(), 0);
  EXPECT_EQ(Doc->Undo().UndoHint(), "Rückgängig (Linie)");
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      ASSERT_EQ(Doc->Bitmap().GetStored(x, y), before.GetStored(x, y));
}

TEST_F(EngineTest, ZoomDividesAndTruncates) {
  Doc->SetZoom(200);
  QApplication::processEvents();
  Press({101, 51});
  EXPECT_EQ(Doc->Engine().FStartPoint, TPoint(50, 25));
  Release({101, 51});
}

TEST_F(EngineTest, EscapeRemovesTheRubberBand) {
  const TBitmap before(Doc->Bitmap());
  Press({10, 10});
  Move({60, 50});
  EXPECT_TRUE(Doc->Engine().FDrawing);
  Doc->CancelDrawing();
  EXPECT_FALSE(Doc->Engine().FDrawing);
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      ASSERT_EQ(Doc->Bitmap().GetStored(x, y), before.GetStored(x, y)) << x << "," << y;
  // The release that follows draws nothing.
  Release({60, 50});
  EXPECT_EQ(Doc->Bitmap().GetStored(30, 30), before.GetStored(30, 30));
}

// Escape ends every figure in progress and leaves the picture as it was
// before it; the click and the release of a press that Escape ended draw
// nothing. The undo steps of the presses stay.
TEST_F(EngineTest, EscapeCancelsEveryFigureInProgress) {
  const struct {
    TDrawTool Tool;
    std::vector<QPoint> Clicks;
    bool EscapeWhilePressed;
  } cases[] = {
      {dtFreeLine, {}, true},
      {dtPen, {}, true},
      {dtErase, {}, true},
      {dtPolyLine, {{10, 10}, {60, 15}, {70, 60}}, false},
      {dtBezier, {{10, 80}, {40, 5}}, false},
      {dtPolygon, {{10, 10}, {100, 15}}, false},
      {dtPolygon, {}, true},
      {dtPolyLine, {{10, 10}, {60, 15}}, true},
  };
  const TBitmap before(Doc->Bitmap());
  Host.Attributes.PenWidth = 4;
  Host.Attributes.PenStyle = psDash;
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.Tool));
    Host.Attributes.Tool = c.Tool;
    for (QPoint p : c.Clicks)
      Click(p);
    if (c.EscapeWhilePressed) {
      Press({30, 40});
      Move({50, 60});
      Move({90, 20});
    }
    EXPECT_TRUE(Doc->Engine().FigureInProgress());
    const int steps = Doc->Undo().UndoIndex();
    Doc->CancelDrawing();
    EXPECT_FALSE(Doc->Engine().FigureInProgress());
    EXPECT_TRUE(Doc->Engine().FPoints.empty());
    EXPECT_EQ(Doc->Undo().UndoIndex(), steps);
    if (c.EscapeWhilePressed)
      Release({90, 20});
    for (int y = 0; y < before.Height(); ++y)
      for (int x = 0; x < before.Width(); ++x)
        ASSERT_EQ(Doc->Bitmap().GetStored(x, y), before.GetStored(x, y)) << x << "," << y;
    EXPECT_TRUE(Doc->Engine().FPoints.empty());
  }
}

// The clicked points of a figure show over the picture, never in it; a
// change of the picture from elsewhere ends the figure, keeping what was
// drawn of it.
TEST_F(EngineTest, ClickedPointsShowOverThePicture) {
  const TBitmap before(Doc->Bitmap());
  Host.Attributes.Tool = dtBezier;
  Click({10, 80});
  Click({40, 5});
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      ASSERT_EQ(Doc->Bitmap().GetStored(x, y), before.GetStored(x, y)) << x << "," << y;
  const QImage shown = Doc->Image->grab().toImage();
  for (QPoint p : {QPoint(10, 80), QPoint(40, 5)})
    EXPECT_NE(shown.pixel(p), ToQColor(before.GetPixel(p.x(), p.y())).rgb());
  EXPECT_EQ(shown.pixel(20, 20), ToQColor(before.GetPixel(20, 20)).rgb());

  Host.Attributes.Tool = dtPolyLine;
  Doc->ClearPoints();
  Click({10, 10});
  Click({60, 15});
  const TBitmap drawn(Doc->Bitmap());
  Doc->Bitmap().SetPixel(100, 80, clRed); // as a command would
  Click({70, 60});
  EXPECT_EQ(Doc->Engine().FPoints.size(), 2u); // a new polyline began here
  Doc->CancelDrawing();
  EXPECT_EQ(Doc->Bitmap().GetPixel(100, 80), clRed);
  EXPECT_EQ(Doc->Bitmap().GetStored(30, 12), drawn.GetStored(30, 12));
}

TEST_F(EngineTest, StatusTextsInPixelsAndMillimetres) {
  // The test screen has a quarter millimetre per pixel.
  Host.Attributes.DimUnit = "mm";
  Move({40, 8}, Qt::NoButton);
  EXPECT_EQ(Host.Status[0], "X: 40 (10,00 mm)");
  EXPECT_EQ(Host.Status[1], "Y: 8 (2,00 mm)");
  EXPECT_EQ(Host.Status[2], "");
  Press({10, 10});
  Move({50, 10});
  EXPECT_EQ(Host.Status[2], "H: 1 (0,25 mm)");
  EXPECT_EQ(Host.Status[3], "L: 40 (10,00 mm)");
  Move({10, 40});
  EXPECT_EQ(Host.Status[3], "L: 0 (0,000 mm)");
  Release({10, 40});
  // Other zooms: coordinates of the picture.
  Doc->SetZoom(50);
  Move({40, 8}, Qt::NoButton);
  EXPECT_EQ(Host.Status[0], "X: 80 (20,00 mm)");
  // The extent texts of the shapes appear only at zoom 100.
  Doc->SetZoom(100);
  Doc->Engine().FStartPoint = TPoint(10, 10);
  Doc->Engine().ShowExtent(10, 40);
  EXPECT_EQ(Host.Status[2], "H: 30 (7,50 mm)");
  EXPECT_EQ(Host.Status[3], "B: 0 (0,000 mm)");
}

} // namespace
} // namespace tessaro::test
