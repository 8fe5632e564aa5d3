/*
 * Builds the gradient dialog: two colour fields, a transparency track and five lists for
 * direction, size and position, where the size and position lists also accept typed numbers.
 * PaintGradientArgs turns these choices into pixel arguments for a target of any size and scale.
 * The preview, at FScale, and the document, at scale 1, therefore share one path, and the preview
 * runs the operation on its own bitmap. A press on the original writes the position as typed image
 * pixels.
 */
#include "ops/dialogs/UnSmoothColors.h"

#include "ops/dialogs/ColorShape.h"
#include "ops/dialogs/NumberText.h"
#include "ops/dialogs/OpPicture.h"
#include "ops/dialogs/TrackEdit.h"
#include "platform/Hints.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tessaro {

namespace {

// The choice of a combo: the index of its text among its items, or -1 with
// the typed number in value (false after a message when it is none).
bool Choice(const QComboBox *cb, int &index, int &value) {
  index = cb->findText(cb->currentText(), Qt::MatchExactly);
  if (index >= 0)
    return true;
  return ReadLenientInt(cb->currentText(), value);
}

} // namespace

TfrmSmoothColors::TfrmSmoothColors(TOpDocument &doc)
    : TOpDialog(doc, "Farbverlauf", "Effekte.Farbverlauf", "DrawGradient") {
  FGuardOK = TBusyMessage{"Es wird gerade eine Zeichenoperation ausgeführt!\r\r"
                          "Warten Sie ein paar Sekunden und versuchen Sie es dann noch einmal!",
                          mtError};
  // Farben
  auto *colors = new QGroupBox("Farben", this);
  auto *cg = new QGridLayout(colors);
  ShapeStartColor = new TColorShape(clYellow, "Anfangsfarbe:", colors);
  ShapeEndColor = new TColorShape(clAqua, "Endfarbe:", colors);
  SpBtnStartColor = ColorButton(colors, "Farbe wählen");
  SpBtnEndColor = ColorButton(colors, "Farbe wählen");
  int row = 0;
  for (auto [label, shape, button] : {std::tuple{"Anfangsfarbe:", ShapeStartColor, SpBtnStartColor},
                                      std::tuple{"Endfarbe:", ShapeEndColor, SpBtnEndColor}}) {
    SetHint(shape, "Klicke, um eine Farbe zu wählen");
    shape->setAccessibleName(label);
    cg->addWidget(new QLabel(label, colors), row, 0);
    cg->addWidget(shape, row, 1);
    cg->addWidget(button, row, 2);
    connect(shape, &TColorShape::MouseDown, this, [this, shape] { EditFieldColor(shape); });
    connect(button, &QToolButton::clicked, this, [this, shape] { EditFieldColor(shape); });
    ++row;
  }
  Body()->addWidget(colors);

  // Transparenz
  Transp = AddTrackRow("Transparenz:", 0, 100, 0, "0 %");
  TrackBarTransp = Transp->TrackBar;
  EditTransp = Transp->Edit;
  Transp->Format = [](int position) { return QString::number(position) + " %"; };
  Transp->Read = [](const QString &text, int &position) {
    int v = 0;
    if (!ReadLenientInt(text, v))
      return false;
    // Numbers outside 0..100 reset to 0 instead of being clamped, so a typed 150 gives 0.
    position = v >= 0 && v <= 100 ? v : 0;
    return true;
  };
  Transp->Changed = [this] { TrackBarTranspChange(); };

  // Ausrichtung, Größe und Position
  auto *place = new QGroupBox("Ausrichtung, Größe und Position", this);
  auto *pg = new QGridLayout(place);
  CBOrient = MakeList(place, "Richtung:", {"Vertikal", "Horizontal"}, false);
  CBHeight = MakeList(place, "Höhe:", {"Ganze Höhe", "Auto"}, true);
  CBWidth = MakeList(place, "Breite:", {"Auto", "Ganze Breite"}, true);
  CBXPos = MakeList(place, "X Position:", {"Links", "Mitte", "Rechts"}, true);
  CBYPos = MakeList(place, "Y Position:", {"Oben", "Mitte", "Unten"}, true);
  row = 0;
  for (QComboBox *cb : {CBOrient, CBHeight, CBWidth, CBXPos, CBYPos}) {
    pg->addWidget(new QLabel(cb->accessibleName(), place), row, 0);
    pg->addWidget(cb, row, 1);
    ++row;
  }
  pg->addWidget(new QLabel("Klicke auf das Originalbild, um eine Position zu wählen", place), row, 0, 1, 2);
  Body()->addWidget(place);
  CBOrient->setCurrentIndex(0);
  // Direction changes are followed by index. The other four lists are followed by their text, so
  // typed numbers also refresh the preview.
  connect(CBOrient, &QComboBox::currentIndexChanged, this, [this] { RefreshPreview(); });
  for (QComboBox *cb : {CBHeight, CBWidth, CBXPos, CBYPos})
    connect(cb, &QComboBox::currentTextChanged, this, [this] { RefreshPreview(); });

  ImageOrig->setCursor(Qt::CrossCursor);
  connect(ImageOrig, &TOpPicture::MouseDown, this,
          [this](Qt::MouseButton, int x, int y) { ImageOrigMouseDown(x, y); });
  // FBusy is set while the first preview is built, so the transparency and colour handlers do
  // nothing until it is done.
  FBusy = true;
  BuildReducedCopy();
  UpdatePreview();
  FBusy = false;
}

