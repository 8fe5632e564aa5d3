// The drawing state as the documents read it: the active tool of the draw
// toolbar, the attributes of the option toolbars and the colours.
#pragma once

#include "document/DocumentHost.h"

namespace tessaro {

class TDrawToolBar;
class TFrameColors;
class TOptionBars;

class TDrawingState : public TDrawingHost {
public:
  TDrawingState(TDrawToolBar &tools, TOptionBars &options, TFrameColors &colors);

  TToolAttributes DrawAttributes() const override;
  void PipetteColor(unsigned targets, TColor color) override;
  TColor PaperColor() const override;
  void ShowPaperColor(TColor color) override;
  bool ChooseColor(TColor &color) override;
  TLUMColorPalette *ColorPalette() const override;
  void DisableUndoMark() override;

private:
  TDrawToolBar &FTools;
  TOptionBars &FOptions;
  TFrameColors &FColors;
};

} // namespace tessaro
