// WebP, AVIF, JPEG XL and HEIC against the formats' own reference tools in
// both directions, their orientation, alpha, deep and grey files, and the
// refusal of bad files.
#include "FilesTestUtil.h"
#include "files/FileAttributes.h"
#include "files/FileFormats.h"
#include "files/ImageCodecs.h"
#include "files/LUMGraphicsFiles.h"

#include "../common/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// One format with its reference encoder and decoder ("IN" and "OUT" are
// replaced by the file names).
struct TFormatCase {
  const char *Ext;
  const char *Package;
  std::function<bool()> ToolsWork;
  const char *EncodeLossless; // nullptr: the format is written lossy only
  const char *EncodeLossy;    // quality 90
  const char *Decode;         // to PNG
};

const std::vector<TFormatCase> &Cases() {
  static const std::vector<TFormatCase> cases = {
      {"webp", "webp", WebpToolsWork, "cwebp -quiet -lossless -exact IN -o OUT",
       "cwebp -quiet -q 90 IN -o OUT", "dwebp -quiet IN -o OUT"},
      {"avif", "libavif-bin", AvifToolsWork, "avifenc -l IN OUT", "avifenc --min 6 --max 6 IN OUT",
       "avifdec -d 8 IN OUT"},
      {"jxl", "libjxl-tools", JxlToolsWork, "cjxl IN OUT -d 0", "cjxl IN OUT -q 90", "djxl IN OUT"},
      {"heic", "libheif-examples", HeifToolsWork, nullptr, "heif-enc -q 90 IN -o OUT",
       "heif-convert --quiet IN OUT"},
  };
  return cases;
}

// After the formats whose tools work were checked: a skip naming the rest.
#define SKIP_FOR_MISSING_TOOLS(missing)                                                                      \
  do {                                                                                                       \
    if (!(missing).empty())                                                                                  \
      GTEST_SKIP() << "the reference tools of" << (missing)                                                  \
                   << " do not encode and decode here (scripts/setup.sh installs them)";                     \
  } while (0)

std::string Command(std::string pattern, const std::string &in, const std::string &out) {
  pattern.replace(pattern.find("IN"), 2, "'" + in + "'");
  pattern.replace(pattern.find("OUT"), 3, "'" + out + "'");
  return pattern;
}

// A smooth, asymmetric picture like a photograph's; with alpha it gets a
// soft opacity ramp.
TBitmap Photo(int w, int h, bool alpha) {
  TBitmap bmp(w, h, alpha ? pf32bit : pf24bit);
  const int bpp = alpha ? 4 : 3;
  for (int y = 0; y < h; ++y) {
    uint8_t *row = bmp.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      uint8_t *p = row + bpp * x;
      p[0] = uint8_t(40 + (x + y) * 160 / (w + h));
      p[1] = uint8_t(128 + 90 * std::cos(y / 15.0));
      p[2] = uint8_t(128 + 90 * std::sin(x / 19.0));
      if (alpha)
        p[3] = uint8_t(255 - x * 200 / w);
    }
  }
  return bmp;
}

double Psnr(const TBitmap &a, const TBitmap &b, bool alphaOnly = false) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      if (alphaOnly) {
        const int d = int(a.ScanLine(y)[4 * x + 3]) - int(b.ScanLine(y)[4 * x + 3]);
        sum += d * d;
        ++n;
        continue;
      }
      const TColor ca = a.GetPixel(x, y), cb = b.GetPixel(x, y);
      for (int s = 0; s < 24; s += 8, ++n) {
        const int d = int((ca >> s) & 0xFF) - int((cb >> s) & 0xFF);
        sum += d * d;
      }
    }
  return sum == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / (sum / n));
}

int MaxAlphaDiff(const TBitmap &a, const TBitmap &b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      worst = std::max(worst, std::abs(int(a.ScanLine(y)[4 * x + 3]) - int(b.ScanLine(y)[4 * x + 3])));
  return worst;
}

TBitmap Load(const std::string &path) {
  TBitmap bmp;
  std::string error;
  EXPECT_TRUE(LoadImageFile(path, bmp, &error)) << path << ": " << error;
  return bmp;
}

