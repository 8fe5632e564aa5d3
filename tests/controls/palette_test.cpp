// The colour palette grid: its colour sets, property rules, geometry, the
// mouse with Shift and Ctrl, the selection frame, AddColor, bitmap colours
// with channel masks and the colour limit, and rebuilds started from events
// that run inside a rebuild.
#include "ControlsTestUtil.h"
#include "controls/ColorNames.h"
#include "controls/ColorTables.h"
#include "controls/LUMColorPalette.h"
#include "core/Palettes.h"
#include "platform/Hints.h"
#include "platform/QtHooks.h"

#include <QAccessible>
#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tessaro {
namespace {

// Records every SelectionChange.
struct TSelections {
  // One recorded signal: the three colours in the order SelectionChange passes them, fill first,
  // then line, then paper.
  struct TEntry {
    TColor Fill, Line, Paper;
  };
  // Entries are kept in emission order, so the tests can count them to tell how many rebuilds or
  // picks happened since the recorder was made.
  std::vector<TEntry> Entries;
  QMetaObject::Connection Connection;
  // Only signals sent after construction are recorded, so the tests create the recorder just
  // before the step they want to count.
  explicit TSelections(TLUMColorPalette &p) {
    Connection =
        QObject::connect(&p, &TLUMColorPalette::SelectionChange, [this](TColor f, TColor l, TColor pa) {
          Entries.push_back({f, l, pa});
        });
  }
  // The lambda captures this, so the connection must end with the recorder; the mouse and keyboard
  // tests create a new recorder for each case on the same palette.
  ~TSelections() { QObject::disconnect(Connection); }
};

// The cell count of a row follows from the picture width by integer division: with the default
// width of 35 * 15 + 1 = 526 and 15-pixel cells, 526 / 15 gives 35, and the extra pixel falls
// away.
int PerRow(const TLUMColorPalette &p) {
  return p.Picture().Width() / p.PaletteEntrySize();
}

// Top-left pixel of cell i as shown (the grid lies one pixel right and down).
QPoint CellOrigin(const TLUMColorPalette &p, int i) {
  // Example: cell 40 with 15-pixel cells and 35 per row lies in column 5, row 1, so its origin is
  // (76, 16).
  const int s = p.PaletteEntrySize(), n = PerRow(p);
  return QPoint((i % n) * s + 1, (i / n) * s + 1);
}

// The centre pixel is read so that neither the white cell edges nor the selection frame can be
// sampled; with 15-pixel cells it lies 7 pixels right of and below the origin.
TColor CellColor(const TLUMColorPalette &p, int i) {
  const int s = p.PaletteEntrySize();
  const QPoint o = CellOrigin(p, i);
  return p.Picture().GetPixel(o.x() + s / 2, o.y() + s / 2);
}

// Only the first CurrColorCount cells are read, in index order, so comparing against an expected
// list checks both the colours and their order.
std::vector<TColor> Cells(const TLUMColorPalette &p) {
  std::vector<TColor> cells;
  for (int i = 0; i < p.CurrColorCount(); ++i)
    cells.push_back(CellColor(p, i));
  return cells;
}

// A palette with the frame's settings (background plain, so it differs from
// every cell in the tests).
std::unique_ptr<TLUMColorPalette> MakePalette(TPaletteType type, int maxColors = 1000) {
  // With rebuilds off, the limit and background setters only store their values, so the only build
  // comes from SetPaletteType once rebuilds are on again.
  auto p = std::make_unique<TLUMColorPalette>();
  p->SetUpdating(false);
  p->SetMaxColors(maxColors);
  // No colour set holds RGB(1, 2, 3), so a fill or line colour equal to it shows that a click
  // landed on the background.
  p->SetPaletteBgColor(RGB(1, 2, 3));
  p->SetUpdating(true);
  p->SetPaletteType(type);
  return p;
}

// The sets are merged in the given order, later duplicates are dropped, and nothing more is added
// once limit entries are kept; Standard then Html gives 222 entries rather than 96 + 139.
std::vector<TColor> Distinct(std::initializer_list<std::vector<TColor>> sets, size_t limit = 100000) {
  std::vector<TColor> out;
  std::set<TColor> seen;
  for (const auto &set : sets)
    for (TColor c : set)
      if (out.size() < limit && seen.insert(c).second)
        out.push_back(c);
  return out;
}

// Entries keep their palette order and duplicates are not removed, so a set read from a palette is
// compared as it stands.
std::vector<TColor> FromPalette(const TPalette &pal) {
  std::vector<TColor> v;
  for (const TRGBQuad &q : pal)
    v.push_back(ColorFromQuad(q));
  return v;
}

// The colour tables are copied into vectors so they can be merged by Distinct and compared with
// Cells.
const std::vector<TColor> Standard(StandardColors.begin(), StandardColors.end());
const std::vector<TColor> Html(HTMLColors.begin(), HTMLColors.end());

// A palette made without MakePalette shows the defaults, including the white background and a
// selection of black fill and line on white paper.
TEST(ColorPalette, StartsWithTheStandardColours) {
  TLUMColorPalette p;
  EXPECT_EQ(p.PaletteType(), pltStandard);
  EXPECT_EQ(p.BitmapClLayers(), clyRed | clyGreen | clyBlue);
  EXPECT_EQ(p.MaxColors(), 500);
  EXPECT_EQ(p.PaletteEntrySize(), 15);
  EXPECT_EQ(p.PaletteBgColor(), clWhite);
  EXPECT_EQ(p.FrameColor(), clBlue);
  EXPECT_EQ(p.ColorsPerLine(), -1);
  EXPECT_TRUE(p.Updating());
  EXPECT_EQ(p.CurrColorCount(), 96);
  // 525 pixels give 35 cells a row; 96 cells fill rows 0..2.
  EXPECT_EQ(p.width(), 35 * 15 + 1);
  // Rows are count / per-row + 1: 96 / 35 = 2, plus 1, gives 3 rows, and 3 * 15 + 2 = 47 pixels.
  EXPECT_EQ(p.height(), 3 * 15 + 2);
  EXPECT_EQ(p.FillColor(), clBlack);
  EXPECT_EQ(p.LineColor(), clBlack);
  EXPECT_EQ(p.PaperColor(), clWhite);
}

// In the cases with the system set, it alone gives the expected cells: VGA adds nothing after it,
// and with a limit of 20 the standard set adds nothing either. Type 0 gives an empty grid.
TEST(ColorPalette, EachColourSetInItsOrderWithoutDuplicates) {
  const std::vector<TColor> system = FromPalette(SystemPalette20()), vga = FromPalette(VgaPalette());
  const struct {
    TPaletteType Type;
    int MaxColors;
    std::vector<TColor> Expected;
  } cases[] = {
      {pltStandard, 1000, Distinct({Standard})},
      {pltHTML, 1000, Distinct({Html})},
      {pltStandard | pltHTML, 1000, Distinct({Standard, Html})},
      {pltSystem, 1000, system},
      {pltVGA, 1000, vga},
      {pltSystem | pltVGA, 1000, system},
      {pltSystem | pltStandard, 20, system},
      {pltVGA | pltStandard | pltHTML, 1000, Distinct({vga, Standard, Html})},
      {pltStandard | pltHTML, 100, Distinct({Standard, Html}, 100)},
      {0, 1000, {}},
  };
  for (const auto &c : cases) {
    auto p = MakePalette(c.Type, c.MaxColors);
    EXPECT_EQ(Cells(*p), c.Expected) << "type " << int(c.Type);
  }
  EXPECT_EQ(MakePalette(pltStandard)->CurrColorCount(), 96);
  // 96 standard and 139 HTML colours give 222 cells, because the HTML colours already in the
  // standard set are skipped.
  EXPECT_EQ(MakePalette(pltStandard | pltHTML)->CurrColorCount(), 222);
  EXPECT_EQ(MakePalette(pltHTML)->CurrColorCount(), 139);
  EXPECT_EQ(CellColor(*MakePalette(pltStandard), 13), TColor(0x800000));
  EXPECT_EQ(CellColor(*MakePalette(pltVGA), 1), clMaroon);
}

TEST(ColorPalette, PropertyRules) {
  auto p = MakePalette(pltStandard);
  TSelections sel(*p);
  // Limits are clamped: 5 is raised to 20 and 100000 is lowered to 0xFFFF, and the grid is rebuilt
  // with the clamped limit.
  p->SetMaxColors(5);
  EXPECT_EQ(p->MaxColors(), 20);
  EXPECT_EQ(p->CurrColorCount(), 20);
  p->SetMaxColors(100000);
  EXPECT_EQ(p->MaxColors(), 0xFFFF);
  // Sizes outside 10..100 leave the size at 15, yet each such call still rebuilds, as the count
  // below shows.
  for (int size : {9, 101, 0, 255}) {
    p->SetPaletteEntrySize(size);
    EXPECT_EQ(p->PaletteEntrySize(), 15) << size;
  }
  for (int size : {10, 100, 40}) {
    p->SetPaletteEntrySize(size);
    EXPECT_EQ(p->PaletteEntrySize(), size);
  }
  // The 9 rebuilds are 2 from the limit setters, 4 from the rejected sizes and 3 from the accepted
  // ones.
  EXPECT_EQ(sel.Entries.size(), 9u); // every setter above rebuilt

  p->SetPaletteEntrySize(15);
  p->SetColorsPerLine(4);
  EXPECT_EQ(p->width(), 4 * 15 + 1);
  EXPECT_EQ(PerRow(*p), 4);
  // 96 / 4 = 24 full rows, and the row formula still adds one, giving 25 * 15 + 2 = 377 pixels.
  EXPECT_EQ(p->height(), (96 / 4 + 1) * 15 + 2);
  const size_t before = sel.Entries.size();
  // Neither this setter nor SetFrameColor rebuilds, so the recorded count must stay the same.
  p->SetColorsPerLine(0); // stored only
  p->SetFrameColor(clRed);
  EXPECT_EQ(sel.Entries.size(), before);
  EXPECT_EQ(p->ColorsPerLine(), 0);

  // Channels rebuild only with the bitmap set on and a source present.
  p->SetBitmapClLayers(clyRed);
  // The channel setter did not rebuild, because the bitmap set was not yet part of the type.
  EXPECT_EQ(sel.Entries.size(), before);
  p->SetPaletteType(pltBitmap | pltStandard);
  p->SetBitmapClLayers(clyGreen);
  // The type setter together with the channel setter adds only one entry. This suggests the type
  // change finds no source to read and so sends no signal.
  EXPECT_EQ(sel.Entries.size(), before + 1);
  TBitmap src(2, 2, pf24bit);
  // Assigning through the returned reference bypasses the setter, so no rebuild is started.
  p->BitmapColorSource().Assign(src); // direct: no rebuild
  EXPECT_EQ(sel.Entries.size(), before + 1);
  p->SetBitmapClLayers(clyBlue);
  // Now the bitmap set is on and a source is present, so the channel setter rebuilds.
  EXPECT_EQ(sel.Entries.size(), before + 2);

  // With rebuilds off the setters only store.
  p->SetUpdating(false);
  p->SetPaletteType(pltHTML);
  p->SetMaxColors(30);
  EXPECT_EQ(sel.Entries.size(), before + 2);
  // The count is still the 96 standard colours, because the stored HTML type and limit have not
  // been built yet.
  EXPECT_EQ(p->CurrColorCount(), 96);
  p->SetUpdating(true);
  // Once rebuilds are on again, the background setter rebuilds with the stored type and limit: 30
  // cells, starting with the first HTML colour.
  p->SetPaletteBgColor(clBtnFace);
  EXPECT_EQ(p->CurrColorCount(), 30);
  EXPECT_EQ(CellColor(*p, 0), HTMLColors[0]);
}

TEST(ColorPalette, SelectionFrameAroundTheFirstCellAfterABuild) {
  auto p = MakePalette(pltStandard);
  const TBitmap &pic = p->Picture();
  // The selection is the shown origin of cell 0, which includes the one-pixel shift of the grid.
  EXPECT_EQ(p->SelectedCell(), TPoint(1, 1));
  // Blue inside the cell at 1 and 14, white at 0 and 15, blue again at 16
  // (over the next cell's white edge).
  EXPECT_EQ(pic.GetPixel(1, 7), clBlue);
  EXPECT_EQ(pic.GetPixel(14, 7), clBlue);
  EXPECT_EQ(pic.GetPixel(15, 7), clWhite);
  EXPECT_EQ(pic.GetPixel(16, 7), clBlue);
  EXPECT_EQ(pic.GetPixel(0, 7), clWhite);
  // An unselected cell: white edges at 1 + c * 15 and (c + 1) * 15.
  EXPECT_EQ(pic.GetPixel(31, 7), clWhite);
  EXPECT_EQ(pic.GetPixel(45, 7), clWhite);
  // Cell 2's colour fills x 32..44, the 13 pixels between its white edges at 31 and 45.
  EXPECT_EQ(pic.GetPixel(32, 7), StandardColors[2]);
  EXPECT_EQ(pic.GetPixel(44, 7), StandardColors[2]);
}

// The first pixels in which two pictures differ ("" when they are equal).
std::string DifferingPixels(const TBitmap &a, const TBitmap &b) {
  // Pictures of different sizes are reported as "size" without scanning any pixels.
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return "size";
  std::string differing;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y) && differing.size() < 200)
        differing += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  return differing;
}

