#pragma once
// The update check: once per start, when "CheckUpdate" is 1 and an update address is known, the
// update file is fetched on a thread of its own; a newer number is offered on the user-interface
// thread once nothing else is going on (never over a capture overlay or an open menu).

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace snapzel {

class BackgroundHttpGet;

class UpdateCheck : public QObject {
  Q_OBJECT
 public:
  // `busy` tells whether a capture, a screen tool or an editor dialog is running.
  explicit UpdateCheck(std::function<bool()> busy, QObject* parent = nullptr);
  ~UpdateCheck() override;

  // Starts the check of this run, or does nothing (checks switched off, no address).
  void Start();
  // Abandons a running request at once and joins its thread; no question is asked after it.
  void Stop();

 private:
  void Answered(int version);
  void AskWhenIdle();

  std::function<bool()> busy_;
  std::unique_ptr<BackgroundHttpGet> request_;
  QTimer idleWait_;
  int newerVersion_ = 0;
  bool stopped_ = false;
};

}  // namespace snapzel
