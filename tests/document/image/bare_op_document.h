// The document of an operation dialog over a bare raster: no frame, no undo
// history, only a window to parent the dialog. It records what the dialog
// asks of it and runs the operation on its raster.
#pragma once

#include "ops/dialogs/OpDocument.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace tessaro::test {

class TBareOpDocument : public TOpDocument {
public:
  struct TCall {
    const TImageOp *Op;
    TOpArgs Args;
  };

  explicit TBareOpDocument(const TBitmap &picture, TColor paper = clWhite) : Raster(picture), Paper(paper) {}

  QWidget *DialogParent() override { return &Window; }
  const TBitmap &Picture() const override { return Raster; }
  bool ApplyImageOp(const TImageOp &op, const TOpArgs &args) override {
    Applied.push_back({&op, args});
    return !Refuse && RunImageOp(Raster, op, args);
  }
  TColor ShownPaperColor() const override { return Paper; }
  bool ChooseColor(TColor &color) override {
    ColorsAsked.push_back(color);
    if (!ColorAnswer)
      return false;
    color = *ColorAnswer;
    return true;
  }
  void ApplyZoom() override { ++Zooms; }

  TBitmap Raster;
  TColor Paper;
  // ApplyImageOp answers false without running (as a busy document does).
  bool Refuse = false;
  // The colour dialog's answer; none: cancelled.
  std::optional<TColor> ColorAnswer;

  std::vector<TCall> Applied;
  std::vector<TColor> ColorsAsked;
  int Zooms = 0;
  // Last, so that the dialogs on it go before the rest.
  QWidget Window;
};

} // namespace tessaro::test
