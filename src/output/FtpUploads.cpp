#include "output/FtpUploads.h"

#include "output/FtpWindow.h"

namespace snapzel {

FtpUploads::FtpUploads(QObject* parent) : QObject(parent) {}

FtpUploads::~FtpUploads() { delete window_.data(); }

FtpWindow* FtpUploads::ShownWindow() {
  if (!window_) {
    window_ = new FtpWindow;
    window_->SetCaFile(caFile_);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  return window_;
}

void FtpUploads::UploadToFtp(const std::string& path) {
  if (path.empty()) return;
  ShownWindow()->Upload(path);
}

void FtpUploads::TestConnection(const FtpServer& server) { ShownWindow()->TestConnection(server); }

}  // namespace snapzel
