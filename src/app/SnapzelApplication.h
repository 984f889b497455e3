#pragma once
// The application object: the default error box for failures that escape a handler, and
// termination signals turned into an orderly end of the session.

#include <QApplication>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace snapzel {

class SnapzelApplication : public QApplication {
  Q_OBJECT
 public:
  SnapzelApplication(int& argc, char** argv);
  ~SnapzelApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

  // SIGTERM, SIGHUP and SIGINT run `onSignal` on the user-interface thread.
  void WatchTerminationSignals(std::function<void()> onSignal);

 private:
  std::function<void()> onSignal_;
  std::unique_ptr<QSocketNotifier> signalNotifier_;
};

}  // namespace snapzel
