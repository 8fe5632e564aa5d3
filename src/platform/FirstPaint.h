// Work that waits until a window has painted for the first time.
#pragma once

#include <functional>

class QWindow;

namespace tessaro {

// Runs work once, right after the paint of the window's first expose
// (a window paints its expose before the next event runs), or after
// latestMs if no expose came by then (a window that starts minimised, say).
// Without a window, the work runs at once. The work is dropped if the
// window goes away first.
void AfterFirstPaint(QWindow *window, std::function<void()> work, int latestMs = 1000);

} // namespace tessaro
