#pragma once
// One FTP conversation through libcurl, run synchronously on the calling (worker) thread:
// an upload of one file into the server's folder, or the connection test (log in and change
// into the folder, nothing sent). TLS (explicit AUTH TLS, certificates and host name checked)
// is used whenever the server offers it; with `requireTls` a server without it is refused
// before the password is sent. Cancel() from any thread ends the conversation within a
// fraction of a second, also while the server does not answer.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "core/FtpServer.h"

namespace snapzel {

struct FtpEvents {
  // A line of the server's replies ("230 Login successful."), or a step of our own.
  std::function<void(const std::string& text)> status;
  // The data transfer starts with this many bytes to send.
  std::function<void(int64_t total)> workBegin;
  // Bytes sent so far.
  std::function<void(int64_t done)> work;
};

struct FtpResult {
  bool ok = false;
  bool cancelled = false;
  bool tls = false;   // the control connection was encrypted
  std::string error;  // translated, for "Connection Failed : " + error
};

class FtpTransfer {
 public:
  FtpTransfer();
  ~FtpTransfer();
  FtpTransfer(const FtpTransfer&) = delete;
  FtpTransfer& operator=(const FtpTransfer&) = delete;

  // Certificates to trust in place of the system's (tests with their own authority).
  void SetCaFile(std::string path) { caFile_ = std::move(path); }
  // Seconds without any answer before giving up (connect, each reply, a stalled transfer).
  void SetTimeout(int seconds) { timeoutSeconds_ = seconds; }

  // Puts `localPath` under its own file name into the server's folder, replacing a file of
  // that name. Success only when every byte was sent and the server confirmed the transfer.
  FtpResult Upload(const FtpServer& server, const std::string& localPath, const FtpEvents& events);
  // Logs in and changes into the server's folder.
  FtpResult Test(const FtpServer& server, const FtpEvents& events);

  // Safe from any thread, also before a conversation starts (it then ends at once).
  void Cancel();
  void ResetCancel() { cancelled_ = false; }

 private:
  FtpResult Run(const FtpServer& server, const std::string* localPath, const FtpEvents& events);
  // One request on `easy` (a CURL*) through `multi` (a CURLM*) until it ends or Cancel() is
  // called; the curl result code.
  int Perform(void* multi, void* easy);

  std::atomic<bool> cancelled_{false};
  std::atomic<void*> multi_{nullptr};
  std::string caFile_;
  int timeoutSeconds_ = 30;
};

}  // namespace snapzel