class PaletteMouseTest : public testing::Test {
protected:
  // The palette is shown and exposed before QTest sends mouse and key events to it.
  void SetUp() override {
    Palette = MakePalette(pltStandard);
    Palette->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Palette.get()));
  }
  void Click(int cell, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    // Each click lands 5 pixels inside the cell, on its colour and away from its edges and the
    // frame.
    QTest::mouseClick(Palette.get(), button, mods, CellOrigin(*Palette, cell) + QPoint(5, 5));
  }
  std::unique_ptr<TLUMColorPalette> Palette;
};

TEST_F(PaletteMouseTest, ButtonsAndKeysChooseWhichColourChanges) {
  constexpr TColor F = 0x111111, L = 0x222222, P = 0x333333;
  const struct {
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Mods;
    bool Fill, Line, Paper;
  } cases[] = {
      {Qt::LeftButton, Qt::NoModifier, true, false, false},
      {Qt::RightButton, Qt::NoModifier, false, true, false},
      {Qt::MiddleButton, Qt::NoModifier, false, false, false},
      {Qt::LeftButton, Qt::ShiftModifier, true, true, false},
      {Qt::RightButton, Qt::ShiftModifier, true, true, false},
      {Qt::MiddleButton, Qt::ShiftModifier, true, true, false},
      {Qt::LeftButton, Qt::ControlModifier, false, false, true},
      {Qt::RightButton, Qt::ControlModifier, false, false, true},
      {Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, false, false, true},
  };
  // Each case uses a new cell, starting at 40, so the selection moves on every click and its
  // position can be checked.
  int cell = 40;
  for (const auto &c : cases) {
    // The three colours are preset to distinct values, so a colour the click did not change can be
    // told apart from the picked one.
    Palette->SetFillColor(F);
    Palette->SetLineColor(L);
    Palette->SetPaperColor(P);
    // The recorder is made after the presets, so exactly one entry means the click alone sent one
    // signal.
    TSelections sel(*Palette);
    const TColor picked = CellColor(*Palette, cell);
    Click(cell, c.Button, c.Mods);
    const std::string what =
        "button " + std::to_string(int(c.Button)) + " mods " + std::to_string(int(c.Mods));
    ASSERT_EQ(sel.Entries.size(), 1u) << what;
    EXPECT_EQ(sel.Entries[0].Fill, c.Fill ? picked : F) << what;
    EXPECT_EQ(sel.Entries[0].Line, c.Line ? picked : L) << what;
    EXPECT_EQ(sel.Entries[0].Paper, c.Paper ? picked : P) << what;
    EXPECT_EQ(Palette->FillColor(), sel.Entries[0].Fill);
    EXPECT_EQ(Palette->LineColor(), sel.Entries[0].Line);
    EXPECT_EQ(Palette->PaperColor(), sel.Entries[0].Paper);
    EXPECT_EQ(Palette->SelectedCell(),
              TPoint(CellOrigin(*Palette, cell).x(), CellOrigin(*Palette, cell).y()));
    ++cell;
  }
}

