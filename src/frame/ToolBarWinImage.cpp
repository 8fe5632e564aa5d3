// "Bewegliche Objekte" and "Transparenz": the bars of the current floating
// image.
#include "document/objects/CombineTypes.h"
#include "frame/OptionToolBars.h"
#include "frame/ToolPictures.h"
#include "frame/UpDown.h"
#include "platform/Hints.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

// Builds the floating-image bar: the combine button, the combine-type list, then four labelled
// number fields made by the helper lambda.
void TToolBarWinImage::Create(QWidget *parent) {
  Bar = MakeOptionBar(parent, "Bewegliche Objekte", "ToolBarWinImage");
  // Makes a label and a number edit, links the two and returns the edit. The label is stored
  // through `lb`, and `upDown` goes on to MakeNumberEdit by reference.
  auto edit = [this](const QString &label, const QString &hint, int min, int max, QLabel *&lb,
                     TUpDown *&upDown) {
    lb = MakeLabel(Bar, label);
    QLineEdit *e = MakeNumberEdit(Bar, hint, min, max, 0, upDown);
    lb->setBuddy(e);
    return e;
  };
  // The bar's action and its kind come first: where the row is short, the
  // position and size fields give way, never the action.
  SpBtnWinImgCombine = new QToolButton(Bar);
  SpBtnWinImgCombine->setText("Mit Hintergrund kombinieren");
  SpBtnWinImgCombine->setAutoRaise(true);
  SetHint(SpBtnWinImgCombine, "Bild mit Hintergrund kombinieren");
  Bar->addWidget(SpBtnWinImgCombine);

  lbWinImagComineType = MakeLabel(Bar, "Kombinationsart: ");
  CBWinImagComineType = new QComboBox(Bar);
  // One entry per element of CombineTypes(), in its order, so a list index is a position in that
  // sequence; the captions are decoded as UTF-8.
  for (const TCombineType &type : CombineTypes())
    CBWinImagComineType->addItem(QString::fromUtf8(type.Caption));
  CBWinImagComineType->setCurrentIndex(0);
  // Narrow in the bar, whole in its list.
  CBWinImagComineType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // In the bar, the box keeps room for 12 characters.
  CBWinImagComineType->setMinimumContentsLength(12);
  // The open list is at least as wide as its widest entry plus 24 pixels, so entries show whole
  // even though the box is narrow.
  CBWinImagComineType->view()->setMinimumWidth(CBWinImagComineType->view()->sizeHintForColumn(0) + 24);
  SetHint(CBWinImagComineType, "Art, wie das Bild mit dem Hintergund verbunden wird.");
  Bar->addWidget(CBWinImagComineType);
  lbWinImagComineType->setBuddy(CBWinImagComineType);
  Bar->addSeparator();

  EditWinImgX = edit("X: ", "X Position in Pixel", -9999, 9999, lbWinImgX, UpDownWinImgXPos);
  EditWinImgY = edit(" Y: ", "Y Position in Pixel", 0, 10000, lbWinImgY, UpDownWinImgYPos);
  EditWinImgWidth = edit(" Breite: ", "Breite", -9999, 9999, lbWinImgWidth, UpDownWinImgYWidth);
  EditWinImgHeight = edit(" Höhe: ", "Höhe", -9999, 9999, lbWinImgHeight, UpDownWinImgYHeigth);
}

// Builds the see-through bar: a 0 to 100 slider with an edit field, then the transparency button
// and the colour picker for the see-through colour.
void TToolBarTransp::Create(QWidget *parent) {
  Bar = MakeOptionBar(parent, "Transparenz", "ToolBarTransp");
  TrackBarWinImgTransp = new QSlider(Qt::Horizontal, Bar);
  // With ticks and a page step of 10, the track shows ten steps and Page Up or Page Down moves by
  // 10.
  TrackBarWinImgTransp->setRange(0, 100);
  TrackBarWinImgTransp->setTickInterval(10);
  TrackBarWinImgTransp->setTickPosition(QSlider::TicksBelow);
  TrackBarWinImgTransp->setPageStep(10);
  TrackBarWinImgTransp->setValue(0);
  TrackBarWinImgTransp->setFixedWidth(150);
  SetHint(TrackBarWinImgTransp, "Überlenden");
  Bar->addWidget(TrackBarWinImgTransp);

  // Starts at "0", the same value as the slider.
  EditWinImgTransp = new QLineEdit("0", Bar);
  // Room for three digits.
  EditWinImgTransp->setFixedWidth(EditWinImgTransp->fontMetrics().horizontalAdvance("000") + 8);
  SetHint(EditWinImgTransp, "Überblenden Wert");
  Bar->addWidget(EditWinImgTransp);
  Bar->addSeparator();

  TBWinImgTransp =
      MakeCheckButton(Bar, "Bild transparent darstellen", SmallPicture(TSmallPicture::SeeThrough));
  lbWinImgTransp = MakeLabel(Bar, "Transparente Farbe: ");
  ClPickCBWinImgTransp = MakePicker(Bar, clWhite, "Transparenz Farbe des Bildes", "&Weitere Fraben...");
  // Ties the label to the picker, so the label names it and hands it the focus.
  lbWinImgTransp->setBuddy(ClPickCBWinImgTransp);
}

} // namespace tessaro
