// Writing a document's picture the way every save does: in a pixel format
// the file takes, through a converted copy when the raster has another one
// (so the picture in memory keeps every colour it has), and a German message
// when the file cannot be written.
#pragma once

#include "core/Bitmap.h"
#include "files/FileFormats.h"

#include <string>

namespace tessaro {

// True when the file was written; otherwise beeps and says "Das Bild konnte
// nicht gespeichert werden!" with the file and the reason on a second line.
bool WritePictureFile(TBitmap &bitmap, TPixelFormat pf, const std::string &fileName, int quality,
                      bool progressive);
// The same with every writer option; the message adds the writer's reason
// (a missing encoder, a picture too large for the format).
bool WritePictureFileExplained(TBitmap &bitmap, TPixelFormat pf, const std::string &fileName,
                               const TWriteOptions &options);

// Beeps and says "Das Bild konnte nicht gespeichert werden!", followed by
// the reason (which names the file) when there is one.
void SaveFailedMessage(const std::string &reason = std::string());

} // namespace tessaro
