// The compression or quality row of the save dialogs: a track bar 0..100
// with a tick every 5, its value label at the right, and a label under each
// end, laid out in the given group box.
#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QSlider;

namespace tessaro {

struct TQualityTrackBar {
  QSlider *Bar;
  QLabel *Value;
  QLabel *LeftEnd;
  QLabel *RightEnd;
};

// widestValue is the longest text the value label shows.
TQualityTrackBar MakeQualityTrackBar(QGroupBox *box, const QString &accessibleName,
                                     const QString &widestValue, const QString &leftEnd,
                                     const QString &rightEnd);

} // namespace tessaro
