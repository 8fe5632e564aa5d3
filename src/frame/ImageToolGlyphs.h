// Pictures of the image-command buttons (16 x 16), drawn in code when a
// button first shows them.
#pragma once

#include <QIcon>

namespace tessaro {

enum class TImageGlyph {
  ResizeImage,
  ResizePaper,
  RotateLeft,
  RotateRight,
  RotateFree,
  ReflectHor,
  ReflectVert,
  Skew,
  GrayScale,
  Invert,
  ReplaceColors,
  Intensity,
  Lighter,
  Darker,
  Light,
  ContrastMore,
  ContrastLess,
  Contrast,
  SmoothColors,
  FrostedGlass,
  Blur,
  ChPalette,
  GrayRed,
  GrayGreen,
  GrayBlue,
  OnlyRed,
  OnlyGreen,
  OnlyBlue,
  WithoutRed,
  WithoutGreen,
  WithoutBlue
};

QIcon ImageGlyphIcon(TImageGlyph glyph);

} // namespace tessaro