TEST_F(PaletteMouseTest, RebuildResetsFillAndLineButKeepsPaper) {
  // Ctrl takes cell 20 as paper; the next two clicks set fill and line, which the rebuild then
  // resets to the first HTML colour while paper stays cell 20's colour.
  Click(20, Qt::LeftButton, Qt::ControlModifier);
  Click(21, Qt::LeftButton, Qt::NoModifier);
  Click(22, Qt::RightButton, Qt::NoModifier);
  TSelections sel(*Palette);
  Palette->SetPaletteType(pltHTML);
  ASSERT_EQ(sel.Entries.size(), 1u);
  EXPECT_EQ(sel.Entries[0].Fill, HTMLColors[0]);
  EXPECT_EQ(sel.Entries[0].Line, HTMLColors[0]);
  EXPECT_EQ(sel.Entries[0].Paper, StandardColors[20]);
}

TEST_F(PaletteMouseTest, ClickPastTheLastCellTakesTheBackground) {
  // 96 cells: the last row holds 26, the rest of it is background.
  QTest::mouseClick(Palette.get(), Qt::LeftButton, Qt::NoModifier,
                    CellOrigin(*Palette, 96 + 3) + QPoint(5, 5));
  // Cell position 99 falls in row 2, column 29, past the 26 cells of that row (96 - 70 = 26), so
  // the fill takes the background colour.
  EXPECT_EQ(Palette->FillColor(), RGB(1, 2, 3));
  // The bottom-right pixel lies on no cell's colour either.
  QTest::mouseClick(Palette.get(), Qt::RightButton, Qt::NoModifier,
                    QPoint(Palette->width() - 1, Palette->height() - 1));
  EXPECT_EQ(Palette->LineColor(), RGB(1, 2, 3));
}

