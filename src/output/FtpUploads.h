#pragma once
// The door to the FTP window: at most one exists; it is made on the first upload or test,
// shown and brought forward, and reused while open. An empty path (the save before the
// hand-off failed or was cancelled) opens nothing.

#include <QObject>
#include <QPointer>
#include <string>

#include "core/FtpServer.h"
#include "output/FtpWindow.h"

namespace snapzel {

class FtpUploads : public QObject {
  Q_OBJECT
 public:
  explicit FtpUploads(QObject* parent = nullptr);
  ~FtpUploads() override;

  // UploadToFtp of the output router and the editor.
  void UploadToFtp(const std::string& path);
  // The options dialog's TEST with the values typed there.
  void TestConnection(const FtpServer& server);

  // The open window, if any.
  FtpWindow* window() const { return window_; }
  // Certificates to trust in place of the system's (tests).
  void SetCaFile(std::string path) { caFile_ = std::move(path); }

 private:
  FtpWindow* ShownWindow();

  QPointer<FtpWindow> window_;
  std::string caFile_;
};

}  // namespace snapzel