bool TfrmSmoothColors::PaintGradientArgs(int w, int h, float scale, TOpArgs &args) {
  int wi = 0, wv = 0, hi = 0, hv = 0, xi = 0, xv = 0, yi = 0, yv = 0;
  if (!Choice(CBWidth, wi, wv) || !Choice(CBHeight, hi, hv) || !Choice(CBXPos, xi, xv) ||
      !Choice(CBYPos, yi, yv))
    return false;
  // A typed size is image pixels at the target's scale, at least one
  // pixel (negative sizes count as none).
  auto typedSize = [scale](int v) { return std::max(int(std::trunc(scale * float(v))), 1); };
  // For width, item 0 is a tenth of the target and item 1 is all of it, while the height list has
  // them the other way round. On a 640 px target, width item 0 gives 64.
  const int gw = wi == 0 ? w / 10 : (wi == 1 ? w : typedSize(wv));
  const int gh = hi == 0 ? h : (hi == 1 ? h / 10 : typedSize(hv));
  // Items 0..2 are start, centre and end, and index -1 (a typed number) uses the scaled number
  // instead. Centring a 64 px gradient on 640 px gives (640-64)/2 = 288.
  auto pos = [scale](int index, int typed, int size, int g) {
    if (index == 0)
      return 0;
    if (index == 1)
      return (size - g) / 2;
    if (index == 2)
      return size - g;
    return int(std::trunc(scale * float(typed)));
  };
  const int x = pos(xi, xv, w, gw), y = pos(yi, yv, h, gh);
  // The first direction item, "Vertikal", is passed as 1 and "Horizontal" as 0.
  const int orientation = CBOrient->currentIndex() == 1 ? 0 : 1;
  args = {OpColor(ShapeStartColor->Color()),
          OpColor(ShapeEndColor->Color()),
          OpInt(orientation),
          OpInt(gw),
          OpInt(gh),
          OpInt(x),
          OpInt(y),
          OpInt(TrackBarTransp->value())};
  return true;
}

void TfrmSmoothColors::PaintPreview(TBitmap &preview) {
  TOpArgs args;
  if (PaintGradientArgs(preview.Width(), preview.Height(), FScale, args))
    RunImageOp(preview, Op(), args);
}

bool TfrmSmoothColors::Settings(TOpArgs &args) {
  const TBitmap &b = Document().Picture();
  // Scale 1 makes typed sizes and positions count directly as document pixels.
  return PaintGradientArgs(b.Width(), b.Height(), 1, args);
}

void TfrmSmoothColors::TrackBarTranspChange() {
  if (FBusy)
    return;
  // While FBusy is set, a repeated call returns at once, so a change raised while the edit is
  // written or the preview is drawn does not run this handler again.
  FBusy = true;
  Transp->WriteEdit();
  UpdatePreview();
  FBusy = false;
}

void TfrmSmoothColors::EditFieldColor(TColorShape *field) {
  if (FBusy)
    return;
  TColor c = field->Color();
  if (!ChooseColor(c))
    return;
  field->SetColor(c);
  RefreshPreview();
}

void TfrmSmoothColors::ImageOrigMouseDown(int x, int y) {
  {
    // Signals are blocked so that both texts change without firing the lists' text handlers, and
    // the preview is refreshed once below.
    const QSignalBlocker bx(CBXPos), by(CBYPos);
    // These numbers match no item, so Choice reads them as typed values and PaintGradientArgs
    // scales them back. At FScale 0.5, a press at 30 writes 60, which the preview then draws at
    // 30.
    CBXPos->setEditText(QString::number(int(std::trunc(x / FScale))));
    CBYPos->setEditText(QString::number(int(std::trunc(y / FScale))));
  }
  RefreshPreview();
}

} // namespace tessaro