std::string WritePng(const TTempDir &dir, const std::string &name, const TBitmap &bmp) {
  std::vector<uint8_t> png;
  std::string error;
  EXPECT_TRUE(EncodePng(bmp, png, error)) << error;
  const std::string path = dir.File(name);
  WriteBytes(path, png);
  return path;
}

} // namespace

// Files we write are read by the reference decoder: the same pixels and
// alpha when lossless, within the usual error at quality 90.
TEST(ModernFormats, OurFilesReadByTheReferenceDecoder) {
  std::string missing;
  for (const TFormatCase &c : Cases()) {
    SCOPED_TRACE(c.Ext);
    if (!c.ToolsWork()) {
      missing += std::string(" ") + c.Package;
      continue;
    }
    TTempDir dir;
    for (const bool alpha : {false, true}) {
      const TBitmap source = Photo(64, 48, alpha);
      for (const bool lossless : {true, false}) {
        if (lossless && !c.EncodeLossless)
          continue;
        SCOPED_TRACE(std::string(alpha ? "alpha " : "") + (lossless ? "lossless" : "quality 90"));
        const std::string ours = dir.File(std::string("ours.") + c.Ext);
        TBitmap writable(source);
        std::string error;
        ASSERT_TRUE(SaveImageFile(&writable, ours, 90, 7, false, &error, lossless)) << error;
        const std::string png = dir.File("reference.png");
        std::filesystem::remove(png);
        ASSERT_EQ(RunTool(Command(c.Decode, ours, png)), 0);
        const TBitmap back = Load(png);
        ASSERT_EQ(back.Width(), 64);
        ASSERT_EQ(back.Height(), 48);
        if (lossless) {
          EXPECT_TRUE(SameColors(source, back));
        } else {
          EXPECT_GE(Psnr(source, back), 40.0);
        }
        if (alpha) {
          ASSERT_EQ(back.PixelFormat(), pf32bit);
          if (lossless) {
            EXPECT_EQ(MaxAlphaDiff(source, back), 0);
          } else {
            EXPECT_GE(Psnr(source, back, true), 40.0);
          }
        }
      }
    }
  }
  SKIP_FOR_MISSING_TOOLS(missing);
}

// Files of the reference encoder are read by us with the reference
// decoder's pixels and alpha.
TEST(ModernFormats, ReferenceFilesReadWithTheReferenceDecodersPixels) {
  std::string missing;
  for (const TFormatCase &c : Cases()) {
    SCOPED_TRACE(c.Ext);
    if (!c.ToolsWork()) {
      missing += std::string(" ") + c.Package;
      continue;
    }
    TTempDir dir;
    for (const bool alpha : {false, true}) {
      const std::string source = WritePng(dir, "source.png", Photo(50, 30, alpha));
      for (const char *encode : {c.EncodeLossless, c.EncodeLossy}) {
        if (!encode)
          continue;
        SCOPED_TRACE(encode);
        const std::string file = dir.File(std::string("reference.") + c.Ext);
        const std::string png = dir.File("decoded.png");
        std::filesystem::remove(file);
        std::filesystem::remove(png);
        ASSERT_EQ(RunTool(Command(encode, source, file)), 0);
        ASSERT_EQ(RunTool(Command(c.Decode, file, png)), 0);
        const TBitmap expected = Load(png);
        const TBitmap ours = Load(file);
        ASSERT_EQ(ours.Width(), 50);
        ASSERT_EQ(ours.Height(), 30);
        EXPECT_EQ(ours.PixelFormat(), alpha ? pf32bit : pf24bit);
        // The same library decodes; the colour conversion to our byte order
        // may round a step apart.
        EXPECT_LE(MaxChannelDiff(expected, ours), encode == c.EncodeLossless ? 0 : 2);
        if (alpha && expected.PixelFormat() == pf32bit) {
          EXPECT_LE(MaxAlphaDiff(expected, ours), encode == c.EncodeLossless ? 0 : 2);
        }
      }
    }
  }
  SKIP_FOR_MISSING_TOOLS(missing);
}

