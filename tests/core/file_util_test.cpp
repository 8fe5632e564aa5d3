// Saving keeps what the user has: links, permissions, read-only files, and
// no temporary file left behind in the user's folder.
#include "core/FileUtil.h"

#include "../common/TestUtil.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Write(const fs::path &path, const std::string &text, std::string *error = nullptr) {
  // The error text is written only when a pointer is given; the result is the saving function's
  // success flag.
  return WriteFileAtomically(path.string(), text.data(), text.size(), error);
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path &folder) {
  // The names are sorted so the checks do not depend on the order in which the folder is listed.
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveFile, SymbolicLinksAreSavedThroughAndStayLinks) {
  TTempDir dir;
  fs::create_directory(dir.Path() / "bilder");
  ASSERT_TRUE(Write(dir.Path() / "bilder/echt.bmp", "alt"));
  // A relative link from another folder, and a link to that link.
  fs::create_symlink("bilder/echt.bmp", dir.Path() / "link.bmp");
  fs::create_symlink(dir.Path() / "link.bmp", dir.Path() / "link2.bmp");
  ASSERT_TRUE(Write(dir.Path() / "link2.bmp", "neu"));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.bmp"));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "link2.bmp"));
  EXPECT_EQ(Read(dir.Path() / "bilder/echt.bmp"), "neu");
  // A dangling link gets its file; a loop is refused with its reason.
  fs::create_symlink("fehlt.bmp", dir.Path() / "lose.bmp");
  // Saving through a link whose target is missing creates the target, fehlt.bmp, and the link
  // stays a link.
  ASSERT_TRUE(Write(dir.Path() / "lose.bmp", "da"));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "lose.bmp"));
  EXPECT_EQ(Read(dir.Path() / "fehlt.bmp"), "da");
  fs::create_symlink("b.bmp", dir.Path() / "a.bmp");
  fs::create_symlink("a.bmp", dir.Path() / "b.bmp");
  std::string error;
  // Two links pointing at each other are refused; the error gives the German word for loop and the
  // file name.
  EXPECT_FALSE(Write(dir.Path() / "a.bmp", "x", &error));
  EXPECT_NE(error.find("Schleife"), std::string::npos) << error;
  EXPECT_NE(error.find("a.bmp"), std::string::npos) << error;
  // The listings show that no temporary file is left in either folder.
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a.bmp", "b.bmp", "bilder", "fehlt.bmp", "link.bmp",
                                                         "link2.bmp", "lose.bmp"}));
  EXPECT_EQ(Names(dir.Path() / "bilder"), std::vector<std::string>{"echt.bmp"});
}

TEST(SaveFile, HardLinksAndPermissionBitsAreKept) {
  TTempDir dir;
  const fs::path a = dir.Path() / "a.bmp", b = dir.Path() / "b.bmp";
  ASSERT_TRUE(Write(a, "alt"));
  fs::create_hard_link(a, b);
  fs::permissions(a, fs::perms(0640));
  // Both names must still refer to one file with two links, so the shared file is changed in place
  // rather than replaced by a new one.
  ASSERT_TRUE(Write(b, "neuer Inhalt"));
  EXPECT_EQ(Read(a), "neuer Inhalt");
  EXPECT_TRUE(fs::equivalent(a, b));
  EXPECT_EQ(fs::hard_link_count(a), 2u);
  EXPECT_EQ(fs::status(a).permissions(), fs::perms(0640));
  // A single file is replaced whole and keeps its bits too.
  const fs::path c = dir.Path() / "c.bmp";
  ASSERT_TRUE(Write(c, "alt"));
  fs::permissions(c, fs::perms(0604));
  ASSERT_TRUE(Write(c, "neu"));
  // The whole-file replacement keeps the 0604 bits as well.
  EXPECT_EQ(fs::status(c).permissions(), fs::perms(0604));
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
}

