#pragma once
// The FTP window: a small stay-on-top window without owner that uploads files one after the
// other on a worker thread, showing the server's replies in its status line and the bytes
// sent in its progress bar. It closes by itself once everything queued went up; a failure
// keeps it open with "Connection Failed : " and the reason. Its button cancels (and closes)
// while a transfer runs, and closes afterwards. It also runs the options dialog's connection
// test. The user interface never waits on the network.

#include <QWidget>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>

#include "core/FtpServer.h"
#include "platform/posix/FtpTransfer.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace snapzel {

namespace ui {
class TitleBar;
}

class FtpWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 474;
  static constexpr int kClientHeight = 167;

  explicit FtpWindow(QWidget* parent = nullptr);
  ~FtpWindow() override;

  // Uploads `path` to the server of the "FTP" settings once the uploads before it are done.
  void Upload(const std::string& path);
  // Logs in to `server` and changes into its folder; nothing is sent.
  void TestConnection(const FtpServer& server);

  // Certificates to trust in place of the system's (tests).
  void SetCaFile(std::string path) { caFile_ = std::move(path); }
  bool busy() const { return running_; }
  QString statusText() const;
  QString buttonText() const;
  QString urlText() const;
  int progressValue() const;
  int progressMaximum() const;

  void ApplyTexts();

 signals:
  // An upload went up; `webAddress` is the address built for it.
  void uploaded(const QString& path, const QString& webAddress);
  // The queue ran dry: `ok` when every upload and test since it started succeeded.
  void idle(bool ok);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Job {
    bool test = false;
    std::string path;
    FtpServer server;
    std::string problem;  // why the stored server cannot be used
  };

  void StartNext();
  void Finished(const Job& job, const FtpResult& result);
  void StopWorker();
  void ShowStatus(const QString& text);
  void PostProgress(int64_t done);

  ui::TitleBar* titleBar_;
  QLabel* lblStatus_;
  QProgressBar* progressBar1_;
  QLabel* lblURL_;
  QPushButton* btnOKCancel_;

  std::deque<Job> queue_;
  std::unique_ptr<FtpTransfer> transfer_;
  std::thread worker_;
  std::string caFile_;
  bool running_ = false;
  bool failed_ = false;    // a failure since the queue last ran dry
  bool finished_ = false;  // the current upload's data really went up
  QString lastFailure_;
  int64_t total_ = 0;
  std::atomic<int64_t> progress_{0};
  std::atomic<bool> progressPosted_{false};
};

}  // namespace snapzel
