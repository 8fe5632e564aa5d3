/*
 * Answers two questions about a name: whether its extension is a droppable row of the format
 * table, and which drive number, 1 for a through 26 for z, a string's first character gives.
 */
#include "files/FileNames.h"

#include "files/FileFormats.h"

#include <stdexcept>

namespace tessaro {

bool IsDroppableImageFile(const std::string &fileName) {
  const TImageExtension *e = FindImageExtension(fileName);
  // An extension missing from the table gives nullptr and so false.
  return e != nullptr && e->Droppable;
}

int DriveNumber(const std::string &drive) {
  // Only the first character counts: it must be a drive letter.
  if (!drive.empty()) {
    char c = drive[0];
    if (c >= 'A' && c <= 'Z')
      c = char(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z')
      return c - 'a' + 1;
  }
  // Reached for an empty string and for any first character that is not a letter, such as "1:\".
  throw std::invalid_argument("Der Wert: \"" + drive +
                              "\" für den Paramerter \"drive\" entspricht nicht dem " +
                              "Stringmuster: \"<Lauferksbuchstabe>:\\\"!");
}

} // namespace tessaro
