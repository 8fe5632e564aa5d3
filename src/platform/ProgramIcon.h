// The program's own icon, for its windows and the about boxes.
#pragma once

#include <QIcon>

namespace tessaro {

// The PNG pictures the build drew from the SVG icon, where the program
// carries them: Qt reads those itself, while the SVG needs the SVG plug-in
// with its library loaded and the drawing parsed and painted at every start.
// Without them (a build without Qt's SVG module), the SVG.
QIcon ProgramIcon();

} // namespace tessaro
