// The tool engine of a document: a small state machine keyed by the frame's
// active tool. A press records an undo step and starts tracking; moves draw
// an inverted rubber band straight into the raster; the release draws the
// final figure with the frame's attributes; multi-point tools collect clicked
// points and end at a double click. The tools themselves live in one file per
// family and plug in through the TToolHandler their row of the tool table
// names. The engine reaches its document through TToolDocument only.
#pragma once

#include "core/Bitmap.h"
#include "core/Types.h"
#include "document/tools/ToolAttributes.h"
#include "document/tools/ToolDocument.h"
#include "platform/MouseTypes.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessaro {

class TCanvas;
class TToolHandler;

class TToolEngine {
public:
  explicit TToolEngine(TToolDocument &doc);
  ~TToolEngine();
  TToolEngine(const TToolEngine &) = delete;
  TToolEngine &operator=(const TToolEngine &) = delete;

  // The five handlers of the image control, in the platform's order.
  void ImageMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void ImageMouseMove(TShiftState shift, int x, int y);
  // x, y: where the click's release was.
  void ImageClick(int x, int y);
  void ImageMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void ImageDblClick();
  // Escape: ends the figure in progress (a drag, a stroke, the clicked
  // points of a figure of several clicks) and leaves the picture as it was
  // before it. The press's undo step stays.
  void CancelDrawing();
  // A figure is under way: a press is tracked, or the active tool collects
  // clicked points and has some. The picture then holds a preview or half a
  // figure.
  bool FigureInProgress() const;
  // Forgets the collected points; what was drawn of their figure stays.
  void ClearPoints();
  // The clicked points shown as dots over the picture (never in it).
  std::vector<TPoint> ShownPoints() const;

  // Engine state.
  bool FDrawing = false;
  TPoint FStartPoint;
  TPoint FLastPoint;
  std::vector<TPoint> FPoints;
  // The freehand marking's outline while it is dragged.
  std::vector<TPoint> FMarkPath;

  // For the tools.
  TToolDocument &Document() const { return FDoc; }
  TCanvas &Canvas() const;
  // The frame's attributes as read at the current event.
  const TToolAttributes &Attributes() const { return FAttributes; }
  TDrawTool Tool() const { return FAttributes.Tool; }
  TShiftState Shift() const { return FShift; }
  TMouseButton Button() const { return FButton; }
  // FZoom / 100.
  double ZoomFactor() const;
  // The image point of control coordinates (truncating division by the zoom).
  TPoint ImagePoint(int x, int y) const;
  // The inverted rubber-band style: pen pmNotXor, solid, black, width 1;
  // clear brush.
  void SetXorStyle() const;
  // Pen and brush of the frame, then a clear brush (the line tools' final
  // strokes).
  void ApplyLineAttributes() const;
  // Status panels 2 and 3 during a drag: height and width of the extent
  // ("H:", "B:"), shown only at zoom 100.
  void ShowExtent(int x, int y) const;
  void SetStatus(int panel, const QString &text) const;
  // "n (mm unit)" of a pixel distance, horizontal or vertical.
  QString Measure(int pixels, double exact, bool horizontal) const;
  // The clicked points changed: the view shows them again.
  void PointsChanged() const;

private:
  void ReadAttributes();
  // The handler of the tool read at the current event.
  const TToolHandler &Handler() const;
  // The handler of the frame's tool as it is now.
  const TToolHandler &HandlerNow() const;
  void KeepBase();
  void RestoreBase();

  TToolDocument &FDoc;
  TToolAttributes FAttributes;
  TShiftState FShift = 0;
  TMouseButton FButton = mbLeft;
  // The picture before the figure or stroke in progress.
  std::optional<TBitmap> FFigureBase;
  // The picture was changed from elsewhere (a command, undo) since the base
  // was kept: the figure in progress is over.
  bool FBaseStale = false;
  // The engine itself is changing the picture.
  int FOwnChange = 0;
  int FToken = 0;
  // Escape ended the press in progress: its click and release do nothing.
  bool FCancelled = false;
};

// A millimetre value as the status bar shows it: two decimals with the
// locale's separators.
QString FormatMm(double mm);

} // namespace tessaro
