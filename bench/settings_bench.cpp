// Settings access with a 1 MB settings file: the store keeps the parsed file while it is
// unchanged, against parsing the whole file at every read (what a plain private-profile
// reader does, and this store did before).

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "core/IniText.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/TextFile.h"
#include "unit/scratch_folder.h"

namespace snapzel {
namespace {

// About 1 MB of other sections before the program's own, as a file grown by other tools.
class BigSettingsFile {
 public:
  BigSettingsFile() {
    path_ = folder_.path() + "/snapzel.ini";
    std::ofstream out(path_);
    for (int s = 0; out.tellp() < (1 << 20); ++s) {
      out << "[Other" << s << "]\n";
      for (int k = 0; k < 20; ++k) out << "Key" << k << "=some value of moderate length " << k << "\n";
    }
    out << "[Setting]\nCaptureType2=3\nAutoSaveFolder=/home/ann/shots\n";
  }
  const std::string& path() const { return path_; }

 private:
  ScratchFolder folder_;
  std::string path_;
};

void BM_ReadSetting_Store(benchmark::State& state) {
  BigSettingsFile file;
  SetSettingsFilePath(file.path());
  for (auto _ : state) benchmark::DoNotOptimize(ReadSetting(key::CaptureType2));
}
BENCHMARK(BM_ReadSetting_Store)->Unit(benchmark::kMicrosecond);

void BM_ReadSetting_ParseEveryRead(benchmark::State& state) {
  BigSettingsFile file;
  for (auto _ : state) {
    IniText ini(*ReadWholeFile(file.path()));
    benchmark::DoNotOptimize(ini.Value("Setting", "CaptureType2"));
  }
}
BENCHMARK(BM_ReadSetting_ParseEveryRead)->Unit(benchmark::kMicrosecond);

// A write replaces the file (write, fdatasync, rename) either way; the store saves the parse.
void BM_WriteSetting_Store(benchmark::State& state) {
  BigSettingsFile file;
  SetSettingsFilePath(file.path());
  int n = 0;
  for (auto _ : state) WriteSetting(key::CaptureType2, ++n % 7);
}
BENCHMARK(BM_WriteSetting_Store)->Unit(benchmark::kMillisecond);

void BM_WriteSetting_ParseEveryWrite(benchmark::State& state) {
  BigSettingsFile file;
  int n = 0;
  for (auto _ : state) {
    IniText ini(*ReadWholeFile(file.path()));
    ini.SetValue("Setting", "CaptureType2", std::to_string(++n % 7));
    ReplaceFileAtomically(file.path(), ini.Text());
  }
}
BENCHMARK(BM_WriteSetting_ParseEveryWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snapzel
