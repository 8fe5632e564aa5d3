// Mouse buttons and the shift state of mouse and keyboard events, as the
// image control, the floating objects and the tools hand them on.
#pragma once

#include <Qt>

namespace tessaro {

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state as bits.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssLeft = 8;
constexpr TShiftState ssRight = 16;
constexpr TShiftState ssMiddle = 32;
constexpr TShiftState ssDouble = 64;

// The shift state of keyboard modifiers and held mouse buttons.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
// The button of a mouse event (other buttons count as the left one).
TMouseButton MouseButtonOf(Qt::MouseButton button);

} // namespace tessaro
