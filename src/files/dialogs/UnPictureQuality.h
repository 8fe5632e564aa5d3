// "WebP Speichern", "AVIF Speichern", "JPEG XL Speichern", "HEIC Speichern":
// the save dialog of each of these formats, in the manner of the JPEG
// dialog. It asks for the quality (0..100, 90 at first) and, where the
// format has it, for lossless writing, then writes the picture. The caller
// names the target and says how the document's floating objects join the
// raster and what a saved document becomes.
#pragma once

#include "files/FileFormats.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace tessaro {

class TBitmap;

// The format whose save goes through this dialog (WebP, AVIF, JPEG XL or
// HEIF by the file name's extension); false for every other file.
bool HasQualityDialog(const std::string &fileName, TFileFormat &format);

class TfrmPictureQuality : public QDialog {
  Q_OBJECT
public:
  explicit TfrmPictureQuality(TFileFormat format, QWidget *parent = nullptr);

  std::string FileName;
  TBitmap *Bitmap = nullptr;
  std::function<bool()> MergeFloatingObjects;
  std::function<void(const std::string &fileName)> OnSaved;

  TFileFormat Format() const { return FFormat; }
  int Quality() const;
  bool Lossless() const;

  QGroupBox *GroupBoxQuality;
  QSlider *TrackBarQual;
  QLabel *lbQual;
  QLabel *Label2;
  QLabel *Label3;
  // Only for the formats that write losslessly (not HEIC): null otherwise.
  QCheckBox *ChBLossless = nullptr;
  QPushButton *BitBtnSave;
  QPushButton *BitBtnCancel;
  QPushButton *BitBtnHelp;

  void TrackBarQualChange();
  void ChBLosslessClick();
  // True when the file was written (the dialog then closes).
  bool BitBtnSaveClick();
  void BitBtnCancelClick();
  void BitBtnHelpClick();

private:
  TFileFormat FFormat;
};

} // namespace tessaro
