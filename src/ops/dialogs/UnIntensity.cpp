/*
 * Sets three amounts of -255..255 for red, green and blue, each on its own amount track. Every bar
 * uses TrackChanged to write its edit and refresh the preview. Settings sends each position minus
 * 255. The preview stays as the unchanged reduced copy until the first change.
 */
#include "ops/dialogs/UnIntensity.h"

#include "ops/dialogs/TrackEdit.h"

namespace tessaro {

TfrmIntensity::TfrmIntensity(TOpDocument &doc)
    : TOpDialog(doc, "Farbton", "Bearbeiten.Farbtoneinstellen", "ApplyIntensity") {
  Red = AddAmountTrack("Rot:");
  Green = AddAmountTrack("Grün:");
  Blue = AddAmountTrack("Blau:");
  TrackBarRed = Red->TrackBar;
  TrackBarGreen = Green->TrackBar;
  TrackBarBlue = Blue->TrackBar;
  EditRed = Red->Edit;
  EditGreen = Green->Edit;
  EditBlue = Blue->Edit;
  for (TTrackEdit *te : {Red, Green, Blue})
    te->Changed = [this, te] { TrackChanged(*te); };
  BuildReducedCopy();
}

bool TfrmIntensity::Settings(TOpArgs &args) {
  // The order is red, green, blue, and the neutral position 255 sends 0 for each.
  args = {OpInt(Red->Position() - 255), OpInt(Green->Position() - 255), OpInt(Blue->Position() - 255)};
  return true;
}

} // namespace tessaro
