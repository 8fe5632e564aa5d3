/*
 * Sets a contrast amount of -255..255 on one amount track. A bar change writes the edit and
 * refreshes the preview. The constructor only builds the reduced copy, so the preview shows the
 * unchanged image until the first change.
 */
#include "ops/dialogs/UnContrast.h"

#include "ops/dialogs/TrackEdit.h"

namespace tessaro {

TfrmContrast::TfrmContrast(TOpDocument &doc)
    : TOpDialog(doc, "Kontrast", "Bearbeiten.Kontrast", "ContrastBitmap") {
  Contrast = AddAmountTrack("Kontrast:");
  TrackBarContrast = Contrast->TrackBar;
  EditContrast = Contrast->Edit;
  Contrast->Changed = [this] { TrackChanged(*Contrast); };
  BuildReducedCopy();
}

bool TfrmContrast::Settings(TOpArgs &args) {
  // The amount is the bar position minus 255, so the neutral position 255 sends 0.
  args = {OpInt(Contrast->Position() - 255)};
  return true;
}

} // namespace tessaro
