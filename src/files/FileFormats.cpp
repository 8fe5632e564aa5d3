// The table of image file formats and what is answered from it.
#include "files/FileFormats.h"

#include "core/BmpFile.h"
#include "core/FileUtil.h"
#include "files/ImageCodecs.h"
#include "files/ImportReaders.h"
#include "files/LUMGraphicsFiles.h"

#include <algorithm>

namespace tessaro {

namespace {

// These adapters give the BMP routines, which take the error as a pointer, the signatures that the
// format table stores.
bool ReadBmpData(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  return ReadBmp(data, size, bmp, &error);
}
// A .dib file may also hold a packed DIB without the file header.
bool ReadDibData(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  // Data not starting with BM is read as a packed DIB; input of fewer than 2 bytes goes to
  // ReadBmp.
  if (size >= 2 && !(data[0] == 'B' && data[1] == 'M'))
    return ReadDib(data, size, bmp, &error);
  return ReadBmp(data, size, bmp, &error);
}
// File-based reader shared by the BMP and DIB rows; PNG has its own, and the other rows leave this
// slot empty.
bool ReadBmpFile(const std::string &fileName, TBitmap &bmp, std::string &error) {
  return LoadBmpFile(fileName, bmp, &error);
}

// BMP ignores the write options.
bool WriteBmp(const TBitmap &bmp, const std::string &fileName, const TWriteOptions &, std::string &error) {
  return SaveBmpFile(bmp, fileName, &error);
}
// Every encoded format reaches disk through this atomic write.
bool WriteBytes(const std::string &fileName, const std::vector<uint8_t> &out, std::string &error) {
  return WriteFileAtomically(fileName, out.data(), out.size(), &error);
}
// JPEG takes 8 or 24 bits; any other raster is written through a 24-bit copy.
bool WriteJpeg(const TBitmap &bmp, const std::string &fileName, const TWriteOptions &options,
               std::string &error) {
  std::vector<uint8_t> out;
  const int quality = std::clamp(options.Quality, 0, 100);
  bool encoded = false;
  // An 8- or 24-bit raster is encoded directly; any other, a 32-bit one for example, goes through
  // deep, so bmp itself is never changed.
  if (bmp.PixelFormat() == pf24bit || bmp.PixelFormat() == pf8bit) {
    encoded = EncodeJpeg(bmp, quality, options.Progressive, out, error);
  } else {
    TBitmap deep(bmp);
    deep.SetPixelFormat(pf24bit);
    encoded = EncodeJpeg(deep, quality, options.Progressive, out, error);
  }
  // The file is written only if encoding succeeded; both steps report into the same error.
  return encoded && WriteBytes(fileName, out, error);
}
// WebP, AVIF, JPEG XL and HEIC: quality and lossless; 24- and 32-bit rasters
// as they are, any other through a 24-bit copy (made by the encoder).
template <bool (*Encode)(const TBitmap &, int, bool, std::vector<uint8_t> &, std::string &)>
bool WriteWithQuality(const TBitmap &bmp, const std::string &fileName, const TWriteOptions &options,
                      std::string &error) {
  // Each instantiation binds one encoder at compile time, giving a plain function that the format
  // table can store.
  std::vector<uint8_t> out;
  return Encode(bmp, std::clamp(options.Quality, 0, 100), options.Lossless, out, error) &&
         WriteBytes(fileName, out, error);
}
// The same for encoders without quality or lossless settings; the options are ignored.
template <bool (*Encode)(const TBitmap &, std::vector<uint8_t> &, std::string &)>
bool WriteEncoded(const TBitmap &bmp, const std::string &fileName, const TWriteOptions &,
                  std::string &error) {
  std::vector<uint8_t> out;
  return Encode(bmp, out, error) && WriteBytes(fileName, out, error);
}

std::vector<TFilterEntry> MakeOpenFilterEntries() {
  // Entry 0 is the combined Alle filter, built from every extension marked InAll; the named
  // entries follow.
  std::vector<TFilterEntry> entries(1);
  entries[0].Caption = "Alle (*.bmp .. *.jpg)";
  // Extensions join in table order, so the Alle patterns start with *.bmp;*.emf;*.ico.
  for (const TImageExtension &e : ImageExtensions())
    if (e.InAll)
      entries[0].Extensions.push_back(e.Ext);
  // Captions are shown as written; the extension lists drive the patterns that FilterText builds.
  const std::vector<TFilterEntry> named = {
      {"JPEG Bild (*.jpg;*.jpeg;)", {".jpg", ".jpeg"}},
      {"Portable Netzwerkgrafik (*.png)", {".png"}},
      {"GIF Bild (*.gif)", {".gif"}},
      {"Windows Bitmap (*.bmp)", {".bmp"}},
      {"Metadatei (*.wmf)", {".wmf"}},
      {"Erweiterte Metadatei (*.emf)", {".emf"}},
      {"TIF Bild (*.tif; *.tiff)", {".tif", ".tiff"}},
      {"Symbol (*.ico)", {".ico"}},
      {"Paintshop Pro Bild (*.psp)", {".psp"}},
      {"Kodak Foto CD Bild (*.pcd)", {".pcd"}},
      {"Autodesk Bild (*.pic)", {".pic"}},
      {"Autodesk Bild (*.cel)", {".cel"}},
      {"Portable Bitmap (*.pbm)", {".pbm"}},
      {"Portable Graustufen Bild (*.pgm)", {".pgm"}},
      {"Portables Pixel Map Bild (*.ppm)", {".ppm"}},
      {"Photoshop Bild (*.pdd)", {".pdd"}},
      {"Photoshop Bild (*.psd)", {".psd"}},
      {"SGI Schwarz/Weiß Bild (*.bw)", {".bw"}},
      {"SGI Echtfarben Bild (*.rgb)", {".rgb"}},
      {"SGI Alpha Echtfarben Bild (*.rgba)", {".rgba"}},
      {"SGI Echtfarben Bild (*.sgi)", {".sgi"}},
      {"Alias Wavefront Bild (*.rla)", {".rla"}},
      {"Alias Wavefront Bild (*.rpf)", {".rpf"}},
      {"Paintbrush Bild (*.pcc)", {".pcc"}},
      {"Paintbrush Bild (*.pcx)", {".pcx"}},
      {"Postscript Bild (*.eps)", {".eps"}},
      {"DIB Bitmap (*.dib)", {".dib"}},
      {"RLE Bitmap (*.rle)", {".rle"}},
      {"WebP Bild (*.webp)", {".webp"}},
      {"AVIF Bild (*.avif)", {".avif"}},
      {"JPEG XL Bild (*.jxl)", {".jxl"}},
      {"HEIC Bild (*.heic;*.heif)", {".heic", ".heif"}},
  };
  // Appending after the built entry keeps Alle first, the entry that FilterText treats specially.
  entries.insert(entries.end(), named.begin(), named.end());
  return entries;
}

// "caption|*.a;*.b|caption|..." as the dialogs take it. The open filter's
// first pattern list and the whole open filter end with their separators.
std::string FilterText(const std::vector<TFilterEntry> &entries, bool open) {
  // For example, entries A with .x and .y, then B with .z, give "A|*.x;*.y;|B|*.z|" for the open
  // dialog and "A|*.x;*.y|B|*.z" for saving.
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0)
      text += '|';
    // Each entry is written as its caption, then its patterns; each extension gets a leading '*',
    // and every one after the first gets a ';' before it.
    text += entries[i].Caption + '|';
    for (size_t k = 0; k < entries[i].Extensions.size(); ++k)
      text += (k > 0 ? ";*" : "*") + entries[i].Extensions[k];
    if (open && i == 0)
      text += ';';
  }
  if (open)
    text += '|';
  return text;
}

} // namespace

