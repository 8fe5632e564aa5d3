// The tool engine on a bare raster: the tools reach their document only
// through TToolDocument, so they draw, ask for undo steps and hand over
// markings, colours and crops without any window behind them.
#include "../../common/TestUtil.h"
#include "bare_tool_document.h"
#include "tool_fixture.h"

#include "document/tools/ToolEngine.h"

namespace tessaro::test {
namespace {

using Calls = std::vector<std::string>;

class BareRasterTools : public ::testing::Test {
protected:
  void SetUp() override {
    Doc.Raster.Assign(Pattern(pf24bit));
    Before = Doc.Raster;
    Doc.Attributes.PenColor = RGB(200, 30, 40);
    Doc.Attributes.PenWidth = 3;
    Doc.Attributes.BrushColor = RGB(10, 220, 30);
  }
  // Press, moves, click and release, in control coordinates, as the view
  // reports them.
  void Drag(TPoint a, std::initializer_list<TPoint> via, TPoint b, TMouseButton button = mbLeft) {
    Engine.ImageMouseDown(button, button == mbLeft ? ssLeft : ssRight, a.X, a.Y);
    for (TPoint p : via)
      Engine.ImageMouseMove(ssLeft, p.X, p.Y);
    Engine.ImageMouseMove(ssLeft, b.X, b.Y);
    if (button == mbLeft)
      Engine.ImageClick(b.X, b.Y);
    Engine.ImageMouseUp(button, 0, b.X, b.Y);
  }
  void Click(TPoint p) { Drag(p, {}, p); }
  TBitmap Expected(const std::function<void(TCanvas &)> &draw) {
    TBitmap bmp(Before);
    ApplyDrawAttributes(bmp.Canvas(), Doc.Attributes);
    draw(bmp.Canvas());
    return bmp;
  }

