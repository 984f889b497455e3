#include "platform/posix/FtpTransfer.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "core/Language.h"

namespace snapzel {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct FileDeleter {
  void operator()(FILE* f) const { std::fclose(f); }
};

struct Context {
  const FtpEvents* events = nullptr;
  bool begun = false;
  int64_t total = 0;
  int64_t lastReported = -1;
  bool tls = false;
};

// Server replies become status lines; what we send is never shown (it holds the password).
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  auto* ctx = static_cast<Context*>(user);
  if (type == CURLINFO_SSL_DATA_OUT) ctx->tls = true;
  if (type != CURLINFO_HEADER_IN || !ctx->events->status) return 0;
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (!line.empty()) ctx->events->status(line);
  return 0;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
  auto* ctx = static_cast<Context*>(user);
  if (ctx->begun && ulnow != ctx->lastReported) {
    ctx->lastReported = ulnow;
    if (ctx->events->work) ctx->events->work(ulnow);
  }
  return 0;
}

size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
  return std::fread(buffer, size, count, static_cast<FILE*>(user));
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

std::string ErrorText(CURLcode code, const char* detail) {
  std::string text;
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      text = Translate("FTP", "MSG_FTP_HOSTNOTFOUND", "The server's name could not be resolved");
      break;
    case CURLE_COULDNT_CONNECT:
      text = Translate("FTP", "MSG_FTP_NOCONNECT", "The server could not be reached");
      break;
    case CURLE_LOGIN_DENIED:
      text = Translate("FTP", "MSG_FTP_LOGINDENIED", "The server refused the user name or password");
      break;
    case CURLE_REMOTE_ACCESS_DENIED:
      text = Translate("FTP", "MSG_FTP_FOLDERDENIED", "The server refused to change into the folder");
      break;
    case CURLE_UPLOAD_FAILED:
      text = Translate("FTP", "MSG_FTP_UPLOADREFUSED", "The server refused the file");
      break;
    case CURLE_USE_SSL_FAILED:
      text = Translate("FTP", "MSG_FTP_NOTLS",
                       "The server does not offer an encrypted connection; the password was not sent");
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      text = Translate("FTP", "MSG_FTP_CERTIFICATE", "The server's certificate could not be verified");
      break;
    case CURLE_OPERATION_TIMEDOUT:
      text = Translate("FTP", "MSG_FTP_TIMEOUT", "The server stopped answering");
      break;
    default:
      text = curl_easy_strerror(code);
      break;
  }
  if (detail && *detail && text != detail) text += std::string(" (") + detail + ")";
  return text;
}

}  // namespace

FtpTransfer::FtpTransfer() { GlobalInit(); }
FtpTransfer::~FtpTransfer() = default;

void FtpTransfer::Cancel() {
  cancelled_ = true;
  if (void* m = multi_.load()) curl_multi_wakeup(static_cast<CURLM*>(m));
}

int FtpTransfer::Perform(void* multiHandle, void* easyHandle) {
  auto* multi = static_cast<CURLM*>(multiHandle);
  auto* h = static_cast<CURL*>(easyHandle);
  curl_multi_add_handle(multi, h);
  multi_ = multi;
  CURLcode code = CURLE_OK;
  bool done = false;
  while (!done && !cancelled_) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE) {
        code = msg->data.result;
        done = true;
      }
    }
    // Cancel() wakes the poll at once.
    if (!done && running) curl_multi_poll(multi, nullptr, 0, 200, nullptr);
  }
  multi_ = nullptr;
  // Removing a handle that is still talking drops its connection without a word to the server.
  curl_multi_remove_handle(multi, h);
  if (cancelled_ && !done) return CURLE_ABORTED_BY_CALLBACK;
  return code;
}

FtpResult FtpTransfer::Upload(const FtpServer& server, const std::string& localPath, const FtpEvents& events) {
  return Run(server, &localPath, events);
}

FtpResult FtpTransfer::Test(const FtpServer& server, const FtpEvents& events) { return Run(server, nullptr, events); }

FtpResult FtpTransfer::Run(const FtpServer& server, const std::string* localPath, const FtpEvents& events) {
  FtpResult result;
  if (std::string problem = FtpServerProblem(server); !problem.empty()) {
    result.error = std::move(problem);
    return result;
  }
  std::unique_ptr<FILE, FileDeleter> file;
  int64_t size = 0;
  std::string url = FtpFolderUrl(server);
  if (localPath) {
    file.reset(std::fopen(localPath->c_str(), "rb"));
    struct stat st {};
    if (!file || fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
      result.error = Translate("FTP", "MSG_FTP_NOFILE", "The file cannot be read") + ": " + *localPath;
      return result;
    }
    size = st.st_size;
    url += PercentEncode(FileNameOf(*localPath));
  }

  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) {
    result.error = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
    return result;
  }
  Context ctx;
  ctx.events = &events;
  ctx.total = size;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  CURL* h = easy.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(h, CURLOPT_USERNAME, server.user.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, server.password.c_str());
  curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(h, CURLOPT_USE_SSL, server.requireTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
  curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
  if (!caFile_.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile_.c_str());
  // One CWD into the stored folder, as typed.
  curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
  if (!server.passive) curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds_));
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(timeoutSeconds_));
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(timeoutSeconds_));
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, OnDebug);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, &ctx);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &ctx);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Discard);
  if (file) {
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, OnRead);
    curl_easy_setopt(h, CURLOPT_READDATA, file.get());
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
    ctx.begun = true;
    if (events.workBegin) events.workBegin(size);
  } else {
    // Log in and change folder; no listing, no transfer.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  }

  if (events.status)
    events.status(Translate("FTP", "MSG_FTP_CONNECTING", "Connecting to") + " " + server.host + ":" +
                  std::to_string(ParseFtpPort(server.port).value_or(21)));
  auto code = static_cast<CURLcode>(Perform(multi.get(), h));
  if (code == CURLE_OK && file) {
    curl_off_t sent = 0;
    curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &sent);
    if (sent != size) code = CURLE_PARTIAL_FILE;
  }
  if (code == CURLE_OK && file) {
    // Ask the server what arrived (SIZE): a data connection that broke off unnoticed must
    // not pass for an upload.
    ctx.begun = false;
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    code = static_cast<CURLcode>(Perform(multi.get(), h));
    curl_off_t arrived = -1;
    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &arrived);
    if (code == CURLE_OK && arrived >= 0 && arrived != size) code = CURLE_PARTIAL_FILE;
    // A server that does not tell the size is taken at its word.
    if (code == CURLE_FTP_COULDNT_RETR_FILE) code = CURLE_OK;
  }
  result.tls = ctx.tls;
  if (cancelled_) {
    result.cancelled = true;
    result.error = Translate("FTP", "MSG_FTP_CANCELLED", "Cancelled");
    return result;
  }
  if (code != CURLE_OK) {
    result.error = code == CURLE_PARTIAL_FILE
                       ? Translate("FTP", "MSG_FTP_INCOMPLETE", "The transfer ended before the whole file was sent")
                       : ErrorText(code, errorBuffer);
    return result;
  }
  if (file && events.work) events.work(size);
  result.ok = true;
  return result;
}

}  // namespace snapzel