const std::vector<TImageFormat> &ImageFormats() {
  // Built on the first call; the ffImport row has no reader, file reader or writer of its own.
  static const std::vector<TImageFormat> formats = {
      {ffBmp, "Windows Bitmap", ReadBmpData, ReadBmpFile, WriteBmp, false, false},
      {ffDib, "DIB Bitmap", ReadDibData, ReadBmpFile, WriteBmp, false, false},
      {ffIcon, "Symbol", ReadIco, nullptr, nullptr, false, true},
      {ffWmf, "Metadatei", ReadWmf, nullptr, WriteEncoded<EncodeWmf>, false, false},
      {ffEmf, "Erweiterte Metadatei", ReadEmf, nullptr, WriteEncoded<EncodeEmf>, false, false},
      {ffJpeg, "JPEG", ReadJpeg, nullptr, WriteJpeg, false, false},
      {ffGif, "GIF", ReadGif, nullptr, WriteEncoded<EncodeGif>, true, false},
      {ffPng, "PNG", ReadPng, ReadPngFile, WriteEncoded<EncodePng>, true, false},
      {ffImport, "Import", nullptr, nullptr, nullptr, false, false},
      {ffWebp, "WebP", ReadWebp, nullptr, WriteWithQuality<EncodeWebp>, true, false},
      {ffAvif, "AVIF", ReadAvif, nullptr, WriteWithQuality<EncodeAvif>, true, false},
      {ffJxl, "JPEG XL", ReadJxl, nullptr, WriteWithQuality<EncodeJxl>, true, false},
      {ffHeif, "HEIF", ReadHeif, nullptr, WriteWithQuality<EncodeHeif>, true, false},
  };
  return formats;
}