namespace {

// An EXIF block with only the orientation tag, in either byte order.
std::vector<uint8_t> ExifBlock(int orientation, bool bigEndian, bool withHeader) {
  std::vector<uint8_t> b;
  if (withHeader)
    b = {'E', 'x', 'i', 'f', 0, 0};
  auto u16 = [&](unsigned v) {
    if (bigEndian) {
      b.push_back(uint8_t(v >> 8));
      b.push_back(uint8_t(v));
    } else {
      b.push_back(uint8_t(v));
      b.push_back(uint8_t(v >> 8));
    }
  };
  auto u32 = [&](uint32_t v) {
    if (bigEndian) {
      u16(v >> 16);
      u16(v & 0xFFFF);
    } else {
      u16(v & 0xFFFF);
      u16(v >> 16);
    }
  };
  if (bigEndian)
    b.insert(b.end(), {'M', 'M', 0, 42});
  else
    b.insert(b.end(), {'I', 'I', 42, 0});
  u32(8);
  u16(1);      // one entry
  u16(0x0112); // orientation
  u16(3);      // SHORT
  u32(1);      // one value
  u16(unsigned(orientation));
  u16(0);
  u32(0); // no next IFD
  return b;
}

// The JPEG with the EXIF block as an APP1 segment right after its start
// marker.
std::vector<uint8_t> JpegWithExif(const std::vector<uint8_t> &jpeg, const std::vector<uint8_t> &exif) {
  std::vector<uint8_t> file(jpeg.begin(), jpeg.begin() + 2);
  file.insert(file.end(), {0xFF, 0xE1, uint8_t((exif.size() + 2) >> 8), uint8_t(exif.size() + 2)});
  file.insert(file.end(), exif.begin(), exif.end());
  file.insert(file.end(), jpeg.begin() + 2, jpeg.end());
  return file;
}

// A picture of 4 x 2 blocks of 8 pixels, each its own colour: a JPEG keeps
// the block colours, and every turn and mirror of it differs.
TColor BlockColor(int bx, int by) {
  static const TColor colours[2][4] = {
      {RGB(220, 30, 30), RGB(30, 200, 30), RGB(30, 30, 220), RGB(230, 230, 40)},
      {RGB(40, 220, 220), RGB(220, 40, 220), RGB(250, 250, 250), RGB(10, 10, 10)}};
  return colours[by][bx];
}

TBitmap Blocks() {
  TBitmap bmp(32, 16, pf24bit);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x)
      bmp.SetPixel(x, y, BlockColor(x / 8, y / 8));
  return bmp;
}

// Where the stored pixel (x, y) of a w x h picture shows for an orientation.
void Shown(int orientation, int w, int h, int x, int y, int &dx, int &dy) {
  switch (orientation) {
  case 2:
    dx = w - 1 - x;
    dy = y;
    break;
  case 3:
    dx = w - 1 - x;
    dy = h - 1 - y;
    break;
  case 4:
    dx = x;
    dy = h - 1 - y;
    break;
  case 5:
    dx = y;
    dy = x;
    break;
  case 6:
    dx = h - 1 - y;
    dy = x;
    break;
  case 7:
    dx = h - 1 - y;
    dy = w - 1 - x;
    break;
  case 8:
    dx = y;
    dy = w - 1 - x;
    break;
  default:
    dx = x;
    dy = y;
    break;
  }
}

// Every block centre of the stored picture shows where the orientation
// puts it, in its colour.
void ExpectUpright(const TBitmap &shown, int orientation, int tolerance) {
  const bool swap = orientation >= 5;
  ASSERT_EQ(shown.Width(), swap ? 16 : 32);
  ASSERT_EQ(shown.Height(), swap ? 32 : 16);
  for (int by = 0; by < 2; ++by)
    for (int bx = 0; bx < 4; ++bx) {
      int dx = 0, dy = 0;
      Shown(orientation, 32, 16, bx * 8 + 4, by * 8 + 4, dx, dy);
      const TColor got = shown.GetPixel(dx, dy), want = BlockColor(bx, by);
      for (int s = 0; s < 24; s += 8)
        EXPECT_LE(std::abs(int((got >> s) & 0xFF) - int((want >> s) & 0xFF)), tolerance)
            << "block " << bx << "," << by;
    }
}

} // namespace

