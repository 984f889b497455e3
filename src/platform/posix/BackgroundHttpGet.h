#pragma once
// One small HTTP(S) GET on a thread of its own (libcurl), for answers of a few bytes such as the
// update file. It never holds up the caller: Stop wakes the transfer and joins the thread at
// once, whatever the server does, so a dead server delays neither start nor exit.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace snapzel {

class BackgroundHttpGet {
 public:
  struct Limits {
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
    // A longer body is abandoned as soon as it passes this size.
    std::size_t maxBody = 4096;
    long maxRedirects = 3;
  };
  struct Answer {
    // The transfer ended normally (any HTTP status); false for no connection, a time-out, a
    // body over the limit or a refused redirect.
    bool complete = false;
    long status = 0;  // of the last response
    std::string body;
  };
  using Done = std::function<void(Answer)>;

  // Starts the request to an http:// or https:// address (no other protocol, also not by a
  // redirect). `done` runs on the request's thread when the transfer ends, unless Stop came first.
  BackgroundHttpGet(std::string address, Limits limits, Done done);
  ~BackgroundHttpGet();
  BackgroundHttpGet(const BackgroundHttpGet&) = delete;
  BackgroundHttpGet& operator=(const BackgroundHttpGet&) = delete;

  // Abandons a running transfer and joins the thread; `done` is not called after it returns.
  void Stop();

 private:
  void Run(std::string address, Limits limits);

  void* multi_ = nullptr;  // CURLM, made before the thread so Stop can wake it
  std::atomic<bool> stop_{false};
  Done done_;
  std::thread thread_;
};

}  // namespace snapzel