const std::vector<TImageExtension> &ImageExtensions() {
  // Each extension is matched exactly after lowering; .rle is read as ffBmp, and many extensions
  // share ffImport.
  static const std::vector<TImageExtension> extensions = {
      // In the order of the open filter's "Alle".
      {".bmp", ffBmp, true, false},
      {".emf", ffEmf, true, true},
      {".ico", ffIcon, true, true},
      {".jfif", ffJpeg, true, true},
      {".jpe", ffJpeg, true, true},
      {".jpeg", ffJpeg, true, true},
      {".jpg", ffJpeg, true, true},
      {".gif", ffGif, true, false},
      {".png", ffPng, true, true},
      {".pcd", ffImport, true, true},
      {".pcx", ffImport, true, true},
      {".pdd", ffImport, true, true},
      {".pgm", ffImport, true, true},
      {".pic", ffImport, true, true},
      {".ppm", ffImport, true, true},
      {".psd", ffImport, true, true},
      {".psp", ffImport, true, true},
      {".rgb", ffImport, true, true},
      {".rgba", ffImport, true, true},
      {".rla", ffImport, true, true},
      {".rle", ffBmp, true, true},
      {".rpf", ffImport, true, true},
      {".sgi", ffImport, true, true},
      {".tif", ffImport, true, true},
      {".tiff", ffImport, true, true},
      {".wmf", ffWmf, true, true},
      {".webp", ffWebp, true, true},
      {".avif", ffAvif, true, true},
      {".jxl", ffJxl, true, true},
      {".heic", ffHeif, true, true},
      {".heif", ffHeif, true, true},
      // Not in "Alle".
      {".dib", ffDib, false, true},
      {".tga", ffImport, false, true},
      {".vst", ffImport, false, true},
      {".vda", ffImport, false, true},
      {".icb", ffImport, false, true},
      {".fax", ffImport, false, true},
      {".eps", ffImport, false, true},
      {".pcc", ffImport, false, true},
      {".bw", ffImport, false, true},
      {".pbm", ffImport, false, true},
      {".cel", ffImport, false, true},
      {".cut", ffImport, false, true},
  };
  return extensions;
}

// The import readers in their registration order, which is the order in
// which they are offered a file's content.
const std::vector<std::unique_ptr<TImportReader>> &ImportReaders() {
  // Built by an immediately run lambda because unique_ptr cannot be copied out of an initializer
  // list.
  static const std::vector<std::unique_ptr<TImportReader>> readers = [] {
    std::vector<std::unique_ptr<TImportReader>> list;
    for (auto make :
         {NewTargaReader, NewTiffReader, NewEpsReader, NewPcxReader, NewRlaReader, NewSgiReader, NewPsdReader,
          NewPnmReader, NewCelReader, NewPcdReader, NewCutReader, NewPspReader, NewPngReader})
      list.push_back(make());
    return list;
  }();
  return readers;
}