TEST(ModernFormats, EightExifOrientationsOpenUpright) {
  TTempDir dir;
  std::vector<uint8_t> jpeg;
  std::string error;
  ASSERT_TRUE(EncodeJpeg(Blocks(), 100, false, jpeg, error)) << error;
  const bool webpTools = WebpToolsWork();
  const std::string webp = dir.File("plain.webp");
  if (webpTools) {
    ASSERT_EQ(
        RunTool(Command("cwebp -quiet -lossless IN -o OUT", WritePng(dir, "blocks.png", Blocks()), webp)), 0);
  }
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE("orientation " + std::to_string(orientation));
    const std::vector<uint8_t> exif = ExifBlock(orientation, orientation % 2 == 0, true);
    const std::string jpg = dir.File("o.jpg");
    WriteBytes(jpg, JpegWithExif(jpeg, exif));
    ExpectUpright(Load(jpg), orientation, 12);
    // WebP: the EXIF chunk put in by the format's own tool.
    if (webpTools) {
      const std::string block = dir.File("o.exif");
      WriteBytes(block, ExifBlock(orientation, orientation % 2 == 1, true));
      const std::string tagged = dir.File("o.webp");
      ASSERT_EQ(RunTool("webpmux -set exif '" + block + "' '" + webp + "' -o '" + tagged + "'"), 0);
      ExpectUpright(Load(tagged), orientation, 0);
    }
  }
  if (!webpTools)
    GTEST_SKIP() << "webpmux and cwebp do not work here (the package webp brings them; scripts/setup.sh)";
}

// AVIF and HEIF keep a turn in their rotation and mirror properties (libheif,
// the independent reader here, shows them); a file without them may carry
// EXIF, and a phone's file carries both, meaning one turn.
TEST(ModernFormats, AvifAndHeifTurnByTheirPropertiesOrElseByExif) {
  if (!AvifToolsWork() || !HeifToolsWork())
    GTEST_SKIP()
        << "avifenc or heif-convert do not work here (libavif-bin, libheif-examples; scripts/setup.sh)";
  TTempDir dir;
  const std::string blocks = WritePng(dir, "blocks.png", Blocks());
  for (const char *turn : {"--irot 1", "--irot 3 --imir 1", "--imir 0"}) {
    SCOPED_TRACE(turn);
    const std::string avif = dir.File("turned.avif"), png = dir.File("shown.png");
    std::filesystem::remove(png);
    ASSERT_EQ(RunTool(Command(std::string("avifenc -l ") + turn + " IN OUT", blocks, avif)), 0);
    ASSERT_EQ(RunTool(Command("heif-convert --quiet IN OUT", avif, png)), 0);
    EXPECT_TRUE(SameColors(Load(png), Load(avif)));
  }
  const std::string exif = dir.File("o.exif");
  WriteBytes(exif, ExifBlock(6, true, true));
  // EXIF only; then EXIF 6 with the quarter turn to the right it means.
  for (const char *turn : {"", "--irot 3 "}) {
    SCOPED_TRACE(turn);
    const std::string avif = dir.File("exif.avif");
    ASSERT_EQ(
        RunTool("avifenc -l " + std::string(turn) + "--exif '" + exif + "' '" + blocks + "' '" + avif + "'"),
        0);
    ExpectUpright(Load(avif), 6, 0);
  }
  // heif-enc keeps a JPEG's EXIF block and writes no rotation property.
  std::vector<uint8_t> jpeg;
  std::string error;
  ASSERT_TRUE(EncodeJpeg(Blocks(), 100, false, jpeg, error)) << error;
  const std::string jpg = dir.File("tagged.jpg"), heic = dir.File("tagged.heic");
  WriteBytes(jpg, JpegWithExif(jpeg, ExifBlock(8, false, true)));
  ASSERT_EQ(RunTool(Command("heif-enc -q 95 IN -o OUT", jpg, heic)), 0);
  ExpectUpright(Load(heic), 8, 24);
}

TEST(ModernFormats, ExifReaderRefusesHostileBlocks) {
  std::vector<uint8_t> good = ExifBlock(6, true, false);
  EXPECT_EQ(ExifOrientation(good.data(), good.size()), 6);
  // Cut anywhere, the block gives the upright default and reads nothing
  // beyond its end.
  for (size_t n = 0; n < good.size() - 4; ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(n));
    EXPECT_EQ(ExifOrientation(cut.data(), cut.size()), 1) << n;
  }
  std::vector<uint8_t> wild = good;
  wild[4] = wild[5] = wild[6] = wild[7] = 0xFF; // IFD far outside
  EXPECT_EQ(ExifOrientation(wild.data(), wild.size()), 1);
  std::vector<uint8_t> nine = ExifBlock(9, false, true);
  EXPECT_EQ(ExifOrientation(nine.data(), nine.size()), 1);
}

