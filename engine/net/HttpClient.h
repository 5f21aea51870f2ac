#pragma once
// Asynchronous HTTP POST on libcurl's multi interface, polled once a frame on the main thread.
// A completion always arrives in a later poll, never inside post().
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpResponse {
  long status = 0;          // 200 on success; 0 when no HTTP answer came (connection, time-out)
  std::string statusText;   // the reason phrase, or the transport error's text
  std::string body;
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  static HttpClient& instance();
  HttpClient();
  ~HttpClient();

  // Posts `body` as text to `url`; returns a request id. No headers beyond HTTP's own.
  int post(const std::string& url, const std::string& body, Completion done);
  // Drives transfers and delivers finished completions; called once a frame by the director.
  void poll();
  // Cancels everything outstanding without calling completions (tests and shutdown).
  void cancelAll();
  int pendingCount() const;

  // The platform's time-out for a whole request, in seconds (the game sets none of its own).
  void setTimeoutSeconds(double seconds);
  double timeoutSeconds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