// Linear search; a format missing from the table falls back to the last row, the HEIF entry.
const TImageFormat &ImageFormat(TFileFormat format) {
  for (const TImageFormat &f : ImageFormats())
    if (f.Format == format)
      return f;
  return ImageFormats().back();
}

// Compares the lowered extension exactly, so "Photo.JPG" finds .jpg, while a name without an
// extension finds nothing and returns nullptr.
const TImageExtension *FindImageExtension(const std::string &fileName) {
  const std::string ext = LowerExtension(fileName);
  for (const TImageExtension &e : ImageExtensions())
    if (ext == e.Ext)
      return &e;
  return nullptr;
}

const TImageFormat *ImageFormatOf(const std::string &fileName) {
  const TImageExtension *e = FindImageExtension(fileName);
  // Null when the extension is unknown; otherwise the format row of that extension.
  return e ? &ImageFormat(e->Format) : nullptr;
}

const std::vector<TFilterEntry> &OpenFilterEntries() {
  // Function-local static: the open filter is built once and kept for the program's run.
  static const std::vector<TFilterEntry> entries = MakeOpenFilterEntries();
  return entries;
}

const std::vector<TFilterEntry> &SaveFilterEntries() {
  // Only these formats are offered for saving; IsSaveableImageFile reads the same list, so .tif
  // can be opened but not saved.
  static const std::vector<TFilterEntry> entries = {
      {"Windows Bitmap (*.bmp)", {".bmp"}},
      {"JPEG Bild (*.jpg;*.jpeg)", {".jpg", ".jpeg"}},
      {"GIF Bild (*.gif)", {".gif"}},
      {"PNG Bild (*.png)", {".png"}},
      {"Metadatei (*.wmf;*.emf)", {".wmf", ".emf"}},
      {"WebP Bild (*.webp)", {".webp"}},
      {"AVIF Bild (*.avif)", {".avif"}},
      {"JPEG XL Bild (*.jxl)", {".jxl"}},
      {"HEIC Bild (*.heic;*.heif)", {".heic", ".heif"}},
  };
  return entries;
}

std::string LowerExtension(const std::string &fileName) {
  // Only '/' counts as a path separator; a dot before the last slash belongs to a directory name.
  size_t slash = fileName.find_last_of('/');
  size_t dot = fileName.find_last_of('.');
  // For example, "dir.v2/file" has its dot before the slash and gives an empty string, while
  // "a/b.TAR.GZ" gives ".gz".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return std::string();
  std::string ext = fileName.substr(dot);
  // Only ASCII capitals are lowered, whatever the locale.
  for (char &c : ext)
    if (c >= 'A' && c <= 'Z')
      c = char(c - 'A' + 'a');
  return ext;
}

bool IsSupportedImageFile(const std::string &fileName) {
  // True for any extension in the extension table, including ones outside the Alle filter such as
  // .tga.
  return FindImageExtension(fileName) != nullptr;
}

bool IsSaveableImageFile(const std::string &fileName) {
  // An empty extension matches no save entry, so a name without one is never saveable.
  const std::string ext = LowerExtension(fileName);
  // Searches every save entry's extension list, so .emf is found in the shared metafile entry.
  for (const TFilterEntry &entry : SaveFilterEntries())
    if (std::find(entry.Extensions.begin(), entry.Extensions.end(), ext) != entry.Extensions.end())
      return true;
  return false;
}

std::string OpenImageFilter() {
  // The open filter carries the trailing separators that FilterText adds for open; the save filter
  // has none.
  return FilterText(OpenFilterEntries(), true);
}
std::string SaveImageFilter() {
  return FilterText(SaveFilterEntries(), false);
}
// Out-parameter forms of the two filter builders.
void GetOpenImageFilter(std::string &filter) {
  filter = OpenImageFilter();
}
void GetSaveImageFilter(std::string &filter) {
  filter = SaveImageFilter();
}

} // namespace tessaro