TEST_F(PaletteMouseTest, MovingTheFrameLeavesNoTrace) {
  // After each click away and the click back onto cell 0, the picture must match this copy taken
  // straight after building, including cells at row ends and row starts.
  const TBitmap afterBuild(Palette->Picture());
  for (int cell : {40, 41, 75, 5, 36, 95, 34, 70, 69}) {
    Click(cell, Qt::LeftButton, Qt::NoModifier);
    Click(0, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(DifferingPixels(Palette->Picture(), afterBuild), "") << "cell " << cell;
  }
}

TEST_F(PaletteMouseTest, CellAddedBesideTheFrameKeepsItsEdges) {
  // The expected picture comes from a second palette that is not shown. PaletteMouseDown is called
  // on it directly at 95 % 35 * 15 + 5 = 305 and 95 / 35 * 15 + 5 = 35, which lies inside cell 95.
  auto other = MakePalette(pltStandard);
  other->AddColor(0x0A0B0C);
  other->PaletteMouseDown(Qt::LeftButton, Qt::NoModifier, 95 % 35 * 15 + 5, 95 / 35 * 15 + 5);
  other->PaletteMouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);

  // The order matters: the frame sits on cell 95 when the new cell 96 is drawn beside it, then
  // moving the frame away must leave the new cell's edges intact.
  Click(95, Qt::LeftButton, Qt::NoModifier);
  Palette->AddColor(0x0A0B0C);
  Click(0, Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(DifferingPixels(Palette->Picture(), other->Picture()), "");
  EXPECT_EQ(CellColor(*Palette, 96), TColor(0x0A0B0C));
}

TEST_F(PaletteMouseTest, ShownPictureIsTheGrid) {
  Click(3, Qt::LeftButton, Qt::NoModifier);
  // The grabbed widget image is compared with Picture at a few points: the centre of cell 3, the
  // centre of cell 0, the left edge of cell 3, and a point in row 1.
  const QImage shown = Palette->grab().toImage();
  ASSERT_GE(shown.width(), Palette->Picture().Width());
  for (QPoint p : {QPoint(3 * 15 + 8, 8), QPoint(50 * 0 + 8, 8), QPoint(3 * 15 + 1, 5), QPoint(10, 20)}) {
    const TColor c = Palette->Picture().GetPixel(p.x(), p.y());
    EXPECT_EQ(shown.pixelColor(p), QColor(GetRValue(c), GetGValue(c), GetBValue(c))) << p.x() << "," << p.y();
  }
}

TEST(ColorPalette, AddColorFillsTheNextCellAndAddsRows) {
  // Type 0 builds no cells, which leaves the grid empty for AddColor.
  auto p = MakePalette(0);
  p->SetColorsPerLine(4);
  EXPECT_EQ(p->CurrColorCount(), 0);
  EXPECT_EQ(p->FillColor(), RGB(1, 2, 3)); // empty grid: the background
  // An empty grid still has one row: 15 + 2 = 17 pixels.
  EXPECT_EQ(p->Picture().Height(), 15 + 2);
  const TColor colors[] = {clWhite, clBlack, clRed, clLime, clBlue, clYellow};
  for (TColor c : colors)
    EXPECT_TRUE(p->AddColor(c));
  EXPECT_EQ(p->CurrColorCount(), 6);
  // With 4 per row the fifth colour opens row 2: 2 * 15 + 2 = 32 pixels.
  EXPECT_EQ(p->Picture().Height(), 2 * 15 + 2); // the fifth colour added a row
  EXPECT_EQ(p->height(), p->Picture().Height());
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(CellColor(*p, i), colors[i]) << i;
  EXPECT_EQ(p->MaxColors(), 1000);
  EXPECT_EQ(p->FillColor(), RGB(1, 2, 3)); // the selection stays

  // A grid at its limit raises the limit by one.
  auto q = MakePalette(pltStandard, 20);
  q->AddColor(0x123456);
  EXPECT_EQ(q->MaxColors(), 21);
  EXPECT_EQ(q->CurrColorCount(), 21);
  EXPECT_EQ(CellColor(*q, 20), TColor(0x123456));
  q->AddColor(0x654321);
  EXPECT_EQ(q->MaxColors(), 22);

  // The 1-bit image type: no sets, a limit of 2 (which becomes 20), then
  // white and black.
  auto r = MakePalette(pltStandard);
  // Rebuilds are turned off before the limit is set, so no rebuild runs before the two AddColor
  // calls.
  r->SetPaletteType(0);
  r->SetUpdating(false);
  r->SetMaxColors(2);
  r->SetUpdating(true);
  r->AddColor(clWhite);
  r->AddColor(clBlack);
  EXPECT_EQ(r->CurrColorCount(), 2);
  EXPECT_EQ(Cells(*r), (std::vector<TColor>{clWhite, clBlack}));
}

// A small photograph-like raster: gradients with noise.
std::shared_ptr<TBitmap> Photo(int w, int h, unsigned seed = 3) {
  // A shared pointer is returned because BuildPalette takes the source in one.
  auto b = std::make_shared<TBitmap>(w, h, pf24bit);
  // A fixed seed gives the same raster on every run.
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y) {
    uint8_t *row = b->ScanLine(y);
    for (int x = 0; x < w; ++x) {
      // Each byte is a gradient of up to 200 plus noise of 0..31, so it stays at or below 231 and
      // fits in a byte.
      row[3 * x] = uint8_t(x * 200 / w + (rng() & 31));
      row[3 * x + 1] = uint8_t(y * 200 / h + (rng() & 31));
      row[3 * x + 2] = uint8_t((x + y) * 200 / (w + h) + (rng() & 31));
    }
  }
  return b;
}

