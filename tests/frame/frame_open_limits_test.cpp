// A picture too large for the memory left, opened through the frame: one
// message that names its size, no document and no cache folder for it,
// whether the file was read ahead or read when opened.
#include "core/MemoryLimit.h"
#include "files/LUMGraphicsFiles.h"
#include "frame/PicturePreload.h"
#include "frame_fixture.h"

#include "../common/TestUtil.h"

#include <filesystem>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

class FrameOpenLimits : public FrameTest {
protected:
  void TearDown() override {
    SetAvailableMemoryOverride(0);
    FrameTest::TearDown();
  }
};

TEST_F(FrameOpenLimits, ATooLargePictureIsRefusedWithItsSizeAndLeavesNothingBehind) {
  TTempDir dir;
  TBitmap photo(2400, 2400);
  const std::string path = dir.File("foto.jpg");
  ASSERT_TRUE(SaveImageFile(&photo, path, 90, 7, false));
  const std::string text =
      "Das Bild \"" + path +
      "\" ist 2400 × 2400 Pixel groß und braucht 16,5 MB Arbeitsspeicher; verfügbar sind "
      "nur 10,0 MB. Es kann nicht geöffnet werden.";
  SetAvailableMemoryOverride(uint64_t(10) << 20);

  for (const bool readAhead : {false, true}) {
    SCOPED_TRACE(readAhead ? "read ahead" : "read when opened");
    ClearShownMessages();
    ResetBeepCount();
    TPicturePreload preload;
    if (readAhead) {
      preload.Start(path);
      Frame->Files().Preload = &preload;
    }
    EXPECT_EQ(Frame->Files().OpenPictureFile(path), nullptr);
    Frame->Files().Preload = nullptr;
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Type, mtError);
    EXPECT_EQ(ShownMessages()[0].Text.toStdString(), text);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(Frame->DocumentList().Documents().size(), 1u);
    EXPECT_EQ(Frame->DocumentList().DocumentNo(), 101);
    EXPECT_FALSE(fs::exists(CacheRootFolder() + "/101"));
  }

  // With the memory there, the same file opens.
  SetAvailableMemoryOverride(uint64_t(64) << 20);
  ClearShownMessages();
  TfrmChild *doc = Frame->Files().OpenPictureFile(path);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Bitmap().Width(), 2400);
  EXPECT_TRUE(ShownMessages().empty());
}

} // namespace
} // namespace tessaro::test
