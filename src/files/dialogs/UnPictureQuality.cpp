/*
 * Save dialog shared by WebP, AVIF, JPEG XL and HEIC. HasQualityDialog picks the format from the
 * file name through ImageFormatOf; the dialog takes its titles from that format, shows a 0..100
 * quality slider where higher is better (the reverse of the JPEG dialog) and, except for HEIC, a
 * lossless box that disables the slider group. Saving merges floating objects through the caller's
 * callback, writes Bitmap to FileName with WritePictureFileExplained, calls OnSaved and accepts.
 */
#include "files/dialogs/UnPictureQuality.h"

#include "core/Bitmap.h"
#include "files/dialogs/QualityTrackBar.h"
#include "files/dialogs/SavePicture.h"
#include "platform/Beep.h"
#include "platform/DialogButtons.h"
#include "platform/HelpJump.h"
#include "platform/Hints.h"
#include "platform/MessageDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// The help page about these formats and their settings.
const char *const HelpTopic = "Grundfunktionen.Bildformate";

// Any format but the first three gives "HEIC"; through HasQualityDialog only ffHeif reaches that
// case.
QString TitleOf(TFileFormat format) {
  switch (format) {
  case ffWebp:
    return "WebP";
  case ffAvif:
    return "AVIF";
  case ffJxl:
    return "JPEG XL";
  default:
    return "HEIC";
  }
}

} // namespace

// format is set only when the result is true, and is left as it was otherwise.
bool HasQualityDialog(const std::string &fileName, TFileFormat &format) {
  const TImageFormat *f = ImageFormatOf(fileName);
  if (!f || !(f->Format == ffWebp || f->Format == ffAvif || f->Format == ffJxl || f->Format == ffHeif))
    return false;
  format = f->Format;
  return true;
}

TfrmPictureQuality::TfrmPictureQuality(TFileFormat format, QWidget *parent)
    : QDialog(parent), FFormat(format) {
  const QString name = TitleOf(format);
  setObjectName("frmPictureQuality");
  setWindowTitle(name + " Speichern");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  GroupBoxQuality = new QGroupBox(name + " Qualität", this);
  const TQualityTrackBar quality =
      MakeQualityTrackBar(GroupBoxQuality, name + " Qualität", "100", "Niedrige Qualität\n(Kleine Datei)",
                          "Hohe Qualität\n(Große Datei)");
  TrackBarQual = quality.Bar;
  lbQual = quality.Value;
  Label2 = quality.LeftEnd;
  Label3 = quality.RightEnd;

  auto *column = new QVBoxLayout(this);
  column->addWidget(GroupBoxQuality);
  // HEIC gets no lossless box, so ChBLossless stays null and Lossless() reports false.
  if (format != ffHeif) {
    ChBLossless = new QCheckBox("Verlustfrei", this);
    ChBLossless->setAccessibleName("Verlustfrei");
    SetHint(ChBLossless, "Jedes Pixel bleibt genau erhalten (größere Datei)");
    column->addWidget(ChBLossless);
    connect(ChBLossless, &QCheckBox::toggled, this, [this] { ChBLosslessClick(); });
  }

  BitBtnSave = MakeDialogButton("&Speichern", "Speichert das Bild", Qt::blue, true, this);
  BitBtnSave->setDefault(true);
  BitBtnCancel = MakeDialogButton("&Abbrechen", "Abbrechen", Qt::red, false, this);
  BitBtnHelp = MakeDialogButton("&Hilfe", "Hilfe", QColor(128, 0, 128), false, this);
  column->addLayout(DialogButtonRow({BitBtnSave, BitBtnCancel, BitBtnHelp}));

  connect(TrackBarQual, &QSlider::valueChanged, this, [this] { TrackBarQualChange(); });
  connect(BitBtnSave, &QPushButton::clicked, this, [this] { BitBtnSaveClick(); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { BitBtnCancelClick(); });
  connect(BitBtnHelp, &QPushButton::clicked, this, [this] { BitBtnHelpClick(); });
  // Quality starts at 90; the direct call below fills the label even without a change signal.
  TrackBarQual->setValue(90);
  TrackBarQualChange();

  adjustSize();
  // The dialog is fixed at its own size, at least 284 x 180.
  setFixedSize(sizeHint().expandedTo(QSize(284, 180)));
}

int TfrmPictureQuality::Quality() const {
  return TrackBarQual->value();
}

// False whenever there is no check box, as for HEIC.
bool TfrmPictureQuality::Lossless() const {
  return ChBLossless && ChBLossless->isChecked();
}

void TfrmPictureQuality::TrackBarQualChange() {
  const QString text = QString::number(TrackBarQual->value());
  lbQual->setText(text);
  SetHint(TrackBarQual, "Qualität " + text);
}

// Reached on every toggle, so the group's state always follows the box.
void TfrmPictureQuality::ChBLosslessClick() {
  // Lossless writing has no quality to choose.
  GroupBoxQuality->setEnabled(!Lossless());
}

bool TfrmPictureQuality::BitBtnSaveClick() {
  // A refused merge warns, closes the dialog with reject and writes nothing.
  if (MergeFloatingObjects && !MergeFloatingObjects()) {
    Beep();
    MessageDlg(QString("Das Bild wurde nicht gespeichert!"), mtWarning, mbOK);
    reject();
    return false;
  }
  // Without a raster only the plain failure box appears, and the dialog stays open.
  if (!Bitmap) {
    SaveFailedMessage();
    return false;
  }
  // A 32-bit raster keeps its alpha; any other is written through a
  // 24-bit copy, so the document keeps its own pixels.
  const TPixelFormat pf = Bitmap->PixelFormat() == pf32bit ? pf32bit : pf24bit;
  // Progressive keeps its default; only quality and lossless come from this dialog.
  TWriteOptions options;
  options.Quality = Quality();
  options.Lossless = Lossless();
  // On failure the writer's reason has already been shown and the dialog stays open.
  if (!WritePictureFileExplained(*Bitmap, pf, FileName, options))
    return false;
  if (OnSaved)
    OnSaved(FileName);
  accept();
  return true;
}

void TfrmPictureQuality::BitBtnCancelClick() {
  reject();
}

void TfrmPictureQuality::BitBtnHelpClick() {
  HelpJump(HelpTopic);
}

} // namespace tessaro