// The distinct masked colours of a raster in scan order, up to limit.
std::vector<TColor> ScanOrder(const TBitmap &b, TColorLayer layers, size_t limit) {
  std::vector<TColor> out;
  std::set<TColor> seen;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      TColor c = b.GetPixel(x, y);
      c = RGB(layers & clyRed ? GetRValue(c) : 0, layers & clyGreen ? GetGValue(c) : 0,
              layers & clyBlue ? GetBValue(c) : 0);
      if (seen.insert(c).second) {
        if (out.size() == limit)
          return out;
        out.push_back(c);
      }
    }
  return out;
}

TEST(ColorPaletteBitmap, ColoursOfTheSourceWithMasksAndLimit) {
  const auto photo = Photo(97, 61);
  const struct {
    TColorLayer Layers;
    int MaxColors;
  } cases[] = {{AllColorLayers, 1000}, {AllColorLayers, 20},     {clyRed, 1000}, {clyGreen, 1000},
               {clyBlue, 300},         {clyRed | clyBlue, 1000}, {0, 1000}};
  for (const auto &c : cases) {
    auto p = MakePalette(0, c.MaxColors);
    p->SetBitmapClLayers(c.Layers);
    p->SetBitmapColorSource(*photo);
    p->SetPaletteType(pltBitmap);
    // The expected list uses the palette's own limit, as stored after clamping, rather than the
    // value the case asked for.
    const std::vector<TColor> expected = ScanOrder(*photo, c.Layers, size_t(p->MaxColors()));
    EXPECT_EQ(Cells(*p), expected) << "layers " << int(c.Layers) << " max " << c.MaxColors;
    // With only the red channel kept there can be at most 256 distinct cells, and the green and
    // blue bytes of each must be zero.
    if (c.Layers == clyRed) {
      EXPECT_LE(p->CurrColorCount(), 256);
      for (TColor cell : Cells(*p))
        EXPECT_EQ(cell & 0xFFFF00, 0u);
    }
  }
}

