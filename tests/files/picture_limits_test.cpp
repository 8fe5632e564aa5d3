// Pictures too large for the memory left are refused before their raster is
// made, with a message that names their size and what they would need;
// pictures that fit open as before.
#include "core/BmpFile.h"
#include "core/MemoryLimit.h"
#include "files/LUMGraphicsFiles.h"

#include "../common/TestUtil.h"
#include "FilesTestUtil.h"

#include <cstdio>
#include <cstring>

using namespace tessaro;
using namespace tessaro::test;

namespace {

constexpr uint64_t MB = uint64_t(1) << 20;

// A plain grey raster: quick to encode in every format.
TBitmap Plain(int w, int h, TPixelFormat pf) {
  TBitmap b(w, h, pf24bit);
  std::memset(b.Bits(), 0x80, b.ImageBytes());
  if (pf != pf24bit)
    b.SetPixelFormat(pf);
  return b;
}

void PutLe16(std::vector<uint8_t> &d, uint16_t v) {
  d.push_back(uint8_t(v));
  d.push_back(uint8_t(v >> 8));
}
void PutLe32(std::vector<uint8_t> &d, uint32_t v) {
  PutLe16(d, uint16_t(v));
  PutLe16(d, uint16_t(v >> 16));
}

// An uncompressed black-and-white TIFF of one strip, every pixel white.
void WriteBilevelTiff(const std::string &path, int w, int h) {
  const uint32_t rowBytes = uint32_t(w + 7) / 8, stripBytes = rowBytes * uint32_t(h);
  struct Entry {
    uint16_t Tag, Type;
    uint32_t Value;
  };
  const Entry entries[] = {{256, 4, uint32_t(w)}, {257, 4, uint32_t(h)}, {258, 3, 1},
                           {259, 3, 1},           {262, 3, 1},           {273, 4, 0 /* below */},
                           {277, 3, 1},           {278, 4, uint32_t(h)}, {279, 4, stripBytes}};
  const uint32_t ifdBytes = 2 + uint32_t(std::size(entries)) * 12 + 4;
  std::vector<uint8_t> d = {'I', 'I', 42, 0};
  PutLe32(d, 8);
  PutLe16(d, uint16_t(std::size(entries)));
  for (const Entry &e : entries) {
    PutLe16(d, e.Tag);
    PutLe16(d, e.Type);
    PutLe32(d, 1);
    const uint32_t v = e.Tag == 273 ? 8 + ifdBytes : e.Value;
    if (e.Type == 3) {
      PutLe16(d, uint16_t(v));
      PutLe16(d, 0);
    } else {
      PutLe32(d, v);
    }
  }
  PutLe32(d, 0);
  d.resize(d.size() + stripBytes, 0xFF);
  WriteBytes(path, d);
}

// Rewrites the size in the frame header of a JPEG file.
void SetJpegSize(const std::string &path, int w, int h) {
  std::vector<uint8_t> d = FileBytes(path);
  for (size_t i = 2; i + 9 < d.size(); ++i)
    if (d[i] == 0xFF && (d[i + 1] == 0xC0 || d[i + 1] == 0xC2)) {
      d[i + 5] = uint8_t(h >> 8);
      d[i + 6] = uint8_t(h);
      d[i + 7] = uint8_t(w >> 8);
      d[i + 8] = uint8_t(w);
      break;
    }
  WriteBytes(path, d);
}

std::string MemoryText(const std::string &path, const char *size, const char *needed, const char *available) {
  return "Das Bild \"" + path + "\" ist " + size + " Pixel groß und braucht " + needed +
         " Arbeitsspeicher; verfügbar sind nur " + available + ". Es kann nicht geöffnet werden.";
}

class PictureLimits : public ::testing::Test {
protected:
  void TearDown() override { SetAvailableMemoryOverride(0); }
  TTempDir Dir;
};

} // namespace

