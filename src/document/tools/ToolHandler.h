// What one tool does at the engine's steps. The tool table names the handler
// of every tool; the tools themselves live in one file per family.
#pragma once

#include "core/Types.h"

namespace tessaro {

class TToolEngine;

// P is the image point of an event; x and y are its raw control coordinates.
class TToolHandler {
public:
  virtual ~TToolHandler() = default;
  // Whether a press of the right or middle button starts the tool too
  // (otherwise only the left button does).
  virtual bool AnyButton() const { return false; }
  // Before the undo step of a press (a tool that clears something first).
  virtual void BeforePress(TToolEngine &) const {}
  // After the press was accepted (undo step recorded, tracking started).
  virtual void Pressed(TToolEngine &, TPoint) const {}
  // A move while tracking, with the canvas in the inverted rubber-band style.
  virtual void Move(TToolEngine &, TPoint, int, int) const {}
  // A click: press and release inside the control, reported before the
  // release. While a press is tracked, or always for a tool that collects
  // points, the point joins the engine's points; the first one twice, as it
  // begins the figure and is its first corner. (A drag tool thus leaves its
  // press point behind, which is no figure.)
  virtual void Click(TToolEngine &, TPoint) const;
  // The release of a tracked press.
  virtual void Release(TToolEngine &, TPoint, int, int) const {}
  // Escape during a drag: draw the rubber band of the last point once more
  // so that it disappears (the canvas is already in rubber-band style).
  virtual void Cancel(TToolEngine &) const {}
  // Whether the engine keeps FLastPoint as it is after this move.
  virtual bool KeepsLastPoint(const TToolEngine &) const { return false; }
  // A figure of several clicks (polyline, Bézier curve, polygon). Each
  // click's release draws the whole figure of the collected points again on
  // the picture as it was before the figure began (DrawFigure), so nothing of
  // an earlier stage stays behind; Escape gives that picture back.
  virtual bool CollectsPoints() const { return false; }
  virtual void DrawFigure(TToolEngine &) const {}
  // A stroke that paints while the button is held (freehand line, brush,
  // eraser, clone): Escape gives back the picture as it was at the press,
  // then runs Cancel.
  virtual bool Paints() const { return false; }
};

// The pointer's handler: it does nothing on the image.
const TToolHandler &PointerHandler();

} // namespace tessaro