TEST(ColorPaletteBitmap, SetsBeforeTheBitmapAndDuplicatesAcrossThem) {
  TBitmap src(3, 1, pf24bit);
  // Two of the three pixels are already standard colours, so only 0x010203 is added, as cell 96
  // after the 96 set colours.
  src.SetPixel(0, 0, 0x000000); // in the standard set already
  src.SetPixel(1, 0, 0x010203);
  src.SetPixel(2, 0, 0xFFFFFF); // in the standard set already
  auto p = MakePalette(pltStandard | pltBitmap);
  p->SetBitmapColorSource(src);
  EXPECT_EQ(p->CurrColorCount(), 97);
  EXPECT_EQ(CellColor(*p, 96), TColor(0x010203));
}

TEST(ColorPaletteBitmap, SourceArgumentAndOtherPixelFormats) {
  auto p = MakePalette(pltBitmap);
  // A bitmap-only palette with no source yet has zero cells.
  EXPECT_EQ(p->CurrColorCount(), 0); // nothing to read

  // A 4-bit source is read through its colours.
  auto four = std::make_shared<TBitmap>(4, 2, pf4bit);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      four->SetPixel(x, y, clBlack);
  four->SetPixel(0, 0, clRed);
  four->SetPixel(1, 0, clLime);
  four->SetPixel(2, 1, clBlue);
  p->BuildPalette(four);
  EXPECT_EQ(Cells(*p), (std::vector<TColor>{clRed, clLime, clBlack, clBlue}));

  // The argument wins over the stored source; an empty argument does not.
  TBitmap stored(1, 1, pf24bit);
  stored.SetPixel(0, 0, 0x445566);
  p->SetBitmapColorSource(stored);
  // Setting the stored source rebuilds at once, with its single colour.
  EXPECT_EQ(Cells(*p), (std::vector<TColor>{0x445566}));
  p->BuildPalette(four);
  EXPECT_EQ(p->CurrColorCount(), 4);
  // An empty bitmap as the argument falls back to the stored source.
  p->BuildPalette(std::make_shared<TBitmap>());
  EXPECT_EQ(Cells(*p), (std::vector<TColor>{0x445566}));
  // The source was copied, not referenced.
  stored.SetPixel(0, 0, 0x778899);
  // Changing the caller's bitmap after the source was set does not change the rebuilt grid.
  p->BuildPalette();
  EXPECT_EQ(Cells(*p), (std::vector<TColor>{0x445566}));
}

TEST(ColorPaletteBitmap, ProgressBarStepsEveryFiftyRows) {
  QProgressBar bar;
  auto p = MakePalette(0);
  p->SetProgressBar(&bar);
  std::vector<int> values;
  QObject::connect(&bar, &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
  p->SetBitmapClLayers(clyRed);
  p->SetBitmapColorSource(*Photo(40, 120));
  p->SetPaletteType(pltBitmap);
  // 120 rows give a maximum of 120 / 50 + 1 = 3. The bar passes 0, 1, 2, 3 and ends back at 0.
  EXPECT_EQ(bar.maximum(), 120 / 50 + 1);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 0}));
  // A destroyed progress bar is forgotten.
  {
    auto gone = std::make_unique<QProgressBar>();
    p->SetProgressBar(gone.get());
  }
  // The bar is destroyed when its block ends, and the palette's pointer reads as null afterwards.
  EXPECT_EQ(p->ProgressBar(), nullptr);
  // A rebuild after that runs with no bar set.
  p->SetMaxColors(30);
}

// Events handled while a rebuild runs may ask for another one, change the
// source or destroy the palette.
class PaletteReentryTest : public testing::Test {
protected:
  // With hooks installed as 0, events run during each row of a scan (per the comment above);
  // TearDown installs the defaults again.
  void SetUp() override { InstallQtCoreHooks(0); } // every row runs events
  void TearDown() override { InstallQtCoreHooks(); }
};

