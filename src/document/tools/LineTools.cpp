// The line tools: line, polyline, freehand line and Bézier curve.
#include "document/tools/LineTools.h"

#include "core/Canvas.h"
#include "document/tools/ToolEngine.h"
#include "platform/ScreenMetrics.h"

#include <cmath>

namespace tessaro {

namespace {

class TLineTool : public TToolHandler {
public:
  void Move(TToolEngine &e, TPoint p, int x, int) const override {
    TCanvas &c = e.Canvas();
    c.MoveTo(e.FStartPoint.X, e.FStartPoint.Y);
    c.LineTo(p.X, p.Y);
    c.MoveTo(e.FStartPoint.X, e.FStartPoint.Y);
    c.LineTo(e.FLastPoint.X, e.FLastPoint.Y);
    // The line's texts at every zoom: one pixel of height and the
    // horizontal difference as its length.
    const double z = e.ZoomFactor();
    const TScreenMetrics m = ScreenMetrics();
    const QString unit = e.Attributes().DimUnit;
    e.SetStatus(2, "H: 1 (" + FormatMm(m.HeightMm / m.HeightPx * (1 / z)) + " " + unit + ")");
    const int b = int(std::trunc((x - e.FStartPoint.X) / z));
    e.SetStatus(3, "L: " + e.Measure(b, b, true));
  }
  void Release(TToolEngine &e, TPoint p, int, int) const override {
    TCanvas &c = e.Canvas();
    c.MoveTo(e.FStartPoint.X, e.FStartPoint.Y);
    c.LineTo(p.X, p.Y);
    e.ApplyLineAttributes();
    c.MoveTo(e.FStartPoint.X, e.FStartPoint.Y);
    c.LineTo(p.X, p.Y);
  }
  void Cancel(TToolEngine &e) const override {
    TCanvas &c = e.Canvas();
    c.MoveTo(e.FStartPoint.X, e.FStartPoint.Y);
    c.LineTo(e.FLastPoint.X, e.FLastPoint.Y);
  }
};

// Each click draws the whole polyline from the first point (the engine has
// put back the picture from before it).
class TPolyLineTool : public TToolHandler {
public:
  bool CollectsPoints() const override { return true; }
  void DrawFigure(TToolEngine &e) const override {
    e.ApplyLineAttributes();
    e.Canvas().Polyline(e.FPoints);
  }
};

class TFreeLineTool : public TToolHandler {
public:
  bool Paints() const override { return true; }
  void Move(TToolEngine &e, TPoint p, int, int) const override {
    e.ApplyLineAttributes();
    e.Canvas().LineTo(p.X, p.Y);
  }
};

// Drawn only when the stored points make whole segments (1 + 3k points).
class TBezierTool : public TToolHandler {
public:
  bool CollectsPoints() const override { return true; }
  void DrawFigure(TToolEngine &e) const override {
    e.ApplyLineAttributes();
    e.Canvas().PolyBezier(e.FPoints);
  }
};

} // namespace

const TToolHandler &LineHandler() {
  static const TLineTool line;
  return line;
}

const TToolHandler &PolyLineHandler() {
  static const TPolyLineTool polyLine;
  return polyLine;
}

const TToolHandler &FreeLineHandler() {
  static const TFreeLineTool freeLine;
  return freeLine;
}

const TToolHandler &BezierHandler() {
  static const TBezierTool bezier;
  return bezier;
}

} // namespace tessaro
