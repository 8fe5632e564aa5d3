// The marking tools' handlers: rectangle, ellipse and freehand outline.
#pragma once

#include "document/tools/ToolHandler.h"

namespace tessaro {

const TToolHandler &MarkRectHandler();
const TToolHandler &MarkEllipseHandler();
const TToolHandler &MarkHandHandler();

} // namespace tessaro