// Deep, grey and animated files: 8 bits rounded, grey as grey 24-bit, the
// first frame.
TEST(ModernFormats, DeepGreyAndAnimatedFiles) {
  TTempDir dir;
  if (!JxlToolsWork() || !AvifToolsWork() || !WebpToolsWork() || !MagickCanRead("PNG"))
    GTEST_SKIP() << "the reference tools (webp, libavif-bin, libjxl-tools, imagemagick) do not all work here";
  // 16 bits per channel, lossless through JPEG XL: each channel rounded.
  const std::string deep = dir.File("deep.png");
  ASSERT_EQ(RunTool("convert -size 40x30 gradient:'#102030'-'#f0e0d0' -depth 16 'PNG48:" + deep + "'"), 0);
  const std::string deepJxl = dir.File("deep.jxl");
  ASSERT_EQ(RunTool(Command("cjxl IN OUT -d 0", deep, deepJxl)), 0);
  const TBitmap ours = Load(deepJxl);
  const std::string sixteen = ToolOutput("convert '" + deep + "' -endian MSB -depth 16 rgb:-");
  ASSERT_EQ(sixteen.size(), size_t(40 * 30 * 6));
  EXPECT_EQ(ours.PixelFormat(), pf24bit);
  int worst = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      for (int c = 0; c < 3; ++c) {
        const size_t at = (size_t(y) * 40 + size_t(x)) * 6 + size_t(c) * 2;
        const unsigned v = unsigned(uint8_t(sixteen[at])) << 8 | uint8_t(sixteen[at + 1]);
        const int want = int((v * 255 + 32767) / 65535);
        const int got = ours.ScanLine(y)[3 * x + (2 - c)];
        worst = std::max(worst, std::abs(want - got));
      }
  EXPECT_LE(worst, 1);
  // 10-bit AVIF: as the reference decoder gives it at 8 bits.
  const std::string deepAvif = dir.File("deep.avif"), deepAvifPng = dir.File("deep_avif.png");
  ASSERT_EQ(RunTool(Command("avifenc -d 10 --min 4 --max 4 IN OUT", deep, deepAvif)), 0);
  ASSERT_EQ(RunTool(Command("avifdec -d 8 IN OUT", deepAvif, deepAvifPng)), 0);
  EXPECT_LE(MaxChannelDiff(Load(deepAvifPng), Load(deepAvif)), 2);
  // Grey: a grey 24-bit raster.
  const std::string grey = dir.File("grey.png"), greyJxl = dir.File("grey.jxl");
  ASSERT_EQ(RunTool("convert -size 40x30 gradient: -colorspace Gray -depth 8 '" + grey + "'"), 0);
  ASSERT_EQ(RunTool(Command("cjxl IN OUT -d 0", grey, greyJxl)), 0);
  const TBitmap greyBack = Load(greyJxl);
  EXPECT_EQ(greyBack.PixelFormat(), pf24bit);
  EXPECT_TRUE(SameColors(Load(grey), greyBack));
  // Animated WebP: the first frame.
  const std::string first = WritePng(dir, "f1.png", Photo(24, 16, false));
  TBitmap other = Photo(24, 16, false);
  other.Canvas();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x)
      other.SetPixel(x, y, RGB(10, 20, 30));
  const std::string second = WritePng(dir, "f2.png", other);
  const std::string anim = dir.File("anim.webp");
  ASSERT_EQ(RunTool("img2webp -lossless '" + first + "' '" + second + "' -o '" + anim + "'"), 0);
  EXPECT_TRUE(SameColors(Load(anim), Photo(24, 16, false)));
}

