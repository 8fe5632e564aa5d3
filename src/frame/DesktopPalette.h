// Following a dark desktop where Qt's platform theme does not bring its
// palette (a bare X server, a desktop without Qt integration): GNOME and
// other GTK desktops record the choice as "gtk-application-prefer-dark-theme"
// in $XDG_CONFIG_HOME/gtk-3.0/settings.ini (or gtk-4.0), or name a dark
// theme in GTK_THEME ("Adwaita:dark").
#pragma once

#include <QPalette>

namespace tessaro {

// Whether the desktop asks for dark windows.
bool DesktopPrefersDark();
// A dark palette in the colours of common dark desktop themes.
QPalette DarkPalette();
// Gives the application the dark palette where the desktop prefers dark and
// the palette Qt found is light; a palette that is already dark stays.
void FollowDesktopColorScheme();

} // namespace tessaro
