/*
 * Writes the program's per-user desktop integration and edits the user's mimeapps.list. Folders
 * come from the XDG variables with home-relative fallbacks. RegisterFileClass writes the icon, the
 * MIME package and a desktop entry built from a resource template through WriteWhole, the entry
 * last so its presence marks the work done. TMimeAppsList reads the list as byte lines and drops
 * garbage; GroupRange and KeyLine find entries in the default-applications group for DefaultFor,
 * SetDefault and RemoveDefault, and Save writes every line back.
 */
#include "platform/FileAssociations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <cctype>
#include <cstring>

// Resources of a static library are registered by name.
static void InitShellResources() {
  // The macro is used at global scope because it refers to the resource's init function by its
  // unqualified name.
  Q_INIT_RESOURCE(shell);
}

namespace tessaro {

void LoadShellResources() {
  // A function-local static runs the registration once, also when several threads call first.
  static const bool loaded = [] {
    InitShellResources();
    return true;
  }();
  (void)loaded;
}

namespace {

// Compared with whole trimmed lines, so a header with extra text inside the brackets is another
// group.
constexpr const char *DefaultGroup = "[Default Applications]";

QString FolderFromEnv(const char *variable, const QString &fallback) {
  const QString value = qEnvironmentVariable(variable);
  // Relative base directories do not count.
  if (!value.isEmpty() && QDir::isAbsolutePath(value))
    return QDir::cleanPath(value);
  return QDir::cleanPath(QDir::homePath() + "/" + fallback);
}

bool WriteWhole(const QString &path, const QByteArray &content, QString &error) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    error = QString("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QFileInfo(path).absolutePath());
    return false;
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
  // short write leaves the old file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
    error = QString("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

QByteArray Resource(const QString &name) {
  LoadShellResources();
  QFile file(name);
  // A resource that cannot be opened reads as empty bytes.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

const std::vector<TAssociationRow> &AssociationRows() {
  // Built once on first call; several extensions share one MIME type, and the own types carry the
  // prefix IsOwnMimeType tests.
  static const std::vector<TAssociationRow> rows = {
      {".rla", "Alias Wavefront Bild (*.rla)", "image/x-tessaro-rla"},
      {".rpf", "Alias Wavefront Bild (*.rpf)", "image/x-tessaro-rpf"},
      {".cel", "Autodesk Bild (*.cel)", "image/x-tessaro-cel"},
      {".pic", "Autodesk Bild (*.pic)", "image/x-tessaro-pic"},
      {".cut", "Dr. Halo Bild (*.cut)", "image/x-tessaro-cut"},
      {".jfif", "JPEG Bild (*.jfif)", "image/x-tessaro-jfif"},
      {".jpe", "JPEG Bild (*.jpe)", "image/jpeg"},
      {".jpg", "JPEG Bild (*.jpg)", "image/jpeg"},
      {".jpeg", "JPEG Bild (*.jpeg)", "image/jpeg"},
      {".pcd", "Kodak Foto CD Bild (*.pcd)", "image/x-photo-cd"},
      {".wmf", "Windows Metadatei (*.wmf)", "image/wmf"},
      {".emf", "Erweiterte Windows Metadatei (*.emf)", "image/emf"},
      {".pcc", "Paintbrush Bild (*.pcc)", "image/x-tessaro-pcc"},
      {".pcx", "Paintbrush Bild (*.pcx)", "image/vnd.zbrush.pcx"},
      {".psp", "Paintshop Pro Bild (*.psd)", "image/x-tessaro-psp"},
      {".pdd", "Photoshop Bild (*.pdd)", "image/x-tessaro-pdd"},
      {".psd", "Photoshop Bild (*.psd)", "image/vnd.adobe.photoshop"},
      {".pbm", "Portable Map Bild (*.pbm)", "image/x-portable-bitmap"},
      {".pgm", "Portable Map Bild (*.pgm)", "image/x-portable-graymap"},
      {".ppm", "Portable Map Bild (*.ppm)", "image/x-portable-pixmap"},
      {".png", "Portable Netzwerkgrafik (*.png)", "image/png"},
      {".eps", "Postscript Bild (*.eps)", "image/x-eps"},
      {".bw", "SGI Bild (*.bw)", "image/x-tessaro-bw"},
      {".rgb", "SGI Bild (*.rgb)", "image/x-rgb"},
      {".rgba", "SGI Bild (*.rgba)", "image/x-tessaro-rgba"},
      {".sgi", "SGI Bild (*.sgi)", "image/x-sgi"},
      {".ico", "Symbol (*.ico)", "image/vnd.microsoft.icon"},
      {".fax", "Tagged Bild (*.fax)", "image/x-tessaro-fax"},
      {".tif", "Tagged Bild (*.tif)", "image/tiff"},
      {".tiff", "Tagged Bild (*.tiff)", "image/tiff"},
      {".icb", "Truevision Bild (*.icb)", "image/x-tga"},
      {".tga", "Truevision Bild (*.tga)", "image/x-tga"},
      {".vda", "Truevision Bild (*.vda)", "image/x-tga"},
      {".vst", "Truevision Bild (*.vst)", "image/x-tga"},
      {".win", "Truevision Bild (*.win)", "image/x-tessaro-win"},
      {".bmp", "Windows Bitmap (*.bmp)", "image/bmp"},
      {".dib", "Windows Bitmap (*.dib)", "image/bmp"},
      {".rle", "Windows Bitmap (*.rle)", "image/rle"},
      // The formats of today; the desktop's shared MIME database knows them
      // (image/heic is its alias of image/heif).
      {".avif", "AVIF Bild (*.avif)", "image/avif"},
      {".heic", "HEIC Bild (*.heic)", "image/heif"},
      {".heif", "HEIF Bild (*.heif)", "image/heif"},
      {".jxl", "JPEG XL Bild (*.jxl)", "image/jxl"},
      {".webp", "WebP Bild (*.webp)", "image/webp"},
  };
  return rows;
}

QString MimeTypeOfExtension(const QString &extension) {
  // Lower-cased, so ".JPG" matches; without the dot, "jpg" gives "".
  const QString ext = extension.toLower();
  for (const TAssociationRow &row : AssociationRows()) {
    if (ext == QLatin1String(row.Extension))
      return QString::fromLatin1(row.MimeType);
  }
  return QString();
}

bool IsOwnMimeType(const QString &mimeType) {
  // A prefix test only.
  return mimeType.startsWith("image/x-tessaro-");
}

QStringList OpenedMimeTypes() {
  QStringList types;
  for (const TAssociationRow &row : AssociationRows()) {
    const QString type = QString::fromLatin1(row.MimeType);
    // The first occurrence keeps its place: image/jpeg appears once, where ".jpe" stands.
    if (!types.contains(type))
      types << type;
  }
  return types;
}

QString UserDataFolder() {
  return FolderFromEnv("XDG_DATA_HOME", ".local/share");
}

QString UserConfigFolder() {
  return FolderFromEnv("XDG_CONFIG_HOME", ".config");
}

QString DesktopEntryPath() {
  return UserDataFolder() + "/applications/" + DesktopFileId;
}

QString MimePackagePath() {
  return UserDataFolder() + "/mime/packages/tessaro.xml";
}

QString MimeAppsListPath() {
  return UserConfigFolder() + "/mimeapps.list";
}

QString DesktopExecLine(const QString &programPath) {
  // Inside the Exec key a path with reserved characters is quoted, and
  // within the quotes '"', '`', '$' and '\' carry a backslash; '%' is
  // doubled everywhere. The file format then doubles every backslash.
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  QString path = programPath;
  // Percent signs are doubled before anything else.
  path.replace('%', "%%");
  bool quote = false;
  for (const QChar c : path)
    quote = quote || reserved.contains(c);
  if (quote) {
    QString quoted;
    for (const QChar c : path) {
      if (c == '"' || c == '`' || c == '$' || c == '\\')
        quoted += '\\';
      quoted += c;
    }
    path = '"' + quoted + '"';
  }
  // Applied after quoting: "/opt/a b/t$x" becomes "/opt/a b/t\$x" in quotes, then "/opt/a b/t\\$x"
  // in the file.
  path.replace('\\', "\\\\");
  // Several pictures chosen together open in one start.
  return path + " %F";
}

QString DesktopEntryText(const QString &programPath) {
  QString text = QString::fromUtf8(Resource(":/desktop/tessaro.desktop.in"));
  // Line breaks in a path would end the key early.
  QString path = programPath;
  // Carriage returns are dropped too.
  path.remove('\n').remove('\r');
  text.replace("@TESSARO_EXEC@", DesktopExecLine(path));
  return text;
}

QByteArray MimePackageText() {
  return Resource(":/desktop/tessaro.xml");
}

bool RegisterFileClass(const QString &programPath, QString &error) {
  // exists() is false for a link to nothing, so the link test makes a broken link count as
  // registered as well.
  if (QFileInfo(DesktopEntryPath()).exists() || QFileInfo(DesktopEntryPath()).isSymLink())
    return true;
  const QString data = UserDataFolder();
  const QString icon = data + "/icons/hicolor/scalable/apps/tessaro.svg";
  // An icon already there is kept.
  if (!QFileInfo::exists(icon) && !WriteWhole(icon, Resource(":/icons/tessaro.svg"), error))
    return false;
  if (!QFileInfo::exists(MimePackagePath())) {
    if (!WriteWhole(MimePackagePath(), MimePackageText(), error))
      return false;
    // The desktop reads the compiled database; rebuild it without waiting.
    const QString tool = QStandardPaths::findExecutable("update-mime-database");
    // The rebuild runs detached and is not awaited; without the tool it is skipped.
    if (!tool.isEmpty())
      QProcess::startDetached(tool, {data + "/mime"});
  }
  // The entry last: it marks the class as written.
  return WriteWhole(DesktopEntryPath(), DesktopEntryText(programPath).toUtf8(), error);
}

// --- mimeapps.list -----------------------------------------------------------

namespace {

enum class TListLine { BlankOrComment, Group, Entry, Garbage };

// A line of a desktop configuration file: blank, a comment, "[group]" or
// "key=value"; anything else (control bytes, broken UTF-8, lines without
// "=") is garbage.
TListLine KindOfListLine(const QByteArray &line) {
  // Control bytes other than tab, and DEL, mark the line as garbage.
  for (const char c : line)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
      return TListLine::Garbage;
  // Broken UTF-8 decodes to replacement characters, so encoding back does not give the same bytes.
  if (QString::fromUtf8(line).toUtf8() != line)
    return TListLine::Garbage;
  const QByteArray t = line.trimmed();
  if (t.isEmpty() || t.startsWith('#'))
    return TListLine::BlankOrComment;
  if (t.startsWith('[')) {
    // "[]" has an empty name and "[a]b" does not end with ']', so both are garbage.
    const QByteArray name = t.mid(1, t.size() - 2);
    return t.endsWith(']') && !name.isEmpty() && !name.contains('[') && !name.contains(']')
               ? TListLine::Group
               : TListLine::Garbage;
  }
  const qsizetype eq = t.indexOf('=');
  // The key needs at least one byte before '=', so a line starting with '=' is garbage.
  const QByteArray key = eq > 0 ? t.left(eq).trimmed() : QByteArray();
  if (key.isEmpty())
    return TListLine::Garbage;
  for (const char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-/.+_@[]", c)))
      return TListLine::Garbage;
  return TListLine::Entry;
}

} // namespace

bool TMimeAppsList::Load(const QString &path) {
  // State is reset first, so a failed load leaves an empty list with the new path.
  FPath = path;
  FLines.clear();
  FEndsWithNewline = true;
  QFile file(path);
  if (!file.exists())
    return true;
  // A list is a few lines; a huge file is no list of ours to rewrite.
  if (!file.open(QIODevice::ReadOnly) || file.size() > 4 * 1024 * 1024)
    return false;
  const QByteArray text = file.readAll();
  if (text.isEmpty())
    return true;
  FEndsWithNewline = text.endsWith('\n');
  FLines = text.split('\n');
  // Splitting "a\nb\n" gives "a", "b" and an empty last piece, which is removed.
  if (FEndsWithNewline)
    FLines.removeLast();
  for (QByteArray &line : FLines) {
    // CRLF line ends lose their '\r'.
    if (line.endsWith('\r'))
      line.chop(1);
  }
  // What a damaged file holds besides its entries is not written back.
  QList<QByteArray> kept;
  // Entries before the first group header are dropped; once a header is seen, later entries are
  // kept.
  bool inGroup = false;
  for (const QByteArray &line : FLines) {
    switch (KindOfListLine(line)) {
    case TListLine::Group:
      inGroup = true;
      kept << line;
      break;
    case TListLine::Entry:
      if (inGroup)
        kept << line;
      break;
    case TListLine::BlankOrComment:
      kept << line;
      break;
    case TListLine::Garbage:
      break;
    }
  }
  FLines = kept;
  return true;
}

void TMimeAppsList::GroupRange(int &first, int &last) const {
  first = -1;
  last = -1;
  // For lines "[Added Associations]", "x=y", "[Default Applications]", "a=b", "", "[Other]" this
  // gives first 3 and last 5; only the first such group counts.
  for (int i = 0; i < FLines.size(); ++i) {
    const QByteArray line = FLines[i].trimmed();
    if (first < 0) {
      if (line == DefaultGroup)
        first = i + 1;
    } else if (line.startsWith('[')) {
      last = i;
      return;
    }
  }
  // Without a later header the group runs to the end; without the group first stays -1.
  last = int(FLines.size());
}

int TMimeAppsList::KeyLine(const QString &mimeType, int first, int last) const {
  const QByteArray key = mimeType.toUtf8();
  // A missing group (first -1) ends the loop at once; keys compare as exact bytes, case-sensitive.
  for (int i = first; first >= 0 && i < last; ++i) {
    const QByteArray &line = FLines[i];
    const qsizetype eq = line.indexOf('=');
    if (eq > 0 && line.left(eq).trimmed() == key)
      return i;
  }
  return -1;
}

QString TMimeAppsList::DefaultFor(const QString &mimeType) const {
  int first, last;
  GroupRange(first, last);
  const int i = KeyLine(mimeType, first, last);
  if (i < 0)
    return QString();
  const QByteArray value = FLines[i].mid(FLines[i].indexOf('=') + 1);
  // "a.desktop;b.desktop;" gives "a.desktop".
  return QString::fromUtf8(value.split(';').value(0).trimmed());
}

void TMimeAppsList::SetDefault(const QString &mimeType, const QString &desktopId) {
  const QByteArray entry = (mimeType + "=" + desktopId + ";").toUtf8();
  int first, last;
  GroupRange(first, last);
  if (first < 0) {
    // A new group is set off from non-blank text by one blank line.
    if (!FLines.isEmpty() && !FLines.last().trimmed().isEmpty())
      FLines << QByteArray();
    FLines << QByteArray(DefaultGroup) << entry;
    return;
  }
  const int i = KeyLine(mimeType, first, last);
  if (i >= 0) {
    // The whole line is replaced, so other ids listed for the type are dropped.
    FLines[i] = entry;
    return;
  }
  // After the group's last line that is not blank.
  int at = last;
  // With "a=b" at 3 and a blank at 4 (last 5), the entry goes in at 4, before the blank line.
  while (at > first && FLines[at - 1].trimmed().isEmpty())
    --at;
  FLines.insert(at, entry);
}

void TMimeAppsList::RemoveDefault(const QString &mimeType, const QString &desktopId) {
  int first, last;
  GroupRange(first, last);
  const int i = KeyLine(mimeType, first, last);
  // Nothing changes unless the first id is desktopId.
  if (i < 0 || DefaultFor(mimeType) != desktopId)
    return;
  // The other programs named after us keep their order.
  QList<QByteArray> ids;
  // Ids are trimmed and empty pieces between semicolons are skipped.
  for (const QByteArray &id : FLines[i].mid(FLines[i].indexOf('=') + 1).split(';')) {
    if (!id.trimmed().isEmpty())
      ids << id.trimmed();
  }
  ids.removeFirst();
  if (ids.isEmpty())
    FLines.removeAt(i);
  else
    FLines[i] = mimeType.toUtf8() + "=" + ids.join(';') + ";";
}

bool TMimeAppsList::Save(QString &error) const {
  QByteArray text = FLines.join('\n');
  // A final newline is written whenever there are lines, and a list that was missing and stayed
  // empty is saved as one newline.
  if (FEndsWithNewline || !FLines.isEmpty())
    text += '\n';
  return WriteWhole(FPath, text, error);
}

QIcon MimeTypeIcon(const QString &mimeType) {
  const QMimeDatabase db;
  const QMimeType type = db.mimeTypeForName(mimeType);
  // An unknown type falls back to its name with '/' as '-', e.g. "image-png".
  QString name = type.isValid() ? type.iconName() : QString(mimeType).replace('/', '-');
  if (QIcon::hasThemeIcon(name))
    return QIcon::fromTheme(name);
  // The second try is the type's generic icon, or "image-x-generic" for an unknown type.
  name = type.isValid() ? type.genericIconName() : QStringLiteral("image-x-generic");
  if (QIcon::hasThemeIcon(name))
    return QIcon::fromTheme(name);
  return QIcon();
}

} // namespace tessaro