TEST_F(PaletteReentryTest, ARebuildAskedDuringARebuildStartsItOver) {
  auto p = MakePalette(0);
  p->SetBitmapColorSource(*Photo(50, 400));
  TSelections sel(*p);
  // A zero-delay timer runs only when events are processed, which here happens inside the bitmap
  // scan.
  QTimer::singleShot(0, p.get(), [&] { p->SetPaletteType(pltStandard); });
  p->SetPaletteType(pltBitmap);
  // The inner request wins: the grid ends with the standard cells and only one SelectionChange.
  EXPECT_EQ(p->PaletteType(), pltStandard);
  EXPECT_EQ(Cells(*p), Distinct({Standard}));
  EXPECT_EQ(sel.Entries.size(), 1u);
}

TEST_F(PaletteReentryTest, SourceReplacedDuringTheScan) {
  auto p = MakePalette(0);
  p->SetBitmapClLayers(clyGreen);
  p->SetBitmapColorSource(*Photo(50, 400));
  TBitmap small(1, 1, pf24bit);
  small.SetPixel(0, 0, 0x00AB00);
  // Shrinking the stored source directly (no new rebuild) ends the scan
  // at its last row instead of reading freed rows.
  QTimer::singleShot(0, p.get(), [&] { p->BitmapColorSource().Assign(small); });
  p->SetPaletteType(pltBitmap);
  // The scan stops at the shrunken source's last row and keeps at least the one colour it read.
  EXPECT_GE(p->CurrColorCount(), 1);
  // Through the setter it starts over on the new source.
  QTimer::singleShot(0, p.get(), [&] { p->SetBitmapColorSource(small); });
  // The outer call's source is replaced during its scan, and the rebuild starts over, so only the
  // small source's colour remains.
  p->SetBitmapColorSource(*Photo(50, 400));
  EXPECT_EQ(Cells(*p), (std::vector<TColor>{0x00AB00}));
}

TEST_F(PaletteReentryTest, PaletteDestroyedDuringARebuild) {
  auto p = MakePalette(0);
  p->SetBitmapColorSource(*Photo(50, 400));
  TLUMColorPalette *raw = p.get();
  // The timer uses qApp as its context, so it still fires while the palette is being destroyed
  // inside the call.
  QTimer::singleShot(0, qApp, [&] { p.reset(); });
  // The call is made through the raw pointer because p is cleared during it; the test does not
  // touch raw afterwards.
  raw->SetPaletteType(pltBitmap);
  // A null pointer shows that the palette was destroyed inside the call and that the call returned
  // without failing.
  EXPECT_EQ(p, nullptr);
}

// The keyboard does what the mouse does: the arrows move the focus frame,
// Space takes the cell as the left button, Shift+Space as the right button,
// Ctrl+Space as the paper colour; the frame stops at the grid's edges.
TEST_F(PaletteMouseTest, KeyboardMovesTheFocusAndPicksAsTheMouse) {
  constexpr TColor F = 0x111111, L = 0x222222, P = 0x333333;
  const int perRow = PerRow(*Palette);
  ASSERT_GT(perRow, 2);
  // The moves below start from cell 0, so Left and Up are expected to stay there at the grid's
  // edge.
  Palette->SetFocusCell(0);
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    int FocusAfter;
  } moves[] = {
      {Qt::Key_Left, Qt::NoModifier, 0},
      {Qt::Key_Up, Qt::NoModifier, 0},
      {Qt::Key_Right, Qt::NoModifier, 1},
      {Qt::Key_Down, Qt::NoModifier, 1 + perRow},
      {Qt::Key_Down, Qt::NoModifier, 1 + 2 * perRow},
      {Qt::Key_Up, Qt::NoModifier, 1 + perRow},
      {Qt::Key_End, Qt::NoModifier, 95},
      {Qt::Key_Down, Qt::NoModifier, 95},
      {Qt::Key_Right, Qt::NoModifier, 95},
      {Qt::Key_Home, Qt::NoModifier, 0},
  };
  // Down adds one row's worth of cells and Up takes one away; End goes to 95, the last of the 96
  // cells; Down and Right there stay on 95.
  for (const auto &m : moves) {
    QTest::keyClick(Palette.get(), m.Key, m.Mods);
    EXPECT_EQ(Palette->FocusCell(), m.FocusAfter) << "key " << m.Key;
  }
  const struct {
    Qt::KeyboardModifiers Mods;
    bool Fill, Line, Paper;
  } picks[] = {
      {Qt::NoModifier, true, false, false},
      {Qt::ShiftModifier, false, true, false},
      {Qt::ControlModifier, false, false, true},
  };
  // The picks use cells 30, 31 and 32, so each case moves the selection.
  int cell = 30;
  for (const auto &c : picks) {
    Palette->SetFillColor(F);
    Palette->SetLineColor(L);
    Palette->SetPaperColor(P);
    // Space picks the cell that has the focus frame, not the cell under the mouse.
    Palette->SetFocusCell(cell);
    TSelections sel(*Palette);
    const TColor picked = CellColor(*Palette, cell);
    QTest::keyClick(Palette.get(), Qt::Key_Space, c.Mods);
    ASSERT_EQ(sel.Entries.size(), 1u) << int(c.Mods);
    EXPECT_EQ(sel.Entries[0].Fill, c.Fill ? picked : F) << int(c.Mods);
    EXPECT_EQ(sel.Entries[0].Line, c.Line ? picked : L) << int(c.Mods);
    EXPECT_EQ(sel.Entries[0].Paper, c.Paper ? picked : P) << int(c.Mods);
    EXPECT_EQ(Palette->SelectedIndex(), cell);
    EXPECT_EQ(Palette->SelectedCell(),
              TPoint(CellOrigin(*Palette, cell).x(), CellOrigin(*Palette, cell).y()));
    ++cell;
  }
  // A click moves the keyboard's frame to the clicked cell.
  Click(50, Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(Palette->FocusCell(), 50);
  // CellAt maps a widget point to a cell index, and a point past the last cell gives -1.
  EXPECT_EQ(Palette->CellAt(CellOrigin(*Palette, 50) + QPoint(3, 3)), 50);
  EXPECT_EQ(Palette->CellAt(CellOrigin(*Palette, 96 + 3) + QPoint(3, 3)), -1);
}

