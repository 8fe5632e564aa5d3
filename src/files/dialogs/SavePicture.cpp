#include "files/dialogs/SavePicture.h"

#include "files/LUMGraphicsFiles.h"
#include "platform/Beep.h"
#include "platform/MessageDlg.h"

#include <algorithm>

namespace tessaro {

namespace {

bool WritePicture(TBitmap &bitmap, TPixelFormat pf, const std::string &fileName, const TWriteOptions &options,
                  std::string &reason) {
  const uint8_t quality = uint8_t(std::clamp(options.Quality, 0, 255));
  try {
    if (bitmap.PixelFormat() != pf) {
      TBitmap copy(bitmap);
      copy.SetPixelFormat(pf);
      return SaveImageFile(&copy, fileName, quality, 7, options.Progressive, &reason, options.Lossless);
    }
    return SaveImageFile(&bitmap, fileName, quality, 7, options.Progressive, &reason, options.Lossless);
  } catch (const std::exception &) {
    return false;
  }
}

} // namespace

bool WritePictureFile(TBitmap &bitmap, TPixelFormat pf, const std::string &fileName, int quality,
                      bool progressive) {
  std::string reason;
  const bool ok = WritePicture(bitmap, pf, fileName, TWriteOptions{quality, progressive}, reason);
  if (!ok)
    SaveFailedMessage();
  return ok;
}

bool WritePictureFileExplained(TBitmap &bitmap, TPixelFormat pf, const std::string &fileName,
                               const TWriteOptions &options) {
  std::string reason;
  const bool ok = WritePicture(bitmap, pf, fileName, options, reason);
  if (!ok)
    SaveFailedMessage(reason);
  return ok;
}

void SaveFailedMessage(const std::string &reason) {
  Beep();
  QString text("Das Bild konnte nicht gespeichert werden!");
  if (!reason.empty())
    text += "\r\r" + QString::fromStdString(reason);
  MessageDlg(text, mtError, mbOK);
}

} // namespace tessaro
