// The document's marking: setting it, forgetting it, and removing it
// together with its frame from the raster.
#include "document/UnChild.h"

namespace tessaro {

void TfrmChild::SetMarking(const TRect &rect, TMarkShape shape) {
  FMarkRect = rect;
  FMarkShape = std::move(shape);
  Image->update();
}

void TfrmChild::ClearMarking() {
  FMarkRect = TRect(0, 0, 0, 0);
  FMarkShape = TMarkShape();
  FHost.Drawing().DisableUndoMark();
  Image->update();
}

void TfrmChild::RemoveMarking() {
  if (MarkingExists())
    DrawMarkingFrame(FBitmap->Canvas(), FMarkRect, FMarkShape);
  ClearMarking();
}

} // namespace tessaro
