// The private temporary folder: another private folder of the user's where
// $TMPDIR cannot give one, never one that belongs to somebody else or is a
// link.
#include "core/TempFolder.h"

#include "../common/TestUtil.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for a scope (unset when value is empty).
class TEnvScope {
public:
  TEnvScope(const char *name, const std::string &value) : FName(name) {
    if (const char *old = std::getenv(name))
      FOld = old;
    if (value.empty())
      unsetenv(name);
    else
      setenv(name, value.c_str(), 1);
  }
  ~TEnvScope() {
    if (FOld)
      setenv(FName, FOld->c_str(), 1);
    else
      unsetenv(FName);
  }

private:
  const char *FName;
  std::optional<std::string> FOld;
};

std::string Own(const fs::path &base) {
  return (base / ("tessaro-" + std::to_string(getuid()))).string() + "/";
}

TEST(PrivateTempFolder, FallsBackToAnotherPrivateFolderOfTheUser) {
  TTempDir dir;
  const fs::path runtime = dir.Path() / "runtime", cache = dir.Path() / "cache", other = dir.Path() / "other";
  fs::create_directories(runtime);
  fs::create_directories(other);
  fs::permissions(runtime, fs::perms(0700));
  std::ofstream(dir.Path() / "eine-datei") << "x";
  const fs::path squatted = dir.Path() / "squatted", linked = dir.Path() / "linked";
  fs::create_directories(squatted);
  fs::create_directories(linked);
  fs::create_directory_symlink(other, linked / ("tessaro-" + std::to_string(getuid())));
  // Only the superuser can give a folder to somebody else.
  const bool root = geteuid() == 0;
  if (root) {
    const fs::path theirs = squatted / ("tessaro-" + std::to_string(getuid()));
    fs::create_directory(theirs);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
  }
  TEnvScope cacheHome("XDG_CACHE_HOME", cache.string());
  struct TCase {
    std::string TmpDir, Runtime, Expected;
  };
  const std::vector<TCase> cases = {
      {dir.Path().string(), runtime.string(), Own(dir.Path())},
      {(dir.Path() / "fehlt").string(), runtime.string(), Own(runtime)},
      {(dir.Path() / "eine-datei").string(), runtime.string(), Own(runtime)},
      {linked.string(), runtime.string(), Own(runtime)},
      {linked.string(), (dir.Path() / "fehlt").string(), Own(cache)},
      {root ? squatted.string() : linked.string(), runtime.string(), Own(runtime)},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.TmpDir + " / " + c.Runtime);
    TEnvScope tmp("TMPDIR", c.TmpDir);
    TEnvScope run("XDG_RUNTIME_DIR", c.Runtime);
    const std::string got = PrivateTempFolder();
    EXPECT_EQ(got, c.Expected);
    struct stat st;
    ASSERT_EQ(lstat(got.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(st.st_mode & 07777, 0700u);
  }
  // The link was not followed into the folder it points to.
  EXPECT_TRUE(fs::is_empty(other));
}

} // namespace
} // namespace tessaro::test
