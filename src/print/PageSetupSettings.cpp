/*
 * Reads and writes the page setup in the per-user settings store, under the group that
 * PageSetupKey names, and converts margin text to and from centimetres. Reading yields each value
 * as optional: a missing, unreadable or out-of-range entry comes back empty, so the page keeps its
 * own default. Writing stores every field, with booleans as 1 or 0, which the reader accepts as
 * numbers.
 */
#include "print/PageSetupSettings.h"

#include "print/PaperSizes.h"

#include <QLocale>
#include <QSettings>
#include <QVariant>

#include <cmath>

namespace tessaro {

namespace {

// The per-user store of the program (the same one every part uses).
QSettings Store() {
  return QSettings(QSettings::UserScope, QStringLiteral("LUM Software"), QStringLiteral("Tessaro"));
}

std::optional<double> ReadMargin(const QSettings &s, const QString &name) {
  if (!s.contains(name))
    return std::nullopt;
  bool ok = false;
  const double v = s.value(name).toDouble(&ok);
  // Text, infinite values and negative values are not margins.
  if (!ok || !std::isfinite(v) || v < 0)
    return std::nullopt;
  return v;
}

std::optional<int> ReadInt(const QSettings &s, const QString &name) {
  if (!s.contains(name))
    return std::nullopt;
  const QVariant v = s.value(name);
  bool ok = false;
  const int i = v.toInt(&ok);
  if (ok)
    return i;
  // Besides numbers, the words true and false count as 1 and 0, in any case and with surrounding
  // spaces.
  const QString text = v.toString().trimmed().toLower();
  if (text == QLatin1String("true"))
    return 1;
  if (text == QLatin1String("false"))
    return 0;
  return std::nullopt;
}

std::optional<bool> ReadBool(const QSettings &s, const QString &name) {
  const std::optional<int> i = ReadInt(s, name);
  if (!i)
    return std::nullopt;
  return *i != 0;
}

std::optional<QString> ReadText(const QSettings &s, const QString &name) {
  if (!s.contains(name))
    return std::nullopt;
  return s.value(name).toString();
}

} // namespace

QString PageSetupKey() {
  return QStringLiteral("1.0/PageSetup");
}

TStoredPageSetup ReadPageSetup() {
  QSettings s = Store();
  s.beginGroup(PageSetupKey());
  TStoredPageSetup r;
  r.MarginTop = ReadMargin(s, QStringLiteral("MarginTop"));
  r.MarginLeft = ReadMargin(s, QStringLiteral("MarginLeft"));
  r.MarginBottom = ReadMargin(s, QStringLiteral("MarginBottom"));
  r.MarginRight = ReadMargin(s, QStringLiteral("MarginRight"));
  r.PaperFormat = ReadInt(s, QStringLiteral("PaperFormat"));
  // A number that is no known paper size is dropped rather than cast into the enum.
  if (r.PaperFormat && !IsPaperSizeOrdinal(*r.PaperFormat))
    r.PaperFormat.reset();
  r.Landscape = ReadBool(s, QStringLiteral("Landscape"));
  r.ResizeImage = ReadBool(s, QStringLiteral("ResizeImage"));
  r.Headline = ReadText(s, QStringLiteral("Headline"));
  r.Bottomline = ReadText(s, QStringLiteral("Bottomline"));
  // Margins that leave nothing of the paper (a damaged store) count as not
  // stored, like negative ones: the page keeps its defaults, not a blank.
  const QSizeF paper = PaperSizeMm(TQRPaperSize(r.PaperFormat.value_or(int(TQRPaperSize::A4))));
  const bool landscape = r.Landscape.value_or(false);
  const double acrossCm = (landscape ? paper.height() : paper.width()) / 10;
  const double alongCm = (landscape ? paper.width() : paper.height()) / 10;
  const auto fit = [](std::optional<double> &first, std::optional<double> &second, double extent) {
    // Margins are in centimetres, like the paper extents here. On paper 21 cm across, left 12 and
    // right 10 add up to 22, so both are dropped; a single margin of 21 is dropped by itself.
    if (first && *first >= extent)
      first.reset();
    if (second && *second >= extent)
      second.reset();
    if (first && second && *first + *second >= extent) {
      first.reset();
      second.reset();
    }
  };
  fit(r.MarginLeft, r.MarginRight, acrossCm);
  fit(r.MarginTop, r.MarginBottom, alongCm);
  return r;
}

void WritePageSetup(const TPageSetup &setup) {
  QSettings s = Store();
  s.beginGroup(PageSetupKey());
  s.setValue(QStringLiteral("MarginTop"), setup.MarginTop);
  s.setValue(QStringLiteral("MarginLeft"), setup.MarginLeft);
  s.setValue(QStringLiteral("MarginBottom"), setup.MarginBottom);
  s.setValue(QStringLiteral("MarginRight"), setup.MarginRight);
  s.setValue(QStringLiteral("PaperFormat"), setup.PaperFormat);
  s.setValue(QStringLiteral("Landscape"), setup.Landscape ? 1 : 0);
  s.setValue(QStringLiteral("ResizeImage"), setup.ResizeImage ? 1 : 0);
  s.setValue(QStringLiteral("Headline"), setup.Headline);
  s.setValue(QStringLiteral("Bottomline"), setup.Bottomline);
  s.endGroup();
  // sync writes the store at once instead of at some later point.
  s.sync();
}

std::optional<double> StrToCentimetres(const QString &text, QString *error) {
  QString rest;
  int separators = 0;
  // Keeps only digits and both kinds of decimal separator; letters, spaces and minus signs vanish,
  // so "-2,5 cm" reads as 2.5.
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      rest += c;
    } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
      rest += QLatin1Char(',');
      ++separators;
    }
  }
  // Empty input, or a lone separator, counts as 0 instead of an error.
  if (rest.isEmpty() || rest == QLatin1String(","))
    return 0.0;
  bool ok = separators <= 1;
  double value = 0;
  if (ok) {
    QString c = rest;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    // A leading zero is added, so ",5" is parsed as 0.5.
    if (c.startsWith(QLatin1Char('.')))
      c.prepend(QLatin1Char('0'));
    value = QLocale::c().toDouble(c, &ok);
    ok = ok && std::isfinite(value);
  }
  // More than one separator, as in "1,2,3", ends here, and the message quotes the cleaned text.
  if (!ok) {
    if (error)
      *error = QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(rest);
    return std::nullopt;
  }
  return value;
}

QString CentimetresToStr(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // The user's locale picks the decimal sign, with no grouping and the shortest digits that give
  // the value back, e.g. 2.5 rather than 2.500000.
  return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace tessaro
