// What the tools may ask of the document they draw on. The document window
// implements it; the tools never see the window itself, so they can be
// driven against a bare raster.
#pragma once

#include "core/Bitmap.h"
#include "core/Types.h"
#include "document/tools/ToolAttributes.h"

#include <QString>

#include <string>
#include <vector>

namespace tessaro {

class TToolDocument {
public:
  virtual ~TToolDocument() = default;

  // The raster the tools draw into.
  virtual TBitmap &Bitmap() = 0;
  // The zoom of the view in percent.
  virtual int Zoom() const = 0;
  // The frame's drawing attributes as they are now (read at every event).
  virtual TToolAttributes DrawAttributes() const = 0;
  // Records the picture before a press changes it; false when the step could
  // not be written.
  virtual bool AddUndoStep(const std::string &caption) = 0;
  // A text of the document's status bar (panels 0 to 9).
  virtual void SetStatusText(int panel, const QString &text) = 0;
  // The pipette picked a colour (targets: TPipetteTarget bits).
  virtual void PipetteColor(unsigned targets, TColor color) = 0;

  // The marking. Removing it takes its dotted frame out of the raster. A new
  // one puts its frame into the raster and is kept: the box as dragged (or
  // the ellipse in it), or a closed freehand outline; a box without width or
  // height marks nothing.
  virtual void RemoveMarking() = 0;
  virtual void MarkBox(const TRect &rect, bool ellipse) = 0;
  virtual void MarkOutline(std::vector<TPoint> outline) = 0;
  // The picture carries dimension lines.
  virtual void SetDimensioned(bool dimensioned) = 0;
  // Cuts the picture down to a box (image coordinates, corners in order);
  // parts outside the picture take the paper colour. False when nothing was
  // cut.
  virtual bool Crop(const TRect &keep) = 0;

  // The view: the tool's cursor (an id of the tool table), a repaint of what
  // it shows over the picture (clicked points, the marking's outline), and a
  // point of the image control in the document window's coordinates.
  virtual void SetToolCursor(int cursorId) = 0;
  virtual void RepaintOverlay() = 0;
  virtual TPoint WindowPoint(int x, int y) const = 0;
};

} // namespace tessaro
