// Inputs the fuzzers once found trouble with (fuzz/regressions/<format>/): each must decode
// or fail with an error, within 20 s and 2 GiB of address space.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/TextFile.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/ImageCodecs.h"
#include "imaging/codecs/MetafileSvg.h"
#include "metafile_builders.h"

namespace snapzel {
namespace {

namespace fs = std::filesystem;

void Decode(const std::string& format, std::span<const uint8_t> data) {
  if (format == "wmf") {
    WmfToSvg(data);
  } else if (format == "emf") {
    EmfToSvg(data);
  } else {
    DecodeImage(data, *ReadableFormatOfPath("x." + format));
  }
}

// Runs `work` in a child process limited to `memoryBytes` of address space and 20 s; true when
// it returned normally.
bool EndsCleanlyWithin(size_t memoryBytes, const std::function<void()>& work) {
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    rlimit memory{memoryBytes, memoryBytes};
    ::setrlimit(RLIMIT_AS, &memory);
    ::alarm(20);
    try {
      work();
    } catch (const CodecError&) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first finding: libwmf sized a buffer from the header's largest-record field.
TEST(FuzzRegressions, LyingWmfHeaderFieldsDoNotDriveAllocation) {
  std::vector<uint8_t> wmf = testing::RectangleWmf(0x000000FF);
  for (size_t at : {22 + 6, 22 + 12})  // file size and largest record, in 16-bit words
    for (int i = 0; i < 4; ++i) wmf[at + size_t(i)] = i == 3 ? 0x7F : 0xFF;
  EXPECT_TRUE(EndsCleanlyWithin(size_t{1} << 30, [&] { WmfToSvg(wmf); }));
}

TEST(FuzzRegressions, EveryKeptInputEndsCleanly) {
  const fs::path root = fs::path(SNAPZEL_SOURCE_DIR) / "fuzz" / "regressions";
  int inputs = 0;
  for (const auto& folder : fs::directory_iterator(root)) {
    for (const auto& file : fs::directory_iterator(folder.path())) {
      SCOPED_TRACE(file.path().string());
      ++inputs;
      std::string bytes = ReadWholeFile(file.path().string()).value();
      const std::string format = folder.path().filename().string();
      EXPECT_TRUE(EndsCleanlyWithin(size_t{2} << 30, [&] {
        try {
          Decode(format, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        } catch (const CodecError&) {
        }
      }));
    }
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace snapzel
