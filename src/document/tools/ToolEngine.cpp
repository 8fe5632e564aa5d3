/*
 * Turns the image control's mouse events into calls on the active tool's handler, and every event
 * first re-reads the frame's attributes, so tool, pen and brush are those of that moment. A press
 * records an undo step and may keep a copy of the picture, moves set the inverted style before the
 * handler draws, and a release either hands the point to the handler or, for tools that collect
 * points, puts the kept picture back and draws the whole figure. A raster subscription marks that
 * copy stale whenever the picture changes outside a TOwnChange guard.
 */
#include "document/tools/ToolEngine.h"

#include "core/Canvas.h"
#include "core/Lenient.h"
#include "document/tools/ToolHandler.h"
#include "platform/ScreenMetrics.h"

#include <QLocale>

#include <cmath>

namespace tessaro {

// Two decimals with the current locale's separator, e.g. 3.14159 gives "3.14" in an English locale
// and "3,14" in a German one.
QString FormatMm(double mm) {
  return QLocale().toString(mm, 'f', 2);
}

namespace {

// Marks the picture's changes while it runs as the engine's own.
class TOwnChange {
public:
  // A depth counter rather than a flag, so a guard inside another keeps the changes marked as the
  // engine's own until the outer one ends.
  explicit TOwnChange(int &depth) : FDepth(depth) { ++FDepth; }
  ~TOwnChange() { --FDepth; }
  TOwnChange(const TOwnChange &) = delete;
  TOwnChange &operator=(const TOwnChange &) = delete;

private:
  int &FDepth;
};

} // namespace

TToolEngine::TToolEngine(TToolDocument &doc) : FDoc(doc) {
  // The callback captures this, so the destructor must unsubscribe it before the engine goes away.
  FToken = FDoc.Bitmap().Subscribe([this](const TRect &) {
    if (!FOwnChange)
      FBaseStale = true;
  });
}

TToolEngine::~TToolEngine() {
  FDoc.Bitmap().Unsubscribe(FToken);
}

TCanvas &TToolEngine::Canvas() const {
  return FDoc.Bitmap().Canvas();
}

double TToolEngine::ZoomFactor() const {
  return FDoc.Zoom() / 100.0;
}

TPoint TToolEngine::ImagePoint(int x, int y) const {
  const double z = ZoomFactor();
  // Truncates toward zero: x 15 at zoom 200 gives 7, x -3 gives -1.
  return TPoint(int(std::trunc(x / z)), int(std::trunc(y / z)));
}

void TToolEngine::ReadAttributes() {
  FAttributes = FDoc.DrawAttributes();
}

const TToolHandler &TToolEngine::Handler() const {
  return ToolInfo(Tool()).Handler();
}

const TToolHandler &TToolEngine::HandlerNow() const {
  // Reads the attributes afresh, so it sees a tool switched since the last mouse event.
  return ToolInfo(FDoc.DrawAttributes().Tool).Handler();
}

void TToolEngine::SetXorStyle() const {
  TCanvas &c = Canvas();
  c.Pen.Mode = pmNotXor;
  c.Pen.Style = psSolid;
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;
  c.Brush.Style = bsClear;
}

void TToolEngine::ApplyLineAttributes() const {
  TCanvas &c = Canvas();
  ApplyDrawAttributes(c, FAttributes);
  c.Brush.Style = bsClear;
}

void TToolEngine::KeepBase() {
  FFigureBase.emplace(FDoc.Bitmap());
  FBaseStale = false;
}

void TToolEngine::RestoreBase() {
  if (!FFigureBase || FBaseStale)
    return;
  TBitmap &raster = FDoc.Bitmap();
  // A picture of another size or format (e.g. after a crop) is left as it is.
  if (raster.Width() == FFigureBase->Width() && raster.Height() == FFigureBase->Height() &&
      raster.PixelFormat() == FFigureBase->PixelFormat())
    raster.Assign(*FFigureBase);
}

void TToolEngine::PointsChanged() const {
  FDoc.RepaintOverlay();
}

bool TToolEngine::FigureInProgress() const {
  if (FDrawing)
    return true;
  return HandlerNow().CollectsPoints() && !FPoints.empty();
}

void TToolEngine::ClearPoints() {
  FPoints.clear();
  FFigureBase.reset();
  PointsChanged();
}

std::vector<TPoint> TToolEngine::ShownPoints() const {
  if (!HandlerNow().CollectsPoints())
    return {};
  return FPoints;
}

void TToolEngine::SetStatus(int panel, const QString &text) const {
  FDoc.SetStatusText(panel, text);
}

QString TToolEngine::Measure(int pixels, double exact, bool horizontal) const {
  const QString unit = FAttributes.DimUnit;
  // Zero is written as "0 (0.000 unit)", with three decimals where FormatMm gives two.
  if (pixels == 0)
    return QString("0 (0") + QLocale().decimalPoint() + "000 " + unit + ")";
  const double mm = horizontal ? HorzMm(exact) : VertMm(exact);
  return QString::number(pixels) + " (" + FormatMm(mm) + " " + unit + ")";
}

void TToolEngine::ShowExtent(int x, int y) const {
  if (FDoc.Zoom() != 100)
    return;
  const double z = ZoomFactor();
  // Start (10,10) and mouse (40,25) at zoom 100 give height 15 and width 30.
  const double dy = (y - FStartPoint.Y) / z, dx = (x - FStartPoint.X) / z;
  SetStatus(2, "H: " + Measure(int(std::trunc(dy)), dy, false));
  SetStatus(3, "B: " + Measure(int(std::trunc(dx)), dx, true));
}

void TToolEngine::ImageMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const TOwnChange own(FOwnChange);
  ReadAttributes();
  // A second press while one is tracked (another button) is ignored.
  if (FDrawing)
    return;
  FCancelled = false;
  const TToolHandler &handler = Handler();
  if (button != mbLeft && !handler.AnyButton())
    return;
  FShift = shift;
  FButton = button;
  const TPoint p = ImagePoint(x, y);
  FStartPoint = p;
  FLastPoint = p;
  // Puts the pen at the press point so the painting tools' LineTo starts there.
  Canvas().MoveTo(p.X, p.Y);
  const bool collects = handler.CollectsPoints();
  // A figure of several clicks goes on only on the picture it was begun on:
  // after a change from elsewhere (a command, undo) a new one begins.
  if (!collects || FPoints.empty() || !FFigureBase || FBaseStale) {
    FFigureBase.reset();
    if (collects && !FPoints.empty()) {
      FPoints.clear();
      PointsChanged();
    }
  }
  handler.BeforePress(*this);
  if (const char *caption = ToolInfo(Tool()).UndoCaption) {
    // A step that could not be recorded (the cache folder is gone) draws
    // nothing: the user could not take the figure back.
    if (!FDoc.AddUndoStep(caption))
      return;
  }
  // Painting tools keep the picture for Escape; a collecting figure keeps it at its first click
  // only, so each later DrawFigure starts from the picture before the figure.
  if ((collects && !FFigureBase) || handler.Paints())
    KeepBase();
  // Set only after the undo step was written, so a refused press gets no moves and no release.
  FDrawing = true;
  handler.Pressed(*this, p);
}

