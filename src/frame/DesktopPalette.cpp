/*
 * Decides whether the desktop wants dark windows and, if so, swaps the application's light palette
 * for a fixed dark one. A non-empty GTK_THEME decides alone by its ":dark" suffix; otherwise the
 * GTK 3 and then GTK 4 settings files under the generic config location are scanned for the
 * dark-theme key. FollowDesktopColorScheme combines both parts and leaves a palette alone that is
 * already dark, so calling it twice changes nothing.
 */
#include "frame/DesktopPalette.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace tessaro {

namespace {

// A missing or unreadable file counts as light. The first line that starts with the key decides
// and later ones are ignored: "gtk-application-prefer-dark-theme = True" gives "true" after the
// first '=', so dark; "0" or a missing value gives light.
bool SettingSaysDark(const QString &file) {
  QFile settings(file);
  if (!settings.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  QTextStream in(&settings);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (!line.startsWith(QLatin1String("gtk-application-prefer-dark-theme")))
      continue;
    const QString value = line.section('=', 1).trimmed().toLower();
    return value == QLatin1String("1") || value == QLatin1String("true");
  }
  return false;
}

} // namespace

// GTK_THEME wins even when the settings files say otherwise: "Adwaita:dark" is dark, while
// "Adwaita" is light without any file being read.
bool DesktopPrefersDark() {
  const QString theme = qEnvironmentVariable("GTK_THEME");
  if (!theme.isEmpty())
    return theme.endsWith(QLatin1String(":dark"), Qt::CaseInsensitive);
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return SettingSaysDark(config + "/gtk-3.0/settings.ini") ||
         SettingSaysDark(config + "/gtk-4.0/settings.ini");
}

QPalette DarkPalette() {
  const QColor window(45, 45, 48), base(30, 30, 32), text(235, 235, 235), disabled(140, 140, 140);
  QPalette p;
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, QColor(55, 55, 58));
  p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, disabled);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, QColor(58, 58, 62));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, QColor(255, 120, 120));
  p.setColor(QPalette::Light, QColor(80, 80, 84));
  p.setColor(QPalette::Midlight, QColor(68, 68, 72));
  p.setColor(QPalette::Mid, QColor(40, 40, 42));
  p.setColor(QPalette::Dark, QColor(25, 25, 26));
  p.setColor(QPalette::Shadow, QColor(0, 0, 0));
  p.setColor(QPalette::Highlight, QColor(30, 90, 170));
  p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  p.setColor(QPalette::Link, QColor(120, 170, 255));
  p.setColor(QPalette::LinkVisited, QColor(190, 150, 255));
  // Disabled text in all three text roles turns grey, so greyed-out labels stay distinguishable
  // from enabled ones on the dark background.
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, disabled);
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 84));
  return p;
}

void FollowDesktopColorScheme() {
  const QPalette current = QApplication::palette();
  // Judged by lightness rather than by any flag: DarkPalette's window (45,45,48) is darker than
  // its text (235,235,235), so a palette this code set, or any dark platform palette, counts as
  // dark.
  const bool alreadyDark =
      current.color(QPalette::Window).lightness() < current.color(QPalette::WindowText).lightness();
  if (!alreadyDark && DesktopPrefersDark())
    QApplication::setPalette(DarkPalette());
}

} // namespace tessaro
