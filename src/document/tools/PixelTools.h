// The pixel tools' handlers: pipette, eraser, fill bucket, brush, clone and
// crop.
#pragma once

#include "core/Bitmap.h"
#include "document/tools/ToolHandler.h"

namespace tessaro {

const TToolHandler &PipetteHandler();
const TToolHandler &EraseHandler();
const TToolHandler &FillHandler();
const TToolHandler &BrushHandler();
const TToolHandler &CloneHandler();
const TToolHandler &CropHandler();

// Cuts a raster down to a box (corners in order), keeping its pixel format
// and palette; parts of the box outside the picture become the paper colour.
// False when the box is empty or (after a German message) when the memory for
// the result cannot be had; the raster is unchanged then.
bool CropBitmap(TBitmap &raster, TColor paper, const TRect &keep);

} // namespace tessaro
