/*
 * Supplies the base click step, which feeds the engine's point list, and the one shared do-nothing
 * handler used for the pointer.
 */
#include "document/tools/ToolHandler.h"

#include "document/tools/ToolEngine.h"

namespace tessaro {

void TToolHandler::Click(TToolEngine &e, TPoint p) const {
  if (!e.FDrawing && !CollectsPoints())
    return;
  if (e.FPoints.empty())
    e.FPoints.push_back(p);
  e.FPoints.push_back(p);
  e.PointsChanged();
}

const TToolHandler &PointerHandler() {
  static const TToolHandler pointer;
  return pointer;
}

} // namespace tessaro
