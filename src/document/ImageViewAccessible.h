// What assistive tools see of a document's picture: named after its
// document (the document sets the view's accessible name), described by its
// size, its zoom and the colour under the mouse or drawing cursor.
#pragma once

#include <QString>

namespace tessaro {

class TImageView;

// "640 × 480 Pixel, Zoom 100 %, Farbe unter dem Zeiger: Rot 255, Grün 0, Blau 0"
// (the colour at the latest position of the mouse or drawing cursor over
// the picture).
QString ImageViewDescription(const TImageView &view);

// Makes Qt describe every image view so, and call the scroll box around it
// "Ausschnitt von <picture>" (once).
void InstallImageViewAccessible();

// Tells assistive tools that the description changed (size, zoom, cursor).
void NotifyImageViewDescription(TImageView *view);

} // namespace tessaro
