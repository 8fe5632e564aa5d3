/*
 * Holds the table of all tool rows and the lookups on it. A row's place in the table equals its
 * tool's enum value, and row 7 is filled with a copy of the pointer row, so ToolInfo can index the
 * table directly. IsDrawTool guards that index, ToolOfPicture searches the rows in table order,
 * and ToolCursor adds the one cursor that depends on a setting.
 */
#include "document/tools/DrawTool.h"

#include "document/tools/DimensionTools.h"
#include "document/tools/LineTools.h"
#include "document/tools/MarkTools.h"
#include "document/tools/PixelTools.h"
#include "document/tools/ShapeTools.h"
#include "document/tools/ToolHandler.h"

namespace tessaro {

namespace {

// Line tools show only the lines and fills bar; LineHidden names every other bar, so the line rows
// decide all ten bars.
constexpr uint16_t LineShown = otbLines;
constexpr uint16_t LineHidden =
    otbDim | otbRect | otbEllipse | otbStdSize | otb3D | otbWinImage | otbTransp | otbText | otbRenderText;
// RectShown and RectHidden together name every bar: rectangle tools show lines, standard size,
// rectangle shapes and 3D, and hide the rest.
constexpr uint16_t RectShown = otbStdSize | otbRect | otb3D | otbLines;
constexpr uint16_t RectHidden = otbEllipse | otbWinImage | otbTransp | otbText | otbRenderText | otbDim;
// Arc tools show the lines and circle-shapes bars and hide every other bar; the plain ellipse row
// also hides the circle-shapes bar.
constexpr uint16_t ArcShown = otbEllipse | otbLines;
constexpr uint16_t ArcHidden =
    otbRect | otbStdSize | otb3D | otbWinImage | otbTransp | otbText | otbRenderText | otbDim;

// Indexed by the tool's value; row 7 is the unused value.
const TToolInfo Tools[24] = {
    {dtCursor, &PointerHandler, nullptr, 0, 0, StartInfo, 0, otbAll, false},
    {dtLine, &LineHandler, "Linie", 1, 1,
     "Linie: 1. Maustaste drücken und gedrückt zum Endpunkt ziehen 2. Maustaste loslassen", LineShown,
     LineHidden, false},
    {dtPolyLine, &PolyLineHandler, "PolyLinie", 2, 24,
     "Polylinie: Die Linie wird durch Klicken gezeichnet. Doppelklicken, um die Linie abzuschließen.",
     LineShown, LineHidden, true},
    {dtFreeLine, &FreeLineHandler, "Freihand Linie", 3, 2,
     "Freihandlinie: Maustaste gedrückt halten und über die Zeichenfläche ziehen", LineShown, LineHidden,
     false},
    {dtBezier, &BezierHandler, "Poly Bézier Kurve", 4, 3,
     "Bézier Kurve: 1. Anfangspunkt setzen 2. Steuerpunkt setzen 3. Endpunkt setzen. Doppelklicken, um die "
     "Kurve abzuschließen.",
     LineShown, LineHidden, true},
    {dtDimHor, &DimHorHandler, "Horizontale Bemaßung", 5, 5,
     "Horizontale Bemaßung: 1. Maustaste drücken und gedrückt zum Endpunkt ziehen 2. Maustaste loslassen "
     "(100% Zoom empfohlen!)",
     otbLines | otbDim, LineHidden & ~otbDim, false},
    {dtDimVert, &DimVertHandler, "Vertikale Bemaßung", 6, 4,
     "Vertikale Bemaßung: 1. Maustaste drücken und gedrückt zum Endpunkt ziehen 2. Maustaste loslassen "
     "(100% Zoom empfohlen",
     otbLines | otbDim, LineHidden & ~otbDim, false},
    {dtCursor, &PointerHandler, nullptr, 0, 0, StartInfo, 0, otbAll, false},
    {dtRoundRect, &RoundRectHandler, "Abgerundetes Rechteck", 7, 6,
     "Rechteck: 1. Maustaste drücken und gedrückt Rechteck aufziehen 2. Maustaste loslassen", RectShown,
     RectHidden, false},
    {dtRect3D, &Rect3DHandler, "3D Rechteck", 7, 6,
     "Rechteck: 1. Maustaste drücken und gedrückt Rechteck aufziehen 2. Maustaste loslassen", RectShown,
     RectHidden, false},
    {dtPolygon, &PolygonHandler, "Polygon", 9, 7,
     "Polygon: Wird durch klicken gezeichnet. Doppelklicken, um das Polygon abzuschließen.", RectShown,
     RectHidden, true},
    {dtEllipse, &EllipseHandler, "Ellipse", 10, 8,
     "Ellipse: 1. Maustaste drücken und gedrückt Ellipse aufziehen 2. Maustaste loslassen", otbLines,
     otbEllipse | ArcHidden, false},
    {dtArc, &ArcHandler, "Kreisbogen", 11, 9,
     "Kreisbogen: 1. Maustaste drücken und gedrückt Kreisbogen aufziehen 2. Maustaste loslassen", ArcShown,
     ArcHidden, false},
    {dtChord, &ChordHandler, "Gefüllter Kreisbogen", 12, 11,
     "Gefüllter Kreisbogen: 1. Maustaste drücken und gedrückt Kreisbogen aufziehen 2. Maustaste loslassen",
     ArcShown, ArcHidden, false},
    {dtPie, &PieHandler, "Kuchenstück", 13, 10,
     "Kuchenstück: 1. Maustaste drücken und gedrückt Kuchenstück aufziehen 2. Maustaste loslassen", ArcShown,
     ArcHidden, false},
    {dtMarkRect, &MarkRectHandler, "Rechteck Markierung", 14, 13,
     "Markierung (Rechteck): 1. Maustaste drücken und gedrückt Markierungsrechteck aufziehen 2. Maustaste "
     "loslassen",
     0, otbAll, false},
    {dtMarkEllipse, &MarkEllipseHandler, "Ellipsen Markierung", 14, 14,
     "Markierung (Ellipse): 1. Maustaste drücken und gedrückt Ellipse aufziehen 2. Maustaste loslassen", 0,
     otbAll, false},
    {dtMarkHand, &MarkHandHandler, "Freihand Markierung", 14, 15,
     "Markierung (Freihand): Maustaste gedrückt über die Zeichenfläche ziehen und anschließend loslassen", 0,
     otbAll, false},
    {dtPipette, &PipetteHandler, nullptr, 15, 0,
     "Pipette (Farbauswahl): Linke Maustaste = Füllfarbe, Rechte Maustaste = Linienfarbe, Strg - Taste + "
     "Maustaste = Papierfarbe",
     0, otbAll, false},
    {dtErase, &EraseHandler, "Radierer", 16, 0,
     "Radierer: Maustaste gedrückt halten und über die Zeichenfläche ziehen. Oder punktweise korrigieren",
     otbStdSize, otbAll & ~otbStdSize, false},
    {dtFill, &FillHandler, "Füllung", 17, 0,
     "Fülleimer: Mauszeiger über den zu füllenden Bereich platzieren und Maustaste drücken", otbLines,
     otbRect | otbEllipse | otbStdSize | otb3D | otbWinImage | otbTransp | otbText | otbRenderText | otbDim,
     false},
    {dtPen, &BrushHandler, "Pinsel", 18, 0,
     "Pinsel: Maustaste drücken und gedrückt über die Zeichenfläche ziehen", otbStdSize | otbLines,
     otbRect | otbEllipse | otb3D | otbWinImage | otbTransp | otbText | otbRenderText | otbDim, false},
    {dtClone, &CloneHandler, "Klonen", 19, 0,
     "Klonen: 1. Anfangspunkt durch Klicken setzen. 2. An einer anderen Stelle Maustaste gedrückt langsam "
     "ziehen 3. Doppelklicken, um den Klonvorgang abzuschließen",
     otbStdSize, otbAll & ~otbStdSize, true},
    {dtCutImage, &CropHandler, "Beschneiden", 20, 0,
     "Zuschneiden: 1. Maustaste drücken 2. Rechteck von links oben aufziehen 3. Maustaste loslassen - Bild "
     "wird beschnitten",
     0, otbAll, true},
};

} // namespace

// Rejects values outside 0 to 23 and the gap value 7, so ToolInfo falls back to the pointer row
// instead of reading past the table.
bool IsDrawTool(int value) {
  return value >= 0 && value <= 23 && value != 7;
}

// Indexing by value works because row n holds tool n; dtFill (20), for example, reads row 20.
const TToolInfo &ToolInfo(TDrawTool tool) {
  return IsDrawTool(tool) ? Tools[tool] : Tools[0];
}

TDrawTool ToolOfPicture(int picture) {
  // Zero and negative numbers are no family picture. Because of this early return, tools with a
  // button of their own, which carry picture 0, are never found by the search.
  if (picture <= 0)
    return dtCursor;
  for (const TToolInfo &t : Tools) {
    // The rectangle's picture stands for the rounded rectangle first.
    if (t.Picture == picture)
      return t.Tool;
  }
  // A positive picture that no row carries also gives dtCursor.
  return dtCursor;
}

int ToolCursor(TDrawTool tool, int cornerValue) {
  // Both rectangle rows carry cursor 7. A rounded rectangle gets 8 with corner value 5 and 7 with
  // corner value 0, like the 3D rectangle; every other tool ignores the corner value.
  if (tool == dtRoundRect && cornerValue != 0)
    return 8;
  // Through ToolInfo, values that name no tool get the pointer row's cursor 0.
  return ToolInfo(tool).Cursor;
}

} // namespace tessaro
