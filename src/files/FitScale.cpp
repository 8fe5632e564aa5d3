/*
 * Computes the factor that fits an image wholly inside a box, keeping its aspect ratio.
 */
#include "files/FitScale.h"

namespace tessaro {

float FitScale(int boxW, int boxH, int imgW, int imgH) {
  // A zero side takes the box's side, or 1, so that no division is by zero.
  if (imgW == 0)
    imgW = boxW != 0 ? boxW : 1;
  if (imgH == 0)
    imgH = boxH != 0 ? boxH : 1;
  float s;
  // Box 100×50, image 200×100: s = 100/200 = 0.5, and the height 100·0.5 = 50 still fits.
  if (imgH <= imgW) {
    s = float(boxW) / float(imgW);
    if (float(imgH) * s > float(boxH))
      s = float(boxH) / float(imgH);
  } else {
    s = float(boxH) / float(imgH);
    if (float(imgW) * s > float(boxW))
      s = float(boxW) / float(imgW);
  }
  return s;
}

} // namespace tessaro
