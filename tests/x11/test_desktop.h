#pragma once
// A private X server for one test process: Xvfb on a display it picks itself, optional RandR
// monitors, optional openbox. Everything started here is stopped by its process id.

#include <sys/types.h>

#include <string>
#include <vector>

namespace snapzel::test {

struct DesktopOptions {
  int width = 1280;
  int height = 800;
  int depth = 24;
  // More arguments for Xvfb, e.g. {"-extension", "RENDER"} for a server without it.
  std::vector<std::string> serverArgs;
  // Each entry: the arguments of one `xrandr` run made before the window manager starts.
  std::vector<std::vector<std::string>> xrandr;
  bool openbox = true;
};

class TestDesktop {
 public:
  explicit TestDesktop(const DesktopOptions& options = {});
  ~TestDesktop();
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }

  // Starts a program on this display; with `output`, its standard output is readable there.
  pid_t Spawn(const std::vector<std::string>& argv, int* output = nullptr);
  // Runs a program on this display to its end; its exit status (-1 when it could not run).
  int Run(const std::vector<std::string>& argv);
  void Stop(pid_t pid);

 private:
  std::vector<std::string> Environment() const;
  pid_t xvfb_ = -1;
  std::vector<pid_t> started_;
  std::string display_;
};

// Reads one line from a descriptor, waiting at most `timeoutMs`.
std::string ReadLine(int fd, int timeoutMs);

}  // namespace snapzel::test