TEST_F(PictureLimits, EachReaderRefusesAPictureBeyondTheMemoryAndOpensItWhenItFits) {
  // 2400 x 2400 at 24 bits and 4200 x 4200 at 8 bits are each above the
  // size from which rasters are checked.
  const TBitmap colour = Plain(2400, 2400, pf24bit);
  TBitmap palette(4200, 4200, pf8bit);
  ASSERT_TRUE(SaveBmpFile(colour, Dir.File("bild.bmp")));
  TBitmap copy(colour);
  ASSERT_TRUE(SaveImageFile(&copy, Dir.File("bild.png"), 100, 7, false));
  ASSERT_TRUE(SaveImageFile(&copy, Dir.File("bild.jpg"), 90, 7, false));
  ASSERT_TRUE(SaveImageFile(&palette, Dir.File("bild.gif"), 100, 7, false));
  WriteBilevelTiff(Dir.File("bild.tif"), 2400, 2400);

  struct Case {
    const char *Name;
    int Size;
    const char *Needed;
    TColor Colour;
  };
  const TColor grey = colour.GetPixel(0, 0);
  const Case cases[] = {{"bild.bmp", 2400, "16,5 MB", grey},
                        {"bild.png", 2400, "16,5 MB", grey},
                        {"bild.jpg", 2400, "16,5 MB", grey},
                        {"bild.gif", 4200, "16,8 MB", palette.GetPixel(0, 0)},
                        {"bild.tif", 2400, "16,5 MB", clWhite}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = Dir.File(c.Name);
    const std::string size = std::to_string(c.Size) + " × " + std::to_string(c.Size);
    SetAvailableMemoryOverride(10 * MB);
    TBitmap bmp(3, 2);
    std::string error;
    EXPECT_FALSE(LoadPictureFile(path, bmp, error));
    EXPECT_EQ(error, MemoryText(path, size.c_str(), c.Needed, "10,0 MB"));
    EXPECT_EQ(bmp.Width(), 3);

    SetAvailableMemoryOverride(64 * MB);
    error.clear();
    EXPECT_TRUE(LoadPictureFile(path, bmp, error)) << error;
    EXPECT_EQ(bmp.Width(), c.Size);
    EXPECT_EQ(bmp.Height(), c.Size);
    const TColor centre = bmp.GetPixel(c.Size / 2, c.Size / 2);
    for (int shift = 0; shift < 24; shift += 8)
      EXPECT_NEAR(int((centre >> shift) & 0xFF), int((c.Colour >> shift) & 0xFF), 1);
  }
}

TEST_F(PictureLimits, AHeaderClaimingAHugePictureIsRefusedByItsSizeAlone) {
  // A small JPEG whose frame header claims far more than its data holds:
  // the claim alone decides, before any row is read.
  TBitmap small = Plain(16, 16, pf24bit);
  const std::string path = Dir.File("klein.jpg");
  ASSERT_TRUE(SaveImageFile(&small, path, 90, 7, false));
  SetJpegSize(path, 6000, 4000);
  SetAvailableMemoryOverride(64 * MB);
  TBitmap bmp;
  std::string error;
  EXPECT_FALSE(LoadPictureFile(path, bmp, error));
  EXPECT_EQ(error, MemoryText(path, "6000 × 4000", "68,7 MB", "64,0 MB"));

  // Beyond the program's own bound the memory does not matter.
  SetAvailableMemoryOverride(0);
  SetJpegSize(path, 60000, 60000);
  EXPECT_FALSE(LoadPictureFile(path, bmp, error));
  EXPECT_EQ(error, "Das Bild \"" + path +
                       "\" ist 60000 × 60000 Pixel groß und braucht 10,1 GB Arbeitsspeicher; so große Bilder "
                       "bearbeitet Tessaro nicht. Es kann nicht geöffnet werden.");
  EXPECT_TRUE(bmp.Empty());
}

TEST_F(PictureLimits, AnOpenThatConvertsTo24BitsCountsBothRasters) {
  // A grey JPEG is read as 8 bits and then converted: 5,5 MB + 16,5 MB.
  TBitmap grey = Plain(2400, 2400, pf8bit);
  TPalette pal(256);
  for (int i = 0; i < 256; ++i)
    pal[size_t(i)] = TRGBQuad{uint8_t(i), uint8_t(i), uint8_t(i), 0};
  grey.SetPalette(pal);
  const std::string path = Dir.File("grau.jpg");
  ASSERT_TRUE(SaveImageFile(&grey, path, 90, 7, false));
  SetAvailableMemoryOverride(20 * MB);
  TBitmap bmp;
  std::string error;
  EXPECT_FALSE(LoadPictureFile(path, bmp, error));
  EXPECT_EQ(error, MemoryText(path, "2400 × 2400", "22,0 MB", "20,0 MB"));
  SetAvailableMemoryOverride(24 * MB);
  EXPECT_TRUE(LoadPictureFile(path, bmp, error)) << error;
  EXPECT_EQ(bmp.PixelFormat(), pf24bit);
}

TEST(MemoryLimit, TheSystemFigureIsPositiveAndTheOverrideReplacesIt) {
  const uint64_t system = AvailableMemory();
  EXPECT_GT(system, 16 * MB);
  SetAvailableMemoryOverride(5 * MB);
  EXPECT_EQ(AvailableMemory(), 5 * MB);
  SetAvailableMemoryOverride(0);
  EXPECT_GT(AvailableMemory(), 16 * MB);
  // Without a watching open a refusal is still a failed allocation.
  SetAvailableMemoryOverride(5 * MB);
  EXPECT_THROW(TBitmap(4000, 4000), std::bad_alloc);
  EXPECT_NO_THROW(TBitmap(1000, 1000));
  SetAvailableMemoryOverride(0);
}
