// The load policy of the frame's open command.
#include "core/BmpFile.h"
#include "core/MemoryLimit.h"
#include "files/FileAttributes.h"
#include "files/FileFormats.h"
#include "files/LUMGraphicsFiles.h"
#include "files/NumberFormat.h"

#include <exception>
#include <new>

namespace tessaro {

namespace {

std::string TooLargePictureText(const std::string &fileName, const TRasterRefusal &refusal) {
  std::string needed = FormatFileSize(refusal.Needed, 1), available = FormatFileSize(refusal.Available, 1);
  if (!refusal.OverLimit && needed == available) {
    needed = FormatFileSize(refusal.Needed, 2);
    available = FormatFileSize(refusal.Available, 2);
  }
  std::string text = "Das Bild \"" + fileName + "\" ist " + std::to_string(refusal.Width) + " × " +
                     std::to_string(refusal.Height) + " Pixel groß und braucht " + needed +
                     " Arbeitsspeicher; ";
  text += refusal.OverLimit ? "so große Bilder bearbeitet Tessaro nicht."
                            : "verfügbar sind nur " + available + ".";
  return text + " Es kann nicht geöffnet werden.";
}

} // namespace

bool LoadPictureFile(const std::string &fileName, TBitmap &bitmap, std::string &error) {
  // The flag is cleared for reading and put back afterwards whatever the
  // reader did with it (the GIF and PNG readers drop it).
  const bool readOnly = IsFileReadOnly(fileName);
  const bool cleared = readOnly && SetFileReadOnly(fileName, false);
  bool ok = false;
  // Every format but BMP and those read in their own pixel format arrives
  // as 24 bits: the raster the reader makes and its conversion live at once.
  const bool bmp = LowerExtension(fileName) == ".bmp";
  const TImageFormat *format = ImageFormatOf(fileName);
  TRasterRefusalWatch watch(!bmp && !(format && format->Direct));
  try {
    if (bmp) {
      ok = LoadBmpFile(fileName, bitmap, &error);
    } else {
      TBitmap loaded;
      ok = LoadImageFile(fileName, loaded, &error);
      if (ok)
        bitmap.AssignMove(std::move(loaded));
    }
  } catch (const std::bad_alloc &) {
    ok = false;
    error = "Die Datei \"" + fileName + "\" ist zu groß und kann nicht geöffnet werden!";
  } catch (const std::exception &) {
    ok = false;
    error.clear();
  }
  if (readOnly && (cleared || !IsFileReadOnly(fileName)))
    SetFileReadOnly(fileName, true);
  // A picture too large for the memory says what it would need, whatever the
  // reader made of the refusal.
  if (!ok && watch.Refusal())
    error = TooLargePictureText(fileName, *watch.Refusal());
  if (!ok && error.empty())
    error = "Die Datei \"" + fileName + "\" konnte nicht gelesen werden!";
  return ok;
}

} // namespace tessaro
