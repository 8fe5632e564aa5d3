// What an operation dialog sees of the document it works on: the picture to
// reduce and measure, the one call that runs the operation on it, and the few
// services of the window around it. The dialogs know nothing else of the
// document, so they can be shown over any raster.
#pragma once

#include "core/Bitmap.h"
#include "core/Types.h"
#include "ops/ImageOps.h"

class QWidget;

namespace tessaro {

class TOpDocument {
public:
  virtual ~TOpDocument() = default;

  // The window the dialog belongs to (its parent).
  virtual QWidget *DialogParent() = 0;
  // The picture the dialog reduces for its preview and measures.
  virtual const TBitmap &Picture() const = 0;
  // Runs the row with these arguments on the picture, recording its undo
  // step; false when it did not run (the picture is as it was).
  virtual bool ApplyImageOp(const TImageOp &op, const TOpArgs &args) = 0;
  // The paper colour the frame shows (not a document's own): the fill of
  // the previews and of the geometric operations.
  virtual TColor ShownPaperColor() const = 0;
  // The shared colour dialog preset with color; false when cancelled.
  virtual bool ChooseColor(TColor &color) = 0;
  // Shows the picture at the zoom again after its size changed.
  virtual void ApplyZoom() = 0;
};

} // namespace tessaro
