/*
 * Builds the text of the picture properties dialog and shows it. PropertiesLines gives name, path
 * and size when the file exists on disk. Then come the fields of the BMP header for an existing
 * .bmp file whose header reads, or else the source's width, height and type text. The dialog sets
 * out a shell icon, a TColorMemo colouring labels, bit depths and size units, and an OK button at
 * fixed places. Execute shows it modally.
 */
#include "info/UnProperties.h"

#include "core/BmpFile.h"
#include "files/NumberFormat.h"
#include "info/ColorMemo.h"
#include "info/LUMShellIcon.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>

#include <filesystem>

namespace tessaro {

namespace {

QString Number(double value) {
  return QString::fromStdString(FormatNumber(value, 0));
}

// The error_code overload gives false instead of throwing for a missing or unreadable path; an
// empty name and a folder also give false.
bool IsExistingFile(const std::string &fileName) {
  std::error_code ec;
  return !fileName.empty() && std::filesystem::is_regular_file(std::filesystem::path(fileName), ec);
}

// Colours of the memo's keywords.
std::vector<TColorMemo::TColorRule> PropertyColors() {
  // Each list matches whole only, so "Breite:" does not colour "Breite (Px):", which has its own
  // entry.
  return {
      {{QStringLiteral("Datei:"), QStringLiteral("Pfad:"), QStringLiteral("Größe:"),
        QStringLiteral("Noch nicht gespeichert!"), QStringLiteral("Bildgröße:"), QStringLiteral("Breite:"),
        QStringLiteral("Höhe:"), QStringLiteral("Farbtiefe:"), QStringLiteral("Farbebenen:"),
        QStringLiteral("Kompression:"), QStringLiteral("X Px/Meter:"), QStringLiteral("Y Px/Meter:"),
        QStringLiteral("Breite (Px):"), QStringLiteral("Höhe (Px):")},
       QColor(0, 0, 255)},
      {{QStringLiteral("1-bit"), QStringLiteral("4-bit"), QStringLiteral("8-bit"), QStringLiteral("15-bit"),
        QStringLiteral("16-bit"), QStringLiteral("24-bit"), QStringLiteral("32-bit")},
       QColor(0, 128, 0)},
      {{QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB")}, QColor(0, 128, 128)},
  };
}

} // namespace

QStringList PropertiesLines(const TPropertiesSource &source) {
  const QString fileName = QString::fromStdString(source.FileName);
  const bool exists = IsExistingFile(source.FileName);
  // An unsaved picture has no file name and so shows the document's caption.
  QString shortName = QFileInfo(fileName).fileName();
  if (shortName.isEmpty())
    shortName = source.Caption;
  QStringList lines;
  lines << QStringLiteral("Datei:       ") + shortName;
  if (exists) {
    lines << QStringLiteral("Pfad:        ") + fileName;
    // Reading the size needs no write access, so a read-only file is left
    // as it is.
    QFile file(fileName);
    // When the file cannot be opened, the size line is left out.
    if (file.open(QIODevice::ReadOnly))
      lines << QStringLiteral("Größe:       ") +
                   QString::fromStdString(FormatFileSize(uint64_t(file.size()), 2));
  } else {
    // Every label is padded to 13 characters, so this notice starts in the column of the values.
    lines << QStringLiteral("             Noch nicht gespeichert!");
  }
  lines << QString();
  TBmpHeaderInfo header;
  // The suffix is lowercased so ".BMP" counts too; a header that fails to read falls back to the
  // source's own width, height and type.
  if (exists && QFileInfo(fileName).suffix().toLower() == QLatin1String("bmp") &&
      ReadBmpHeader(source.FileName, header)) {
    lines << QStringLiteral("Breite:      ") + Number(header.Width) + QStringLiteral(" Pixel");
    lines << QStringLiteral("Höhe:        ") + Number(header.Height) + QStringLiteral(" Pixel");
    lines << QString();
    // The "-bit" suffix makes the depth match a green keyword, e.g. 24 gives "24-bit".
    lines << QStringLiteral("Farbtiefe:   ") + Number(header.BitCount) + QStringLiteral("-bit");
    lines << QStringLiteral("Farbebenen:  ") + Number(header.Planes);
    lines << QString();
    lines << QStringLiteral("Kompression: ") + Number(header.Compression);
    lines << QString();
    lines << QStringLiteral("X Px/Meter:  ") + Number(header.XPelsPerMeter);
    lines << QStringLiteral("Y Px/Meter:  ") + Number(header.YPelsPerMeter);
  } else {
    lines << QStringLiteral("Breite (Px): ") + Number(source.Width);
    lines << QStringLiteral("Höhe (Px):   ") + Number(source.Height);
    lines << QStringLiteral("Farbtiefe:   ") + source.ImageTypeText;
  }
  return lines;
}

// The widgets have fixed places and the dialog a fixed size; FormCreate runs last because it fills
// the icon and the memo.
TfrmProperties::TfrmProperties(const TPropertiesSource &source, QWidget *parent) : QDialog(parent) {
  LUMShellIcon = new TLUMShellIcon(this);
  LUMShellIcon->setGeometry(8, 8, 41, 41);
  // The confirmation icon stays only for a picture that has no file on disk; FormCreate replaces
  // it with the file's own icon.
  LUMShellIcon->SetShellIcon(shiConfirmation);
  ColorMemo = new TColorMemo(this);
  ColorMemo->setGeometry(56, 8, 297, 169);
  ColorMemo->setAccessibleName(QStringLiteral("Eigenschaften"));
  ColorMemo->SetRules(PropertyColors());
  auto *bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(8, 184, 343, 2);
  BitBtnOK = new QPushButton(QStringLiteral("&OK"), this);
  BitBtnOK->setGeometry(264, 192, 89, 25);
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &TfrmProperties::BitBtnOKClick);
  setFixedSize(359, 224);
  FormCreate(source);
}

// The dialog lives on the stack and is destroyed when exec returns.
void TfrmProperties::Execute(const TPropertiesSource &source, QWidget *parent) {
  TfrmProperties dialog(source, parent);
  dialog.exec();
}

void TfrmProperties::FormCreate(const TPropertiesSource &source) {
  setWindowTitle(QStringLiteral("Eigenschaften von ") + source.Caption);
  if (IsExistingFile(source.FileName)) {
    LUMShellIcon->SetFileName(QString::fromStdString(source.FileName));
    LUMShellIcon->SetShellStyle(shsFile);
  }
  // Each line becomes a block of its own, which the highlighter colours separately.
  ColorMemo->setPlainText(PropertiesLines(source).join(QLatin1Char('\n')));
}

void TfrmProperties::BitBtnOKClick() {
  accept();
}

} // namespace tessaro
