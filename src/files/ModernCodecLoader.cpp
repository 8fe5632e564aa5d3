// The program's side of the modern formats: the module is loaded once, on
// the first picture of one of these formats, from beside the program (as
// installed, or in the build folder). Until then only the signatures are
// read here, so that telling the format of a file loads nothing.
#include "files/ImageCodecs.h"
#include "files/ModernCodecTable.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <mutex>

namespace tessaro {

namespace {

// This file name is tried in the program's folder, and it is named in the failure reason when no
// candidate file is readable at all.
const char ModuleName[] = "libtessaro_codecs.so";

// Resolves the running executable through /proc/self/exe and returns its folder. The result is
// empty when the link cannot be read or holds no slash. readlink writes no terminator, so the
// string is built from exactly n bytes.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0)
    return std::string();
  std::string exe(path, size_t(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// Holds the outcome of the single load attempt: Table on success, otherwise Failure with the
// reason. Neither changes afterwards.
struct TLoaded {
  const TModernCodecTable *Table = nullptr;
  std::string Failure;
};

// call_once makes the first caller on any thread run the search, while concurrent callers wait and
// then share its result. A failed load is never retried for the life of the process.
const TLoaded &Loaded() {
  static TLoaded loaded;
  static std::once_flag once;
  std::call_once(once, [] {
    const std::string folder = ProgramFolder();
    std::vector<std::string> candidates;
    if (!folder.empty()) {
      // TESSARO_CODEC_MODULE_FROM_BIN is joined by literal concatenation, so it must expand to a
      // string literal. Candidates are tried in order: that path, then the module beside the
      // program, then the build path. The first one that opens and has the right version wins.
      candidates.push_back(folder + "/" TESSARO_CODEC_MODULE_FROM_BIN);
      candidates.push_back(folder + "/" + ModuleName);
    }
    candidates.push_back(TESSARO_CODEC_MODULE_BUILT);
    // This default reason survives only when no candidate exists. Otherwise the last candidate
    // that failed to open or had the wrong version overwrites it.
    std::string reason = std::string(ModuleName) + " fehlt";
    for (const std::string &path : candidates) {
      // Absent files are skipped without touching reason, so they cannot hide a more useful dlopen
      // error from another candidate.
      if (access(path.c_str(), R_OK) != 0)
        continue;
      // RTLD_NOW resolves every symbol at load, so a missing dependency of the codec libraries
      // fails here with dlerror's text and not later mid-decode. RTLD_LOCAL keeps the module's
      // symbols out of the global namespace.
      void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!module) {
        const char *why = dlerror();
        reason = why ? why : path;
        continue;
      }
      using TEntry = const TModernCodecTable *(*)();
      const auto entry = reinterpret_cast<TEntry>(dlsym(module, "tessaro_modern_codecs"));
      const TModernCodecTable *table = entry ? entry() : nullptr;
      // An accepted module is never closed, because every function pointer in the table points
      // into it.
      if (table && table->Version == TModernCodecTable::CurrentVersion) {
        loaded.Table = table;
        return;
      }
      reason = path + " gehört zu einer anderen Version von Tessaro";
      // Only a refused module is closed, and then the next candidate is tried.
      dlclose(module);
    }
    loaded.Failure = reason;
  });
  return loaded;
}

std::string MissingMessage(const char *name) {
  return std::string("Die Unterstützung für ") + name + " konnte nicht geladen werden (" + Loaded().Failure +
         ").";
}

// The pointer to member selects one entry of the table. The first call of any Read, Encode or
// Signature triggers the module load.
bool Read(TModernCodecTable::TRead TModernCodecTable::*read, const char *name, const uint8_t *data,
          size_t size, TBitmap &bmp, std::string &error) {
  if (const TModernCodecTable *table = Loaded().Table)
    return (table->*read)(data, size, bmp, error);
  error = MissingMessage(name);
  return false;
}

bool Encode(TModernCodecTable::TEncode TModernCodecTable::*encode, const char *name, const TBitmap &bmp,
            int quality, bool lossless, std::vector<uint8_t> &out, std::string &error) {
  if (const TModernCodecTable *table = Loaded().Table)
    return (table->*encode)(bmp, quality, lossless, out, error);
  error = MissingMessage(name);
  return false;
}

// Without a module this returns false, so AVIF, JPEG XL and HEIF files go unrecognised. The Is
// functions call it only after a cheap prefix check, so files of other formats never load the
// module.
bool Signature(TModernCodecTable::TIs TModernCodecTable::*is, const uint8_t *data, size_t size) {
  const TModernCodecTable *table = Loaded().Table;
  return table && (table->*is)(data, size);
}

// The ISO base media files (AVIF, HEIF) name their brands in an "ftyp" box
// at the start.
bool HasFileTypeBox(const uint8_t *data, size_t size) {
  // The box type sits at offset 4, after the four-byte box size. Twelve bytes also cover the major
  // brand that follows.
  return size >= 12 && std::memcmp(data + 4, "ftyp", 4) == 0;
}

} // namespace

// WebP is recognised from its RIFF header alone, so telling its format never loads the module;
// only reading or writing does.
bool IsWebpData(const uint8_t *data, size_t size) {
  return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}
bool IsAvifData(const uint8_t *data, size_t size) {
  return HasFileTypeBox(data, size) && Signature(&TModernCodecTable::IsAvifData, data, size);
}
bool IsJxlData(const uint8_t *data, size_t size) {
  // A bare code stream starts with FF 0A, the container with its signature box.
  static const uint8_t container[] = {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  // The first twelve bytes must equal the container signature above. The candidate check only
  // gates the module's own test.
  const bool candidate = (size >= 2 && data[0] == 0xFF && data[1] == 0x0A) ||
                         (size >= sizeof container && std::memcmp(data, container, sizeof container) == 0);
  return candidate && Signature(&TModernCodecTable::IsJxlData, data, size);
}
bool IsHeifData(const uint8_t *data, size_t size) {
  return HasFileTypeBox(data, size) && Signature(&TModernCodecTable::IsHeifData, data, size);
}

// The name passed on becomes part of the message when the module is missing, for example "Die
// Unterstützung für WebP konnte nicht geladen werden (…)".
bool ReadWebp(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  return Read(&TModernCodecTable::ReadWebp, "WebP", data, size, bmp, error);
}
bool ReadAvif(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  return Read(&TModernCodecTable::ReadAvif, "AVIF", data, size, bmp, error);
}
bool ReadJxl(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  return Read(&TModernCodecTable::ReadJxl, "JPEG XL", data, size, bmp, error);
}
bool ReadHeif(const uint8_t *data, size_t size, TBitmap &bmp, std::string &error) {
  return Read(&TModernCodecTable::ReadHeif, "HEIF", data, size, bmp, error);
}

// Encoding goes through the same lazy load; on failure only error is set and out is left
// untouched.
bool EncodeWebp(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out, std::string &error) {
  return Encode(&TModernCodecTable::EncodeWebp, "WebP", bmp, quality, lossless, out, error);
}
bool EncodeAvif(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out, std::string &error) {
  return Encode(&TModernCodecTable::EncodeAvif, "AVIF", bmp, quality, lossless, out, error);
}
bool EncodeJxl(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out, std::string &error) {
  return Encode(&TModernCodecTable::EncodeJxl, "JPEG XL", bmp, quality, lossless, out, error);
}
bool EncodeHeif(const TBitmap &bmp, int quality, bool lossless, std::vector<uint8_t> &out, std::string &error) {
  return Encode(&TModernCodecTable::EncodeHeif, "HEIF", bmp, quality, lossless, out, error);
}

} // namespace tessaro
