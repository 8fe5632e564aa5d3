/*
 * Checks the exact text of the open and save filter strings, where German descriptions alternate
 * with their semicolon-separated patterns between "|" separators. It also checks that
 * IsSupportedImageFile and IsSaveableImageFile agree with those filters. Every pattern of the open
 * filter is fed back through IsSupportedImageFile, so a pattern the reader check rejects fails the
 * first test. Extension matching is tried in both letter cases and against names whose dot is
 * missing, not last, or inside a folder.
 */
#include "files/LUMGraphicsFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace tessaro;

namespace {
// Keeps every piece, empty ones included: a trailing separator gives an empty last piece and an
// empty input gives one empty piece, which the counts below rely on.
std::vector<std::string> Split(const std::string &s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}
} // namespace

TEST(ImageFilters, OpenFilterVerbatim) {
  std::string f;
  GetOpenImageFilter(f);
  EXPECT_EQ(
      f,
      "Alle (*.bmp .. *.jpg)|*.bmp;*.emf;*.ico;*.jfif;*.jpe;*.jpeg;*.jpg;*.gif;*.png;*.pcd;*.pcx;*.pdd;*."
      "pgm;*.pic;*.ppm;*.psd;*.psp;*.rgb;*.rgba;*.rla;*.rle;*.rpf;*.sgi;*.tif;*.tiff;*.wmf;*.webp;*.avif;*."
      "jxl;*.heic;*.heif;|JPEG Bild "
      "(*.jpg;*.jpeg;)|*.jpg;*.jpeg|Portable Netzwerkgrafik (*.png)|*.png|GIF Bild (*.gif)|*.gif|"
      "Windows Bitmap (*.bmp)|*.bmp|Metadatei (*.wmf)|*.wmf|Erweiterte Metadatei (*.emf)|*.emf|TIF Bild "
      "(*.tif; *.tiff)|*.tif;*.tiff|Symbol (*.ico)|*.ico|Paintshop Pro Bild (*.psp)|*.psp|Kodak Foto CD "
      "Bild (*.pcd)|*.pcd|Autodesk Bild (*.pic)|*.pic|Autodesk Bild (*.cel)|*.cel|Portable Bitmap "
      "(*.pbm)|*.pbm|Portable Graustufen Bild (*.pgm)|*.pgm|Portables Pixel Map Bild (*.ppm)|*.ppm|"
      "Photoshop Bild (*.pdd)|*.pdd|Photoshop Bild (*.psd)|*.psd|SGI Schwarz/Weiß Bild (*.bw)|*.bw|SGI "
      "Echtfarben Bild (*.rgb)|*.rgb|SGI Alpha Echtfarben Bild (*.rgba)|*.rgba|SGI Echtfarben Bild "
      "(*.sgi)|*.sgi|Alias Wavefront Bild (*.rla)|*.rla|Alias Wavefront Bild (*.rpf)|*.rpf|Paintbrush "
      "Bild (*.pcc)|*.pcc|Paintbrush Bild (*.pcx)|*.pcx|Postscript Bild (*.eps)|*.eps|DIB Bitmap "
      "(*.dib)|*.dib|RLE Bitmap (*.rle)|*.rle|WebP Bild (*.webp)|*.webp|AVIF Bild (*.avif)|*.avif|JPEG XL "
      "Bild (*.jxl)|*.jxl|HEIC Bild (*.heic;*.heif)|*.heic;*.heif|");
  auto parts = Split(f, '|');
  ASSERT_EQ(parts.size(), 67u); // 33 pairs and the empty piece after the last "|"
  EXPECT_EQ(parts.back(), "");
  // Even indices hold descriptions and odd ones pattern lists, so parts[1] is the pattern list of
  // the first entry, the one covering everything.
  auto first = Split(parts[1], ';');
  EXPECT_EQ(first.size(), 32u); // 31 patterns, ending with ";"
  EXPECT_EQ(first.back(), "");
  // Every pattern of the open filter names a readable extension.
  for (size_t i = 1; i < parts.size(); i += 2) {
    for (const auto &p : Split(parts[i], ';')) {
      if (!p.empty()) {
        // Drops the leading "*" so that "*.bmp" becomes the plain file name "x.bmp".
        EXPECT_TRUE(IsSupportedImageFile("x" + p.substr(1))) << p;
      }
    }
  }
}

TEST(ImageFilters, SaveFilterVerbatim) {
  std::string f;
  GetSaveImageFilter(f);
  EXPECT_EQ(f,
            "Windows Bitmap (*.bmp)|*.bmp|JPEG Bild (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF Bild (*.gif)|*.gif|PNG "
            "Bild (*.png)|*.png|Metadatei (*.wmf;*.emf)|*.wmf;*.emf|WebP Bild (*.webp)|*.webp|AVIF Bild "
            "(*.avif)|*.avif|JPEG XL Bild (*.jxl)|*.jxl|HEIC Bild (*.heic;*.heif)|*.heic;*.heif");
}

TEST(ImageFilters, ReadableAndWritableExtensions) {
  const char *readable[] = {"bmp", "dib", "rle", "ico", "wmf",  "emf",  "jpg",  "jpeg", "jpe",  "jfif", "gif",
                            "png", "tga", "vst", "vda", "icb",  "tif",  "tiff", "fax",  "eps",  "pcx",  "pcc",
                            "rla", "rpf", "sgi", "rgb", "rgba", "bw",   "psd",  "pdd",  "ppm",  "pgm",  "pbm",
                            "cel", "pic", "pcd", "cut", "psp",  "webp", "avif", "jxl",  "heic", "heif"};
  // Guards the list itself, so an entry dropped from it is noticed rather than silently untested.
  EXPECT_EQ(std::size(readable), 43u);
  for (const char *e : readable) {
    EXPECT_TRUE(IsSupportedImageFile(std::string("/a/b.") + e)) << e;
    std::string up = e;
    // The upper-case copy, with a name without a folder, shows that matching ignores letter case.
    std::transform(up.begin(), up.end(), up.begin(), ::toupper);
    EXPECT_TRUE(IsSupportedImageFile("B." + up)) << up;
  }
  // Rejected in turn: unlisted extensions, a bare extension without a dot, an extension that is
  // not the last one, a dot inside a folder name, and the empty name.
  for (const char *n : {"a.win", "a.scr", "a.txt", "bmp", "a.bmp.txt", "folder.jpg/file", ""})
    EXPECT_FALSE(IsSupportedImageFile(n)) << n;
  for (const char *n : {"a.bmp", "a.JPG", "a.jpeg", "a.wmf", "a.EMF", "a.gif", "a.png", "a.webp", "a.AVIF",
                        "a.jxl", "a.heic", "a.heif"})
    EXPECT_TRUE(IsSaveableImageFile(n)) << n;
  // jpe, jfif, dib, ico, tga and tif are readable (listed above) but not saveable; a name without
  // any extension is refused too.
  for (const char *n : {"a.jpe", "a.jfif", "a.dib", "a.ico", "a.tga", "a.tif", "a"})
    EXPECT_FALSE(IsSaveableImageFile(n)) << n;
}
