// The line tools' handlers: line, polyline, freehand line and Bézier curve.
#pragma once

#include "document/tools/ToolHandler.h"

namespace tessaro {

const TToolHandler &LineHandler();
const TToolHandler &PolyLineHandler();
const TToolHandler &FreeLineHandler();
const TToolHandler &BezierHandler();

} // namespace tessaro
