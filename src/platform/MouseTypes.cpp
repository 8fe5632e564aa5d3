/*
 * Translates Qt's mouse buttons and keyboard modifiers into the program's button kinds and
 * shift-state bits, one bit for each Qt flag present; ssDouble is never set here.
 */
#include "platform/MouseTypes.h"

namespace tessaro {

TMouseButton MouseButtonOf(Qt::MouseButton b) {
  switch (b) {
  case Qt::RightButton:
    return mbRight;
  case Qt::MiddleButton:
    return mbMiddle;
  default:
    return mbLeft;
  }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  TShiftState s = 0;
  if (m & Qt::ShiftModifier)
    s |= ssShift;
  if (m & Qt::AltModifier)
    s |= ssAlt;
  if (m & Qt::ControlModifier)
    s |= ssCtrl;
  if (b & Qt::LeftButton)
    s |= ssLeft;
  if (b & Qt::RightButton)
    s |= ssRight;
  if (b & Qt::MiddleButton)
    s |= ssMiddle;
  return s;
}

} // namespace tessaro
