/*
 * Writes a raster to a file in a given pixel format and tells the user when it fails. WritePicture
 * converts through a temporary copy when the format differs, so the caller's bitmap keeps its
 * format, and turns exceptions into a reason; WritePictureFileExplained pairs it with
 * ExplainFailure, which puts the file name in front, and SaveFailedMessage beeps and shows the
 * box.
 */
#include "files/dialogs/SavePicture.h"

#include "files/LUMGraphicsFiles.h"
#include "platform/Beep.h"
#include "platform/MessageDlg.h"

#include <algorithm>
#include <new>

namespace tessaro {

namespace {

bool WritePicture(TBitmap &bitmap, TPixelFormat pf, const std::string &fileName, const TWriteOptions &options,
                  std::string &reason) {
  // Quality is clamped to fit uint8_t: 300 becomes 255, -5 becomes 0.
  const uint8_t quality = uint8_t(std::clamp(options.Quality, 0, 255));
  try {
    if (bitmap.PixelFormat() != pf) {
      TBitmap copy(bitmap);
      copy.SetPixelFormat(pf);
      return SaveImageFile(&copy, fileName, quality, 7, options.Progressive, &reason, options.Lossless);
    }
    return SaveImageFile(&bitmap, fileName, quality, 7, options.Progressive, &reason, options.Lossless);
  } catch (const std::bad_alloc &) {
    reason = "Nicht genug Speicher zum Speichern des Bildes.";
  } catch (const std::exception &) {
    reason.clear();
  }
  return false;
}

// The message names the file, then why it could not be written.
void ExplainFailure(const std::string &fileName, std::string reason) {
  // A reason that does not name the file gets it in front: "zu groß" for a.png becomes Datei
  // "a.png": zu groß, and an empty reason gives just Datei "a.png".
  if (reason.find(fileName) == std::string::npos)
    reason = "Datei \"" + fileName + "\"" + (reason.empty() ? std::string() : ": " + reason);
  SaveFailedMessage(reason);
}

} // namespace

bool WritePictureFile(TBitmap &bitmap, TPixelFormat pf, const std::string &fileName, int quality,
                      bool progressive) {
  return WritePictureFileExplained(bitmap, pf, fileName, TWriteOptions{quality, progressive});
}

bool WritePictureFileExplained(TBitmap &bitmap, TPixelFormat pf, const std::string &fileName,
                               const TWriteOptions &options) {
  std::string reason;
  const bool ok = WritePicture(bitmap, pf, fileName, options, reason);
  if (!ok)
    ExplainFailure(fileName, reason);
  return ok;
}

void SaveFailedMessage(const std::string &reason) {
  Beep();
  QString text("Das Bild konnte nicht gespeichert werden!");
  if (!reason.empty())
    text += "\r" + QString::fromStdString(reason);
  MessageDlg(text, mtError, mbOK);
}

} // namespace tessaro
