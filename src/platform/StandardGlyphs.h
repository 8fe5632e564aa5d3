// Pictures of the common commands (new, open, save, print, clipboard, undo,
// windows, help), drawn in code for 1x and 2x screens. They serve where the
// desktop's icon theme has no picture of its own; outlines take the
// palette's text colour so that they read on light and dark desktops alike.
#pragma once

#include <QIcon>
#include <QPalette>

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
  Help
};

// The freedesktop icon name of a command ("document-new", "edit-cut", ...).
const char *StandardIconName(TStandardGlyph glyph);
// The program's own picture for the palette.
QIcon StandardGlyphIcon(TStandardGlyph glyph, const QPalette &palette);
// The desktop theme's picture by its freedesktop name, else the program's own.
QIcon StandardIcon(TStandardGlyph glyph, const QPalette &palette);

} // namespace tessaro
