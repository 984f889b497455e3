#include "app/SnapzelApplication.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <exception>

#include "ui/MessageBoxes.h"

namespace snapzel {
namespace {

int g_signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  char c = 1;
  [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

}  // namespace

SnapzelApplication::SnapzelApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Snapzel");
  setQuitOnLastWindowClosed(false);
}

SnapzelApplication::~SnapzelApplication() {
  if (g_signalPipe[0] >= 0) {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
  }
}

bool SnapzelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ui::ShowErrorBox(ui::ErrorText(e));
  }
  return false;
}

void SnapzelApplication::WatchTerminationSignals(std::function<void()> onSignal) {
  onSignal_ = std::move(onSignal);
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
  signalNotifier_ = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
  connect(signalNotifier_.get(), &QSocketNotifier::activated, this, [this] {
    char c;
    [[maybe_unused]] ssize_t n = ::read(g_signalPipe[0], &c, 1);
    if (onSignal_) onSignal_();
  });
  struct sigaction sa {};
  sa.sa_handler = OnTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

}  // namespace snapzel
