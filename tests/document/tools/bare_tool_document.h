// The tools' view of a document, made of a bare raster: no window, view or
// frame behind it. It records what the tools ask of it, in order.
#pragma once

#include "document/tools/PixelTools.h"
#include "document/tools/ToolDocument.h"

#include <map>
#include <string>
#include <vector>

namespace tessaro::test {

class TBareToolDocument : public TToolDocument {
public:
  TBitmap Raster;
  int ZoomPercent = 100;
  TToolAttributes Attributes;
  // Undo steps are refused (the cache folder is gone).
  bool RefuseUndo = false;
  // "undo <caption>", "remove marking", "mark box", "mark ellipse", "mark
  // outline", "crop", "pipette", "dimensioned".
  std::vector<std::string> Calls;
  std::map<int, QString> Status;
  TRect Marked;
  std::vector<TPoint> Outline;
  unsigned PickedTargets = 0;
  TColor PickedColor = 0;
  int Cursor = -1;
  int Repaints = 0;

  TBitmap &Bitmap() override { return Raster; }
  int Zoom() const override { return ZoomPercent; }
  TToolAttributes DrawAttributes() const override { return Attributes; }
  bool AddUndoStep(const std::string &caption) override {
    Calls.push_back("undo " + caption);
    return !RefuseUndo;
  }
  void SetStatusText(int panel, const QString &text) override { Status[panel] = text; }
  void PipetteColor(unsigned targets, TColor color) override {
    Calls.push_back("pipette");
    PickedTargets = targets;
    PickedColor = color;
  }
  void RemoveMarking() override { Calls.push_back("remove marking"); }
  void MarkBox(const TRect &rect, bool ellipse) override {
    Calls.push_back(ellipse ? "mark ellipse" : "mark box");
    Marked = rect;
  }
  void MarkOutline(std::vector<TPoint> outline) override {
    Calls.push_back("mark outline");
    Outline = std::move(outline);
  }
  void SetDimensioned(bool dimensioned) override {
    if (dimensioned)
      Calls.push_back("dimensioned");
  }
  bool Crop(const TRect &keep) override {
    Calls.push_back("crop");
    return CropBitmap(Raster, clWhite, keep);
  }
  void SetToolCursor(int cursorId) override { Cursor = cursorId; }
  void RepaintOverlay() override { ++Repaints; }
  TPoint WindowPoint(int x, int y) const override { return TPoint(x, y); }
};

} // namespace tessaro::test
