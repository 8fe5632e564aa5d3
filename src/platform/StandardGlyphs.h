// Pictures of the common commands (new, open, save, print, clipboard, undo,
// windows, help), drawn in code when a button first shows them. They serve
// where the desktop's icon theme has no picture of its own; outlines take the
// palette's text colour so that they read on light and dark desktops alike.
#pragma once

#include <QIcon>
#include <QPalette>

#include <optional>

namespace tessaro {

enum class TStandardGlyph {
  New,
  Open,
  Save,
  Print,
  PrintPreview,
  Cut,
  Copy,
  Paste,
  Undo,
  Redo,
  Cascade,
  TileVertically,
  TileHorizontally,
  Help,
  Picture
};

// The freedesktop icon name of a command ("document-new", "edit-cut", ...).
const char *StandardIconName(TStandardGlyph glyph);
// The program's own picture, inked for the given palette, else for the
// application's palette of the moment it is shown.
QIcon StandardGlyphIcon(TStandardGlyph glyph, std::optional<QPalette> palette = std::nullopt);
// Whether the desktop names an icon theme that may hold the commands'
// pictures.
bool DesktopHasIconTheme();
// The desktop theme's picture by its freedesktop name, else the program's own.
QIcon StandardIcon(TStandardGlyph glyph);

} // namespace tessaro
