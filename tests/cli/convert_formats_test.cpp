// tessaro-cli convert and info over every writable format, run as the built
// program.
#include "core/BmpFile.h"
#include "files/LUMGraphicsFiles.h"

#include "../common/TestUtil.h"

#include <cstdio>
#include <sys/wait.h>

using namespace tessaro;
using tessaro::test::TTempDir;

namespace {

// Exit is -1 until the program is seen to end normally.
struct TRun {
  int Exit = -1;
  std::string Out;
};

TRun RunCli(const std::string &args) {
  TRun r;
  // Stderr is merged into Out so that errors can be searched. The line goes to the shell as one
  // string, so arguments are split at spaces.
  std::string cmd = std::string(TESSARO_CLI) + " " + args + " 2>&1";
  FILE *p = popen(cmd.c_str(), "r");
  if (!p)
    return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0)
    r.Out.append(buf, n);
  int status = pclose(p);
  // A program that popen cannot start, or that ends by a signal, also gives -1.
  r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A 48 x 32 gradient with a distinct colour per pixel (red by column, green by row, blue by half),
// so any changed pixel shows in a comparison.
TBitmap Picture() {
  TBitmap bmp(48, 32, pf24bit);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x)
      bmp.SetPixel(x, y, RGB(uint8_t(x * 5), uint8_t(y * 8), uint8_t(x < 24 ? 30 : 220)));
  return bmp;
}

// Two pictures are equal only with the same size and every pixel the same; the first difference
// ends the scan.
bool SameColors(const TBitmap &a, const TBitmap &b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y))
        return false;
  return true;
}

} // namespace

TEST(CliConvert, EveryWritableFormat) {
  TTempDir dir;
  TBitmap src = Picture();
  std::string in = dir.File("in.bmp");
  ASSERT_TRUE(SaveBmpFile(src, in));
  // Each format is converted from BMP, read back and converted back to BMP; every format except
  // JPEG and GIF must keep every pixel.
  for (const char *ext : {"bmp", "png", "gif", "wmf", "emf", "jpg", "jpeg"}) {
    std::string out = dir.File(std::string("out.") + ext);
    TRun r = RunCli("convert " + in + " " + out);
    ASSERT_EQ(r.Exit, 0) << ext << ": " << r.Out;
    TBitmap back;
    std::string err;
    ASSERT_TRUE(LoadImageFile(out, back, &err)) << ext << " " << err;
    EXPECT_EQ(back.Width(), 48) << ext;
    std::string e = ext;
    if (e != "jpg" && e != "jpeg") {
      // 48 x 32 pixels hold at most 1536 colours; the GIF keeps fewer.
      if (e != "gif") {
        EXPECT_TRUE(SameColors(src, back)) << ext;
      }
    }
    // And back to BMP from that format.
    TRun b = RunCli("convert " + out + " " + dir.File(std::string("back_") + ext + ".bmp"));
    EXPECT_EQ(b.Exit, 0) << ext << ": " << b.Out;
  }
}

TEST(CliConvert, JpegOptionsAndPixelFormats) {
  TTempDir dir;
  std::string in = dir.File("in.bmp");
  ASSERT_TRUE(SaveBmpFile(Picture(), in));
  ASSERT_EQ(RunCli("convert " + in + " " + dir.File("q10.jpg") + " --quality 10").Exit, 0);
  ASSERT_EQ(RunCli("convert " + in + " " + dir.File("q95.jpg") + " --quality 95 --progressive").Exit, 0);
  // Quality 10 must give a smaller file than quality 95.
  EXPECT_LT(std::filesystem::file_size(dir.File("q10.jpg")), std::filesystem::file_size(dir.File("q95.jpg")));
  std::vector<uint8_t> prog;
  {
    FILE *f = fopen(dir.File("q95.jpg").c_str(), "rb");
    int c;
    while ((c = fgetc(f)) != EOF)
      prog.push_back(uint8_t(c));
    fclose(f);
  }
  bool sof2 = false;
  // Looks for the two-byte marker that starts a progressive JPEG frame, which --progressive should
  // produce.
  for (size_t i = 0; i + 1 < prog.size(); ++i)
    sof2 = sof2 || (prog[i] == 0xFF && prog[i + 1] == 0xC2);
  EXPECT_TRUE(sof2);

  // --format sets the pixel format that info reports.
  ASSERT_EQ(RunCli("convert " + in + " " + dir.File("p8.png") + " --format 8").Exit, 0);
  TRun info = RunCli("info " + dir.File("p8.png"));
  EXPECT_EQ(info.Exit, 0);
  // info's whole output must match: an 8-bit PNG reports a 256-entry palette.
  EXPECT_EQ(info.Out, "width: 48\nheight: 32\nformat: pf8bit\nbits: 8\npalette: 256\n");
  ASSERT_EQ(RunCli("convert " + in + " " + dir.File("g.gif") + " --format 4").Exit, 0);
  info = RunCli("info " + dir.File("g.gif"));
  // A GIF asked for 4 bits is reported as pf8bit with 16 palette entries.
  EXPECT_NE(info.Out.find("format: pf8bit\n"), std::string::npos) << info.Out;
  EXPECT_NE(info.Out.find("palette: 16\n"), std::string::npos) << info.Out;
  info = RunCli("info " + dir.File("q95.jpg"));
  // The JPEG reads back as 24 bits without a palette.
  EXPECT_NE(info.Out.find("format: pf24bit\nbits: 24\npalette: 0\n"), std::string::npos) << info.Out;
}

