#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "codec_test_util.h"
#include "core/TextFile.h"
#include "imaging/codecs/CodecError.h"
#include "scratch_folder.h"
#include "support/synthetic_images.h"
#include "support/without_permission_override.h"

namespace snapzel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteImageFile, ReplacesAnExistingFileWhole) {
  ScratchFolder dir;
  const std::string path = dir.path() + "/shot.png";
  std::ofstream(path) << "old";
  Bitmap32 image = testing::ScreenshotImage(200, 100);
  WriteImageFile(path, image, ImageFormat::Png);
  auto bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(DecodeImage({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, ReadableFormat::Png).SameAs(image));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"shot.png"});
}

TEST(WriteImageFile, FailedWriteLeavesNoPartFileAndTheOldOneIntact) {
  ScratchFolder dir;
  const std::string path = dir.path() + "/shot.bmp";
  std::ofstream(path) << "old";
  // A file size limit makes the disk "full" after 64 KiB, even for root; in a child process.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteImageFile(path, testing::PhotoImage(400, 300), ImageFormat::Bmp);
    } catch (const FileWriteError& e) {
      ::_exit(e.reason().empty() ? 3 : 0);
    }
    ::_exit(2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"shot.bmp"});
}

TEST(WriteImageFile, MissingFolderAndTooLargeImagesAreErrors) {
  ScratchFolder dir;
  EXPECT_THROW(WriteImageFile(dir.path() + "/no/such/folder.png", Bitmap32(2, 2, kOpaqueWhite), ImageFormat::Png),
               FileWriteError);
  EXPECT_THROW(WriteImageFile(dir.path() + "/wide.jpg", Bitmap32(70000, 1, kOpaqueWhite), ImageFormat::Jpeg), CodecError);
  EXPECT_THROW(WriteImageFile(dir.path() + "/wide.gif", Bitmap32(70000, 1, kOpaqueWhite), ImageFormat::Gif), CodecError);
  EXPECT_TRUE(Entries(dir.path()).empty());
}

// Names at the file-name limit (255 bytes) save: the temporary file beside them has a short
// name of its own.
TEST(WriteImageFile, NamesAtTheFileNameLimitSave) {
  ScratchFolder dir;
  for (size_t length : {249u, 255u}) {
    std::string name = std::string(length - 4, 'n') + ".png";
    WriteImageFile(dir.path() + "/" + name, Bitmap32(4, 4, kOpaqueWhite), ImageFormat::Png);
    EXPECT_TRUE(fs::is_regular_file(dir.path() + "/" + name)) << length;
  }
  EXPECT_EQ(Entries(dir.path()).size(), 2u);
}

// A read-only image stays read-only: its protection is not the writer's to remove.
TEST(WriteImageFile, ReadOnlyImageIsRefusedAndKeepsItsMode) {
  ScratchFolder dir;
  const std::string path = dir.path() + "/kept.png";
  std::ofstream(path) << "old";
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  {
    testing::WithoutPermissionOverride asAUser;
    try {
      WriteImageFile(path, Bitmap32(4, 4, kOpaqueWhite), ImageFormat::Png);
      FAIL() << "written";
    } catch (const FileWriteError& e) {
      EXPECT_EQ(e.reason(), "Permission denied");
    }
  }
  EXPECT_EQ(ReadWholeFile(path), "old");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"kept.png"});
}

}  // namespace
}  // namespace snapzel