void TToolEngine::ImageMouseMove(TShiftState shift, int x, int y) {
  const TOwnChange own(FOwnChange);
  ReadAttributes();
  FShift = shift;
  const double z = ZoomFactor();
  const QString unit = FAttributes.DimUnit;
  SetStatus(0, "X: " + QString::number(int(std::trunc(x / z))) + " (" + FormatMm(HorzMm(x / z)) + " " + unit +
                   ")");
  SetStatus(1, "Y: " + QString::number(int(std::trunc(y / z))) + " (" + FormatMm(VertMm(y / z)) + " " + unit +
                   ")");
  SetStatus(2, QString());
  SetStatus(3, QString());
  int corners = 0;
  // Corners stay 0 when the text is no number.
  TryLenientStrToInt(FAttributes.RectRoundCorners.toStdString(), corners);
  FDoc.SetToolCursor(ToolCursor(Tool(), corners));
  if (!FDrawing)
    return;
  // Set before every move; painting handlers replace it with their own pen.
  SetXorStyle();
  const TPoint p = ImagePoint(x, y);
  const TToolHandler &handler = Handler();
  handler.Move(*this, p, x, y);
  if (!handler.KeepsLastPoint(*this))
    FLastPoint = p;
}

void TToolEngine::ImageClick(int x, int y) {
  ReadAttributes();
  // Escape during the press also swallows the click that follows it.
  if (FCancelled)
    return;
  Handler().Click(*this, ImagePoint(x, y));
}

void TToolEngine::ImageMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // A refused or cancelled press ends here.
  if (!FDrawing)
    return;
  const TOwnChange own(FOwnChange);
  ReadAttributes();
  FShift = shift;
  FButton = button;
  FDrawing = false;
  const TToolHandler &handler = Handler();
  if (!handler.CollectsPoints()) {
    FFigureBase.reset();
    handler.Release(*this, ImagePoint(x, y), x, y);
    return;
  }
  // The whole figure once, on the picture as it was before it.
  if (FPoints.empty())
    FFigureBase.reset();
  // A stale base means the picture was changed from elsewhere; the figure is not redrawn over it.
  if (FPoints.empty() || !FFigureBase || FBaseStale)
    return;
  RestoreBase();
  handler.DrawFigure(*this);
}

void TToolEngine::ImageDblClick() {
  ReadAttributes();
  FDrawing = false;
  // The figure is in the picture as the first click of the double click
  // drew it.
  ClearPoints();
}

void TToolEngine::CancelDrawing() {
  const TOwnChange own(FOwnChange);
  ReadAttributes();
  const TToolHandler &handler = Handler();
  const bool collecting = handler.CollectsPoints() && !FPoints.empty();
  if (!FDrawing && !collecting)
    return;
  // Only an Escape during a press blocks the following click; dropping collected points alone does
  // not.
  FCancelled = FDrawing;
  FDrawing = false;
  if (handler.CollectsPoints() || handler.Paints()) {
    RestoreBase();
    FFigureBase.reset();
    if (handler.CollectsPoints())
      ClearPoints();
    else
      handler.Cancel(*this);
    return;
  }
  // Rubber-band tools get the inverted style, so their Cancel can draw the band again to remove
  // it.
  SetXorStyle();
  handler.Cancel(*this);
}

} // namespace tessaro