TEST(SaveFile, ReadOnlyFilesAndFoldersAreRefusedWithTheirReason) {
  TTempDir dir;
  const fs::path ro = dir.Path() / "ro.bmp";
  ASSERT_TRUE(Write(ro, "alt"));
  fs::permissions(ro, fs::perms(0444));
  std::string error;
  // Even where the folder may be written (and for the superuser).
  EXPECT_FALSE(Write(ro, "neu", &error));
  EXPECT_EQ(error, "Die Datei \"" + ro.string() +
                       "\" kann nicht geschrieben werden: Die Datei ist schreibgeschützt.");
  EXPECT_EQ(Read(ro), "alt");
  // A folder as the target is refused with its reason, and so is a path inside a missing folder.
  EXPECT_FALSE(Write(dir.Path(), "x", &error));
  EXPECT_NE(error.find("Das ist ein Ordner"), std::string::npos) << error;
  EXPECT_FALSE(Write(dir.Path() / "fehlt/x.bmp", "x", &error));
  EXPECT_NE(error.find("existiert nicht"), std::string::npos) << error;
  // A writer that fails leaves the old file and no temporary one.
  fs::permissions(ro, fs::perms(0644));
  // The writer writes partial data and then reports failure through && false, so the old content
  // must stay and no temporary file may remain.
  EXPECT_FALSE(WriteFileAtomically(ro.string(), [](FILE *f) { return std::fputs("halb", f) >= 0 && false; }));
  EXPECT_EQ(Read(ro), "alt");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"ro.bmp"});
}

TEST(SaveFile, StaleTemporaryFilesOfDeadProgramsGoWhenTheFolderIsSavedInto) {
  TTempDir dir;
  // A process id that is surely gone: a child that has ended.
  const pid_t child = fork();
  if (child == 0)
    _exit(0);
  waitpid(child, nullptr, 0);
  const std::string dead = "foto.jpg.tessaro-" + std::to_string(child) + "-a1B2c3.tmp";
  const std::string alive = "foto.jpg.tessaro-1-a1B2c3.tmp"; // init lives
  const std::string own = "foto.jpg.tessaro-" + std::to_string(getpid()) + "-zzzzzz.tmp";
  for (const std::string &name :
       {dead, alive, own, std::string("notizen.tmp"), std::string("x.tessaro-12.tmp")})
    std::ofstream(dir.Path() / name) << "teil";
  long pid = 0;
  EXPECT_TRUE(IsSaveTempName(dead, pid));
  EXPECT_EQ(pid, long(child));
  // A name without the six-character part, or with a non-numeric id, is not taken as a temporary
  // file.
  EXPECT_FALSE(IsSaveTempName("x.tessaro-12.tmp", pid));
  EXPECT_FALSE(IsSaveTempName("x.tessaro-ab-123456.tmp", pid));
  // Saving into the folder removes only the dead process's temporary file; the live one, this
  // process's own one, and names that do not fit the pattern stay.
  ASSERT_TRUE(Write(dir.Path() / "foto.jpg", "bild"));
  EXPECT_EQ(Names(dir.Path()),
            (std::vector<std::string>{"foto.jpg", alive, own, "notizen.tmp", "x.tessaro-12.tmp"}));
}

TEST(SaveFile, ReasonsAreGerman) {
  EXPECT_EQ(SystemErrorText(ENOSPC), "Kein Speicherplatz mehr auf dem Gerät");
  EXPECT_EQ(SystemErrorText(EACCES), "Zugriff verweigert");
  EXPECT_EQ(SystemErrorText(EROFS), "Das Dateisystem ist schreibgeschützt");
  EXPECT_EQ(SystemErrorText(ELOOP), "Die symbolischen Verknüpfungen bilden eine Schleife");
  // An error code without a German text is reported as a text starting with "Systemfehler ".
  EXPECT_EQ(SystemErrorText(EPROTO).rfind("Systemfehler ", 0), 0u);
}

} // namespace
} // namespace tessaro::test
