#include "files/dialogs/SavePicture.h"

#include "files/LUMGraphicsFiles.h"
#include "platform/Beep.h"
#include "platform/MessageDlg.h"

#include <new>

namespace tessaro {

bool WritePictureFile(TBitmap &bitmap, TPixelFormat pf, const std::string &fileName, int quality,
                      bool progressive) {
  bool ok = false;
  std::string reason;
  try {
    if (bitmap.PixelFormat() != pf) {
      TBitmap copy(bitmap);
      copy.SetPixelFormat(pf);
      ok = SaveImageFile(&copy, fileName, uint8_t(quality), 7, progressive, &reason);
    } else {
      ok = SaveImageFile(&bitmap, fileName, uint8_t(quality), 7, progressive, &reason);
    }
  } catch (const std::bad_alloc &) {
    ok = false;
    reason = "Nicht genug Speicher zum Speichern des Bildes.";
  } catch (const std::exception &) {
    ok = false;
    reason.clear();
  }
  if (!ok) {
    if (reason.find(fileName) == std::string::npos)
      reason = "Datei \"" + fileName + "\"" + (reason.empty() ? std::string() : ": " + reason);
    SaveFailedMessage(reason);
  }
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
