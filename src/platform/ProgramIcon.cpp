#include "platform/ProgramIcon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace tessaro {

QIcon ProgramIcon() {
  QIcon icon;
  for (int side : {16, 32, 48, 64}) {
    // Read as what they are: a reader that guesses the format loads every
    // image-format plug-in first, the SVG one with its library among them.
    QImageReader reader(QStringLiteral(":/icons/tessaro-%1.png").arg(side), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (!picture.isNull())
      icon.addPixmap(QPixmap::fromImage(picture));
  }
  return icon.isNull() ? QIcon(QStringLiteral(":/icons/tessaro.svg")) : icon;
}

} // namespace tessaro
