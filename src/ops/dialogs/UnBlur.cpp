/*
 * Runs a blur whose radius is the bar's position divided by ten. The constructor adds the track
 * row with its own formatting and reading, then builds the reduced copy and a first preview with
 * FBusy set. The preview uses the fractional radius, while Settings divides in integers. Example:
 * position 15 previews with 1.5 and OK runs with 1.
 */
#include "ops/dialogs/UnBlur.h"

#include "ops/dialogs/NumberText.h"
#include "ops/dialogs/TrackEdit.h"

namespace tessaro {

TfrmBlur::TfrmBlur(TOpDocument &doc) : TOpDialog(doc, "Unschärfe", "Effekte.Unschärfe", "BlurBitmap") {
  FGuardOK = TBusyMessage{"Es wird gerade noch eine Zeichenoperation ausgeführt!\r\r"
                          "Bitte warten Sie ein paar Sekunden und versuchen Sie es noch einmal!",
                          mtWarning};
  FDisableOK = true;
  Blur = AddTrackRow("Unschärfe:", 1, 990, 1, "1");
  TrackBarBlur = Blur->TrackBar;
  EditBlur = Blur->Edit;
  Blur->Format = [](int position) { return QString::number(position); };
  Blur->Read = [](const QString &text, int &position) {
    int v = 0;
    if (!ReadLenientInt(text, v))
      return false;
    // A typed value outside 1..990 is reset to 1, not clamped. "1000" gives 1.
    position = v < 1 || v > 990 ? 1 : v;
    return true;
  };
  Blur->Changed = [this] { TrackBarBlurChange(); };
  FBusy = true;
  BuildReducedCopy();
  UpdatePreview();
  FBusy = false;
}

void TfrmBlur::TrackBarBlurChange() {
  // writeAlways is set, so the edit follows the bar even while a preview runs.
  TrackChanged(*Blur, true);
}

void TfrmBlur::PaintPreview(TBitmap &preview) {
  TOpArgs args = {OpFloat(float(Blur->Position()) / 10)};
  RunImageOp(preview, Op(), args);
}

bool TfrmBlur::Settings(TOpArgs &args) {
  // The integer division happens before the conversion, so the document gets whole radii only.
  args = {OpFloat(float(Blur->Position() / 10))};
  return true;
}

} // namespace tessaro
