/*
 * Builds the free rotation dialog from an angle track in whole degrees, two edits for the rotation
 * point and a check box for enlarging the paper. A press on the original fills the edits in image
 * pixels and keeps the same point in preview coordinates. Angle, point and paper changes all go
 * through TrackBarAngelChange, which writes the angle text and refreshes the preview. Settings
 * passes paper flag, colour, angle and the typed point, and AcceptSettings checks the size of an
 * enlarged result.
 */
#include "ops/dialogs/UnRotate.h"

#include "ops/LUMGraphics.h"
#include "ops/dialogs/EditApply.h"
#include "ops/dialogs/NumberText.h"
#include "ops/dialogs/OpPicture.h"
#include "ops/dialogs/TrackEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace tessaro {

TfrmRotate::TfrmRotate(TOpDocument &doc)
    : TOpDialog(doc, "Frei drehen", "Bearbeiten.Drehen", "RotateBitmap") {
  FGeometric = true;
  Angel = AddTrackRow("Winkel:", 0, 360, 0, "0°");
  TrackBarAngel = Angel->TrackBar;
  EditAngel = Angel->Edit;
  Angel->Format = [](int position) { return QString::number(position) + "°"; };
  // Typed angles are clamped to the track's range, so 400 becomes 360 and -5 becomes 0.
  Angel->Read = [this](const QString &text, int &position) {
    int v = 0;
    if (!ReadLenientInt(text, v))
      return false;
    position = std::clamp(v, 0, TrackBarAngel->maximum());
    return true;
  };
  Angel->Changed = [this] { TrackBarAngelChange(); };

  auto *point = new QGroupBox("Drehpunkt", this);
  auto *pointRows = new QVBoxLayout(point);
  pointRows->addWidget(new QLabel("Klicke auf das Originalbild, um den Drehpunkt festzulegen\n"
                                  "Verwende -1, damit der Drehpunkt automatisch ermittelt wird",
                                  point));
  auto *xy = new QHBoxLayout;
  EditRPX = new QLineEdit("-1", point);
  EditRPY = new QLineEdit("-1", point);
  EditRPX->setAccessibleName("X:");
  EditRPY->setAccessibleName("Y:");
  xy->addWidget(new QLabel("X:", point));
  xy->addWidget(EditRPX);
  xy->addWidget(new QLabel("Y:", point));
  xy->addWidget(EditRPY);
  pointRows->addLayout(xy);
  Body()->addWidget(point);
  for (QLineEdit *e : {EditRPX, EditRPY}) {
    // Applying either point edit reruns the preview, and the callback returns true whatever the
    // text is.
    AddEditApply(new TEditApply(e, [this] {
      TrackBarAngelChange();
      return true;
    }));
  }
  ChBSizePaper = new QCheckBox("Papiergröße anpassen", this);
  ChBSizePaper->setChecked(true);
  Body()->addWidget(ChBSizePaper);
  connect(ChBSizePaper, &QCheckBox::clicked, this, [this] { TrackBarAngelChange(); });

  // The preview takes the size of its picture.
  ImagePreview->setFixedSize(OpPictureBox, OpPictureBox);
  ImageOrig->setCursor(Qt::CrossCursor);
  connect(ImageOrig, &TOpPicture::MouseDown, this,
          [this](Qt::MouseButton, int x, int y) { ImageOrigMouseDown(x, y); });
  BuildReducedCopy();
}

void TfrmRotate::TrackBarAngelChange() {
  if (FBusy)
    return;
  Angel->WriteEdit();
  RefreshPreview();
}

void TfrmRotate::ImageOrigMouseDown(int x, int y) {
  // Preview coordinates are divided by FScale to give image pixels: at a scale of 0.25, a press at
  // 50 writes 200.
  EditRPX->setText(QString::number(int(std::nearbyint(x / FScale))));
  EditRPY->setText(QString::number(int(std::nearbyint(y / FScale))));
  // The point is kept unscaled because PaintPreview rotates the reduced preview with it directly.
  FRotPoint = TPoint(x, y);
  TrackBarAngelChange();
}

void TfrmRotate::PaintPreview(TBitmap &preview) {
  // The preview turns about the last point clicked (in its own
  // coordinates) unless an edit says "-1"; typed numbers count only for OK.
  const float cx = EditRPX->text() != "-1" ? float(FRotPoint.X) : -1.0f;
  const float cy = EditRPY->text() != "-1" ? float(FRotPoint.Y) : -1.0f;
  const bool sizePaper = ChBSizePaper->isChecked();
  RotateBitmap(&preview, sizePaper, PaperColor(), float(TrackBarAngel->value()), cx, cy);
  // The non-empty check keeps the divisions from dividing by zero. Each side is scaled by
  // OpPictureBox/side*100 percent, so a 300 px wide result in a 200 px box gives about 66.7 %.
  if (sizePaper && preview.Width() > 0 && preview.Height() > 0) {
    // The enlarged paper shrunk back into the box.
    ResizeBitmap(&preview, sftLinear, PaperColor(), float(double(OpPictureBox) / preview.Width() * 100),
                 float(double(OpPictureBox) / preview.Height() * 100));
  }
  // The size is at least 1x1, so an empty result still sets a valid fixed size.
  ImagePreview->setFixedSize(std::max(preview.Width(), 1), std::max(preview.Height(), 1));
}

bool TfrmRotate::Settings(TOpArgs &args) {
  int cx = 0, cy = 0;
  // The point comes from the edits, so "-1" reaches the operation as -1 and an unreadable edit
  // stops Settings.
  if (!ReadLenientInt(EditRPX->text(), cx) || !ReadLenientInt(EditRPY->text(), cy))
    return false;
  args = {OpBool(ChBSizePaper->isChecked()), OpColor(PaperColor()), OpFloat(float(TrackBarAngel->value())),
          OpFloat(float(cx)), OpFloat(float(cy))};
  return true;
}

bool TfrmRotate::AcceptSettings(const TOpArgs &args) {
  // Without enlarging the paper, the picture keeps its size and needs no check.
  if (!args[0].Bool)
    return true;
  const TBitmap &b = Document().Picture();
  // An enlarged result can reach the image's diagonal on both sides, so 300x400 is checked as
  // 500x500. The int64_t casts keep the squares from overflowing int.
  const int64_t d =
      std::llround(std::sqrt(double(int64_t(b.Width()) * b.Width() + int64_t(b.Height()) * b.Height())));
  return CheckResultSize(d, d);
}

} // namespace tessaro