// Assistive tools see each cell as an item named by its colour, the framed
// one selected; an item's actions take its colour as the mouse does.
TEST_F(PaletteMouseTest, EveryCellIsANamedAccessibleItem) {
  // VGA colours come first, so child 0 is the first VGA colour.
  Palette->SetPaletteType(pltVGA | pltStandard);
  QAccessibleInterface *list = QAccessible::queryAccessibleInterface(Palette.get());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->role(), QAccessible::List);
  // There is one accessible child per cell.
  ASSERT_EQ(list->childCount(), Palette->CurrColorCount());
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Schwarz"); // the first VGA colour
  EXPECT_EQ(list->child(9)->text(QAccessible::Name), "Rot");
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface *cell = list->child(i);
    ASSERT_TRUE(cell && cell->isValid()) << i;
    // Repeated queries must return the same interface pointer, not a new one.
    EXPECT_EQ(cell, list->child(i)) << "asked twice, one interface";
    EXPECT_EQ(list->indexOfChild(cell), i);
    EXPECT_EQ(cell->role(), QAccessible::ListItem);
    EXPECT_EQ(cell->text(QAccessible::Name), ColorName(Palette->CellColor(i))) << i;
    EXPECT_FALSE(cell->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(cell->parent()->object(), Palette.get());
  }
  // A colour without a name is named by its three channel values.
  EXPECT_EQ(ColorName(RGB(255, 128, 0)), QStringLiteral("Rot 255, Grün 128, Blau 0"));
  const QRect r = list->child(17)->rect();
  // childAt at the centre of an item's rect returns that same item.
  EXPECT_EQ(list->childAt(r.center().x(), r.center().y()), list->child(17));

  EXPECT_TRUE(list->child(0)->state().selected);
  QAccessibleActionInterface *action = list->child(17)->actionInterface();
  ASSERT_TRUE(action);
  TSelections sel(*Palette);
  // The named action takes the colour as the line colour and moves the selection from cell 0 to
  // cell 17.
  action->doAction(QStringLiteral("Als Linienfarbe"));
  ASSERT_EQ(sel.Entries.size(), 1u);
  EXPECT_EQ(Palette->LineColor(), Palette->CellColor(17));
  EXPECT_TRUE(list->child(17)->state().selected);
  EXPECT_FALSE(list->child(0)->state().selected);
  // The press action takes the colour as the fill colour, as a left click does.
  action->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Palette->FillColor(), Palette->CellColor(17));

  // Fewer cells after a rebuild: the items past the end are gone.
  QAccessibleInterface *last = list->child(list->childCount() - 1);
  Palette->SetPaletteType(pltVGA);
  EXPECT_EQ(list->childCount(), 16);
  EXPECT_FALSE(last->isValid());
}

TEST(ColorPalette, HintAndAccessibleName) {
  TLUMColorPalette p;
  const auto name = [&] { return QAccessible::queryAccessibleInterface(&p)->text(QAccessible::Name); };
  // Without a hint the accessible name is the fixed German caption; once a hint is set, both the
  // tooltip and the name show the hint.
  EXPECT_EQ(name(), QStringLiteral("Farbpalette"));
  const QString hint = QStringLiteral(
      "Linke Maustaste = Füllfarbe\nRechte Maustaste = Linienfarbe\nStrg. Taste = Papierfarbe");
  SetHint(&p, hint);
  EXPECT_EQ(p.toolTip(), hint);
  EXPECT_EQ(name(), hint);
}

} // namespace
} // namespace tessaro