  TBareToolDocument Doc;
  TToolEngine Engine{Doc};
  TBitmap Before;
};

TEST_F(BareRasterTools, LineIsDrawnWithOneUndoStep) {
  Doc.Attributes.Tool = dtLine;
  Drag({10, 10}, {{30, 15}, {50, 40}}, {90, 70});
  EXPECT_TRUE(PixelsEqual(Doc.Raster, Expected([](TCanvas &c) {
                            c.MoveTo(10, 10);
                            c.LineTo(90, 70);
                          })));
  EXPECT_EQ(Doc.Calls, Calls{"undo Linie"});
  EXPECT_EQ(Doc.Cursor, ToolInfo(dtLine).Cursor);
  EXPECT_EQ(Doc.Status[0].left(5), "X: 90");
  EXPECT_TRUE(Doc.Status[3].startsWith("L: 80 ("));
  EXPECT_FALSE(Engine.FigureInProgress());
}

// A press whose undo step cannot be written draws nothing.
TEST_F(BareRasterTools, RefusedUndoStepDrawsNothing) {
  Doc.RefuseUndo = true;
  for (TDrawTool tool : {dtLine, dtRoundRect, dtPen, dtFill}) {
    SCOPED_TRACE(ToolInfo(tool).UndoCaption);
    Doc.Calls.clear();
    Doc.Attributes.Tool = tool;
    Drag({10, 10}, {{30, 15}}, {50, 40});
    EXPECT_TRUE(PixelsEqual(Doc.Raster, Before));
    EXPECT_EQ(Doc.Calls, Calls{"undo " + std::string(ToolInfo(tool).UndoCaption)});
    EXPECT_FALSE(Engine.FDrawing);
  }
}

// The clicks of a polyline at zoom 200 land at their image points; each
// click's release draws the whole figure, and the shown points follow.
TEST_F(BareRasterTools, PolylineClicksAtTheZoom) {
  Doc.ZoomPercent = 200;
  Doc.Attributes.Tool = dtPolyLine;
  for (TPoint p : {TPoint(20, 20), TPoint(120, 30), TPoint(100, 140)})
    Click(p);
  const std::vector<TPoint> points = {{10, 10}, {10, 10}, {60, 15}, {50, 70}};
  EXPECT_EQ(Engine.ShownPoints(), points);
  EXPECT_TRUE(Engine.FigureInProgress());
  EXPECT_GE(Doc.Repaints, 3);
  EXPECT_EQ(Doc.Calls, Calls(3, "undo PolyLinie"));
  EXPECT_TRUE(PixelsEqual(Doc.Raster, Expected([&](TCanvas &c) {
                            c.Brush.Style = bsClear;
                            c.Polyline(points);
                          })));
  Engine.CancelDrawing();
  EXPECT_TRUE(PixelsEqual(Doc.Raster, Before));
  EXPECT_FALSE(Engine.FigureInProgress());
}

// The marking tools take the old marking away before their undo step and
// hand the new one to the document; their rubber band leaves nothing behind.
TEST_F(BareRasterTools, MarkingsGoToTheDocument) {
  const struct {
    TDrawTool Tool;
    const char *Mark;
  } cases[] = {{dtMarkRect, "mark box"}, {dtMarkEllipse, "mark ellipse"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Mark);
    Doc.Calls.clear();
    Doc.Attributes.Tool = c.Tool;
    Drag({10, 8}, {{30, 20}, {70, 60}}, {60, 45});
    EXPECT_EQ(Doc.Calls,
              (Calls{"remove marking", "undo " + std::string(ToolInfo(c.Tool).UndoCaption), c.Mark}));
    EXPECT_EQ(Doc.Marked, TRect(10, 8, 60, 45));
    EXPECT_TRUE(PixelsEqual(Doc.Raster, Before));
  }

  Doc.Calls.clear();
  Doc.Attributes.Tool = dtMarkHand;
  Drag({10, 10}, {{40, 12}, {40, 12}, {50, 40}}, {15, 35});
  EXPECT_EQ(Doc.Calls, (Calls{"remove marking", "undo Freihand Markierung", "mark outline"}));
  EXPECT_EQ(Doc.Outline, (std::vector<TPoint>{{10, 10}, {40, 12}, {50, 40}, {15, 35}}));
  EXPECT_TRUE(Engine.FMarkPath.empty());
  EXPECT_TRUE(PixelsEqual(Doc.Raster, Before));
}

// The pipette takes the right button too, and records no undo step.
TEST_F(BareRasterTools, PipettePicksTheLineColourWithTheRightButton) {
  Doc.Attributes.Tool = dtPipette;
  Drag({5, 6}, {}, {7, 8}, mbRight);
  EXPECT_EQ(Doc.Calls, Calls{"pipette"});
  EXPECT_EQ(Doc.PickedTargets, unsigned(ptLine));
  EXPECT_EQ(Doc.PickedColor, Before.GetPixel(7, 8));
}

TEST_F(BareRasterTools, CropKeepsTheDraggedBoxWhicheverWay) {
  Doc.Attributes.Tool = dtCutImage;
  Drag({50, 40}, {{30, 20}}, {10, 5});
  EXPECT_EQ(Doc.Calls, (Calls{"undo Beschneiden", "crop"}));
  ASSERT_EQ(Doc.Raster.Width(), 40);
  ASSERT_EQ(Doc.Raster.Height(), 35);
  EXPECT_EQ(Doc.Raster.GetPixel(0, 0), Before.GetPixel(10, 5));
  EXPECT_EQ(Doc.Raster.GetPixel(39, 34), Before.GetPixel(49, 39));
}

TEST_F(BareRasterTools, DimensionLineMarksThePicture) {
  Doc.Attributes.Tool = dtDimHor;
  Drag({10, 50}, {{40, 50}}, {80, 50});
  EXPECT_EQ(Doc.Calls, (Calls{"undo Horizontale Bemaßung", "dimensioned"}));
  EXPECT_FALSE(PixelsEqual(Doc.Raster, Before));
}

} // namespace
} // namespace tessaro::test
