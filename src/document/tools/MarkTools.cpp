// The marking tools: a rectangle, an ellipse or a freehand outline dragged
// with an inverted rubber band; the document keeps the marking and leaves
// it in the raster as a dotted inverted outline. A new marking removes the
// old one before its undo step.
#include "document/tools/MarkTools.h"

#include "core/Canvas.h"
#include "document/tools/ToolEngine.h"

namespace tessaro {

namespace {

// What the three tools share: the old marking goes first.
class TMarkTool : public TToolHandler {
public:
  void BeforePress(TToolEngine &e) const override { e.Document().RemoveMarking(); }
  // Below zoom 100 the view draws the outline over the picture.
  static void OutlineMoved(TToolEngine &e) {
    if (e.Document().Zoom() < 100)
      e.Document().RepaintOverlay();
  }
};

// The rectangle and the ellipse: a box from the press point to the pointer.
class TMarkBoxTool : public TMarkTool {
public:
  explicit TMarkBoxTool(bool ellipse) : FEllipse(ellipse) {}
  void Move(TToolEngine &e, TPoint p, int x, int y) const override {
    Figure(e, p);
    Figure(e, e.FLastPoint);
    e.ShowExtent(x, y);
    OutlineMoved(e);
  }
  void Release(TToolEngine &e, TPoint p, int, int) const override {
    e.SetXorStyle();
    Figure(e, e.FLastPoint);
    e.Document().MarkBox(TRect(e.FStartPoint.X, e.FStartPoint.Y, p.X, p.Y), FEllipse);
    OutlineMoved(e);
  }
  void Cancel(TToolEngine &e) const override {
    Figure(e, e.FLastPoint);
    OutlineMoved(e);
  }

private:
  void Figure(TToolEngine &e, TPoint p) const {
    TCanvas &c = e.Canvas();
    if (FEllipse)
      c.Ellipse(e.FStartPoint.X, e.FStartPoint.Y, p.X, p.Y);
    else
      c.Rectangle(e.FStartPoint.X, e.FStartPoint.Y, p.X, p.Y);
  }
  bool FEllipse;
};

// The freehand outline: the path grows segment by segment while the button
// is held; the release closes it.
class TMarkHandTool : public TMarkTool {
public:
  void Pressed(TToolEngine &e, TPoint p) const override { e.FMarkPath = {p}; }
  void Move(TToolEngine &e, TPoint p, int, int) const override {
    std::vector<TPoint> &path = e.FMarkPath;
    if (path.empty() || path.back() == p)
      return;
    TCanvas &c = e.Canvas();
    c.MoveTo(path.back().X, path.back().Y);
    c.LineTo(p.X, p.Y);
    path.push_back(p);
    OutlineMoved(e);
  }
  void Release(TToolEngine &e, TPoint p, int, int) const override {
    e.SetXorStyle();
    std::vector<TPoint> path = TakePath(e);
    if (!path.empty() && path.back() != p)
      path.push_back(p);
    OutlineMoved(e);
    if (path.size() < 3)
      return;
    e.Document().MarkOutline(std::move(path));
  }
  void Cancel(TToolEngine &e) const override {
    TakePath(e);
    OutlineMoved(e);
  }

private:
  // Takes the rubber band out of the raster (each segment drawn again as it
  // was drawn) and hands over the path.
  static std::vector<TPoint> TakePath(TToolEngine &e) {
    std::vector<TPoint> path;
    path.swap(e.FMarkPath);
    TCanvas &c = e.Canvas();
    for (size_t i = 1; i < path.size(); ++i) {
      c.MoveTo(path[i - 1].X, path[i - 1].Y);
      c.LineTo(path[i].X, path[i].Y);
    }
    return path;
  }
};

} // namespace

const TToolHandler &MarkRectHandler() {
  static const TMarkBoxTool rect(false);
  return rect;
}

const TToolHandler &MarkEllipseHandler() {
  static const TMarkBoxTool ellipse(true);
  return ellipse;
}

const TToolHandler &MarkHandHandler() {
  static const TMarkHandTool hand;
  return hand;
}

} // namespace tessaro