// Truncated, corrupt and oversized files are refused with a German message
// and leave the caller's bitmap alone.
TEST(ModernFormats, BadFilesAreRefused) {
  for (const TFormatCase &c : Cases()) {
    SCOPED_TRACE(c.Ext);
    if (!c.ToolsWork())
      continue;
    TTempDir dir;
    const std::string good = dir.File(std::string("good.") + c.Ext);
    ASSERT_EQ(RunTool(Command(c.EncodeLossy, WritePng(dir, "s.png", Photo(40, 40, false)), good)), 0);
    const std::vector<uint8_t> bytes = FileBytes(good);
    std::vector<std::vector<uint8_t>> bad;
    bad.emplace_back(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    bad.emplace_back(bytes.begin(), bytes.begin() + 12);
    std::vector<uint8_t> noisy = bytes;
    for (size_t i = bytes.size() / 3; i < bytes.size(); i += 7)
      noisy[i] ^= 0x5A;
    bad.push_back(noisy);
    for (size_t i = 0; i < bad.size(); ++i) {
      const std::string path = dir.File("bad" + std::to_string(i) + "." + c.Ext);
      WriteBytes(path, bad[i]);
      TBitmap kept(3, 2, pf8bit);
      std::string error;
      // A noisy file may still decode (into noise); truncated ones never.
      const bool ok = LoadImageFile(path, kept, &error);
      if (i < 2) {
        EXPECT_FALSE(ok) << i;
      }
      if (!ok) {
        EXPECT_FALSE(error.empty()) << i;
        EXPECT_EQ(kept.Width(), 3);
        EXPECT_EQ(kept.PixelFormat(), pf8bit);
      }
    }
    // The pixel limit: refused from the header.
    SetDecodePixelLimit(1000);
    TBitmap big;
    std::string error;
    EXPECT_FALSE(LoadImageFile(good, big, &error));
    EXPECT_NE(error.find("zu groß"), std::string::npos) << error;
    SetDecodePixelLimit(0);
    EXPECT_TRUE(LoadImageFile(good, big, &error)) << error;
  }
}

// The writer's rules: rasters other than 24 and 32 bits through a 24-bit
// copy, an unset fourth byte means opaque, failures leave the target as it
// was.
TEST(ModernFormats, WritingKeepsTheRasterAndTheTarget) {
  TTempDir dir;
  for (const char *ext : {"webp", "avif", "jxl", "heic"}) {
    SCOPED_TRACE(ext);
    if (std::string(ext) == "heic" && !HeifToolsWork())
      continue;
    const std::string path = dir.File(std::string("p.") + ext);
    const bool lossless = std::string(ext) != "heic";
    TBitmap palette = MakePattern(20, 10, pf4bit);
    const TBitmap before(palette);
    std::string error;
    ASSERT_TRUE(SaveImageFile(&palette, path, 90, 7, false, &error, lossless)) << error;
    EXPECT_EQ(palette.PixelFormat(), pf4bit);
    const TBitmap back = Load(path);
    EXPECT_EQ(back.PixelFormat(), pf24bit);
    if (lossless) {
      EXPECT_TRUE(SameColors(before, back));
    }
    // Unlike GIF and PNG, reading leaves a read-only file read-only.
    ASSERT_TRUE(SetFileReadOnly(path, true));
    Load(path);
    EXPECT_TRUE(IsFileReadOnly(path));
    ASSERT_TRUE(SetFileReadOnly(path, false));
    // A 32-bit raster whose fourth byte is nowhere set: an opaque picture.
    TBitmap unset = MakePattern(20, 10, pf32bit);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x)
        unset.ScanLine(y)[4 * x + 3] = 0;
    ASSERT_TRUE(SaveImageFile(&unset, path, 90, 7, false, &error, lossless)) << error;
    EXPECT_EQ(Load(path).PixelFormat(), pf24bit);
  }
  // A failing encoder leaves the earlier file; a missing folder gets none.
  const std::string heic = dir.File("p.heic");
  WriteBytes(heic, {1, 2, 3});
  const std::vector<uint8_t> earlier = FileBytes(heic);
  TBitmap picture = Photo(16, 16, false);
  std::string error;
  EXPECT_FALSE(SaveImageFile(&picture, heic, 90, 7, false, &error, true));
  EXPECT_EQ(error, "HEIC wird nur verlustbehaftet gespeichert.");
  EXPECT_EQ(FileBytes(heic), earlier);
  TBitmap wide(16384, 1, pf24bit);
  EXPECT_FALSE(SaveImageFile(&wide, dir.File("p.webp"), 90, 7, false, &error));
  EXPECT_NE(error.find("zu groß"), std::string::npos);
  EXPECT_FALSE(SaveImageFile(&picture, dir.File("fehlt/p.avif"), 90, 7, false, &error));
  EXPECT_FALSE(std::filesystem::exists(dir.File("fehlt")));
  // No temporary file is left behind.
  for (const auto &entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}