TEST(CliConvert, Failures) {
  TTempDir dir;
  std::string in = dir.File("in.bmp");
  ASSERT_TRUE(SaveBmpFile(Picture(), in));
  // A missing input fails, and the output names the file.
  TRun r = RunCli("convert " + dir.File("missing.png") + " " + dir.File("o.png"));
  EXPECT_NE(r.Exit, 0);
  EXPECT_NE(r.Out.find("missing.png"), std::string::npos) << r.Out;
  // An extension that no writer knows fails without creating the file.
  r = RunCli("convert " + in + " " + dir.File("o.tga"));
  EXPECT_NE(r.Exit, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.tga")));
  // A damaged file is refused with its name, and nothing is written.
  FILE *f = fopen(dir.File("bad.png").c_str(), "wb");
  fputs("\x89PNG\r\n\x1a\n garbage", f);
  fclose(f);
  r = RunCli("convert " + dir.File("bad.png") + " " + dir.File("o.bmp"));
  EXPECT_NE(r.Exit, 0);
  EXPECT_NE(r.Out.find("bad.png"), std::string::npos) << r.Out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.bmp")));
}

TEST(CliConvert, SavingKeepsLinksAndRefusesReadOnlyFiles) {
  TTempDir dir;
  const std::string in = dir.File("in.bmp");
  ASSERT_TRUE(SaveBmpFile(Picture(), in));
  ASSERT_TRUE(SaveBmpFile(TBitmap(2, 2), dir.File("ziel.bmp")));
  // A relative link, resolved in the temporary folder, points at the 2 x 2 target.
  std::filesystem::create_symlink("ziel.bmp", dir.File("link.bmp"));
  TRun r = RunCli("convert " + in + " " + dir.File("link.bmp"));
  EXPECT_EQ(r.Exit, 0) << r.Out;
  // Saving through the link must leave it a link and put the 48-pixel-wide picture into its
  // target.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.bmp")));
  TBitmap back;
  ASSERT_TRUE(LoadBmpFile(dir.File("ziel.bmp"), back));
  EXPECT_EQ(back.Width(), 48);
  // A read-only file stays as it was, and the reason is German.
  std::filesystem::permissions(dir.File("ziel.bmp"), std::filesystem::perms(0444));
  r = RunCli("convert " + in + " " + dir.File("ziel.bmp"));
  EXPECT_NE(r.Exit, 0);
  EXPECT_NE(r.Out.find("Die Datei ist schreibgeschützt"), std::string::npos) << r.Out;
  // The file is made writable again only to give it fresh 2 x 2 content, then made read-only once
  // more.
  std::filesystem::permissions(dir.File("ziel.bmp"), std::filesystem::perms(0644));
  ASSERT_TRUE(SaveBmpFile(TBitmap(2, 2), dir.File("ziel.bmp")));
  std::filesystem::permissions(dir.File("ziel.bmp"), std::filesystem::perms(0444));
  r = RunCli("convert " + in + " " + dir.File("ziel.bmp"));
  // The refused save must have left the 2 x 2 picture untouched.
  ASSERT_TRUE(LoadBmpFile(dir.File("ziel.bmp"), back));
  EXPECT_EQ(back.Width(), 2);
}

// WebP, AVIF and JPEG XL losslessly give the pixels back; --quality sets
// the size of lossy files; HEIC is lossy only.
TEST(CliConvert, ModernFormatsTakeQualityAndLossless) {
  TTempDir dir;
  TBitmap src = Picture();
  std::string in = dir.File("in.bmp");
  ASSERT_TRUE(SaveBmpFile(src, in));
  for (const char *ext : {"webp", "avif", "jxl"}) {
    const std::string e = ext;
    const std::string exact = dir.File("exact." + e);
    TRun r = RunCli("convert " + in + " " + exact + " --lossless");
    ASSERT_EQ(r.Exit, 0) << ext << ": " << r.Out;
    TRun info = RunCli("info " + exact);
    // Lossless files read back as 24 bits without a palette.
    EXPECT_EQ(info.Out, "width: 48\nheight: 32\nformat: pf24bit\nbits: 24\npalette: 0\n") << ext;
    const std::string back = dir.File("back_" + e + ".bmp");
    ASSERT_EQ(RunCli("convert " + exact + " " + back).Exit, 0) << ext;
    TBitmap read;
    ASSERT_TRUE(LoadImageFile(back, read)) << ext;
    // Converted back to BMP, every pixel must match the source.
    EXPECT_TRUE(SameColors(src, read)) << ext;
    const std::string low = dir.File("low." + e), high = dir.File("high." + e);
    ASSERT_EQ(RunCli("convert " + in + " " + low + " --quality 10").Exit, 0) << ext;
    ASSERT_EQ(RunCli("convert " + in + " " + high + " --quality 95").Exit, 0) << ext;
    // Lower quality must give a smaller file for each format.
    EXPECT_LT(std::filesystem::file_size(low), std::filesystem::file_size(high)) << ext;
  }
  TRun heic = RunCli("convert " + in + " " + dir.File("a.heic") + " --quality 80");
  EXPECT_EQ(heic.Exit, 0) << heic.Out;
  heic = RunCli("convert " + in + " " + dir.File("b.heic") + " --lossless");
  // HEIC takes a quality but refuses --lossless, says so in German and writes nothing.
  EXPECT_NE(heic.Exit, 0);
  EXPECT_NE(heic.Out.find("verlustbehaftet"), std::string::npos) << heic.Out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("b.heic")));
}
