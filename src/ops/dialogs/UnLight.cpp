/*
 * Builds the brightness dialog from one amount track and gives the operation a single whole amount
 * read from that track's position.
 */
#include "ops/dialogs/UnLight.h"

#include "ops/dialogs/TrackEdit.h"

namespace tessaro {

TfrmLight::TfrmLight(TOpDocument &doc)
    : TOpDialog(doc, "Helligkeit", "Bearbeiten.Helligkeit", "ApplyBrightness") {
  Light = AddAmountTrack("Helligkeit:");
  TrackBarLigth = Light->TrackBar;
  EditLight = Light->Edit;
  Light->Changed = [this] { TrackChanged(*Light); };
  BuildReducedCopy();
}

bool TfrmLight::Settings(TOpArgs &args) {
  // Position 0..510 becomes -255..255: position 300 passes 45 and position 0 passes -255.
  args = {OpInt(Light->Position() - 255)};
  return true;
}

} // namespace tessaro
