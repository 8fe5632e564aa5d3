// The drawing state: each answer from the part that holds it.
#include "frame/DrawingState.h"

#include "frame/DrawToolBar.h"
#include "frame/FrameColors.h"
#include "frame/OptionBars.h"

namespace tessaro {

// Holds references only, so the toolbar, the option bars and the colours must all outlive this
// object.
TDrawingState::TDrawingState(TDrawToolBar &tools, TOptionBars &options, TFrameColors &colors)
    : FTools(tools), FOptions(options), FColors(colors) {}

TToolAttributes TDrawingState::DrawAttributes() const {
  TToolAttributes a;
  a.Tool = FTools.ActiveTool;
  // The tool comes from the toolbar, and ReadAttributes then fills in the rest of the same struct
  // from the option toolbars.
  FOptions.ReadAttributes(a);
  return a;
}

void TDrawingState::PipetteColor(unsigned targets, TColor color) {
  FColors.PipetteColor(targets, color);
}

TColor TDrawingState::PaperColor() const {
  return FColors.PaperColor();
}

void TDrawingState::ShowPaperColor(TColor color) {
  FColors.ShowPaperColor(color);
}

bool TDrawingState::ChooseColor(TColor &color) {
  return FColors.ChooseColor(color);
}

TLUMColorPalette *TDrawingState::ColorPalette() const {
  return FColors.LUMColorPalette;
}

void TDrawingState::DisableUndoMark() {
  // The host can only switch the marking button off; switching it on again goes through
  // EnableUndoMark from elsewhere.
  FTools.EnableUndoMark(false);
}

} // namespace tessaro
