/*
 * Builds the quality row inside box: a horizontal slider 0..100 with ticks and page steps of 5, a
 * right-aligned value label at least as wide as widestValue, and an end label under each side.
 * Every widget is parented to box and the returned struct only points at them; box receives the
 * vertical layout.
 */
#include "files/dialogs/QualityTrackBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace tessaro {

TQualityTrackBar MakeQualityTrackBar(QGroupBox *box, const QString &accessibleName,
                                     const QString &widestValue, const QString &leftEnd,
                                     const QString &rightEnd) {
  TQualityTrackBar t;
  t.Bar = new QSlider(Qt::Horizontal, box);
  t.Bar->setRange(0, 100);
  t.Bar->setTickInterval(5);
  t.Bar->setTickPosition(QSlider::TicksBelow);
  t.Bar->setPageStep(5);
  t.Bar->setAccessibleName(accessibleName);
  t.Value = new QLabel(box);
  // The label's minimum width is the widest text's advance plus 4 pixels, so its width holds as
  // the value changes.
  t.Value->setMinimumWidth(t.Value->fontMetrics().horizontalAdvance(widestValue) + 4);
  t.Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  t.LeftEnd = new QLabel(leftEnd, box);
  t.RightEnd = new QLabel(rightEnd, box);
  t.RightEnd->setAlignment(Qt::AlignRight | Qt::AlignTop);
  auto *column = new QVBoxLayout(box);
  auto *bar = new QHBoxLayout;
  // Stretch factor 1 gives the slider all spare width beside the value label.
  bar->addWidget(t.Bar, 1);
  bar->addWidget(t.Value);
  column->addLayout(bar);
  auto *ends = new QHBoxLayout;
  ends->addWidget(t.LeftEnd, 0, Qt::AlignTop);
  // The stretch pushes the two end labels under the slider's two ends.
  ends->addStretch(1);
  ends->addWidget(t.RightEnd, 0, Qt::AlignTop);
  column->addLayout(ends);
  return t;
}

} // namespace tessaro
