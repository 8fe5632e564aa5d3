/*
 * JPEG save dialog: a progressive check box and a slider that sets the compression, so the quality
 * handed to the writer is 100 minus the slider value. Saving first lets the caller merge floating
 * objects through MergeFloatingObjects, then writes Bitmap to FileName through WritePictureFile,
 * calls OnSaved and accepts. The caller sets Bitmap, FileName and the callbacks before the dialog
 * runs.
 */
#include "files/dialogs/UnJPEGCompression.h"

#include "core/Bitmap.h"
#include "files/dialogs/QualityTrackBar.h"
#include "files/dialogs/SavePicture.h"
#include "platform/Beep.h"
#include "platform/DialogButtons.h"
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

TfrmJPEGCompression::TfrmJPEGCompression(QWidget *parent) : QDialog(parent) {
  setObjectName("frmJPEGCompression");
  setWindowTitle("JPEG Speichern");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  GroupBox2 = new QGroupBox("Progressive Encoding", this);
  ChBProgressive = new QCheckBox("Progressiv", GroupBox2);
  SetHint(ChBProgressive, "Bild Progressiv encoden");
  ChBProgressive->setAccessibleName("Progressiv");
  Label1 =
      new QLabel("Mit Progressiv wird das JPEG so gespeichert,\ndass es beim Dekomprimieren schrittweise\n"
                 "angezeigt wird.",
                 GroupBox2);
  auto *progressive = new QHBoxLayout(GroupBox2);
  progressive->addWidget(ChBProgressive, 0, Qt::AlignTop);
  progressive->addWidget(Label1, 1);

  GroupBox1 = new QGroupBox("JPEG Kompression", this);
  // The left end reads high quality because the slider is the compression: 0 at the left means
  // quality 100.
  const TQualityTrackBar quality =
      MakeQualityTrackBar(GroupBox1, "JPEG Kompression", "100 %", "Hohe Qualität\n(Große Datei)",
                          "Niedrige Qualität\n(Kleine Datei)");
  TrackBarQual = quality.Bar;
  lbQual = quality.Value;
  Label2 = quality.LeftEnd;
  Label3 = quality.RightEnd;

  BitBtnSave = MakeDialogButton("&Speichern", "Speichert das Bild", Qt::blue, true, this);
  BitBtnSave->setDefault(true);
  BitBtnCancel = MakeDialogButton("&Abbrechen", "Abbrechen", Qt::red, false, this);

  auto *column = new QVBoxLayout(this);
  column->addWidget(GroupBox2);
  column->addWidget(GroupBox1);
  column->addLayout(DialogButtonRow({BitBtnSave, BitBtnCancel}));

  connect(TrackBarQual, &QSlider::valueChanged, this, [this] { TrackBarQualChange(); });
  connect(BitBtnSave, &QPushButton::clicked, this, [this] { BitBtnSaveClick(); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { BitBtnCancelClick(); });
  // Slider 10 is compression 10 %, i.e. quality 90.
  TrackBarQual->setValue(10);
  // Called directly so the label and hint are set even if setValue emits no change.
  TrackBarQualChange();

  // A fixed dialog of its own size, at least the classic 284 x 221.
  adjustSize();
  setFixedSize(sizeHint().expandedTo(QSize(284, 221)));
}

// Slider 10 gives quality 90, slider 100 gives quality 0.
int TfrmJPEGCompression::Quality() const {
  return 100 - TrackBarQual->value();
}

void TfrmJPEGCompression::TrackBarQualChange() {
  const QString text = QString::number(TrackBarQual->value()) + " %";
  lbQual->setText(text);
  SetHint(TrackBarQual, text);
}

bool TfrmJPEGCompression::BitBtnSaveClick() {
  const bool progressive = ChBProgressive->isChecked();
  // A refused merge warns, closes the dialog with reject and writes nothing; an unset callback
  // skips the merge.
  if (MergeFloatingObjects && !MergeFloatingObjects()) {
    Beep();
    MessageDlg(QString("Das Bild wurde nicht gespeichert!"), mtWarning, mbOK);
    reject();
    return false;
  }
  // The writer takes 8- and 24-bit rasters; any other is written through a
  // 24-bit copy, so the document keeps its own pixels (a 32-bit raster its
  // fourth byte).
  const TPixelFormat pf = Bitmap && Bitmap->PixelFormat() == pf8bit ? pf8bit : pf24bit;
  // Without a raster only the plain failure box appears, and the dialog stays open.
  if (!Bitmap) {
    SaveFailedMessage();
    return false;
  }
  // On a failed write WritePictureFile has already told the user; the dialog stays open for
  // another try.
  if (!WritePictureFile(*Bitmap, pf, FileName, Quality(), progressive))
    return false;
  if (OnSaved)
    OnSaved(FileName);
  accept();
  return true;
}

void TfrmJPEGCompression::BitBtnCancelClick() {
  reject();
}

} // namespace tessaro
