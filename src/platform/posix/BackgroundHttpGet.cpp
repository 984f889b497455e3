#include "platform/posix/BackgroundHttpGet.h"

#include <curl/curl.h>

#include <mutex>

namespace snapzel {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::string body;
  std::size_t maxBody = 0;
  const std::atomic<bool>* stop = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Returning less than was handed in ends the transfer with a write error.
  if (t->body.size() + n > t->maxBody) return 0;
  t->body.append(data, n);
  return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

BackgroundHttpGet::BackgroundHttpGet(std::string address, Limits limits, Done done) : done_(std::move(done)) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) return;
  thread_ = std::thread([this, address = std::move(address), limits] { Run(address, limits); });
}

BackgroundHttpGet::~BackgroundHttpGet() {
  Stop();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void BackgroundHttpGet::Stop() {
  stop_ = true;
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (thread_.joinable()) thread_.join();
}

void BackgroundHttpGet::Run(std::string address, Limits limits) {
  auto* multi = static_cast<CURLM*>(multi_);
  CURL* easy = curl_easy_init();
  if (!easy) return;
  Transfer transfer;
  transfer.maxBody = limits.maxBody;
  transfer.stop = &stop_;
  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Snapzel");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

  Answer answer;
  if (curl_multi_add_handle(multi, easy) == CURLM_OK) {
    int running = 1;
    while (running && !stop_) {
      if (curl_multi_perform(multi, &running) != CURLM_OK) break;
      if (!running || stop_) break;
      // Sleeps until the socket has news, a time-out of the transfer is due, or Stop wakes it.
      if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) answer.complete = msg->data.result == CURLE_OK;
    }
    curl_multi_remove_handle(multi, easy);
  }
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
  curl_easy_cleanup(easy);
  answer.body = std::move(transfer.body);
  if (!stop_ && done_) done_(std::move(answer));
}

}  // namespace snapzel
